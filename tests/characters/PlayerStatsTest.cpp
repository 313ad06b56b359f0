/*
 * Drives a player's record through creation, missions, obelisks, premium currency, rebirth, saving
 * and kills, and compares its fields after each step. Tests usually get a player that has already
 * been through INIT, set fields or call methods on it, then read the results back from the same
 * object. Mission lists are reduced to pairs of number and main flag, so one comparison covers
 * content and order. Some tests also lean on state outside the player: the fixture's central
 * database, the shared obelisk controller, the random generator and the preferences. That state
 * has to be set up before the player call that reads it.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "game/PlayerStatsData.h"
#include "game/SaveLoadSystem.h"
#include "model/CharacterFixture.h"
#include "online/IAP_Manager.h"
#include "toolbox/StaticToolFiles.h"
#include "world/TaskMission.h"

namespace {

using character_fixture::CharacterTest;

// The index and the main flag together identify a mission: side mission 4 and main mission 4 can
// be held at the same time. The type plays no part in that identity here.
std::shared_ptr<TaskMission> mission(int index, bool main, MissionType type = MissionType::delivery) {
  auto t = std::make_shared<TaskMission>();
  t->index = index;
  t->missionMAINTYPE = main ? 1 : 0;
  t->mType = type;
  return t;
}

// Progress is left at its default, which the kill test relies on when it expects 0 for a hunt that
// was not hit.
std::shared_ptr<TaskMission> killMission(int index, bool main, int enemy, int amount) {
  auto t = mission(index, main, MissionType::killpick);
  killpickSubMission kill;
  kill.subMType = killpickSubType::killEnemy;
  kill.targetIndex = enemy;
  kill.targetAmount = amount;
  t->kpSetting.subMission.push_back(kill);
  return t;
}

// Keeps the order of taskinv, so comparing against a literal list also checks where each mission
// sits.
std::vector<std::pair<int, int>> held(const PlayerStats& p) {
  std::vector<std::pair<int, int>> out;
  for (const auto& t : p.taskinv) out.emplace_back(t->index, t->missionMAINTYPE);
  return out;
}

class PlayerStatsTest : public CharacterTest {
 protected:
  // INIT receives the address of a local, so whatever the player needs from init has to be taken
  // during the call.
  std::shared_ptr<PlayerStats> newPlayer() {
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData init;
    bodyTraits look;
    look.gender = 1;
    init.setBasis("Hero", "Blue Cloud", look);
    player->INIT(&init);
    return player;
  }
};

// The fields are dirtied before INIT runs, so the expected values show that INIT resets them and
// not merely that a new object starts out that way.
TEST_F(PlayerStatsTest, ANewCharacterStartsFresh) {
  auto player = CharacterStats::create<PlayerStats>();  // the creation step
  EXPECT_EQ(player->index, 0);
  EXPECT_FALSE(player->isNpc);
  player->gold = 500;
  player->gold1 = 9;
  player->daoPoint = 3;
  player->UsedGem = -40;
  player->addTask(mission(3, false));
  player->currentMainM = 7;
  player->playerControlData.canfly = true;
  player->tutorialIndex = {4};
  playerInitData init;
  init.setBasis("Hero", "Blue Cloud", bodyTraits{});
  player->INIT(&init);

  ASSERT_EQ(player->properties.size(), 1u);
  const propertiesData& first = player->properties[0];
  // Both sides are long long so that ints, flags, enums and sizes can go through one loop; what
  // names the failing row.
  struct Expect {
    const char* what;
    long long got, want;
  };
  const Expect table[] = {
      {"obelisk map", first.mapindex, 8},
      {"obelisk level", first.towerLv, 1},
      {"obelisk round", first.round, 0},
      {"obelisk kind", static_cast<int>(first.pType), static_cast<int>(propertyType::obelisk)},
      {"lv", player->lv, 1},
      {"age", player->age, 6},
      {"gold", player->gold, 0},
      {"gold1", player->gold1, 0},
      {"daoPoint", player->daoPoint, 0},
      {"UsedGem", player->UsedGem, 0},
      {"ownmerit", player->ownmerit, 0},
      {"rebornNum", player->rebornNum, 0},
      {"tutorialSection", player->tutorialSection, 0},
      {"held missions", static_cast<long long>(player->taskinv.size()), 0},
      {"currentMainM", player->currentMainM, 0},
      {"jcout", player->playerControlData.jcout, 1},
      {"canfly", player->playerControlData.canfly, 0},
      {"canRemote", player->playerControlData.canRemote, 0},
      {"canCul", player->playerControlData.canCul, 0},
      {"canWalkOnWater", player->playerControlData.canWalkOnWater, 0},
      {"currentInn", player->currentInn, 15},
      {"index", player->index, 0},
      {"isNpc", player->isNpc, 0},
  };
  for (const Expect& e : table) EXPECT_EQ(e.got, e.want) << e.what;
  // The expected list is 0 to 30. The single entry 4 written to tutorialIndex before INIT must not
  // show through.
  std::vector<int> sections(31);
  std::iota(sections.begin(), sections.end(), 0);
  EXPECT_EQ(player->getTutorial(), sections);
  EXPECT_EQ(player->characterName, "Hero");
  EXPECT_EQ(player->teamName, "Blue Cloud");
  ASSERT_NE(player->Merit, nullptr);
  EXPECT_EQ(player->Merit->getTotalMerit(player->properties), 0);
}

// Side missions pile up, while the main line keeps one entry. Main 2 is turned away because main 4
// is held; main 9 then removes main 4 and goes to the end of the list, which gives side 4, main 9
// and later side 1.
TEST_F(PlayerStatsTest, MissionsAreHeldOnceAndOnlyTheHighestMainStays) {
  auto player = newPlayer();
  player->addTask(mission(4, false));
  player->addTask(mission(4, false));  // the same mission again
  EXPECT_EQ(held(*player), (std::vector<std::pair<int, int>>{{4, 0}}));
  player->addTask(mission(4, true));  // the same number in the main line is another mission
  player->addTask(mission(2, true));
  EXPECT_EQ(held(*player), (std::vector<std::pair<int, int>>{{4, 0}, {4, 1}}));
  player->addTask(mission(9, true));
  player->addTask(mission(1, false));
  EXPECT_EQ(held(*player), (std::vector<std::pair<int, int>>{{4, 0}, {9, 1}, {1, 0}}));
  // A non-null result means a mission with the same number and main flag is already held; null
  // means it may be added. Side 1 is held here and main 1 is not.
  EXPECT_NE(player->checkNotDuplicate(*mission(1, false)), nullptr);
  EXPECT_EQ(player->checkNotDuplicate(*mission(1, true)), nullptr);

  // The argument is a freshly built mission, so removal has to match by number and main flag and
  // not by pointer. The second call finds nothing and returns false.
  EXPECT_TRUE(player->removeTask(*mission(4, false)));
  EXPECT_FALSE(player->removeTask(*mission(4, false)));
  EXPECT_EQ(held(*player), (std::vector<std::pair<int, int>>{{9, 1}, {1, 0}}));
}

TEST_F(PlayerStatsTest, SortingPutsTheMainMissionFirstAndKeepsTheRestInOrder) {
  auto player = newPlayer();
  // Pushed straight into taskinv so that addTask cannot influence the starting order. The side
  // missions must come out as 5, 3, 8, 1: the sort moves the main mission to the front and does
  // not order the others by number.
  for (int n : {5, 3, 8}) player->taskinv.push_back(mission(n, false));
  player->taskinv.push_back(mission(20, true));
  player->taskinv.push_back(mission(1, false));
  player->sortTaskInv();
  EXPECT_EQ(held(*player), (std::vector<std::pair<int, int>>{{20, 1}, {5, 0}, {3, 0}, {8, 0}, {1, 0}}));
}

// getHighestMain also writes its result to currentMainM. Side mission 30 is above 12 but does not
// count, so the stored 12 stays until main mission 14 is held.
TEST_F(PlayerStatsTest, TheHighestMainBecomesTheProgressOnlyWhenOneIsHeld) {
  auto player = newPlayer();
  player->currentMainM = 12;
  player->addTask(mission(30, false));
  EXPECT_EQ(player->getHighestMain(), 12);
  EXPECT_EQ(player->currentMainM, 12);
  player->addTask(mission(14, true));
  EXPECT_EQ(player->getHighestMain(), 14);
  EXPECT_EQ(player->currentMainM, 14);
}

TEST_F(PlayerStatsTest, OnlyKillAndPickMissionsHearOfAKill) {
  auto player = newPlayer();
  auto hunt = killMission(1, false, 7, 2);
  auto other = killMission(2, false, 3, 2);
  auto level = mission(3, false, MissionType::lv);
  player->addTask(hunt);
  player->addTask(other);
  player->addTask(level);
  // Reports one kill of enemy 7, which fits hunt and not other, whose target is enemy 3.
  const taskCheck kill{killpickSubType::killEnemy, 7, 1, ThingType::material};
  EXPECT_TRUE(player->checkMisson(kill));
  EXPECT_EQ(hunt->kpSetting.subMission[0].currentAmount, 1);
  EXPECT_EQ(other->kpSetting.subMission[0].currentAmount, 0);
  // With the first report this makes three kills against a target of 2, so the count goes 1, 2, 2.
  player->checkMisson(kill);
  player->checkMisson(kill);
  EXPECT_EQ(hunt->kpSetting.subMission[0].currentAmount, 2) << "progress stops at the target";

  auto onlyLevel = newPlayer();
  // With only a level mission held, nothing can take the kill, so the call reports false.
  onlyLevel->addTask(mission(3, false, MissionType::lv));
  EXPECT_FALSE(onlyLevel->checkMisson(kill));
}

// Reaching or passing targetLv is enough: 10 meets 10 and 5 meets 3, while 9 and 2 fall short. The
// type must match too, since a level of 9 would otherwise satisfy the obelisk mission's 3.
TEST_F(PlayerStatsTest, ALevelOrRoundReachedMatchesMissionsOfThatKind) {
  auto player = newPlayer();
  auto level = mission(1, false, MissionType::lv);
  level->targetLv = 10;
  auto round = mission(2, false, MissionType::obelisk);
  round->targetLv = 3;
  player->addTask(level);
  player->addTask(round);
  EXPECT_FALSE(player->checkStatsMission(9, MissionType::lv));
  EXPECT_TRUE(player->checkStatsMission(10, MissionType::lv));
  EXPECT_FALSE(player->checkStatsMission(2, MissionType::obelisk));
  EXPECT_TRUE(player->checkStatsMission(5, MissionType::obelisk));
}

TEST_F(PlayerStatsTest, ObelisksUpgradeWithinTheirLevelsAndCountRounds) {
  engine::GameObject* stone = engine::GameObject::create(obeliskController::kSceneName);
  auto* shared = stone->add<obeliskController>();
  // Adding the component is what sets ishared, and the player's obelisk calls write their results
  // there, so the controller has to exist before them.
  ASSERT_EQ(obeliskController::ishared, shared);
  auto player = newPlayer();
  // The one obelisk a new player owns is on map 8, so the current map must be 8 for the lookup to
  // find it.
  player->currentMap = 8;
  // Passing -1 stands for the current map. The result is a pointer into the player's own
  // properties, so the writes through here below change the player's record directly.
  propertiesData* here = player->getCurrentObeliskData(-1);
  ASSERT_NE(here, nullptr);
  EXPECT_EQ(here, player->getProperties(8, propertyType::obelisk));
  EXPECT_EQ(here, player->getCurrentObeliskData(8));

  struct Case {
    int from, to;
  };
  // The level goes up by one and is held within 1 to 139. For example, 138 becomes 139, 139 stays,
  // 400 drops to 139, and both 0 and -5 end at 1.
  for (const Case& c : {Case{1, 2}, Case{0, 1}, Case{-5, 1}, Case{138, 139}, Case{139, 139}, Case{400, 139}}) {
    here->towerLv = c.from;
    // Set to 4 on each pass so the check on the shared controller shows that an upgrade passes the
    // round on without advancing it.
    here->round = 4;
    player->upgradeObelisk();
    EXPECT_EQ(here->towerLv, c.to) << c.from;
    EXPECT_EQ(shared->towerLv, c.to) << c.from;
    EXPECT_EQ(shared->round, 4);
  }
  here->round = 4;
  // The new round is both returned and stored in the player's property.
  EXPECT_EQ(player->nextObeliskRound(), 5);
  EXPECT_EQ(here->round, 5);

  // Writing the property directly does not touch the shared controller; loadObelisk is the call
  // that copies level 20 and round 5 across.
  here->towerLv = 20;
  player->loadObelisk();
  EXPECT_EQ(shared->towerLv, 20);
  EXPECT_EQ(shared->round, 5);
}

TEST_F(PlayerStatsTest, AMapWithoutThePlayersObeliskChangesNothing) {
  auto* shared = engine::GameObject::create(obeliskController::kSceneName)->add<obeliskController>();
  // The arguments are round first, then level, as the last two checks of this test show. These
  // values differ from the player's own round 0 and level 1, so any stray copy would be noticed.
  shared->setObelisk(2, 30);
  auto player = newPlayer();
  player->currentMap = 3;
  EXPECT_EQ(player->getCurrentObeliskData(-1), nullptr);
  EXPECT_EQ(player->getCurrentObeliskData(4), nullptr);
  player->upgradeObelisk();
  // With no obelisk on the map there is no round to advance, and the answer is 0.
  EXPECT_EQ(player->nextObeliskRound(), 0);
  player->loadObelisk();
  ASSERT_EQ(player->properties.size(), 1u);
  EXPECT_EQ(player->properties[0].towerLv, 1);
  EXPECT_EQ(player->properties[0].round, 0);
  EXPECT_EQ(shared->towerLv, 30);
  EXPECT_EQ(shared->round, 2);
}

// Earned and used amounts are separate running totals, and used is kept as a negative number.
// After 1, 500 and -100 the earned total is 501, the used total is -100 and the balance is 401.
TEST_F(PlayerStatsTest, PremiumCurrencyCountsWhatIsEarnedUsedAndBought) {
  auto player = newPlayer();
  player->takeGold1(1);
  EXPECT_EQ(player->EarnGem, 1);
  EXPECT_EQ(player->gold1, 1);
  player->takeGold1(500);
  player->takeGold1(-100);
  EXPECT_EQ(player->UsedGem, -100);
  EXPECT_EQ(player->EarnGem, 501);
  player->takeGold1(0);
  EXPECT_EQ(player->UsedGem, -100);
  EXPECT_EQ(player->gold1, 401);

  // A purchase counts as bought and as earned, and it raises the balance: 0 to 60, 501 to 561 and
  // 401 to 461.
  IAP_Manager::addBoughtAmount(*player, 60);
  EXPECT_EQ(player->ChargedGem, 60);
  EXPECT_EQ(player->EarnGem, 561);
  EXPECT_EQ(player->gold1, 461);
  // A negative purchase is ignored altogether; it is not treated as spending.
  IAP_Manager::addBoughtAmount(*player, -60);
  EXPECT_EQ(player->ChargedGem, 60);
  EXPECT_EQ(player->gold1, 461);
}

TEST_F(PlayerStatsTest, ARebirthStartsANewLife) {
  // A fixed seed makes the sixty ages below repeatable. The check needs each of the five possible
  // values to turn up at least once.
  engine::Random::shared().seed(5);
  auto player = newPlayer();
  player->rebornNum = 2;
  player->lv = 57;
  player->exp = 900;
  player->yearMinus = 4;
  player->ownmerit = 120;
  player->Merit->addEnemy(40);
  player->freePoint = 11;

  std::set<long long> ages;
  for (int n = 0; n < 60; ++n) {
    auto again = newPlayer();
    playerInitData d;
    d.setBasis("Again", "Red Lotus", bodyTraits{});
    again->reborn(d);
    ages.insert(again->age);
  }
  EXPECT_EQ(ages, (std::set<long long>{5, 6, 7, 8, 9}));

  playerInitData d;
  bodyTraits look;
  look.gender = 1;
  look.hair = 3;
  d.setBasis("Reborn", "Red Lotus", look);
  d.reborn = true;
  d.addAFinal(central->allInnate[4]);
  d.addAFinal(central->allInnate[4]);
  d.setrData(RebornData{700, 4000});
  // Rebirth appends its equipment to the inventory, so the old size is the index of the first new
  // piece.
  const size_t before = player->inventory.size();
  player->reborn(d);

  EXPECT_EQ(player->rebornNum, 3);
  EXPECT_EQ(player->lv, 1);
  EXPECT_EQ(player->exp, 0);
  EXPECT_EQ(player->yearMinus, 0);
  EXPECT_EQ(player->freePoint, 0);
  EXPECT_GE(player->age, 5);
  EXPECT_LE(player->age, 9);
  // The merit handed over replaces the 120 held before and is not added to it.
  EXPECT_EQ(player->ownmerit, 700);
  EXPECT_EQ(player->rebornKi, 4000);
  EXPECT_TRUE(player->justReborn);
  EXPECT_EQ(player->characterName, "Reborn");
  EXPECT_EQ(player->teamName, "Red Lotus");
  EXPECT_EQ(player->getHair(), 3);
  for (const auto& line : player->Merit->merit) EXPECT_NE(line->mType, meritType::kill);
  // Two picks of one trait make one trait of accumulation 1 in a new life.
  ASSERT_EQ(player->innateTraits.size(), 1u);
  EXPECT_EQ(player->innateTraits.elements()[0]->accumulate, 1);
  EXPECT_GT(player->allStats.getAttribute(attributeCate::spirit),
            player->allStats.getAttributeBaseValue(attributeCate::spirit))
      << "the chosen traits count from the first day";

  ASSERT_EQ(player->inventory.size(), before + 6);
  // The new pieces are expected in exactly this sequence, because the loop pairs position n with
  // inventory entry before + n.
  const equipmentType order[] = {equipmentType::Weapon, equipmentType::Armor, equipmentType::Pants,
                                 equipmentType::Glove,  equipmentType::Boot,  equipmentType::Ring};
  for (size_t n = 0; n < 6; ++n) {
    // The inventory's elements are held through a more general type, so the cast also proves that
    // each new entry really is equipment.
    const auto piece = std::dynamic_pointer_cast<Equipment>(player->inventory.elements()[before + n]);
    ASSERT_NE(piece, nullptr) << n;
    ASSERT_NE(piece->identity, std::nullopt);
    EXPECT_EQ(piece->identity->iType(), order[n]) << n;
    EXPECT_EQ(piece->reqlv, 0) << n;
    EXPECT_TRUE(piece->equiped) << n;
  }
  for (const auto& worn : player->equipment) ASSERT_NE(worn, nullptr);
}

TEST_F(PlayerStatsTest, ThePlayersRecordRoundTripsThroughAFile) {
  auto player = newPlayer();
  player->currentMainM = 21;
  player->currentInn = 9;
  player->ChargedGem = 300;
  player->EarnGem = 450;
  player->UsedGem = -120;
  player->tutorialSection = 6;
  player->properties.emplace_back(propertyType::obelisk, 9, 17, 4);
  player->playerControlData.jcout = 4;
  player->playerControlData.canfly = true;
  player->playerControlData.canCul = true;
  player->tutorialIndex = {2, 5, 30};
  auto hunt = killMission(3, false, 7, 5);
  hunt->kpSetting.subMission[0].currentAmount = 2;
  hunt->taken = true;
  // Assigned directly to get past the checks in addTask. The list holds side mission 3 twice and
  // two main missions, so the record is written with all four and the clean-up has to happen on
  // loading.
  player->taskinv = {hunt, mission(3, false), mission(16, true, MissionType::lv), mission(11, true)};
  // A held main mission comes back as the main line's mission of its number.
  for (int k = 0; k <= 16; ++k) central->MainMissionDatabase.push_back(mission(k, true, k == 16 ? MissionType::lv : MissionType::delivery));

  PlayerStatsData record;
  player->ToSaveData(record);
  // The player's section is 6 at this point, yet the record carries 0: the value is not saved.
  EXPECT_EQ(record.tutorialSection, 0);
  ASSERT_EQ(record.taskdata.size(), 4u);
  // The two flags have to be the same here and in the load below, so that the file is read the way
  // it was written.
  ASSERT_TRUE(StaticTool::SaveJson(record, "save0", "player.json", true, false));
  PlayerStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "player.json", true, false));
  read.tutorialSection = 8;  // never read back

  auto back = CharacterStats::create<PlayerStats>();
  back->LoadFromData(read);
  EXPECT_EQ(back->currentMainM, 21);
  EXPECT_EQ(back->currentInn, 9);
  EXPECT_EQ(back->teamName, "Blue Cloud");
  EXPECT_EQ(back->characterName, "Hero");
  EXPECT_EQ(back->ChargedGem, 300);
  EXPECT_EQ(back->EarnGem, 450);
  EXPECT_EQ(back->UsedGem, -120);
  EXPECT_EQ(back->tutorialSection, 0);
  // Comparing the JSON forms covers every field these types serialize without needing equality
  // operators on them.
  EXPECT_EQ(nlohmann::json(back->properties), nlohmann::json(player->properties));
  EXPECT_EQ(nlohmann::json(back->playerControlData), nlohmann::json(player->playerControlData));
  EXPECT_EQ(back->tutorialIndex, (std::vector<int>{2, 5, 30}));
  // The copy of mission 3 and the lower main mission are gone.
  EXPECT_EQ(held(*back), (std::vector<std::pair<int, int>>{{3, 0}, {16, 1}}));
  // The copy of side mission 3 that survives is the first in the list, the hunt with its progress,
  // and not the bare delivery mission of the same number.
  const TaskMission& first = *back->taskinv[0];
  EXPECT_EQ(first.mType, MissionType::killpick);
  EXPECT_TRUE(first.taken);
  ASSERT_EQ(first.kpSetting.subMission.size(), 1u);
  EXPECT_EQ(first.kpSetting.subMission[0].currentAmount, 2);
  EXPECT_EQ(first.kpSetting.subMission[0].targetAmount, 5);
  EXPECT_EQ(back->taskinv[1]->mType, MissionType::lv);
  // A second loading step after LoadFromData; level and inventory are checked only once it has
  // succeeded.
  ASSERT_TRUE(back->LoadCache());
  EXPECT_EQ(back->lv, 1);
  EXPECT_EQ(back->inventory.size(), player->inventory.size());
}

TEST_F(PlayerStatsTest, BringingASaveUpToDateMarksItOnce) {
  auto* saves = central->gameObject().add<SaveLoadSystem>();
  // The marker's key ends in the name of the current save, so this has to be set before
  // checkNewUpdate runs.
  saves->currentSave = "save2";
  ASSERT_EQ(central->saveLoad.get(), saves);
  engine::Preferences& prefs = *engine::Preferences::current();
  auto player = newPlayer();
  // Stands for a player whose merit record is absent; bringing the save up to date has to create
  // one, including its EnemyLvDict.
  player->Merit = nullptr;
  EXPECT_FALSE(prefs.hasKey("aaaa0save2"));
  player->checkNewUpdate();
  EXPECT_EQ(prefs.getInt("aaaa0save2", 0), 1);
  ASSERT_NE(player->Merit, nullptr);
  EXPECT_TRUE(player->Merit->EnemyLvDict.has_value());
  // Any value other than 1 would do: if the second call marked the save again, the 5 would be
  // overwritten.
  prefs.setInt("aaaa0save2", 5);
  player->checkNewUpdate();
  EXPECT_EQ(prefs.getInt("aaaa0save2", 0), 5) << "a save already marked stays as it is";
  EXPECT_FALSE(prefs.hasKey("aaaa0save0"));
}

// Adds up the amounts instead of counting lines, so the result is 3 whether the two kills at 12
// share a line or not.
TEST_F(PlayerStatsTest, KillsCountAsMerit) {
  auto player = newPlayer();
  player->addKillMerit(12);
  player->addKillMerit(12);
  player->addKillMerit(45);
  int kills = 0;
  for (const auto& line : player->Merit->merit)
    if (line->mType == meritType::kill) kills += line->amount;
  EXPECT_EQ(kills, 3);
}

}  // namespace
