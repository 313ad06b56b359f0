// Missions in the running game: completion against the player, the values
// of their lines, where the guide points, the mission boards with their
// marks and panel, and a side mission from the board of Willow Town taken,
// hunted and handed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "characters/EnemyDatabase.h"
#include "characters/PlayerStats.h"
#include "engine/core/StringTables.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/fixedStats.h"
#include "npc/NpcPopulation.h"
#include "panels/questMarks.h"
#include "panels/subMissionPanel.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "engine/core/ContentFolder.h"
#include "world/MapEventManager.h"
#include "world/MissionContent.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"
#include "world/WorldFixture.h"
#include "world/subMissionManager.h"
#include "support/HeldMissions.h"

namespace {

using world_test::WorldTest;

// Both are index 0 but of different tables: the first counts monster kinds, the second materials.
constexpr int kSlime = 0;
constexpr int kSpiritGrass = 0;

using testing_support::sideMissionsOf;

// Runs the missions against a live world and a real player record. The helpers build missions in
// code, so a test doesn't depend on the shipped mission texts unless it goes through a board.
class MissionWorldTest : public WorldTest {
 protected:
  // The world has to be entered before a test touches stats() or the maps. A fatal assertion here
  // makes gtest skip the test body, so the helpers may dereference player() without checking.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    frames(5);
    ASSERT_NE(player(), nullptr);
  }

  PlayerStats& stats() { return *player()->stats; }

  // The values of a line once its names are back.
  TaskDict valuesOf(const TaskMission& m, int line) {
    // The dictionary is shared and is filled while frames run, since the names arrive later than
    // the call. The loop gives it up to 100 frames and then returns a copy; if a value never came,
    // the caller's at() throws and fails the test.
    const std::shared_ptr<TaskDict> dict = m.fillDict(line);
    for (int n = 0; n < 100 && !(dict->count("target") && dict->count("location")); ++n) frames(1);
    return *dict;
  }

  // The English text, the table loaded at once.
  static std::string en(const std::string& table, const std::string& key) {
    // Loading the table at once means the expected text doesn't depend on frames. A missing key
    // comes back as "<key>", which shows up by name in a failed comparison.
    engine::StringTables* strings = engine::StringTables::current();
    strings->loadNow(table);
    return strings->findEntry(table, key).value_or("<" + key + ">");
  }

  // Progress and the thing type keep their defaults. The map is used by the character target,
  // which has to be found in one given place.
  static killpickSubMission sub(killpickSubType type, int target, int amount, int map = 0) {
    killpickSubMission s;
    s.subMType = type;
    s.targetIndex = target;
    s.targetAmount = amount;
    s.mapIndex = map;
    return s;
  }

  static std::shared_ptr<TaskMission> hunt(int index, std::vector<killpickSubMission> subs) {
    auto m = std::make_shared<TaskMission>();
    m->index = index;
    m->mType = MissionType::killpick;
    m->dialog = Dialog({"label", "intro", "sub0", "sub1"});
    m->missionDialogStartLine = 2;
    m->kpSetting.subMission = std::move(subs);
    return m;
  }

  // The identity picks the kind, and the amount is set afterwards. The same helper serves as a
  // stack to hand over and as a sample for findStack, where the amount is of no matter.
  std::shared_ptr<Things> material(int index, std::int64_t amount) {
    std::shared_ptr<Things> m = db->itemDatabase->getItem(materialIdentity(ThingType::material, index, materialType::material));
    m->amount = amount;
    return m;
  }

  // A slain monster of that kind, as the player's kill reports it.
  void kill(int kind) {
    // The kill is reported through a throwaway object whose record has just a kind and a level. It
    // has to live until killedEnemy returns, so it is destroyed last.
    engine::GameObject* o = scene().createObject("slain");
    auto* held = o->add<heldStatsObject>();
    auto record = std::make_shared<fixedStats>();
    record->index = kind;
    record->lv = 1;
    held->stats = record;
    player()->killedEnemy(held, false);
    engine::GameObject::destroy(o);
  }

  // The location text of a map, as the lines show it.
  static std::string place(const MapObject& m, bool levelAlways = true) {
    // With levelAlways false, a map of level 0 loses its "Lv0" but keeps the space that follows
    // it, so the coloured text starts with a blank. The comparisons are exact, so that blank
    // matters.
    const std::string prefix = levelAlways || m.level != 0 ? "Lv" + std::to_string(m.level) : "";
    return StaticTool::coloring(prefix + " " + en("map", m.mapName), StaticTool::getStringLvColor(m.level));
  }

  // Looks the board up afresh in the current scene. A pointer kept from before a LoadMap belongs
  // to the scene that was left, so tests call this again after each map change.
  subMissionManager* board() {
    engine::GameObject* o = scene().find("MissionPanel");
    return o ? o->get<subMissionManager>() : nullptr;
  }

  // The board's panel, wherever the interface placed it.
  engine::GameObject* boardPanelShown() {
    // A closed panel can stay in the tree until its destruction is carried out, so objects being
    // destroyed are passed over.
    return db->canvas->gameObject().findInTree(
        [](engine::GameObject& o) { return o.name == subMissionPanel::kName && !o.isDestroying(); });
  }
};

// ---- completion ----------------------------------------------------------------------------

TEST_F(MissionWorldTest, ALevelMissionAndAnObeliskMissionCompleteAgainstThePlayer) {
  // Level 11 falls short of 12, and reaching the target exactly is enough.
  TaskMission lv;
  lv.mType = MissionType::lv;
  lv.targetLv = 12;
  stats().lv = 11;
  EXPECT_FALSE(lv.getIsCompleted());
  stats().lv = 12;
  EXPECT_TRUE(lv.getIsCompleted());

  // An obelisk mission reuses targetLv as the round to reach, compared here with the first
  // property's round: 2 is short of 3, and 3 completes it.
  TaskMission round;
  round.mType = MissionType::obelisk;
  round.targetLv = 3;
  ASSERT_FALSE(stats().properties.empty());
  stats().properties[0].round = 2;
  EXPECT_FALSE(round.getIsCompleted());
  stats().properties[0].round = 3;
  EXPECT_TRUE(round.getIsCompleted());
}

TEST_F(MissionWorldTest, APickFollowsTheHeldAmountSoSellingLowersItAtTheNextPick) {
  auto m = hunt(1, {sub(killpickSubType::pick, kSpiritGrass, 3)});
  EXPECT_FALSE(m->getIsCompleted()) << "none held";
  // Two of the three are held, so the mission stays open, but the check itself has written the 2
  // into currentAmount.
  std::shared_ptr<Things> stack = player()->takeItem(material(kSpiritGrass, 2));
  EXPECT_FALSE(m->getIsCompleted());
  EXPECT_EQ(m->kpSetting.subMission[0].currentAmount, 2) << "the check reads the bag";
  player()->takeItem(material(kSpiritGrass, 2));
  EXPECT_TRUE(m->getIsCompleted());
  // For a pick the reported number is the total held, not an addition: 4 replaces the count, and
  // it isn't cut down to the target of 3.
  EXPECT_TRUE(m->checkCompleteKillPick({killpickSubType::pick, kSpiritGrass, 4, ThingType::material}));
  EXPECT_EQ(m->kpSetting.subMission[0].currentAmount, 4);
  // Four held less three leaves one. The next pick reports that 1, and a mission that was complete
  // is open again.
  player()->removeItem(stats().findStack(*material(kSpiritGrass, 1)), 3, false);
  EXPECT_FALSE(m->checkCompleteKillPick({killpickSubType::pick, kSpiritGrass, 1, ThingType::material}));
  EXPECT_EQ(m->kpSetting.subMission[0].currentAmount, 1);
}

TEST_F(MissionWorldTest, EveryAdvanceShowsTheProgressLine) {
  auto m = hunt(1, {sub(killpickSubType::killEnemy, kSlime, 2)});
  const std::string slime = en("enemy", db->enemyDatabase->database[kSlime].enemyName);
  // Kills are added up, unlike picks: one and one make 2/2, and a third is still accepted but
  // leaves the count at 2 and shows the completed line again.
  EXPECT_FALSE(m->checkCompleteKillPick({killpickSubType::killEnemy, kSlime, 1, ThingType::material}));
  EXPECT_EQ(db->canvas->lastMissionProgress(), slime + ": 1/2");
  EXPECT_TRUE(m->checkCompleteKillPick({killpickSubType::killEnemy, kSlime, 1, ThingType::material}));
  EXPECT_EQ(db->canvas->lastMissionProgress(), slime + ": 2/2 (" + en("TASK", "missioncomplete") + ")");
  EXPECT_TRUE(m->checkCompleteKillPick({killpickSubType::killEnemy, kSlime, 1, ThingType::material}));
  EXPECT_EQ(m->kpSetting.subMission[0].currentAmount, 2) << "held at the target";
  EXPECT_EQ(db->canvas->lastMissionProgress(), slime + ": 2/2 (" + en("TASK", "missioncomplete") + ")");

  const std::string grass = en("Item", material(kSpiritGrass, 1)->itemName);
  // The count comes from the report here, not from the bag: nothing was put into it, and the line
  // still reads 1/3.
  auto pick = hunt(2, {sub(killpickSubType::pick, kSpiritGrass, 3)});
  pick->checkCompleteKillPick({killpickSubType::pick, kSpiritGrass, 1, ThingType::material});
  EXPECT_EQ(db->canvas->lastMissionProgress(), grass + ": 1/3");
}

// ---- the values of the lines ---------------------------------------------------------------

TEST_F(MissionWorldTest, AHuntLineNamesTheMonsterAndEveryMapItLivesIn) {
  auto m = hunt(1, {sub(killpickSubType::killEnemy, kSlime, 5)});
  frames(2);
  const TaskDict dict = valuesOf(*m, 2);
  EXPECT_EQ(dict.at("wait"), "true");
  const enemyData& slime = db->enemyDatabase->database[kSlime];
  EXPECT_EQ(dict.at("target"), StaticTool::coloring(en("enemy", slime.enemyName), StaticTool::atkColor) + "x5");
  ASSERT_TRUE(slime.location.has_value());
  // The hunt line joins its maps with ", " between them and nothing after the last, in the order
  // of the monster's location list.
  std::string expected;
  for (size_t n = 0; n < slime.location->size(); ++n)
    expected += (n ? ", " : "") + place(*maps->getMap((*slime.location)[n]));
  EXPECT_EQ(dict.at("location"), expected);
}

TEST_F(MissionWorldTest, AMonsterOfNoMapStillGetsALocation) {
  const auto& table = db->enemyDatabase->database;
  // The loop runs on after a match, so the last kind without a map is taken. Which one it is makes
  // no difference to the test.
  int homeless = -1;
  for (const enemyData& e : table)
    if (!e.location || e.location->empty()) homeless = e.index;
  ASSERT_GE(homeless, 0) << "the table has a kind that lives nowhere";
  auto m = hunt(1, {sub(killpickSubType::killEnemy, homeless, 1)});
  frames(2);
  // Were the location left out, valuesOf would spend its 100 frames and at() would throw. A text
  // for the unknown place keeps the line from waiting for good.
  const TaskDict dict = valuesOf(*m, 2);
  EXPECT_EQ(dict.at("location"), en("UI", "unknown")) << "a waiting caller is never left waiting";
  EXPECT_EQ(m->getPathFindTarget().targetType, MyObjectType::submissionpanel) << "no map: back to a board";
}

TEST_F(MissionWorldTest, APickLineNamesTheMaterialAndWhereItIsFound) {
  auto m = hunt(1, {sub(killpickSubType::pick, kSpiritGrass, 3)});
  frames(2);
  const TaskDict dict = valuesOf(*m, 2);
  EXPECT_EQ(dict.at("wait"), "true");
  EXPECT_EQ(dict.at("target"), StaticTool::coloring(en("Item", "spiritgrass"), StaticTool::atkColor) + "x3, ");
  const std::vector<std::int32_t>* where =
      db->itemDatabase->getMapOfThing(materialIdentity(ThingType::material, kSpiritGrass, materialType::material));
  ASSERT_NE(where, nullptr);
  // The pick line is joined differently from the hunt line: a map is followed by ", " and later
  // ones also begin with a space. Two maps A and B give "A,  B, ", with two spaces between them,
  // and the target ends in ", " as well.
  std::string expected;
  for (size_t n = 0; n < where->size(); ++n) expected += (n ? " " : "") + place(*maps->getMap((*where)[n])) + ", ";
  EXPECT_EQ(dict.at("location"), expected);
}

TEST_F(MissionWorldTest, ADeliveryNamesTheRewardGiversMapWithoutALevelOnALevelZeroMap) {
  TaskMission letter;
  letter.mType = MissionType::delivery;
  letter.taskRewardDistributor = 0;  // the player's own record stands in for the receiver
  // Giver and receiver are both record 0, so owner and target show the same name.
  letter.taskDistributor = 0;
  letter.missionDialogStartLine = 1;
  frames(2);
  // The place follows the receiver's current map. Map 15 is of level 0 and is named without a
  // level; once the record moves to map 3, a newly filled dictionary names that map with its
  // level.
  stats().currentMap = 15;
  TaskDict dict = valuesOf(letter, 1);
  EXPECT_EQ(dict.at("wait"), "true");
  EXPECT_EQ(dict.at("location"), place(*maps->getMap(15), false));
  EXPECT_EQ(dict.at("location").find("Lv"), std::string::npos);
  EXPECT_EQ(dict.at("target"), StaticTool::coloring(stats().characterName, StaticTool::atkColor));
  EXPECT_EQ(dict.at("owner"), StaticTool::coloring(stats().characterName, StaticTool::atkColor));
  stats().currentMap = 3;
  dict = valuesOf(letter, 1);
  EXPECT_EQ(dict.at("location"), place(*maps->getMap(3)));
}

TEST_F(MissionWorldTest, ACharacterTargetIsPinnedToTheMissionsMapAndMovedThere) {
  // The player's record stands in for the one to find.
  auto m = hunt(1, {sub(killpickSubType::killCharacter, 0, 1, 3)});
  // The record is first settled in map 8, both by its own field and in that map's list, while the
  // goal names map 3. Filling the line is what moves it, so both sides must change: it is pinned
  // by stayInMap, entered in map 3's list and gone from map 8's. Were one of the lists left
  // behind, the guide and the world would disagree.
  stats().currentMap = 8;
  maps->getMap(8)->getAllyList().push_back(0);
  frames(2);
  const TaskDict dict = valuesOf(*m, 2);
  EXPECT_EQ(dict.at("target"), stats().characterName);
  EXPECT_EQ(dict.at("location"), place(*maps->getMap(3)));
  EXPECT_TRUE(stats().stayInMap);
  EXPECT_EQ(stats().currentMap, 3);
  const auto& there = maps->getMap(3)->getAllyList();
  const auto& before = maps->getMap(8)->getAllyList();
  EXPECT_NE(std::find(there.begin(), there.end(), 0), there.end()) << "it stands where the guide points";
  EXPECT_EQ(std::find(before.begin(), before.end(), 0), before.end());
}

// ---- the guide -----------------------------------------------------------------------------

TEST_F(MissionWorldTest, TheGuidePointsAtTheNextStep) {
  // The receiver is found through the residents of a map, so listing 77 in map 8 is enough to be
  // led there. 78 is listed nowhere, and the map comes back as -1.
  maps->getMap(8)->npcAlly.push_back(77);
  TaskMission letter;
  letter.mType = MissionType::delivery;
  letter.taskRewardDistributor = 77;
  const pathFindTarget toReceiver = letter.getPathFindTarget();
  EXPECT_EQ(toReceiver.mapIndex, 8);
  EXPECT_EQ(toReceiver.targetIndex, 77);
  EXPECT_EQ(toReceiver.targetType, MyObjectType::character);
  letter.taskRewardDistributor = 78;
  EXPECT_EQ(letter.getPathFindTarget().mapIndex, -1) << "a receiver in no map";

  // The way to an obelisk is taken from the player's first property, not from the mission.
  TaskMission stone;
  stone.mType = MissionType::obelisk;
  stone.targetLv = 5;
  const pathFindTarget toStone = stone.getPathFindTarget();
  EXPECT_EQ(toStone.mapIndex, stats().properties[0].mapindex);
  EXPECT_EQ(toStone.targetType, MyObjectType::obelisk);

  // A monster that lives in several maps is looked for in the first one of its list.
  auto wolves = hunt(1, {sub(killpickSubType::killEnemy, 2, 3)});
  const pathFindTarget toWolves = wolves->getPathFindTarget();
  EXPECT_EQ(toWolves.mapIndex, db->enemyDatabase->database[2].location->front());
  EXPECT_EQ(toWolves.targetType, MyObjectType::enemy);

  // A pick leads to the monster that drops the material: the target index is the monster's, not
  // the material's.
  auto grass = hunt(2, {sub(killpickSubType::pick, kSpiritGrass, 3)});
  const enemyData* dropper = db->enemyDatabase->getEnemyData(materialIdentity(ThingType::material, kSpiritGrass, materialType::material));
  ASSERT_NE(dropper, nullptr);
  const pathFindTarget toGrass = grass->getPathFindTarget();
  EXPECT_EQ(toGrass.mapIndex, dropper->location->front());
  EXPECT_EQ(toGrass.targetIndex, dropper->index);

  // A hunt without goals has nothing left to do, so the guide turns to handing in.
  auto done = hunt(3, {});
  const pathFindTarget toBoard = done->getPathFindTarget();
  EXPECT_EQ(toBoard.mapIndex, 15) << "the nearest board: the town's own";
  EXPECT_EQ(toBoard.targetType, MyObjectType::submissionpanel);
  EXPECT_EQ(db->getMapWithFacility(submimssionpanel), 15);
  EXPECT_EQ(db->getAllMapWithFacility(submimssionpanel), (std::vector<int>{8, 9, 15}));
}

// ---- the hand-in ---------------------------------------------------------------------------

TEST_F(MissionWorldTest, HandingInAPickTakesTheMaterialAndPaysTheReward) {
  auto m = hunt(5, {sub(killpickSubType::pick, kSpiritGrass, 3)});
  m->reward.gold = 70;
  m->reward.exp = 40;
  player()->takeTask(m);
  ASSERT_NE(stats().checkNotDuplicate(*m), nullptr);
  player()->takeItem(material(kSpiritGrass, 5));
  ASSERT_TRUE(m->getIsCompleted());
  // Gold, experience and level are noted before the hand-in, so the checks below compare
  // differences and don't depend on what the player starts with.
  const std::int64_t gold = stats().getGold();
  const std::int64_t exp = stats().exp;
  const int lv = stats().lv;
  m->rewarding(nullptr, player());
  EXPECT_EQ(m->kpSetting.subMission[0].currentAmount, 0);
  EXPECT_EQ(stats().findStack(*material(kSpiritGrass, 1))->amount, 2) << "three of five given up";
  // The giver is filled in by matching the mission's reward distributor with a record's index. The
  // expected value covers both outcomes, since it is the player's own record just when the two are
  // equal.
  EXPECT_EQ(m->reward.rewardGiver, stats().index == m->taskRewardDistributor ? player()->stats : nullptr);
  EXPECT_EQ(stats().getGold(), gold + 70);
  // Gaining a level can use up experience, so exp alone may come out lower than before. Either a
  // higher exp or a higher level proves the payment.
  EXPECT_TRUE(stats().exp > exp || stats().lv > lv);
  EXPECT_EQ(stats().checkNotDuplicate(*m), nullptr) << "handed in, it leaves the list";
}

TEST_F(MissionWorldTest, TakingTheSameMissionTwiceChangesNothing) {
  auto m = hunt(5, {sub(killpickSubType::killEnemy, kSlime, 3)});
  player()->takeTask(m);
  // Progress and the completed flag are set to values that a second taking would disturb. The new
  // mission equals the first by comparison but starts from no progress.
  m->kpSetting.subMission[0].currentAmount = 2;
  player()->MainCompleted = true;
  auto again = hunt(5, {sub(killpickSubType::killEnemy, kSlime, 3)});
  again->missionMAINTYPE = 0;
  player()->takeTask(again);
  EXPECT_EQ(std::count_if(stats().taskinv.begin(), stats().taskinv.end(), [&m](const auto& h) { return h && *h == *m; }), 1)
      << "held once";
  // Compares pointers: an equal mission put in place of the first would pass the count above but
  // fail here, and its progress of 2 would be lost.
  EXPECT_EQ(stats().checkNotDuplicate(*m), m) << "the first one taken";
  EXPECT_TRUE(player()->MainCompleted);
}

// ---- the boards ----------------------------------------------------------------------------

TEST_F(MissionWorldTest, TheTownBoardOffersItsMissionsWithTheHeldCopiesInTheirPlace) {
  subMissionManager* b = board();
  ASSERT_NE(b, nullptr);
  ASSERT_GE(b->getDatabase().size(), 3u);
  ASSERT_NE(b->mark.get(), nullptr);
  EXPECT_TRUE(b->mark->gameObject().activeSelf());
  EXPECT_EQ(b->mark->getQuestMark(), questMark::question) << "set when the map change ended";
  EXPECT_FLOAT_EQ(b->mark->transform().localPosition().y, 3.0f);

  // The player gets copies, so changing their progress or main type below leaves the board's own
  // missions as they were.
  const std::shared_ptr<TaskMission> first = b->getDatabase()[0];
  auto mine = std::static_pointer_cast<TaskMission>(first->copy());
  auto mainOne = std::static_pointer_cast<TaskMission>(b->getDatabase()[1]->copy());
  mainOne->missionMAINTYPE = 1;  // a main mission of the same number is no copy of the board's
  player()->takeTask(mine);
  player()->takeTask(mainOne);
  // The first entry is swapped for the player's copy, matched as a side mission. The second stays
  // the board's own, because the held one is marked as a main mission. The list keeps its length
  // and order.
  std::vector<std::shared_ptr<TaskMission>> shown = b->getTaskSub(true);
  ASSERT_EQ(shown.size(), b->getDatabase().size());
  EXPECT_EQ(shown[0], mine);
  EXPECT_EQ(shown[1], b->getDatabase()[1]);
  EXPECT_EQ(b->mark->getQuestMark(), questMark::question);

  // Every goal of the held copy is now met, but reading with false leaves the mark alone. Entering
  // the map again is what brings it up to date.
  for (killpickSubMission& s : mine->kpSetting.subMission) s.currentAmount = s.targetAmount;
  b->getTaskSub(false);
  EXPECT_EQ(b->mark->getQuestMark(), questMark::question) << "only the panel's reading sets the mark";
  maps->LoadMap(maps->getMap(15), -1, 0, {40.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(3);
  // The map change built a new board, so the old pointer must not be used any longer.
  b = board();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->mark->getQuestMark(), questMark::exclamation) << "a completed copy to hand in";
  b->mark->setQuestionMarks(questMark::none, 3.0f);
  EXPECT_FALSE(b->mark->gameObject().activeSelf());
  EXPECT_EQ(b->mark->getQuestMark(), questMark::exclamation) << "hidden, it keeps the last mark";
}

TEST_F(MissionWorldTest, MapTaskSlotsAreOfferedByLevelAndMainProgress) {
  // Level rows compare the level passed in: 19 is short of 20, and 20 is enough. Main progress
  // rows ignore it: level 50 with progress 2 of 3 is refused, level 1 with 3 is offered. A year
  // requirement doesn't hold a slot back, even at 99.
  const struct {
    RequirementType requirement;
    int amount;
    int lv;
    int mainProgress;
    bool offered;
  } cases[] = {
      {RequirementType::lv, 20, 19, 0, false},    {RequirementType::lv, 20, 20, 0, true},
      {RequirementType::mainM, 3, 50, 2, false},  {RequirementType::mainM, 3, 1, 3, true},
      {RequirementType::year, 99, 1, 0, true},    {RequirementType::none, 0, 1, 0, true},
  };
  for (const auto& c : cases) {
    // Main progress is read from the player's record, while the level is handed over as an
    // argument, so both are set for each case.
    stats().currentMainM = c.mainProgress;
    subTaskInMap slot;
    slot.task = std::make_shared<taskNormal>();
    slot.requirement = c.requirement;
    slot.requireAmount = c.amount;
    EXPECT_EQ(slot.distributable(c.lv), c.offered) << static_cast<int>(c.requirement) << " " << c.amount;
    // The same slot now holds an event, which is offered even where the plain task was refused.
    // getTask writes the slot's requirement and amount into the event, so whoever receives it can
    // still check them.
    slot.task = std::make_shared<TaskEvent>();
    EXPECT_TRUE(slot.distributable(c.lv)) << "event tasks always";
    auto event = std::static_pointer_cast<TaskEvent>(slot.getTask());
    EXPECT_EQ(event->requirement, static_cast<int>(c.requirement));
    EXPECT_EQ(event->amount, c.amount);
  }
}

// ---- in the game ---------------------------------------------------------------------------

TEST_F(MissionWorldTest, ASlimeHuntFromTheTownBoardIsTakenCountedAndHandedIn) {
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->mark->getQuestMark(), questMark::question);
  db->canvas->openDependency(4);
  frames(2);
  engine::GameObject* shown = boardPanelShown();
  ASSERT_NE(shown, nullptr);
  subMissionPanel* panel = shown->get<subMissionPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(db->canvas->onUIBool) << "the world behind it takes no presses";
  // The panel's rows stand in the order of the board's missions, so an index into one serves for
  // the other. Finding the row by asset name keeps the test independent of that order.
  int row = -1;
  for (int n = 0; n < panel->rowCount(); ++n)
    if (board()->getDatabase()[static_cast<size_t>(n)]->assetName == "boardslimes") row = n;
  ASSERT_GE(row, 0);
  // The row's text is made of looked-up names, so a few frames pass before it is read.
  frames(5);
  const std::string& text = panel->rowTexts()[static_cast<size_t>(row)];
  EXPECT_NE(text.find(en("TASK", "slimeslabel")), std::string::npos) << text;
  EXPECT_NE(text.find("0/5"), std::string::npos) << text;
  ASSERT_EQ(panel->actionOf(row), subMissionPanel::rowAction::take);
  panel->press(row);
  ASSERT_EQ(sideMissionsOf(stats()).size(), 1u);
  // The shared pointer keeps the mission alive after the hand-in takes it off the player's list,
  // so its reward can still be read at the end.
  const std::shared_ptr<TaskMission> held = sideMissionsOf(stats())[0];
  EXPECT_TRUE(held->taken);
  EXPECT_NE(held, board()->getDatabase()[static_cast<size_t>(row)]) << "the board keeps its own";
  EXPECT_EQ(panel->actionOf(row), subMissionPanel::rowAction::none) << "nothing to hand in yet";
  panel->close();
  frames(2);
  EXPECT_FALSE(db->canvas->onUIBool);

  const std::string slime = en("enemy", db->enemyDatabase->database[kSlime].enemyName);
  for (int n = 1; n <= 5; ++n) {
    kill(kSlime);
    frames(1);
    // The text is cut after the name plus five characters: ": " is two and "n/5" three. That drops
    // the completed note that follows the fifth kill, so one comparison fits all five.
    EXPECT_EQ(db->canvas->lastMissionProgress().substr(0, slime.size() + 5), slime + ": " + std::to_string(n) + "/5");
  }
  EXPECT_TRUE(held->getIsCompleted());
  // Going to another map and back builds the board anew, and its mark is set from the completed
  // copy on arrival.
  maps->LoadMap(maps->getMap(0), -1, 0, {30.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  maps->LoadMap(maps->getMap(15), -1, 0, {44.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(3);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->mark->getQuestMark(), questMark::exclamation);

  const std::int64_t gold = stats().getGold();
  db->canvas->openDependency(4);
  frames(2);
  ASSERT_NE(boardPanelShown(), nullptr) << "the board opens again once closed";
  // The first panel was closed, so the new one is fetched. The row index still holds, as the board
  // lists its missions in the same order.
  panel = boardPanelShown()->get<subMissionPanel>();
  ASSERT_EQ(panel->actionOf(row), subMissionPanel::rowAction::handIn);
  panel->press(row);
  EXPECT_EQ(stats().getGold(), gold + held->reward.gold);
  EXPECT_TRUE(sideMissionsOf(stats()).empty());
  // The hand-in refreshes the mark at once, with no map change in between, and the row goes back
  // to being offered.
  EXPECT_EQ(board()->mark->getQuestMark(), questMark::question);
  EXPECT_EQ(panel->actionOf(row), subMissionPanel::rowAction::take) << "it may be taken again";
}

TEST_F(MissionWorldTest, FaultyMissionsAreNamedByFileAndEntry) {
  testing_support::TempFolder folder;
  // The folders must exist first, since ofstream doesn't create them. Each stream is a temporary
  // that closes at the end of its statement, so the files are complete before the load.
  std::filesystem::create_directories(folder.path() / "loc" / "en");
  std::filesystem::create_directories(folder.path() / "tasks");
  std::ofstream(folder.path() / "loc" / "en" / "TASK.json") << R"({"l": "label", "a": "a", "b": "b"})";
  std::ofstream(folder.path() / "tasks" / "m.json") << R"([
    {"name": "good", "class": "TaskMission", "mType": "killpick", "dialog": ["l", "a"], "missionDialogStartLine": 1,
     "kpSetting": [{"subMType": "killEnemy", "targetIndex": 0, "targetAmount": 2}], "board": 15},
    {"name": "shortdialog", "class": "TaskMission", "mType": "lv", "dialog": ["l", "a"], "missionDialogStartLine": 2},
    {"name": "badtype", "class": "TaskMission", "mType": "fetch", "dialog": ["l", "a"]},
    {"name": "nomonster", "class": "TaskMission", "mType": "killpick", "dialog": ["l", "a"],
     "kpSetting": [{"subMType": "killEnemy", "targetIndex": 999, "targetAmount": 2}]},
    {"name": "nomaterial", "class": "TaskMission", "mType": "killpick", "dialog": ["l", "a"],
     "kpSetting": [{"subMType": "pick", "targetIndex": 999, "targetAmount": 2}]},
    {"name": "nobody", "class": "TaskMission", "mType": "killpick", "dialog": ["l", "a"], "taskRewardDistributor": 500,
     "kpSetting": [{"subMType": "killCharacter", "targetIndex": 400, "targetAmount": 1}]}
  ])";
  std::vector<std::string> faults;
  const TaskAssets assets = TaskAssets::load(folder.path(), &faults);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("tasks/m.json: entry 1, field \"missionDialogStartLine\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("tasks/m.json: entry 2, field \"mType\""), std::string::npos) << faults[1];
  EXPECT_EQ(assets.boardMissions(15).size(), 1u);

  // This pass compares the loaded missions with the monsters, the materials and a population of
  // 81. Entry 3 and entry 4 give one fault each, and entry 5 gives two, for characters 500 and
  // 400. The numbers are still those of the file, although entries 1 and 2 were turned down.
  const std::vector<std::string> checked = missionContent::check(assets, db->enemyDatabase->database, *db->itemDatabase, 81);
  ASSERT_EQ(checked.size(), 4u) << ::testing::PrintToString(checked);
  const auto mentions = [&checked](const std::string& text) {
    return std::any_of(checked.begin(), checked.end(), [&text](const std::string& f) { return f.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("entry 3, field \"kpSetting\": no enemy 999"));
  EXPECT_TRUE(mentions("entry 4, field \"kpSetting\": no material 999"));
  EXPECT_TRUE(mentions("entry 5, field \"taskRewardDistributor\""));
  EXPECT_TRUE(mentions("entry 5, field \"kpSetting\": no character 400"));
  // A population of -1 stands for not known yet, which leaves the faults of entries 3 and 4.
  // checkCharacters then gives the other two, so both halves together make up the four above.
  EXPECT_TRUE(missionContent::check(assets, db->enemyDatabase->database, *db->itemDatabase, -1).size() == 2u)
      << "without a population only the monsters and materials are checked";
  EXPECT_EQ(missionContent::checkCharacters(assets, 81).size(), 2u) << "once it is known, only the characters";
}

TEST_F(MissionWorldTest, TheShippedMissionsNameCharactersOfThePopulation) {
  // The shipped population (the test world keeps it out of the maps).
  const auto population = npcPopulation::load(engine::ContentFolder::path(), db->skillDatabase);
  // Guards against a population that loaded short, which would make the faults below misleading.
  ASSERT_GT(population.size(), 46u);
  EXPECT_TRUE(missionContent::checkCharacters(*db->tasks, static_cast<int>(population.size())).empty());
  // The boards' givers are their towns' own people.
  std::ifstream file(engine::ContentFolder::path() / "maps" / "world.json");
  const nlohmann::json world = nlohmann::json::parse(file);
  // The world file is an array with the map's index as position, so the city number picks its
  // entry directly. A new board's giver has to be listed in npcAlly there.
  for (int city : {15, 8, 9})
    for (const auto& m : db->tasks->boardMissions(city)) {
      const std::vector<int> residents = world.at(static_cast<size_t>(city)).at("npcAlly").get<std::vector<int>>();
      EXPECT_NE(std::find(residents.begin(), residents.end(), m->taskDistributor), residents.end()) << m->assetName;
    }
}

// Needs no running world: the missions are read straight from the content folder.
TEST(MissionContentTest, TheBoardsOfTheThreeCitiesOfferThreeOrFourMissions) {
  std::vector<std::string> faults;
  const TaskAssets assets = TaskAssets::load(engine::ContentFolder::path(), &faults);
  // The streamed part is evaluated just when the check fails, and then the list isn't empty, so
  // front() is valid.
  EXPECT_TRUE(faults.empty()) << faults.front();
  for (int city : {15, 8, 9}) {
    const auto offered = assets.boardMissions(city);
    EXPECT_GE(offered.size(), 3u) << city;
    EXPECT_LE(offered.size(), 4u) << city;
    for (const auto& m : offered) {
      EXPECT_FALSE(m->getIsmain());
      EXPECT_EQ(m->tasktype, TaskType::mission);
    }
  }
}

}  // namespace
