// Reading a slot into the game, a new world, the way into it, and the
// title's preview of the slots.

#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/playerInitData.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/worldTimer.h"

namespace {

// The population is drawn from a stream of its own (fixed by the game's
// seed), so what the world draws afterwards does not hang on its size.
constexpr std::uint64_t kPopulationStream = 0x9e3779b97f4a7c15ull;

NpcManager* population() { return NpcManager::current(); }

}  // namespace

// ---- loading ------------------------------------------------------------------------------

engine::Routine SaveLoadSystem::LoadGame(std::function<void()> loadDone) {
  // The container is read whole before the game is touched, so a slot that fails to read leaves
  // globalSave and the records as they were. loadDone does not run then. The routine waits for no
  // frame: reading, applying and the callback follow one another directly.
  std::optional<SaveFile> loaded = SaveFile::Load(currentSave);
  if (!loaded) {
    loadFailed();
    co_return;
  }
  globalSave = std::move(*loaded);
  applySave(globalSave);
  if (loadDone) loadDone();
}

// Place decides who gets what: record 0 is the player and record n takes save.npc[n - 1]. With 5
// records and 3 saved NPCs, records 1 to 3 take entries 0 to 2 and record 4 is drawn anew by
// INIT(nullptr).
void SaveLoadSystem::applySave(const SaveFile& save) {
  everythingDatabase* db = everythingDatabase::i;
  NpcManager* people = population();
  if (!people || people->npcDatabase.empty()) {
    engine::Log::error("Load of \"" + currentSave + "\": there is no population to load into");
    return;
  }
  auto& records = people->npcDatabase;
  if (records.front()) records.front()->LoadFromData(save.player);

  // The empty population has returned above, so this subtraction cannot wrap around.
  const size_t held = records.size() - 1;
  if (save.npc.size() != held)
    engine::Log::error("Load of \"" + currentSave + "\": the save holds " + std::to_string(save.npc.size()) +
                       " NPCs, the world " + std::to_string(held) + "; the common " +
                       std::to_string(std::min(held, save.npc.size())) + " load, the rest start anew");
  for (size_t n = 1; n < records.size(); ++n) {
    // An empty record is skipped but keeps its place, so the ones after it still meet their own
    // entry.
    if (!records[n]) continue;
    if (n - 1 < save.npc.size())
      records[n]->LoadFromData(save.npc[n - 1]);
    else
      records[n]->INIT(nullptr);
  }

  const MapAndTimeSave& world = save.mapAndTime;
  chestData = world.chestD;
  anualData = world.anual;
  topupD = world.firstTimeTopup;
  if (MapManager* maps = db ? db->map.get() : nullptr)
    for (const mapObjectData& record : world.mapData) {
      // Maps are matched by their index, unlike the NPCs, so their order in the save does not
      // matter. An unknown one is reported and the others still load.
      if (const auto m = maps->getMap(record.index))
        record.loadInto(*m);
      else
        engine::Log::error("Load of \"" + currentSave + "\": the saved map " + std::to_string(record.index) +
                           " is no map of the world; its residents are left out");
    }
  if (worldTimer* clock = db ? db->WorldTime.get() : nullptr) clock->loadTime(WorldTime(world.time));

  CurrentEventData = save.eventSave.eventData;
  if (db) db->doneYearEvent = save.eventSave.doneEventData;
  people->LoadAllTeam(save.teamD);
}

void SaveLoadSystem::loadFailed() {
  everythingDatabase* db = everythingDatabase::i;
  if (!db) return;
  // The way in is undone: no player, the title again, and the slot as it was.
  inWorld = false;
  // The body is reached through db->player, so it is destroyed before that handle is cleared. The
  // interface's handle is cleared too, so neither goes on pointing at the destroyed player.
  if (engine::GameObject* body = db->player ? &db->player->gameObject() : nullptr) engine::GameObject::destroy(body);
  db->player = {};
  if (canvasManager* ui = db->canvas.get()) {
    ui->player = {};
    // The loading screen ends with the load; the title takes its place.
    ui->releaseTransition();
    ui->openNonDependency(1);
    ui->setNote([](notification& note) { note.setInform("loadfailed"); });
  }
}

void SaveLoadSystem::SpawnPlayer(bool loadMap) {
  // The binding is passed as the callback rather than called after the start, which ties it to a
  // load that succeeded; after a failed one loadFailed has already taken the player away.
  startRoutine(LoadGame([this, loadMap] { bindPlayer(loadMap); }), "LoadGame");
}

void SaveLoadSystem::bindPlayer(bool loadMap) {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  NpcManager* people = population();
  // What the binding cannot do without is checked before the first change, so a missing player or
  // record leaves everything as it was.
  if (!player || !people || people->npcDatabase.empty()) return;
  auto record = std::dynamic_pointer_cast<PlayerStats>(people->npcDatabase.front());
  if (!record) return;
  central->playerStats = record;
  // The record is bound before the interface refreshes and before the object is activated, so
  // neither meets a player without its record.
  player->SetStats(record);
  if (canvasManager* ui = central->canvas.get()) {
    ui->player = engine::Handle<PlayerControllerv4>(player);
    ui->updatePlayer();
  }
  player->gameObject().setActive(true);
  // Without loadMap the player is bound and active but inWorld stays as it was, so this call does
  // not open the way for unforced saves.
  if (!loadMap) return;
  enterWorld();
  central->enterWorld();
}

// ---- a new character --------------------------------------------------------------------------

void SaveLoadSystem::CreateNewChar(std::shared_ptr<playerInitData> d) {
  everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* p = db ? db->getPlayer() : nullptr;
  // A rebirth must save before it spawns: SpawnPlayer reads the slot from disk, and without the
  // save the character from before the rebirth would come back. The save is forced so that it does
  // not hang on inWorld.
  if (d && d->reborn) {
    if (p && p->stats) p->stats->reborn(*d);
    SaveGame(true);
    SpawnPlayer(true);
    return;
  }
  std::error_code ec;
  const std::filesystem::path folder = engine::DataFolder::path() / currentSave;
  // exists() follows links, so a link to a missing target counts as absent; is_symlink() catches
  // that case. Both take the error code and report through it instead of throwing.
  if (std::filesystem::exists(folder, ec) || std::filesystem::is_symlink(folder, ec)) {
    if (SaveFile::slotState(currentSave) == SaveFile::SlotState::filled) {
      engine::Log::error("A new character for \"" + currentSave + "\" is refused: the slot holds a save");
      return;
    }
    moveBrokenSlotAside();
  }
  NpcManager* people = population();
  if (!people) return;
  // The character is made from the creation data now; the world around it
  // is built over the next frames.
  auto stats = CharacterStats::create<PlayerStats>();
  playerInitData drawn;
  // `drawn` is a local that stands in when no creation data came. Its address is good only within
  // this function, and the routine started below is not given it.
  stats->INIT(d ? d.get() : &drawn);
  // firstTimeEnter takes no argument and looks for the player in the population, so the record is
  // handed over before the routine starts.
  people->setPlayerRecord(stats);
  if (db) db->playerStats = stats;
  startRoutine(firstTimeEnter(), "firstTimeEnter");
}

void SaveLoadSystem::moveBrokenSlotAside() const {
  namespace fs = std::filesystem;
  const fs::path folder = engine::DataFolder::path() / currentSave;
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const fs::path aside = engine::DataFolder::path() / (currentSave + ".broken-" + SaveFile::stampOf(now));
  std::error_code ec;
  // A rename within the same parent folder keeps the contents untouched, and for a link it moves
  // the link itself, not its target. It also frees the slot's name for the new save.
  fs::rename(folder, aside, ec);
  if (ec)
    engine::Log::error("The slot \"" + currentSave + "\" holds no readable save and could not be moved aside: " +
                       ec.message());
  else
    engine::Log::warning("The slot \"" + currentSave + "\" held no readable save; it is kept as \"" +
                         aside.filename().string() + "\"");
  // The note names the new folder, so it is shown only when the rename worked.
  if (ec) return;
  const everythingDatabase* db = everythingDatabase::i;
  if (canvasManager* ui = db ? db->canvas.get() : nullptr) {
    const std::string where = aside.filename().string();
    ui->setNote([where](notification& note) {
      note.setInform("slotmovedaside", {}, {}, engine::TextArguments{{"name", where}});
    });
  }
}

engine::Routine SaveLoadSystem::firstTimeEnter() {
  NpcManager* people = population();
  if (!people || people->npcDatabase.empty()) co_return;
  engine::Random& random = engine::Random::shared();
  std::mt19937_64 populationDraws(random.seedValue() ^ kPopulationStream);
  // Runs the step on the population's stream.
  const auto drawnApart = [&random, &populationDraws](const auto& step) {
    // The shared generator is lent to the step: the world's state is set aside, the population's
    // state put in, and the two exchanged again afterwards. Code that draws from Random::shared()
    // inside the step needs no change for this.
    const std::mt19937_64 worldDraws = random.generator();
    random.generator() = populationDraws;
    step();
    // The advanced state is kept, so the next step goes on where this one stopped. Without this
    // line each NPC would start from the same numbers.
    populationDraws = random.generator();
    random.generator() = worldDraws;
  };
  drawnApart([people] { people->charRelationShipInit(); });

  // The start is written into the record before the save below, so the first save already holds
  // it. Without an initmap only the position is set.
  if (auto player = std::dynamic_pointer_cast<PlayerStats>(people->npcDatabase.front())) {
    if (initmap) player->currentMap = initmap->index;
    player->currentPos = {initpos.x, initpos.y, 0.0f};
  }

  // The loop starts at 1 because the player, record 0, got its INIT in CreateNewChar.
  for (size_t n = 1; n < people->npcDatabase.size(); ++n) {
    drawnApart([people, n] {
      if (auto* npc = dynamic_cast<NpcStats*>(people->npcDatabase[n].get())) npc->INIT(nullptr);
    });
    // The wait stands outside drawnApart, so the world's generator is back in place whenever other
    // code runs between two NPCs.
    co_await engine::nextFrame();
    // The population may have been replaced during the frame. The pointer is only compared, not
    // followed, and on a mismatch the routine ends without a save or a way in.
    if (NpcManager::current() != people) co_return;
  }
  drawnApart([people] { people->npcPositionInit(); });
  // The new world opens with its narration, once the first map stands.
  if (const everythingDatabase* central = everythingDatabase::i)
    if (canvasManager* ui = central->canvas.get()) ui->playOpenDialogAfterLoad();

  newlycreatedChar = true;
  // Forced, because bindPlayer sets inWorld only further down. newlycreatedChar has to be set
  // first, since it describes this very save.
  SaveGame(true);
  for (size_t n = 1; n < people->npcDatabase.size(); ++n)
    if (const auto& npc = people->npcDatabase[n]) npc->UnloadCache();
  // What was just saved is what memory holds: the way in needs no second read.
  bindPlayer(true);
}

// ---- the title's preview ---------------------------------------------------------------------

engine::Routine SaveLoadSystem::LoadSaveDisplay() {
  // currentSave steps through the slots over several frames, so the slot in use is held here until
  // the last one is read.
  const std::string chosen = currentSave;
  // The lists are cleared together and grow together, so entry i of each one belongs to slot i.
  saveDisplay.clear();
  saveStatsDisplay.clear();
  saveDamaged.clear();
  for (int i = 0; i < kSlotCount; ++i) {
    currentSave = "save" + std::to_string(i);
    loadPlayerSimpleStats(i, currentSave);
    co_await engine::nextFrame();
  }
  // The slot in use before the preview stays in use.
  currentSave = chosen;
}

// Each call appends one entry to each list, so `index` has to equal their length before the call:
// 0, 1, 2 after the clearing in LoadSaveDisplay.
void SaveLoadSystem::loadPlayerSimpleStats(int index, const std::string& folder) {
  // The whole save is read: a slot whose world is lost shows as damaged
  // here, not after the way in.
  const SaveFile::SlotState state = SaveFile::slotState(folder);
  std::optional<PlayerStatsData> profile;
  if (state == SaveFile::SlotState::filled) profile = SaveFile::LoadMini(folder);
  saveDisplay.push_back(profile);
  // Damaged covers two cases: the slot's state says so, or the slot counts as filled but its
  // profile does not load. An empty slot gives no profile and is not damaged.
  saveDamaged.push_back(state == SaveFile::SlotState::damaged || (state == SaveFile::SlotState::filled && !profile));
  // A slot without a profile gets its stats object too, which keeps the lists aligned; only a
  // profile gives it an appearance.
  saveStatsDisplay.push_back(CharacterStats::create<PlayerStats>());
  if (profile && index >= 0 && index < static_cast<int>(saveStatsDisplay.size()))
    saveStatsDisplay[static_cast<size_t>(index)]->setApearance(&*profile);
}
