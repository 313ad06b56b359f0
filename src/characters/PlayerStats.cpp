// Creation and life of the player, the premium currency and the save record.
#include "characters/PlayerStats.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/PlayerStatsData.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "model/allAttributes.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"
#include "ui/canvasManager.h"
#include "world/TaskMission.h"

namespace {

// The player's first obelisk: the one of the first city.
constexpr int kFirstObeliskMap = 8;
constexpr int kNewCharacterAge = 6;

// Adds the piece to the inventory and wears what the inventory holds.
void addAndWear(CharacterStats& stats, std::shared_ptr<Equipment> piece, const char* kind) {
  if (!piece) {
    engine::Log::warning(std::string("no default ") + kind + " to wear after the rebirth");
    return;
  }
  // Add may answer with another object than the one passed in, so that one is worn. If the answer
  // is not equipment, the piece itself is worn.
  auto held = std::dynamic_pointer_cast<Equipment>(stats.Add(std::shared_ptr<Things>(piece), false));
  stats.Equip(held ? held : piece, 0);
}

}  // namespace

std::vector<std::int32_t> PlayerStats::initialTutorial() {
  return {StaticTool::tutorialSection.begin(), StaticTool::tutorialSection.end()};
}

void PlayerStats::awake() {
  isNpc = false;
  index = 0;
}

void PlayerStats::BreakThrough() {
  // The copy of the attributes has to be taken before the base breakthrough changes them, since
  // the panel compares the two states.
  breakthroughBackupAllAttrVisitor backup;
  const std::unique_ptr<allAttributes> before = allStats.accept(backup);
  const int from = lv;
  CharacterStats::BreakThrough();
  // At the highest level only the bar fills: nothing to show.
  if (lv == from || !before) return;
  everythingDatabase* central = everythingDatabase::i;
  canvasManager* ui = central ? central->canvas.get() : nullptr;
  // The panel opens only if the interface is bound to this very object; other PlayerStats break
  // through without it.
  if (ui && ui->playerStats.get() == this) ui->showBreakThroughPanel(*before, allStats);
}

void PlayerStats::INIT(playerInitData* pI) {
  // The obelisk list comes first because the merit record two lines below is constructed from it.
  properties = {propertiesData(propertyType::obelisk, kFirstObeliskMap, 1, 0)};
  tutorialIndex = initialTutorial();
  Merit = std::make_shared<PlayerMerit>(properties);
  ownmerit = 0;
  tutorialSection = 0;
  rebornNum = 0;
  freePoint = 0;
  lv = 1;
  age = kNewCharacterAge;
  daoPoint = StaticTool::initDao;
  gold = StaticTool::initGold;
  gold1 = StaticTool::initGold1;
  UsedGem = 0;
  taskinv.clear();
  currentMainM = 0;
  playerControlData = playercontrolStats();
  playerControlData.jcout = 1;
  currentInn = firstRespawnMap();
  // The base build runs last, so it finds level, age and currencies already at their starting
  // values.
  CharacterStats::INIT(pI);
}

void PlayerStats::setBasic(const playerInitData& i) {
  characterName = i.characterName;
  teamName = i.characterTeamName;
  *appearance = i.clothIndex;
}

void PlayerStats::reborn(const playerInitData& d) {
  lv = 1;
  setBasic(d);
  // The attributes are built from lv, which must therefore already be back at 1. The old set is
  // replaced as a whole, so no bonus stored in it survives.
  allStats = allAttributes(lv, innate, nullptr, &d);
  if (!Merit) Merit = std::make_shared<PlayerMerit>(properties);
  Merit->wipeOut();
  // Only the difference to the merit already owned is passed: with a total of 100 and 30 owned,
  // takeMerit receives 70. A total below ownmerit gives a negative amount.
  takeMerit(d.getrData().merittotal - ownmerit);
  rebornKi = d.getrData().reincarnationKi;
  yearMinus = 0;
  exp = 0;
  // Both ends are included, so the new life starts at 5, 6, 7, 8 or 9. A character made by INIT
  // has a fixed age instead.
  age = engine::Random::shared().rangeInclusive(5, 9);
  freePoint = 0;
  createNewChar(d);
  rebornNum += 1;

  // The chosen traits and the carried-over Ki count from the first day of the
  // new life, as they do after every load.
  applyLifeModifiers();

  if (const ItemDatabase* items = ItemDatabase::current()) {
    const std::shared_ptr<Equipment> weapon = items->getDefaultWeapon();
    const std::shared_ptr<Equipment> armour = items->getDefaultArmor();
    const std::shared_ptr<Equipment> pants = items->getDefaultPants();
    std::shared_ptr<Equipment> first[] = {weapon, armour, pants};
    // Weapon, armour and pants are all added before the first of them is worn. Each entry is
    // replaced by what Add returns, and becomes null if that is not equipment; the next loop skips
    // such entries. Unlike addAndWear, this path has no fallback to the original piece and logs
    // nothing.
    for (auto& piece : first)
      if (piece) piece = std::dynamic_pointer_cast<Equipment>(Add(std::shared_ptr<Things>(piece), false));
    for (const auto& piece : first)
      if (piece) Equip(piece, 0);
    addAndWear(*this, items->getDefaultGlove(), "glove");
    addAndWear(*this, items->getDefaultBoot(), "boot");
    addAndWear(*this, items->getDefaultRing(), "ring");
  } else {
    engine::Log::warning("no item database: the new life starts without its default equipment");
  }
  justReborn = true;
}

void PlayerStats::checkNewUpdate() {
  const everythingDatabase* central = everythingDatabase::i;
  const SaveLoadSystem* saves = central ? central->saveLoad.get() : nullptr;
  if (saves) {
    const std::string key = UpdateCCD + saves->currentSave;
    // The default of 0 stands for a key never written, so the mark is stored on the first call for
    // a save and left alone afterwards. Without a save system this step is skipped, but the merit
    // record is still prepared.
    if (StaticTool::loadPlayPref(key, 0) == 0) StaticTool::savePlayPref(key, 1);
  }
  if (!Merit) Merit = std::make_shared<PlayerMerit>(properties);
  Merit->initDict();
}

void PlayerStats::killedEnemy(StatsObject* enemy) {
  CharacterStats::killedEnemy(enemy);
  // An enemy that is null or has no stats earns no merit; otherwise its level is what counts.
  const Stats* killed = enemy ? enemy->getStats() : nullptr;
  if (killed) addKillMerit(killed->lv);
}

void PlayerStats::addKillMerit(int level) {
  // The merit record is created on demand here, as in reborn and checkNewUpdate, so a kill can be
  // counted before either has run.
  if (!Merit) Merit = std::make_shared<PlayerMerit>(properties);
  Merit->addEnemy(level);
}

float PlayerStats::getexpratio() const {
  // This avoids a division by zero while no requirement is set. The result is not capped: 50 of
  // 200 gives 0.25, and 300 of 200 gives 1.5.
  if (lvupexp <= 0) return 0.0f;
  return static_cast<float>(exp) / static_cast<float>(lvupexp);
}

void PlayerStats::takeGold1(std::int64_t g) {
  if (g >= 1) {
    EarnGem += g;
  } else {
    // The amount keeps its sign, so UsedGem runs downwards: spending 30 and then 20 from zero
    // leaves -50. An amount of 0 also lands here and changes nothing.
    UsedGem += g;
  }
  CharacterStats::takeGold1(g);
}

void PlayerStats::loadSkill(const std::vector<atkData>& dataL) {
  // The base restores the skills first, because the bar is redrawn from this object.
  CharacterStats::loadSkill(dataL);
  if (const everythingDatabase* central = everythingDatabase::i)
    if (canvasManager* ui = central->canvas.get()) ui->resetSkillBar(this);
}

// ---- save record ------------------------------------------------------------------

void PlayerStats::ToSaveData(CharacterStatsData& record) {
  CharacterStats::ToSaveData(record);
  // A record that is not a PlayerStatsData keeps just the base fields. Any field added below needs
  // its counterpart in LoadFromData, or it is lost on the next load.
  auto* player = dynamic_cast<PlayerStatsData*>(&record);
  if (!player) return;
  player->currentMainM = currentMainM;
  player->currentInn = currentInn;
  player->teamName = teamName;
  player->ChargedGem = ChargedGem;
  player->EarnGem = EarnGem;
  player->UsedGem = UsedGem;
  player->properties = properties;
  player->playerControlData = playerControlData;
  // The list is emptied first so that saving twice into the same record does not store each
  // mission twice.
  player->taskdata.clear();
  for (const auto& t : taskinv)
    if (t) player->taskdata.emplace_back(*t);
  player->tutorialIndex = tutorialIndex;
}

void PlayerStats::LoadFromData(const CharacterStatsData& record) {
  CharacterStats::LoadFromData(record);
  const auto* player = dynamic_cast<const PlayerStatsData*>(&record);
  if (!player) return;
  currentMainM = player->currentMainM;
  currentInn = player->currentInn;
  teamName = player->teamName;
  ChargedGem = player->ChargedGem;
  EarnGem = player->EarnGem;
  UsedGem = player->UsedGem;
  properties = player->properties;
  playerControlData = player->playerControlData;
  tutorialIndex = player->tutorialIndex;
  // The held missions are replaced, not merged, and pass through the duplicate check, so a record
  // with several main missions comes back with one.
  loadMISSION(player->taskdata);
}
