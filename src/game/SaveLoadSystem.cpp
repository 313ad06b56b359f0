#include "game/SaveLoadSystem.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "panels/notification.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/worldTimer.h"

namespace {

// The player's record: entry 0 of the population, else the player's own.
std::shared_ptr<PlayerStats> playerRecord(const everythingDatabase& db) {
  if (const NpcManager* population = db.npcManager.get(); population && !population->npcDatabase.empty())
    if (auto record = std::dynamic_pointer_cast<PlayerStats>(population->npcDatabase.front())) return record;
  const PlayerControllerv4* p = db.getPlayer();
  return p ? p->stats : nullptr;
}

}  // namespace

// ---- life -------------------------------------------------------------------------------

void SaveLoadSystem::awake() {
  everythingDatabase* central = everythingDatabase::i;
  // A second first scene's copy (after a return to the title) leaves the
  // central object's own save system in place.
  if (central && (&central->gameObject() == &gameObject() || !central->saveLoad))
    central->saveLoad = engine::Handle<SaveLoadSystem>(this);
  if (engine::Engine* engine = engine::Engine::current()) {
    engine->applicationPause.subscribe(this, &SaveLoadSystem::appPaused);
    engine->applicationFocus.subscribe(this, &SaveLoadSystem::appFocus);
    engine->applicationQuit.subscribe(this, &SaveLoadSystem::appQuits);
  }
}

void SaveLoadSystem::onEnable() {
  if (scheduled_) return;
  scheduled_ = true;
  // The schedule runs on the central object when this sits beside it, so
  // disabling the save system does not end it.
  everythingDatabase* central = everythingDatabase::i;
  engine::Component* host = central && &central->gameObject() == &gameObject() ? static_cast<engine::Component*>(central)
                                                                              : this;
  autoSave_ = host->startRoutine(autoSaveSchedule(), "AutoSaveGame");
  if (!autoSave_) scheduled_ = false;
}

void SaveLoadSystem::onDestroy() {
  autoSave_.stop();
  if (engine::Engine* engine = engine::Engine::current()) {
    engine->applicationPause.unsubscribe(this, &SaveLoadSystem::appPaused);
    engine->applicationFocus.unsubscribe(this, &SaveLoadSystem::appFocus);
    engine->applicationQuit.unsubscribe(this, &SaveLoadSystem::appQuits);
  }
  everythingDatabase* central = everythingDatabase::i;
  if (central && central->saveLoad.get() == this) central->saveLoad = {};
}

engine::Routine SaveLoadSystem::autoSaveSchedule() {
  for (;;) {
    co_await engine::realSeconds(kAutoSaveSeconds);
    AutoSaveGame();
  }
}

void SaveLoadSystem::appPaused(bool paused) {
  if (paused) SaveGame(false);
}

void SaveLoadSystem::appFocus(bool focused) {
  if (!focused) SaveGame(false);
}

void SaveLoadSystem::appQuits() { SaveGame(false); }

// ---- saving ---------------------------------------------------------------------------------

bool SaveLoadSystem::SaveGame(bool force) {
  everythingDatabase* db = everythingDatabase::i;
  if (!db) return false;
  // Unforced saves only while the world stands: not before it is entered,
  // not during a map load, not after a return to the title.
  if (!force && !(inWorld && db->mapLoaded)) return false;
  if (db->isInEventMAP()) return false;
  if (!playerRecord(*db)) {
    engine::Log::error("Save of \"" + currentSave + "\" skipped: there is no player");
    return false;
  }
  globalSave = gatherSave();
  saveFailed_ = !globalSave.Save(currentSave);
  if (saveFailed_) tellSaveFailed(currentSave);
  return !saveFailed_;
}

void SaveLoadSystem::tellSaveFailed(const std::string& slot) {
  const SaveFile::WriteFault fault = SaveFile::writeFault(slot);
  const char* reason = fault == SaveFile::WriteFault::diskFull      ? "savefaileddiskfull"
                       : fault == SaveFile::WriteFault::notWritable ? "savefailedfolder"
                                                                    : "savefailedother";
  StaticTool::setLocalOnText("UI", reason, [](const std::string& why) {
    const everythingDatabase* central = everythingDatabase::i;
    if (canvasManager* ui = central ? central->canvas.get() : nullptr)
      ui->setNote([why](notification& note) {
        note.setInform("savefailed", {}, {}, engine::TextArguments{{"reason", why}});
      });
  });
}

SaveFile SaveLoadSystem::gatherSave() {
  everythingDatabase& db = *everythingDatabase::i;
  const std::shared_ptr<PlayerStats> stats = playerRecord(db);
  MapManager* maps = db.map.get();
  if (newlycreatedChar) {
    newlycreatedChar = false;
    if (initmap) stats->currentMap = initmap->index;
    stats->currentPos = {initpos.x, initpos.y, 0.0f};
  } else if (const PlayerControllerv4* p = db.getPlayer(); p && inWorld) {
    const engine::Vec3 at = p->transform().position();
    stats->currentPos = {at.x, at.y, at.z};
    if (maps)
      if (const auto current = maps->getCurrentMap()) stats->currentMap = current->index;
    // On the stand-in for a map that could not be read, the save keeps the
    // saved place; once the player goes on elsewhere, that is the place.
    if (kept_ && stats->currentMap == kept_->standIn) {
      stats->currentMap = kept_->map;
      stats->currentPos = kept_->place;
    } else {
      kept_.reset();
    }
  }
  PlayerStatsData player;
  stats->ToSaveData(player);

  std::vector<NpcStatsData> npcs;
  std::vector<teamData> teams;
  if (const NpcManager* population = db.npcManager.get()) {
    npcs.resize(population->npcDatabase.size() > 0 ? population->npcDatabase.size() - 1 : 0);
    for (size_t n = 1; n < population->npcDatabase.size(); ++n)
      if (const auto& npc = population->npcDatabase[n]) npc->ToSaveData(npcs[n - 1]);
    teams = population->getAllValidTeam();
  }
  std::vector<mapObjectData> mapRecords;
  if (maps)
    for (const auto& m : maps->map)
      if (m) mapRecords.emplace_back(*m);
  const worldTimer* clock = db.WorldTime.get();
  // No chest shop keeps a state of its own: the copies held here are the state.
  MapAndTimeSave world(topupD, anualData, std::move(mapRecords), clock ? clock->time.toSave() : 0, chestData);
  saveCurrentEvent();
  eventSaveData events(CurrentEventData, db.doneYearEvent);
  return SaveFile(std::move(player), std::move(npcs), std::move(world), std::move(events), std::move(teams));
}

void SaveLoadSystem::keepSavedPlace(int map, std::array<float, 3> place, int standInMap) {
  kept_ = keptPlace{map, place, standInMap};
}

// ---- what the shops and events keep here -----------------------------------------------------

void SaveLoadSystem::saveCurrentEvent() {
  const everythingDatabase* db = everythingDatabase::i;
  const bool running = db && db->currentGameEvent != 0;
  // A running event task is kept as it stands; without one the record keeps
  // what it holds (a loaded event stays saved) and the flag follows the game.
  if (running && db->currentEventTask) {
    CurrentEventData = eventData(true, db->currentEventTask.get());
    return;
  }
  CurrentEventData.inEvent = running;
}

void SaveLoadSystem::saveAnual(const std::vector<std::shared_ptr<Things>>& items, std::int32_t year) {
  anualData.data.clear();
  for (const auto& item : items)
    if (item) anualData.data.emplace_back(*item);
  anualData.currentYear = year;
}

std::pair<std::vector<std::shared_ptr<Things>>, std::int32_t> SaveLoadSystem::loadAnual() const {
  std::vector<std::shared_ptr<Things>> items;
  for (const itemData& record : anualData.data)
    if (auto item = record.toOb()) items.push_back(std::move(item));
  return {std::move(items), anualData.currentYear};
}

void SaveLoadSystem::saveChest(const std::vector<std::vector<premiumCost>>& priceLists) {
  chestData.clear();
  for (const auto& list : priceLists) chestData.push_back(chestPriceData{list});
}

std::optional<std::vector<premiumCost>> SaveLoadSystem::loadChest(int index) const {
  if (index < 0 || index >= static_cast<int>(chestData.size())) return std::nullopt;
  return chestData[static_cast<size_t>(index)].cost;
}
