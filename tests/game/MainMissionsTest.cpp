// The main missions: the shipped chain, its faults at load, and how the
// central object deals them to the NPCs of the map and moves the story on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "characters/EnemyDatabase.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/MainMissions.h"
#include "game/everythingDatabase.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "support/TestSupport.h"
#include "world/DialogManagerv2.h"
#include "world/MapContent.h"
#include "world/MapManager.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"
#include "world/pathFindTarget.h"
#include "support/FaultLines.h"

namespace {

using world_test::PopulationTest;

using testing_support::mentions;

// The tests that deal missions call townWithTwoKeepers first, then clearOffers before each deal
// they examine. A deal can leave its trace in three places: the keepers' added options, the
// player's taskinv and the guide's target in maps->pathFindTarget. The helpers below read or wipe
// these.
class MainMissionsTest : public PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }

  // Keepers 1 and 2 stand on the map; 3 lives elsewhere.
  void townWithTwoKeepers() {
    // Character 3 exists in the population but not on this map, which lets the tests name a giver
    // or receiver who is away.
    makePopulation(3, {1, 2});
    auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                        points("NPC", {40, 44}, {"keeper", "smith"}));
    map->npcAlly = {1, 2};
    // Progress 1 and an empty chain are set before the load. A deal made during the load then
    // finds no shipped mission, and it does not take the path of a new life, which belongs to
    // progress 0.
    stats().currentMainM = 1;
    db->MainMissionDatabase.clear();
    load(map);
    // A fatal assertion needs a function that returns void, so this helper hands nothing back and
    // the tests reach the keepers through keeper().
    ASSERT_TRUE(untilPopulated());
    frames(4);
  }
  // Type 1 marks a main mission and type 0 a side mission. Tests that need a mission still open
  // while held change mType to lv and set targetLv to 99.
  static std::shared_ptr<TaskMission> mission(int index, int giver, int receiver, int type = 1) {
    auto m = std::make_shared<TaskMission>();
    m->index = index;
    m->missionMAINTYPE = type;
    m->mType = MissionType::delivery;  // done the moment it is taken
    m->taskDistributor = giver;
    m->taskRewardDistributor = receiver;
    return m;
  }
  // A chain of six deliveries from keeper 1 to keeper 2.
  void chain() {
    // Clearing first keeps place and index equal: MainMissionDatabase[2] is the mission with index
    // 2. The tests rely on this when they hand in or replace an entry by number.
    db->MainMissionDatabase.clear();
    for (int k = 0; k < 6; ++k) db->MainMissionDatabase.push_back(mission(k, 1, 2));
  }
  PlayerStats& stats() { return *player()->stats; }
  // The argument is the place under the "NPC" object, not the character's number: keeper(0) is
  // character 1 and keeper(1) is character 2. The answer is null when the scene has no "NPC"
  // object.
  NpcControllerv4* keeper(int child) {
    engine::GameObject* npcs = scene().find("NPC");
    return npcs ? npcs->child(child)->getInChildren<NpcControllerv4>() : nullptr;
  }
  // The missions keeper `child` offers: (index, main type).
  std::vector<std::pair<int, int>> offered(int child) {
    // An empty list stands for a keeper who offers nothing as well as for a keeper who was not
    // found. Options that are no TaskMission are passed over by the cast, so {{5, 1}} reads as one
    // offer, main mission 5.
    std::vector<std::pair<int, int>> out;
    NpcControllerv4* npc = keeper(child);
    if (NpcInteraction* talk = npc ? npc->GetInteraction() : nullptr)
      for (const auto& t : talk->additionOption)
        if (const auto* m = dynamic_cast<const TaskMission*>(t.get())) out.emplace_back(m->index, m->missionMAINTYPE);
    return out;
  }
  // The player's progress in currentMainM is left alone, so a test sets it itself whenever the
  // next deal depends on it.
  void clearOffers() {
    for (int c = 0; c < 2; ++c)
      if (NpcControllerv4* npc = keeper(c)) npc->GetInteraction()->clearAddition();
    stats().taskinv.clear();
    maps->pathFindTarget.reset();
  }
};

TEST_F(MainMissionsTest, TheShippedChainHoldsFortyEightMissionsInStoryOrderGivenByTheTownsFixedNpcs) {
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(db->tasks, nullptr);
  const auto chain = mainMissions::load(*db->tasks);
  // A lower bound: chapters may be added to the story without touching this test, while a chain
  // below the minimum stops it here.
  ASSERT_GE(chain.size(), static_cast<size_t>(mainMissions::kLeast));
  // A mission's index must equal its place, since progress is a plain number that looks up the
  // chain by position.
  for (size_t k = 0; k < chain.size(); ++k) {
    EXPECT_EQ(chain[k]->index, static_cast<int>(k));
    EXPECT_TRUE(chain[k]->getIsmain());
  }
  EXPECT_EQ(mainMissions::check(*db->tasks), std::vector<std::string>{});
  // The enemy names known to the database go into the map check below as its third input, beside
  // the tasks and the maps.
  std::vector<std::string> kinds;
  for (const enemyData& e : db->gameObject().get<EnemyDatabase>()->getDatabase()) kinds.push_back(e.enemyName);
  // The world's maps as shipped (the fixture keeps the population out of its own).
  engine::LogCapture quiet;
  const auto shipped = mapContent::load(real);
  // Fatal, because the loop over the towns reads shipped[15], the last valid place in a list of
  // 16.
  ASSERT_EQ(shipped.size(), 16u);
  EXPECT_EQ(mainMissions::checkAgainstMaps(*db->tasks, shipped, kinds), std::vector<std::string>{});
  ASSERT_EQ(db->MainMissionDatabase.size(), chain.size()) << "the central object holds the chain from the start";
  EXPECT_EQ(db->MainMissionDatabase.front()->taskDistributor, 1) << "the story starts with Willow Town's elder";
  // The chain visits the three towns and asks for kills, levels and deliveries.
  std::set<int> givers;
  // Holds the mission types found in the chain, while kinds above holds enemy names.
  std::set<MissionType> kinds2;
  for (const auto& m : chain) {
    givers.insert(m->taskDistributor);
    kinds2.insert(m->mType);
  }
  // The numbers are places in the shipped map list. One ally of the town who gives a main mission
  // is enough for it to count as visited.
  for (int town : {15, 8, 9}) {
    const auto& allies = shipped[static_cast<size_t>(town)]->npcAlly;
    EXPECT_TRUE(std::any_of(allies.begin(), allies.end(), [&](int who) { return givers.count(who) > 0; })) << "town " << town;
  }
  // Comparing whole sets fails on a missing type and equally on a fourth type that joins the
  // chain.
  EXPECT_EQ(kinds2, (std::set<MissionType>{MissionType::delivery, MissionType::killpick, MissionType::lv}));
}

// Entry 1 carries index 5 and continues into "first", entry 2 is of type 0, and the chain as a
// whole is too short. Entry 0 is in order as far as check is concerned, which shows that faults
// are pinned to the right entry.
TEST_F(MainMissionsTest, AChainOutOfOrderTooShortOrHoldingASideMissionIsAFault) {
  testing_support::TempFolder content;
  std::filesystem::create_directories(content.path() / "tasks");
  std::filesystem::create_directories(content.path() / "loc" / "en");
  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk before TaskAssets reads the folder. The keys "l" and "s" are the ones the dialogs below
  // name.
  std::ofstream(content.path() / "loc" / "en" / "TASK.json") << R"({"l": "A label", "s": "A line"})";
  std::ofstream(content.path() / "tasks" / "main.json")
      << R"([{"name": "first", "class": "TaskMission", "index": 0, "missionMAINTYPE": 1, "dialog": ["l", "s"], "continueTask": "second"},)"
      << R"( {"name": "second", "class": "TaskMission", "index": 5, "missionMAINTYPE": 1, "dialog": ["l", "s"], "continueTask": "first"},)"
      << R"( {"name": "third", "class": "TaskMission", "index": 2, "missionMAINTYPE": 0, "dialog": ["l", "s"]}])";
  engine::LogCapture quiet;
  const TaskAssets tasks = TaskAssets::load(content.path(), nullptr);
  ASSERT_EQ(tasks.size(), 3u);
  // Loading keeps faulty entries, even the one of type 0; finding the faults is left to check.
  EXPECT_EQ(mainMissions::load(tasks).size(), 3u);
  const auto faults = mainMissions::check(tasks);
  EXPECT_TRUE(mentions(faults, "tasks/main.json: entry 1 \"second\": \"index\" 5 must be its place in the chain, 1"));
  EXPECT_TRUE(mentions(faults, "tasks/main.json: entry 2 \"third\": \"missionMAINTYPE\" must be 1"));
  EXPECT_TRUE(mentions(faults, "tasks/main.json: entry 1 \"second\": \"continueTask\" must name the next main mission, \"third\""));
  EXPECT_FALSE(mentions(faults, "entry 2 \"third\": \"continueTask\"")) << "the last chapter continues into nothing";
  EXPECT_TRUE(mentions(faults, "tasks/main.json: holds 3 main missions; the chain needs at least 48"));
  EXPECT_TRUE(mentions(faults, "before flight (stage 24)"));
  // The first entry has index 0, type 1 and the right successor, so no line may mention it.
  EXPECT_FALSE(mentions(faults, "entry 0"));
  // The same first entry does fail against the maps: it names no taskDistributor, which therefore
  // reads as -1. Whether a giver exists is judged here and not in check.
  const auto placed = mainMissions::checkAgainstMaps(tasks, maps->map, {"slime"});
  EXPECT_TRUE(mentions(placed, "entry 0 \"first\": \"taskDistributor\" -1 is no fixed NPC of a town"));
}

// Each block wipes the last deal, sets the progress where it matters and deals again. Entries
// replaced in the chain stay replaced for the later blocks, but its length remains 6.
TEST_F(MainMissionsTest, TheDealFollowsWhatThePlayerHoldsOrWhereTheGiverLives) {
  townWithTwoKeepers();
  chain();
  // Held 3 and 5 (both done): progress 5, only 5 goes to its reward giver.
  clearOffers();
  // The progress stood at 1 from the set-up, so the 5 below comes from the missions held. The
  // highest index wins, and mission 5 is offered by keeper 2, its reward giver, because a held
  // delivery counts as done.
  stats().taskinv = {mission(3, 1, 2), mission(5, 1, 2)};
  db->distributingMainTask();
  EXPECT_EQ(stats().currentMainM, 5);
  EXPECT_EQ(offered(1), (std::vector<std::pair<int, int>>{{5, 1}}));
  EXPECT_TRUE(offered(0).empty());

  // None held, the giver here: the guide points at it and it offers a copy.
  clearOffers();
  stats().currentMainM = 2;
  db->distributingMainTask();
  // Offered is not held: the mission waits at keeper 1 and the player's list stays empty until it
  // is taken.
  EXPECT_EQ(offered(0), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_TRUE(maps->pathFindTarget.has_value());
  EXPECT_TRUE(stats().taskinv.empty());

  // None held, the giver elsewhere: the player takes it at once, no guide.
  clearOffers();
  // Giver 3 is not on this map. The level goal of 99 keeps the mission open after it is taken,
  // where the helper's delivery would be done at once.
  db->MainMissionDatabase[3] = mission(3, 3, 2);
  db->MainMissionDatabase[3]->mType = MissionType::lv;
  db->MainMissionDatabase[3]->targetLv = 99;
  stats().currentMainM = 3;
  db->distributingMainTask();
  ASSERT_EQ(stats().taskinv.size(), 1u);
  EXPECT_EQ(stats().taskinv[0]->index, 3);
  // Comparing the pointers shows that what the player does with the held mission cannot write into
  // the chain's own entry.
  EXPECT_NE(stats().taskinv[0].get(), db->MainMissionDatabase[3].get()) << "a copy";
  // Two states count as no guide: no target at all, or a target whose type is none.
  EXPECT_TRUE(!maps->pathFindTarget.has_value() || maps->pathFindTarget->targetType == MyObjectType::none)
      << "no way is shown to a giver who is away";
  EXPECT_TRUE(offered(0).empty());

  // A new life away from its first giver's town: nothing is dealt yet, the
  // guide shows the way to the giver, who brings the story's start there.
  clearOffers();
  db->MainMissionDatabase[0] = mission(0, 3, 2);
  for (const auto& m : maps->map)
    if (m && m->index == 8) m->npcAlly.push_back(3);
  // Giver 3 is now listed among the allies of map 8 and has it as current map, so both records
  // agree on where the guide should lead.
  NpcManager::current()->getChar(3)->currentMap = 8;
  // Progress 0 is what sets this block apart. At progress 3 an absent giver's mission was handed
  // over at once; at 0 the player has to walk to the giver.
  stats().currentMainM = 0;
  db->distributingMainTask();
  EXPECT_TRUE(stats().taskinv.empty()) << "not handed over on the way";
  EXPECT_TRUE(offered(0).empty());
  EXPECT_TRUE(offered(1).empty());
  ASSERT_TRUE(maps->pathFindTarget.has_value());
  EXPECT_EQ(maps->pathFindTarget->targetType, MyObjectType::character);
  EXPECT_EQ(maps->pathFindTarget->targetIndex, 3);

  // Past the end: the story is over.
  clearOffers();
  // The chain holds indexes 0 to 5, so 6 is the first number without a mission.
  stats().currentMainM = 6;
  db->distributingMainTask();
  EXPECT_TRUE(offered(0).empty());
  EXPECT_TRUE(offered(1).empty());
  EXPECT_TRUE(stats().taskinv.empty());
}

// This test hands over one task at a time through distributeATask. Offers are not wiped between
// the steps, so the count of 1 in the later checks is still side mission 7.
TEST_F(MainMissionsTest, AMissionGoesToItsGiverUnlessEarlierHeldOrItsGiverIsAway) {
  townWithTwoKeepers();
  clearOffers();
  // With progress 4, main mission 2 lies behind the player and is dropped although its giver
  // stands here.
  stats().currentMainM = 4;
  db->distributeATask(mission(2, 1, 2), 0, false, nullptr);
  EXPECT_TRUE(offered(0).empty()) << "an earlier main mission";
  const auto side = mission(7, 1, 2, 0);
  db->distributeATask(side, 0, false, nullptr);
  ASSERT_EQ(offered(0), (std::vector<std::pair<int, int>>{{7, 0}}));
  EXPECT_NE(keeper(0)->GetInteraction()->additionOption[0].get(), side.get()) << "the giver gets a copy";
  db->distributeATask(mission(8, 3, 2, 0), 0, false, nullptr);
  EXPECT_EQ(offered(0).size(), 1u) << "a giver who is away gets nothing";
  EXPECT_TRUE(offered(1).empty());
  // The player holds the same mission 4 and has not reached level 99. Neither the giver nor the
  // reward giver may show it then.
  auto held = mission(4, 1, 2);
  held->mType = MissionType::lv;
  held->targetLv = 99;
  stats().taskinv = {held};
  db->distributeATask(mission(4, 1, 2), 0, false, nullptr);
  EXPECT_EQ(offered(0).size(), 1u) << "held and not done: no one offers it";
  EXPECT_TRUE(offered(1).empty());
}

TEST_F(MainMissionsTest, HandingInAMainMissionMovesTheStoryOnAndDealsTheNext) {
  townWithTwoKeepers();
  chain();
  clearOffers();
  int raised = 0;
  // The handler writes to a local through a reference, so it has to be removed before the test
  // returns.
  db->MainMissionProgressMade.subscribe(db, "count", [&raised] { ++raised; });
  // Handing in mission 2 sets the progress to 2 + 1 = 3, and the deal that follows puts mission 3
  // at keeper 1.
  db->nextMainMission(nullptr, db->MainMissionDatabase[2].get());
  EXPECT_EQ(stats().currentMainM, 3);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(offered(0), (std::vector<std::pair<int, int>>{{3, 1}}));
  clearOffers();
  // Mission 5 is the last, so the progress becomes 6. The event is still raised, but there is
  // nothing left to deal.
  db->nextMainMission(nullptr, db->MainMissionDatabase[5].get());
  EXPECT_EQ(stats().currentMainM, 6) << "one past the end";
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(offered(0).empty());
  EXPECT_TRUE(stats().taskinv.empty());
  db->MainMissionProgressMade.unsubscribe(db, "count");
}

TEST_F(MainMissionsTest, ANewLifesFirstGiverStartsTheTalkASecondAfterTheDeal) {
  townWithTwoKeepers();
  chain();
  clearOffers();
  stats().currentMainM = 0;
  // The first giver stands on this map, so progress 0 leads to an ordinary offer here and not to a
  // guide.
  db->distributingMainTask();
  EXPECT_EQ(offered(0), (std::vector<std::pair<int, int>>{{0, 1}}));
  ASSERT_NE(DialogManagerv2::ins, nullptr);
  // A frame lasts 0.02 s, so 25 frames make 0.5 s and 65 make 1.3 s. The two checks lie well to
  // either side of the one second delay, which keeps them clear of rounding at the edge.
  frames(25);  // 0.5 s
  EXPECT_FALSE(DialogManagerv2::ins->getDialogOn());
  frames(40);  // 1.3 s
  EXPECT_TRUE(DialogManagerv2::ins->getDialogOn()) << "the giver opens the talk by itself";
}

}  // namespace
