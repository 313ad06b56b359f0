// The map event manager in the entered world: standing events at map loads,
// the village, the lights, an event map's hunt and the deal of the fixed
// NPCs' tasks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TileMap.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcForShow.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "ui/canvasManager.h"
#include "world/MapEventManager.h"
#include "world/MapEventScene.h"
#include "world/Port.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"
#include "world/TaskMission.h"
#include "world/weatherState.h"
#include "world/worldTimer.h"

namespace {

using world_test::PopulationTest;

// Each test starts in the entered world and then loads either a shipped map by index with loadReal
// or a small map written from the layer helpers below. The lookup helpers search the scene on each
// call and keep nothing, so a result belongs to the map loaded at that moment; call them again
// after another load.
class MapEventWorldTest : public PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }

  // An object layer "MapBasis" of typed points: (name, type, properties as JSON).
  static std::string basis(const std::vector<std::vector<std::string>>& objects) {
    // Each entry needs three strings, since they are indexed without a check. The third goes in
    // raw between the brackets, so it must be finished JSON: one or more prop() results joined by
    // commas. The ids count up from 300, clear of the id 200 that exitLayer uses.
    std::string out = R"({"type":"objectgroup","name":"MapBasis","objects":[)";
    for (size_t k = 0; k < objects.size(); ++k)
      out += (k ? "," : "") + std::string(R"({"id":)") + std::to_string(300 + k) + R"(,"name":")" + objects[k][0] +
             R"(","type":")" + objects[k][1] + R"(","x":16,"y":16,"point":true,"properties":[)" + objects[k][2] + "]}";
    return out + "]}";
  }
  // The value is written in quotes and nothing is escaped, so names and values must not hold
  // quotes or backslashes.
  static std::string prop(const std::string& name, const std::string& value) {
    return R"({"name":")" + name + R"(","type":"string","value":")" + value + R"("})";
  }
  // The number is written bare: prop("lvReq", 20) ends in "value":20. A literal 0, as in
  // prop("index", 0), also lands here, because int is an exact match while the string overload
  // would need a conversion.
  static std::string prop(const std::string& name, int value) {
    return R"({"name":")" + name + R"(","type":"int","value":)" + std::to_string(value) + "}";
  }
  // One exit named "0" that leads to map 15; exitOf(0) finds it by that name. Its line runs from y
  // 160 up to y 80, as y grows downwards in the file. The trigger flag is spelled out by hand
  // because prop() writes just strings and ints.
  static std::string exitLayer() {
    return R"({"type":"objectgroup","name":"PORT","objects":[{"id":200,"name":"0","type":"exit","x":900,"y":160,"polyline":[{"x":0,"y":0},{"x":0,"y":-80}],"properties":[)" +
           prop("layer", "Port") + R"(,{"name":"trigger","type":"bool","value":true},)" + prop("index", 0) + "," +
           prop("linkMap", 15) + "]}]}";
  }
  // Hidden children are found too: tests here read activeSelf() as false through this pointer.
  // Null therefore means that the grid or the child is missing, not that it is switched off.
  engine::GameObject* gridChild(const std::string& name) {
    engine::GameObject* grid = scene().find("Grid");
    return grid ? grid->findChild(name) : nullptr;
  }
  MapEventManager* events() const { return MapEventManager::i; }
  // With port -1 and kind 0 the player arrives at the given point. A failed ASSERT in here leaves
  // only this helper, so the calling test runs on after a load that never finished.
  void loadReal(int index) {
    maps->LoadMap(maps->getMap(index), -1, 0, {38.0f, 3.0f, 0.0f}, false);
    ASSERT_TRUE(untilLoaded());
  }
  // The record indices of a team, leader first.
  static std::vector<int> indexesOf(Team& team) {
    // A member without a character or a record stays in the list as -1. The list keeps the team's
    // size, and a comparison with the expected indices fails instead of passing over the gap.
    std::vector<int> out;
    for (Controller2D* c : team.getAllTeam()) {
      auto* character = dynamic_cast<CharacterControllerv1*>(c);
      const CharacterStats* stats = character ? character->getAttachedStats() : nullptr;
      out.push_back(stats ? stats->index : -1);
    }
    return out;
  }
  // Null is allowed and gives -1, which is no record's index in these tests. Callers can compare a
  // fighter or a map NPC that may be missing without testing the pointer first.
  static int indexOf(CharacterControllerv1* c) {
    const CharacterStats* stats = c ? c->getAttachedStats() : nullptr;
    return stats ? stats->index : -1;
  }
  std::shared_ptr<CharacterStats> record(int index) const { return NpcManager::current()->getChar(index); }
  // Frames through the countdown (3, 2, 1, 0 and "Fight!").
  void countDown() { frames(250); }
  // False both when the view is not in the scene and when it is there but switched off, so a false
  // result does not tell which.
  bool killViewOpen() {
    engine::GameObject* kills = scene().find("killEventBox");
    return kills && kills->activeSelf();
  }
  // Exits are children of PORT named by their index. Null comes back when the layer, the child or
  // its Port is missing, so tests assert on it before they read isBlock.
  Port* exitOf(int index) {
    engine::GameObject* ports = scene().find("PORT");
    engine::GameObject* o = ports ? ports->findChild(std::to_string(index)) : nullptr;
    return o ? o->get<Port>() : nullptr;
  }
};

TEST_F(MapEventWorldTest, AnExitForLevelTwentyIsClosedAtNineteenAndOpensAtTheNextLoadAtTwenty) {
  // The level has to be set before the load, because the load decides whether the exit is blocked.
  // Raising it to 20 afterwards changes nothing until loadReal runs again, which the five frames
  // in between show.
  player()->getAttachedStats()->lv = 19;
  loadReal(8);
  ASSERT_NE(exitOf(13), nullptr);
  EXPECT_TRUE(exitOf(13)->isBlock);
  player()->getAttachedStats()->lv = 20;
  frames(5);
  EXPECT_TRUE(exitOf(13)->isBlock) << "a level-up alone opens nothing";
  loadReal(8);
  EXPECT_FALSE(exitOf(13)->isBlock);
}

TEST_F(MapEventWorldTest, AMetVillageEventHidesThePeopleAnUnmetOneTheMonsters) {
  makePopulation(2, {1, 2});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + points("ENEMY", {}) + "," +
                      points("NPC", {40, 44}, {"farmer", "weaver"}) + "," +
                      basis({{"village", "villedgeTaken", prop("requirementType", "lv") + "," + prop("lvReq", 20)}}));
  // The two entries go with the two NPC points above, farmer and weaver, so list and points must
  // keep the same length and order.
  map->npcAlly = {1, 2};
  struct Case {
    int lv;
    bool people;
  };
  // The requirement is lv 20. Level 19 misses it and the people show, 20 just meets it and the
  // monsters show. Going back to 19 proves that each load decides afresh and that a village once
  // taken does not stay so.
  for (const Case c : {Case{19, true}, Case{20, false}, Case{19, true}}) {
    player()->getAttachedStats()->lv = c.lv;
    load(map);
    ASSERT_TRUE(untilPopulated());
    frames(2);
    ASSERT_NE(gridChild("NPC"), nullptr);
    ASSERT_NE(gridChild("ENEMY"), nullptr);
    EXPECT_EQ(gridChild("NPC")->activeSelf(), c.people) << "lv " << c.lv;
    EXPECT_EQ(gridChild("ENEMY")->activeSelf(), !c.people) << "lv " << c.lv;
  }
}

TEST_F(MapEventWorldTest, MistHollowsVillagersStandAboutUntilLevelTenThenItsMonstersHaveTakenIt) {
  struct Case {
    int lv;
    bool people;
  };
  // Level 9 is the last one with villagers and 10 the first with monsters; 3 then checks that the
  // choice is undone when the map is loaded again below the limit.
  for (const Case c : {Case{9, true}, Case{10, false}, Case{3, true}}) {
    player()->getAttachedStats()->lv = c.lv;
    loadReal(2);
    frames(3);
    engine::GameObject* people = gridChild("NPC");
    ASSERT_NE(people, nullptr);
    ASSERT_NE(gridChild("ENEMY"), nullptr);
    EXPECT_EQ(people->activeSelf(), c.people) << "lv " << c.lv;
    EXPECT_EQ(gridChild("ENEMY")->activeSelf(), !c.people) << "lv " << c.lv;
    // Children without a figure are passed over, so this counts figures and not points. It must
    // reach five at level 10 as well, when the NPC group is switched off: hiding the villagers
    // does not remove them.
    int figures = 0;
    for (int n = 0; n < people->childCount(); ++n)
      if (engine::GameObject* f = people->child(n)->findChild("figure"); f && f->get<NpcForShow>()) ++figures;
    EXPECT_EQ(figures, 5) << "each villager a figure";
    EXPECT_EQ(people->getInChildren<NpcControllerv4>(true), nullptr) << "no character is made for a figure";
  }
}

TEST_F(MapEventWorldTest, TheLightsFollowTheWeatherWhileLightingIsOn) {
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                      basis({{"daylight", "light", prop("kind", "day")}, {"nightlight", "light", prop("kind", "night")}}));
  load(map);
  ASSERT_NE(events(), nullptr);
  // These pointers are taken once and used for all cases, which works because the test loads no
  // other map after this one.
  engine::GameObject* day = events()->day.get();
  engine::GameObject* night = events()->night.get();
  ASSERT_NE(day, nullptr);
  ASSERT_NE(night, nullptr);
  struct Case {
    weatherState w;
    bool lightOn;
    bool day;
    bool night;
  };
  // Sun lights the day object, rain and night share the night object, and cloud lights neither.
  // The last two rows repeat sun and night with lighting off, where both objects must be dark
  // whatever the weather is.
  const Case cases[] = {
      {weatherState::sun, true, true, false},   {weatherState::rain, true, false, true},
      {weatherState::night, true, false, true}, {weatherState::cloud, true, false, false},
      {weatherState::sun, false, false, false}, {weatherState::night, false, false, false},
  };
  for (const Case& c : cases) {
    // lightOn is set before changeWeather, and the lights are read straight after it with no frame
    // in between. The call itself therefore has to switch both objects by the flag's current
    // value.
    db->lightOn = c.lightOn;
    db->changeWeather(static_cast<int>(c.w), 3);
    EXPECT_EQ(day->activeSelf(), c.day) << static_cast<int>(c.w) << " light " << c.lightOn;
    EXPECT_EQ(night->activeSelf(), c.night) << static_cast<int>(c.w) << " light " << c.lightOn;
  }
}

TEST_F(MapEventWorldTest, AHuntMapHidesThePeopleRowsThePlayerThenTheRivalsClosesTheExitsAndCountsDown) {
  makePopulation(3, {3});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + points("NPC", {40}, {"keeper"}) +
                      "," + exitLayer() + "," + basis({{"hunt", "gameEvent", prop("event", "hunt")}}));
  // The order is deliberately not ascending: the table below must read 0, 2, 1, the player first
  // and then the rivals as listed here. With {1, 2} a sorted table would pass as well.
  map->setEventParticipant({2, 1});
  map->npcAlly = {3};
  auto hunt = std::make_shared<taskHunt>();
  // The task, its kind and the event flag must agree and be in place before load(), since the map
  // is set up for the event while it loads.
  db->currentEventTask = hunt;
  db->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  db->inEventMap = true;
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(2);
  ASSERT_NE(events(), nullptr);
  EXPECT_FALSE(gridChild("NPC")->activeSelf());
  EXPECT_TRUE(gridChild("ALLY")->activeSelf());
  // A row without a competitor is kept as -1, so an empty row makes the comparison fail.
  std::vector<int> rows;
  for (const DashBoardRow& r : events()->dbTable) rows.push_back(r.competitor ? r.competitor->index : -1);
  EXPECT_EQ(rows, (std::vector<int>{0, 2, 1}));
  ASSERT_NE(exitOf(0), nullptr);
  EXPECT_TRUE(exitOf(0)->isBlock);
  engine::GameObject* kills = scene().find("killEventBox");
  EXPECT_TRUE(kills == nullptr || !kills->activeSelf()) << "not before the countdown ends";
  frames(250);  // 3, 2, 1, 0 and "Fight!"
  // Looked up again, because the first search was allowed to find nothing before the countdown
  // ended.
  kills = scene().find("killEventBox");
  ASSERT_NE(kills, nullptr);
  EXPECT_TRUE(kills->activeSelf());
  EXPECT_EQ(events()->MainMapEvent.gameEventType, PlayerEvent::hunt);
}

TEST_F(MapEventWorldTest, AnEventMapWithoutAGameEventOfTheRunningKindLosesTheRound) {
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                      basis({{"duel", "gameEvent", prop("event", "pvpFightTournament")}}));
  // The running event is a hunt while the map written above hosts only a duel tournament. The two
  // kinds must differ for this test to mean anything.
  db->currentEventTask = std::make_shared<taskHunt>();
  db->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  db->inEventMap = true;
  // Made before load(), so that a message logged during the load is caught.
  engine::LogCapture log;
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(2);
  EXPECT_TRUE(log.contains("hosts no game event 1"));
  // Losing the round takes several steps and two frames may not finish them, so all three stages
  // count: the manager gone, the event ending, or the event flag cleared. The null test comes
  // first because the second part uses the pointer.
  EXPECT_TRUE(events() == nullptr || events()->endingEvent() || !db->inEventMap);
}

TEST_F(MapEventWorldTest, ADuelTournamentRoundPitsThePlayerAgainstItsPairOnceTheCountdownEnds) {
  makePopulation(6);
  struct Case {
    std::vector<int> order;  // the fighters' record indices, the player (0) among them
    int opponent;
  };
  // The opponent follows from the player's slot. In the first case 0 stands at slot 3, which meets
  // slot 2, and slot 2 holds record 2. In the second it stands at slot 4, which meets slot 5,
  // holding record 3. So both an odd and an even slot are tried.
  const Case cases[] = {{{5, 6, 2, 0, 1, 3}, 2}, {{5, 6, 2, 1, 0, 3}, 3}};
  for (const Case& c : cases) {
    // The last round's fight view closes as its end would close it.
    if (canvasManager* ui = db->canvas.get()) ui->endKillEvent();
    auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + points("ENEMY", {}) + "," +
                        points("NPC", {40}, {"keeper"}) + "," + exitLayer() + "," +
                        basis({{"duel", "gameEvent", prop("event", "pvpFightTournament")}}));
    // The five fighters other than the player, who is not listed here but does stand among the
    // participants below.
    map->setAllyList({1, 2, 3, 5, 6});
    auto tour = std::make_shared<taskPvpTour>();
    // The push order is the slot order and so fixes the pairs; sorting the participants would
    // change the opponent.
    for (int index : c.order) tour->participants.push_back(record(index));
    db->currentEventTask = tour;
    db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
    db->inEventMap = true;
    load(map);
    ASSERT_TRUE(untilPopulated());
    frames(2);
    EXPECT_FALSE(gridChild("NPC")->activeSelf());
    EXPECT_FALSE(gridChild("ENEMY")->activeSelf());
    EXPECT_TRUE(gridChild("ALLY")->activeSelf());
    ASSERT_NE(exitOf(0), nullptr);
    EXPECT_TRUE(exitOf(0)->isBlock);
    NpcManager* manager = NpcManager::current();
    // In the second case this also leans on the endKillEvent call at the top of the loop, which
    // closes the view of the first round.
    EXPECT_FALSE(killViewOpen()) << "not before the countdown ends";
    countDown();
    EXPECT_TRUE(killViewOpen());
    // The player is fighter0 in both cases, although it holds the later slot of its pair in the
    // first and the earlier one in the second. The fighter numbers do not follow the slots.
    EXPECT_EQ(manager->fighter0.get(), player());
    // The text after the check knows just slots 3 and 4, so a new case with the player elsewhere
    // needs it changed. A missing fighter gives -1 and fails here; the assertion after it guards
    // the dereferences that follow.
    EXPECT_EQ(indexOf(manager->fighter1.get()), c.opponent) << "the player at " << (c.order[3] == 0 ? 3 : 4);
    ASSERT_NE(manager->fighter1.get(), nullptr);
    EXPECT_NE(player()->controllerType, 0);
    EXPECT_NE(manager->fighter1->controllerType, 0);
    EXPECT_NE(player()->controllerType, manager->fighter1->controllerType) << "two hostile sides";
  }
}

TEST_F(MapEventWorldTest, ATeamRoundBuildsBothTeamsAndTheLeadersDuelBecomesATeamFight) {
  makePopulation(6);
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + points("ENEMY", {}) + "," +
                      points("NPC", {40}, {"keeper"}) + "," + exitLayer() + "," +
                      basis({{"team", "gameEvent", prop("event", "teamFightTournament")}}));
  // Only the opposing leader is listed. Its members 5 and 6 stand in the task alone, so the round
  // has to bring them in from there.
  map->setAllyList({4});
  auto tour = std::make_shared<taskTeamPvp>();
  // Leaders and teams run in parallel: entry 0 is the player with members 1 and 2, entry 1 is
  // record 4 with members 5 and 6 and name index 3. A member list leaves its leader out, whereas
  // getAllTeam puts the leader first, hence {0, 1, 2} below.
  tour->teamLeader = {record(0), record(4)};
  tour->sevenTeam = {teamPvpTeam({record(1), record(2)}, 0, true), teamPvpTeam({record(5), record(6)}, 3, false)};
  db->currentEventTask = tour;
  db->currentGameEvent = static_cast<int>(PlayerEvent::teamFightTournament);
  db->inEventMap = true;
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(2);
  EXPECT_FALSE(gridChild("NPC")->activeSelf());
  EXPECT_FALSE(gridChild("ENEMY")->activeSelf());
  EXPECT_TRUE(gridChild("ALLY")->activeSelf());
  ASSERT_NE(exitOf(0), nullptr);
  EXPECT_TRUE(exitOf(0)->isBlock);
  ASSERT_NE(player()->team, nullptr);
  EXPECT_EQ(indexesOf(*player()->team), (std::vector<int>{0, 1, 2})) << "the player leads its team's members";
  NpcManager* manager = NpcManager::current();
  // Found by record index rather than by position in the list. The pointer is used until the end
  // of the test, so the leader must live through the countdown.
  CharacterControllerv1* leader = nullptr;
  for (const auto& h : manager->allInMapNpc)
    if (indexOf(h.get()) == 4) leader = h.get();
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(leader->team, nullptr);
  EXPECT_EQ(indexesOf(*leader->team), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(leader->team->teamNameIndex, 3) << "the opposing team keeps its name";
  EXPECT_FALSE(killViewOpen());

  countDown();
  EXPECT_TRUE(killViewOpen());
  ASSERT_NE(manager->pt, nullptr);
  ASSERT_NE(manager->et, nullptr);
  // The pointers are compared, not the members: the fight must use the very teams built at the
  // load and not copies of them.
  EXPECT_EQ(manager->pt, player()->team) << "the duel became a fight of the two teams";
  EXPECT_EQ(manager->et, leader->team);
  EXPECT_TRUE(manager->teamFightCo);
  // Each leader's side is read once and then asked of the whole team. The three checks want two
  // different sides, neither of them 0, so a member left on its old side fails the loops.
  const int ours = player()->controllerType;
  const int theirs = leader->controllerType;
  EXPECT_NE(ours, 0);
  EXPECT_NE(theirs, 0);
  EXPECT_NE(ours, theirs);
  for (Controller2D* c : manager->pt->getAllTeam()) EXPECT_EQ(c->controllerType, ours);
  for (Controller2D* c : manager->et->getAllTeam()) EXPECT_EQ(c->controllerType, theirs);
}

TEST_F(MapEventWorldTest, DuelTournamentFightersMeetInPairs) {
  // An even slot meets the next one and an odd slot the one before, so the pairing is mutual: 4
  // gives 5 and 5 gives 4.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {6, 7}, {7, 6}};
  for (const auto& [at, meets] : cases) EXPECT_EQ(MapEventManager::opponentSlot(at), meets) << at;
}

TEST_F(MapEventWorldTest, FixedNpcsGetTheirSlotsTasksAnewAtEveryYearEnd) {
  makePopulation(3, {1, 2});
  // Both slots are for npcIndex 2, which reaches the smith at the second point. The second slot
  // asks for level 50 through requireAmount; the village event in the test above names its level
  // lvReq instead.
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                      points("NPC", {40, 44}, {"keeper", "smith"}) + "," +
                      basis({{"slot", "npcTask", prop("npcIndex", 2) + "," + prop("task", "elderroad")},
                             {"late", "npcTask",
                              prop("npcIndex", 2) + "," + prop("task", "elderfarewell") + "," + prop("requirementType", "lv") +
                                  "," + prop("requireAmount", 50)}}));
  map->npcAlly = {1, 2};
  player()->getAttachedStats()->lv = 10;
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(4);
  engine::GameObject* smith = gridChild("NPC")->child(1);
  auto* npc = smith->getInChildren<NpcControllerv4>();
  ASSERT_NE(npc, nullptr);
  NpcInteraction* talk = npc->GetInteraction();
  ASSERT_NE(talk, nullptr);
  // The list is read anew on each call, so the same lambda serves before and after the new deal.
  // An empty entry becomes "" and spoils the comparison instead of being dereferenced.
  auto names = [talk] {
    std::vector<std::string> out;
    for (const auto& t : talk->additionOption) out.push_back(t ? t->assetName : "");
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"elderroad"})) << "the level-50 slot waits";
  // This task comes from no slot of the map, which gives the next deal something to clear away.
  talk->addAddition(db->tasks->get("eldertown"));
  ASSERT_EQ(names().size(), 2u);
  // Raising the event by hand stands for a whole year passing; the frames after it give the deal
  // time to run.
  db->WorldTime->endAyear.raise();
  frames(4);
  EXPECT_EQ(names(), (std::vector<std::string>{"elderroad"})) << "added tasks go, the slots are dealt again";
}

TEST_F(MapEventWorldTest, AFixedNpcGoneFromTheMapLeavesTheListsAtTheNextDeal) {
  makePopulation(3, {1, 2});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                      points("NPC", {40, 44}, {"keeper", "smith"}) + "," +
                      basis({{"slot", "npcTask", prop("npcIndex", 1) + "," + prop("task", "elderroad")}}));
  map->npcAlly = {1, 2};
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(4);
  NpcManager* manager = NpcManager::current();
  const size_t before = manager->allInMapNpc.size();
  // Only the character's own object is destroyed. The point it stood at remains, so the keeper is
  // still found under child(0) below.
  engine::GameObject::destroy(&gridChild("NPC")->child(1)->getInChildren<NpcControllerv4>()->gameObject());
  frames(1);
  events()->resetAllStaticNpcTask();
  frames(4);
  // Exactly one entry may go, and the loop after it makes sure that no empty handle was left
  // behind in its place.
  EXPECT_EQ(manager->allInMapNpc.size(), before - 1);
  for (const auto& h : manager->allInMapNpc) EXPECT_NE(h.get(), nullptr);
  auto* keeper = gridChild("NPC")->child(0)->getInChildren<NpcControllerv4>();
  ASSERT_NE(keeper, nullptr);
  // The keeper may also hold the story's current mission; the map's own task is what matters here.
  std::vector<std::string> tasks;
  // Only a main mission is left out. An option that is no TaskMission makes the cast null and is
  // kept by the first half of the condition.
  for (const auto& option : keeper->GetInteraction()->additionOption) {
    const auto* mission = dynamic_cast<const TaskMission*>(option.get());
    if (!mission || !mission->getIsmain()) tasks.push_back(option->assetName);
  }
  EXPECT_EQ(tasks, std::vector<std::string>{"elderroad"}) << "the others are dealt as before";
}

TEST_F(MapEventWorldTest, TheShippedMapsHoldTheirEventsLightsAndTaskSlots) {
  ASSERT_NE(db->tasks, nullptr);
  std::vector<int> villages;
  for (const auto& m : maps->map) {
    if (!m || m->sceneName == "own") continue;
    std::string problem;
    const auto tiles = engine::TileMap::load(real / ("maps/" + m->sceneName + ".tmj"), &problem);
    ASSERT_TRUE(tiles) << problem;
    // The population is kept out of these tests: check the slots against the shipped lists.
    auto record = *m;
    // record is a copy, so the lists filled in here serve the check alone and the shared map
    // records keep theirs.
    if (m->index == 15) record.npcAlly = {1, 30, 69};
    if (m->index == 8) record.npcAlly = {6, 51, 21};
    if (m->index == 9) record.npcAlly = {46, 64, 60};
    EXPECT_EQ(mapEventScene::check(*tiles, record, m->sceneName, db->tasks.get()), std::vector<std::string>{}) << m->sceneName;
    int hosted = 0, slots = 0;
    for (const auto& o : tiles->objectLayer("MapBasis")->objects) {
      hosted += o.type == "gameEvent";
      slots += o.type == "npcTask";
    }
    // The conditional binds more loosely than ||, so this reads as one hosted event for maps 12,
    // 13 and 14 and none for the others.
    EXPECT_EQ(hosted, m->index == 12 || m->index == 13 || m->index == 14 ? 1 : 0) << m->sceneName;
    for (const auto& o : tiles->objectLayer("MapBasis")->objects)
      if (o.type == "villedgeTaken") villages.push_back(m->index);
    if (m->index == 15 || m->index == 8 || m->index == 9) { EXPECT_GT(slots, 0) << m->sceneName; }
  }
  // An index is added per object and not per map, so {2} also says that map 2 holds a single such
  // event.
  EXPECT_EQ(villages, std::vector<int>{2}) << "one village, on a wild map (Mist Hollow)";
  EXPECT_EQ(maps->getMap(2)->Facilities, 0);
}

}  // namespace
