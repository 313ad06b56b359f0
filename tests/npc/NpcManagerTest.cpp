// The NPC manager's bookkeeping: families of a new world, the first placement
// on the maps, the presence lists and look-ups, and the team table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStatsObject.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "support/TestSupport.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/worldTimer.h"

namespace {

// One line of a made-up population. `gen` counts upwards from the player's generation, 0, to the
// older ones; `gender` is 1 for men and 0 for women. The place in the list becomes the record's
// index.
struct person {
  const char* name;
  int gen;
  int gender;
  bool isStatic = false;
};

// Tests of the manager on plain records and bare controllers. `populate` fills the population and
// `linked` and `pointsBetween` read the ties; `character` makes bodies for the presence and team
// tests. No player is set here, so a test that needs one sets it.
class NpcManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* centralObject = engine::GameObject::create("central");
    central = centralObject->add<everythingDatabase>();
    manager = centralObject->add<NpcManager>();
  }

  // Replaces the whole population. Index and place in the vector are kept equal, as the look-up by
  // position relies on it, and place 0 gets the player's type of record.
  void populate(const std::vector<person>& people) {
    manager->npcDatabase.clear();
    for (size_t n = 0; n < people.size(); ++n) {
      std::shared_ptr<CharacterStats> record =
          n == 0 ? std::shared_ptr<CharacterStats>(CharacterStats::create<PlayerStats>())
                 : std::shared_ptr<CharacterStats>(CharacterStats::create<NpcStats>());
      record->index = static_cast<int>(n);
      record->characterName = people[n].name;
      record->gen = people[n].gen;
      record->appearance->gender = people[n].gender;
      record->isStaticNpc = people[n].isStatic;
      manager->npcDatabase.push_back(record);
    }
  }

  CharacterStats& at(int index) { return *manager->npcDatabase[static_cast<size_t>(index)]; }
  // Sorted, so the expected lists don't depend on the order in which the ties were made.
  std::vector<int> linked(int index, relationshipType type) {
    std::vector<int> found;
    for (const relationship& r : at(index).getRelationshipInfo())
      if (r.getType() == type) found.push_back(r.charIndex);
    std::sort(found.begin(), found.end());
    return found;
  }
  // Gives -1 when `a` has no record about `b`, a value outside the ranges the tests expect. The
  // points are those `a` holds, so the two directions can be compared.
  int pointsBetween(int a, int b) {
    const relationship* r = at(a).findRecordAbout(b);
    return r ? r->relationshipPoint : -1;
  }

  // A character controller on the current map with a record of that index.
  CharacterControllerv1* character(int index, bool isStatic = false) {
    // The body gets a record of its own with the given index, not the one in `npcDatabase`; the
    // two are tied by the number alone.
    engine::GameObject* body = engine::GameObject::create("character" + std::to_string(index));
    auto* holder = body->add<CharacterStatsObject>();
    holder->stats = CharacterStats::create<NpcStats>();
    holder->stats->index = index;
    auto* c = body->add<CharacterControllerv1>();
    c->isStatic = isStatic;
    return c;
  }

  everythingDatabase* central = nullptr;
  NpcManager* manager = nullptr;
};

// Four generations above the player, one pair in each; the player's aunt is
// a static NPC.
const std::vector<person> kLine = {{"Ma Hero", 0, 1},  {"Ma Dad", 1, 1},    {"Wu Mom", 1, 0},
                                   {"Qi Aunt", 1, 0, true}, {"Ma Grand", 2, 1}, {"Lu Granny", 2, 0},
                                   {"Ma Elder", 3, 1}, {"Pan Elder", 3, 0}, {"Ma Old", 4, 1},
                                   {"Bo Old", 4, 0}};

// One generation of parents (with none above them) and six children: four
// of the father's family, two of another.
const std::vector<person> kBrood = {{"Zhou Hero", 0, 1}, {"Ma Dad", 1, 1}, {"Wu Mom", 1, 0}, {"Lin Man", 1, 1},
                                    {"Ma A", 0, 1},      {"Ma B", 0, 0},   {"Ma C", 0, 1},   {"Ma D", 0, 0},
                                    {"Xu E", 0, 1},      {"Xu F", 0, 0}};

TEST_F(NpcManagerTest, EveryGenerationTakesItsParentsFromTheOneAbove) {
  // Parents and points are partly drawn, so the rules are checked with several seeds. Each round
  // seeds anew and fills a new population, which keeps the rounds independent.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::shared().seed(seed);
    populate(kLine);
    manager->charRelationShipInit();
    EXPECT_TRUE(linked(8, relationshipType::parent).empty());
    EXPECT_TRUE(linked(9, relationshipType::parent).empty());
    // Indices 8 and 9 are the one pair at the top, so both people of the generation below must be
    // their children; the same holds one step further down.
    EXPECT_EQ(linked(6, relationshipType::parent), (std::vector<int>{8, 9}));
    EXPECT_EQ(linked(7, relationshipType::parent), (std::vector<int>{8, 9}));
    EXPECT_EQ(linked(4, relationshipType::parent), (std::vector<int>{6, 7}));
    for (int child : {1, 2, 3}) EXPECT_EQ(linked(child, relationshipType::parent), (std::vector<int>{4, 5}));
    // The static aunt is never a mother; the player gets parents, no siblings.
    EXPECT_EQ(linked(0, relationshipType::parent), (std::vector<int>{1, 2}));
    EXPECT_TRUE(linked(3, relationshipType::children).empty());
    EXPECT_TRUE(linked(0, relationshipType::sibling).empty());
    EXPECT_EQ(linked(1, relationshipType::children), (std::vector<int>{0}));
    // Children of one mother and one father: two draws of 50 to 99.
    for (auto [a, b] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}, std::pair{4, 5}, std::pair{6, 7}}) {
      // Two draws add up: at least 50 + 50 = 100 and at most 99 + 99 = 198.
      EXPECT_GE(pointsBetween(a, b), 100);
      EXPECT_LE(pointsBetween(a, b), 198);
      EXPECT_EQ(pointsBetween(a, b), pointsBetween(b, a));
    }
    // Between parent and child the points are a fixed 100 in both directions, not a draw.
    EXPECT_EQ(pointsBetween(1, 4), 100);
    EXPECT_EQ(pointsBetween(4, 1), 100);
  }
}

TEST_F(NpcManagerTest, AFatherOfTheFamilyIsTakenHoweverManyChildrenHeHas) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::shared().seed(seed);
    populate(kBrood);
    manager->charRelationShipInit();
    // The four share the family name "Ma" with man 1 and go to him, even when man 3 has fewer
    // children. Woman 2 is the one possible mother for everybody.
    for (int child : {4, 5, 6, 7}) EXPECT_EQ(linked(child, relationshipType::parent), (std::vector<int>{1, 2}));
    // Others take the man with the fewest children.
    for (int child : {8, 9}) EXPECT_EQ(linked(child, relationshipType::parent), (std::vector<int>{2, 3}));
    // Full siblings twice drawn, half siblings once.
    for (int a : {4, 5, 6, 7})
      for (int b : {4, 5, 6, 7})
        if (a < b) {
          EXPECT_GE(pointsBetween(a, b), 100);
          EXPECT_LE(pointsBetween(a, b), 198);
        }
    for (int a : {4, 5, 6, 7})
      for (int b : {8, 9}) {
        // These pairs share the mother and not the father, so one draw of 50 to 99 is all they
        // get.
        EXPECT_GE(pointsBetween(a, b), 50);
        EXPECT_LE(pointsBetween(a, b), 99);
      }
    // The two others have the same father and mother, hence two draws again.
    EXPECT_GE(pointsBetween(8, 9), 100);
    // The player has parents and no sibling, though it shares a mother.
    EXPECT_EQ(linked(0, relationshipType::parent).size(), 2u);
    EXPECT_TRUE(linked(0, relationshipType::sibling).empty());
    // The parents' generation has no one above it: they stay unlinked.
    for (int parent : {1, 2, 3}) EXPECT_TRUE(linked(parent, relationshipType::parent).empty());
  }
}

TEST_F(NpcManagerTest, WithoutAWomanWhoMayBeAMotherTheSearchEnds) {
  // The one woman is static and can't be chosen. The call must still return, with the father
  // linked and the mother left out.
  populate({{"Ma Hero", 0, 1}, {"Ma Dad", 1, 1}, {"Qi Aunt", 1, 0, true}});
  manager->charRelationShipInit();
  EXPECT_EQ(linked(0, relationshipType::parent), (std::vector<int>{1}));
}

// ---- first placement --------------------------------------------------------

class NpcPlacementTest : public NpcManagerTest {
 protected:
  // Map indices equal their places in the vector. Listing 2 and 3 as respawn maps is what makes
  // them towns.
  void SetUp() override {
    NpcManagerTest::SetUp();
    // Two wild maps of levels 50 and 60, two towns of level 40; town 2
    // lists the static NPC 1.
    for (int n = 0; n < 4; ++n) {
      auto m = std::make_shared<MapObject>();
      m->index = n;
      m->level = n == 0 ? 50 : (n == 1 ? 60 : 40);
      manager->map.push_back(m);
    }
    manager->map[2]->npcAlly = {1};
    manager->map[2]->staticNpcCount = 1;
    central->mapWithPlayerRespawn = {2, 3};
  }

  // Continues the numbering from the present size, so index and place stay equal when it is called
  // more than once.
  void npcs(int count, int level) {
    const size_t first = manager->npcDatabase.size();
    for (int n = 0; n < count; ++n) {
      auto npc = CharacterStats::create<NpcStats>();
      npc->index = static_cast<int>(first) + n;
      npc->characterName = "Npc " + std::to_string(npc->index);
      npc->lv = level;
      manager->npcDatabase.push_back(npc);
    }
  }
  // Starts the population over with the player at 0 and the static NPC at 1, which is the index
  // town 2 lists. It has to come before `npcs`, whose records then begin at 2.
  void withStatic() {
    manager->npcDatabase = {CharacterStats::create<PlayerStats>()};
    npcs(1, 40);
    at(1).isStaticNpc = true;
  }
  // Sizes of the resident lists, map by map. The static NPC isn't part of them, so town 2 can show
  // 12 at most where its limit is 13.
  std::vector<size_t> fills() {
    std::vector<size_t> out;
    for (const auto& m : manager->map) out.push_back(m->getAllyList().size());
    return out;
  }
};

TEST_F(NpcPlacementTest, AnNpcBelowEveryMapGoesToATownEvenAFullOne) {
  withStatic();
  npcs(30, 1);
  manager->npcPositionInit();
  const auto filled = fills();
  EXPECT_EQ(filled[0], 0u);
  EXPECT_EQ(filled[1], 0u);
  EXPECT_EQ(filled[2] + filled[3], 30u);
  // The towns have 12 + 13 = 25 free places for 30 NPCs. Split evenly, that is 15 each, so one
  // list must go over 13 whatever is drawn.
  EXPECT_GT(std::max(filled[2], filled[3]), 13u) << "thirty in two towns: one holds more than its 13";
  for (size_t n = 2; n < manager->npcDatabase.size(); ++n) {
    const int where = at(static_cast<int>(n)).currentMap;
    EXPECT_TRUE(where == 2 || where == 3);
  }
}

TEST_F(NpcPlacementTest, TheLimitsCountTheStaticNpcs) {
  withStatic();
  // As many NPCs as there are places, 35, so the exact filling is known although the maps are
  // drawn.
  npcs(35, 100);  // every map suits them: 5 + 5 + (13 - 1) + 13 places
  manager->npcPositionInit();
  EXPECT_EQ(fills(), (std::vector<size_t>{5, 5, 12, 13}));
  // List and record must agree: whoever stands in a map's list has that map as its current one.
  for (int map = 0; map < 4; ++map)
    for (int npc : manager->map[static_cast<size_t>(map)]->getAllyList()) EXPECT_EQ(at(npc).currentMap, map);
}

TEST_F(NpcPlacementTest, AStaticNpcLivesOnTheTownThatListsItAndOnNoResidentList) {
  withStatic();
  // A wrong map on purpose, to show that the placement overwrites it with the town that lists the
  // NPC.
  at(1).currentMap = 0;
  npcs(10, 45);
  manager->npcPositionInit();
  EXPECT_EQ(at(1).currentMap, 2);
  for (const auto& m : manager->map) {
    const auto& list = m->getAllyList();
    EXPECT_EQ(std::count(list.begin(), list.end(), 1), 0);
  }
  size_t total = 0;
  for (size_t f : fills()) total += f;
  // Ten residents were added and ten are listed: nobody is lost or entered twice, and the static
  // one isn't counted.
  EXPECT_EQ(total, 10u);
}

TEST_F(NpcPlacementTest, AMapIsChosenByItsLevelAgainstTheNpcs) {
  withStatic();
  // Level 40: the towns (40) always suit, the map of level 50 only with the
  // wider reach, the map of level 60 never.
  npcs(12, 40);
  manager->npcPositionInit();
  // Checks just the map of level 60. How many land on the one of level 50 depends on the draw and
  // is left open.
  EXPECT_EQ(fills()[1], 0u);
}

// ---- presence and look-ups ----------------------------------------------------

TEST_F(NpcManagerTest, TheAvailableListHasThePlayerFirstThenLoneOrLeadingCharacters) {
  CharacterControllerv1* player = character(0);
  central->player = player;
  CharacterControllerv1* lone = character(1);
  CharacterControllerv1* fixed = character(2, true);
  CharacterControllerv1* leader = character(3);
  CharacterControllerv1* member = character(4);
  auto team = Team::create(*leader, 0);
  team->addTeamMember(*member, false);
  // The player is handed in last and still has to come first in the available list, followed by
  // its ordinary entry.
  manager->enterMapResetPlayerList({lone, fixed, leader, member, player});
  std::vector<CharacterControllerv1*> listed;
  for (const auto& h : manager->availableNpc) listed.push_back(h.get());
  EXPECT_EQ(listed, (std::vector<CharacterControllerv1*>{player, lone, leader, player}));
  EXPECT_EQ(manager->allInMapNpc.size(), 5u);
  EXPECT_EQ(manager->controllerOf(&fixed->transform()), fixed);

  // Removal must reach all three stores: five present become four, the transform is no longer
  // found, and the available list drops from four to three.
  manager->removePlayerFromMap(*lone);
  EXPECT_EQ(manager->allInMapNpc.size(), 4u);
  EXPECT_EQ(manager->controllerOf(&lone->transform()), nullptr);
  EXPECT_EQ(manager->availableNpc.size(), 3u);
}

TEST_F(NpcManagerTest, ATransformListedTwiceFailsTheLookUps) {
  CharacterControllerv1* a = character(1);
  CharacterControllerv1* b = character(2);
  EXPECT_NO_THROW(manager->updateControllerDict({a, b}));
  // The third entry throws after `a` and `b` are in, so two remain. The earlier call with the same
  // pair did no harm, as the look-up starts over.
  EXPECT_THROW(manager->updateControllerDict({a, b, a}), std::runtime_error);
  EXPECT_EQ(manager->controllerDict.size(), 2u) << "what came before the second stays";
  EXPECT_THROW(manager->enterMapResetPlayerList({b, b}), std::runtime_error);
  // A reload reports it and goes on.
  EXPECT_NO_THROW(manager->reloadNPCALL({a, a}));
  EXPECT_TRUE(manager->isAssigning);
}

TEST_F(NpcManagerTest, GoneCharactersLeaveTheLists) {
  CharacterControllerv1* a = character(1);
  CharacterControllerv1* b = character(2);
  manager->enterMapResetPlayerList({a, b});
  engine::GameObject::destroy(&b->gameObject());
  // A frame has to pass for the destruction to take effect; then the handles in the lists read as
  // null and can be cleared out.
  frames(1);
  manager->removeMapNpcNull();
  ASSERT_EQ(manager->allInMapNpc.size(), 1u);
  EXPECT_EQ(manager->allInMapNpc[0].get(), a);
  EXPECT_EQ(manager->controllerDict.size(), 1u);
}

TEST_F(NpcManagerTest, RecordsAreFoundByTheirPosition) {
  populate(kLine);
  EXPECT_EQ(manager->getChar(3)->characterName, "Qi Aunt");
  EXPECT_EQ(manager->getChar(10), nullptr);
  EXPECT_EQ(manager->getChar(-1), nullptr);
  EXPECT_EQ(central->getStats(5)->characterName, "Lu Granny");
  auto player = CharacterStats::create<PlayerStats>();
  // A wrong index on purpose: storing the record as the player's must also set it to 0, its place.
  player->index = 9;
  manager->setPlayerRecord(player);
  EXPECT_EQ(manager->getChar(0), player);
  EXPECT_EQ(player->index, 0);
  // The live player wins over the record the population started with.
  std::shared_ptr<Stats> live = CharacterStats::create<PlayerStats>();
  // From here on both look-ups for index 0 must go to the live record, though the stored one is
  // still at its place.
  central->playerStats = live;
  EXPECT_EQ(manager->getChar(0), live);
  EXPECT_EQ(central->getStats(0), live);
}

// ---- the team table -----------------------------------------------------------

TEST_F(NpcManagerTest, TheTeamTableFollowsTheChangesOfATeam) {
  populate(kLine);
  EXPECT_TRUE(manager->getAllValidTeam().empty()) << "no table yet";
  CharacterControllerv1* leader = character(3);
  CharacterControllerv1* member = character(5);
  auto team = Team::create(*leader, 7);
  // Without members the record is never stored.
  manager->modifyTeam(3, team.get(), "memberremove");
  manager->addTeam(teamData(*team));
  EXPECT_TRUE(manager->getAllValidTeam().empty());

  // With `false` the team doesn't pass its change on, so the test calls `modifyTeam` itself and
  // can check one step at a time.
  team->addTeamMember(*member, false);
  manager->modifyTeam(3, team.get(), "addmember");
  ASSERT_EQ(manager->teamTable->count(3), 1u);
  EXPECT_EQ(manager->teamTable->at(3).teamMem, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(manager->teamTable->at(3).teamNameIndex, 7);

  // The member moves up to lead, with nobody under it.
  team->removeMember(*leader);
  ASSERT_TRUE(team->leaderController);
  // The key given is the old leader's, 3: that record must go, and no new one may appear under 5
  // for a leader alone.
  manager->modifyTeam(3, team.get(), "leaderchange");
  EXPECT_EQ(manager->teamTable->count(3), 0u);
  EXPECT_EQ(manager->teamTable->count(5), 0u) << "a leader alone is no team";

  CharacterControllerv1* third = character(6);
  team->addTeamMember(*third, false);
  manager->modifyTeam(5, team.get(), "addmember");
  ASSERT_EQ(manager->getAllValidTeam().size(), 1u);
  EXPECT_EQ(manager->getAllValidTeam()[0].leader, 5);
  manager->modifyTeam(5, team.get(), "disband");
  EXPECT_TRUE(manager->getAllValidTeam().empty());
  // Stored again so that there is something to remove: with no team given, the record under that
  // key is taken out.
  manager->addTeam(teamData(*team));
  manager->modifyTeam(5, nullptr, "memberremove");
  EXPECT_TRUE(manager->getAllValidTeam().empty());
}

TEST_F(NpcManagerTest, AfterALeaderChangeTheRecordIsKeyedByTheNewLeader) {
  populate(kLine);
  CharacterControllerv1* leader = character(3);
  auto team = Team::create(*leader, 1);
  // Two members, so that after the leader goes one leads and one is left, and the team still
  // counts.
  for (int m : {5, 6}) team->addTeamMember(*character(m), false);
  manager->modifyTeam(3, team.get(), "addmember");
  team->removeMember(*leader);
  manager->modifyTeam(3, team.get(), "leaderchange");
  const auto teams = manager->getAllValidTeam();
  ASSERT_EQ(teams.size(), 1u);
  // Which of the two leads is left open here; what matters is that key and record name the same
  // leader.
  EXPECT_NE(teams[0].leader, 3);
  EXPECT_EQ(manager->teamTable->count(teams[0].leader), 1u);
  EXPECT_EQ(teams[0].teamMem.size(), 1u);
}

TEST_F(NpcManagerTest, ATeamsChangesReachTheTableAndTheAvailableList) {
  populate(kLine);
  CharacterControllerv1* leader = character(3);
  CharacterControllerv1* member = character(5);
  CharacterControllerv1* other = character(7);
  CharacterControllerv1* otherMember = character(8);
  manager->enterMapResetPlayerList({leader, member, other, otherMember});
  // No player is set, so the list holds exactly the four free characters.
  ASSERT_EQ(manager->availableNpc.size(), 4u);

  auto team = Team::create(*leader, 2);
  // With `true` the team tells the manager itself, and the table fills without a call to
  // `modifyTeam`.
  EXPECT_EQ(team->addTeamMember(*member, true), Team::kPassed);
  ASSERT_EQ(manager->getAllValidTeam().size(), 1u);
  EXPECT_EQ(manager->teamTable->at(3).teamMem, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(manager->availableNpc.size(), 3u) << "the member is no longer available on its own";

  // A lone leader's team joins: its members come over, the table keeps one record.
  auto second = Team::create(*other, 4);
  second->addTeamMember(*otherMember, true);
  ASSERT_EQ(manager->getAllValidTeam().size(), 2u);
  // Two and two are refused; after one has left the second team, its lone leader can join. A
  // refused call must not change the table.
  EXPECT_EQ(team->concatTeam(*second), Team::kTeamLimit);
  second->removeMember(*otherMember);
  ASSERT_EQ(manager->getAllValidTeam().size(), 1u) << "a leader left alone is no team";
  ASSERT_EQ(team->concatTeam(*second), Team::kPassed);
  ASSERT_EQ(manager->getAllValidTeam().size(), 1u);
  // The members stand in the order they came: 5 first, then 7 from the other team.
  EXPECT_EQ(manager->teamTable->at(3).teamMem, (std::vector<std::int32_t>{5, 7}));
  // Free are now the leader 3 and the character 8, who left the second team before the joining.
  EXPECT_EQ(manager->availableNpc.size(), 2u);

  team->removeMember(*leader);
  const auto teams = manager->getAllValidTeam();
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].leader, 7) << "of equal levels the later member leads";
  EXPECT_EQ(teams[0].teamMem, (std::vector<std::int32_t>{5}));
  while (team->memberCount() > 0) team->removeMember(*team->teamMem.front());
  EXPECT_TRUE(manager->getAllValidTeam().empty());
  // With the team dissolved, all four are available on their own again.
  EXPECT_EQ(manager->availableNpc.size(), 4u);
}

TEST_F(NpcManagerTest, LoadedTeamsNamingStrangersAreDropped) {
  populate(kLine);
  teamData good;
  good.leader = 2;
  good.teamMem = {4, 5};
  // Copies of the good team with one fault each, so it is clear what gets them dropped: member 40
  // lies outside the ten records, and so does leader -3. The last team has no members at all.
  teamData stranger = good;
  stranger.leader = 6;
  stranger.teamMem = {7, 40};
  teamData badLeader = good;
  badLeader.leader = -3;
  teamData empty;
  empty.leader = 8;
  manager->LoadAllTeam({good, stranger, badLeader, empty});
  const auto teams = manager->getAllValidTeam();
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].leader, 2);
  EXPECT_EQ(teams[0].teamMem, (std::vector<std::int32_t>{4, 5}));
}

// ---- life -----------------------------------------------------------------------

TEST_F(NpcManagerTest, AtTheYearsEndEveryNpcIsAYearOlderAndForgetsTheYear) {
  // In the game's order: the manager is added to the central object before
  // the calendar.
  engine::GameObject* beside = engine::GameObject::create("calendar");
  // A second manager beside the calendar, since the one from the fixture sits on another object.
  auto* yearly = beside->add<NpcManager>();
  auto* clock = beside->add<worldTimer>();
  // One frame for the components to start before the calendar runs.
  frames(1);
  populate(kLine);
  // Copies the pointers and not the records, so the ageing done by this manager shows in what `at`
  // returns.
  yearly->npcDatabase = manager->npcDatabase;
  auto& npc = dynamic_cast<NpcStats&>(at(4));
  npc.age = 30;
  npc.setDonePvp(true);
  npc.setDoneGive(true);
  at(0).age = 12;
  // The real calendar on the year's last day runs into the next year.
  engine::LogCapture log;
  // Set to the last day, so that a short run of the clock is enough to cross into year 2.
  clock->loadTime(WorldTime(WorldTime::kDaysPerYear - 1));
  clock->continueTimer();
  frames(60);
  ASSERT_EQ(clock->getYear(), 2);
  EXPECT_EQ(npc.age, 31);
  // Nine of the ten records are counted, because place 0 is the player's. A count of 1 also shows
  // that the message came once.
  EXPECT_EQ(log.count("The year's end: " + std::to_string(kLine.size() - 1) + " NPCs are a year older"), 1);
  EXPECT_FALSE(npc.getDonePvp());
  EXPECT_FALSE(npc.getDoneGive());
  EXPECT_EQ(at(0).age, 12) << "the player ages on its own";
  yearly->setEnabled(false);
  // Raised by hand, past the calendar, so the missing year can be put down to the disabled manager
  // alone.
  clock->endAyear.raise();
  EXPECT_EQ(npc.age, 31) << "a disabled manager is no longer told";
}

TEST_F(NpcManagerTest, AMapChangeForgetsTheTeamsOfTheMapAndStopsTheDecisions) {
  engine::GameObject* beside = engine::GameObject::create("maps");
  auto* maps = beside->add<MapManager>();
  auto* local = beside->add<NpcManager>();
  beside->add<DialogManagerv2>();
  local->enterMapResetPlayerList({character(1)});
  frames(10);
  ASSERT_TRUE(local->isAssigning) << "decisions start once the map's characters are listed";
  teamData record;
  record.leader = 1;
  record.teamMem = {2};
  // Filled directly, so the clearing at the map change is tested without building real teams.
  local->teamInMap = {record};
  // A meet-up not yet begun lets its two go; one under way is dropped as it is.
  CharacterControllerv1* waiting = character(2);
  CharacterControllerv1* partner = character(3);
  CharacterControllerv1* walking = character(4);
  CharacterControllerv1* met = character(5);
  // All four start out as taken; a flag that is true later must therefore come from the map
  // change.
  for (CharacterControllerv1* c : {waiting, partner, walking, met}) c->setAvailable(false);
  // The first value of a pair tells whether the meet-up is under way: false for the two who wait,
  // true for the two who walk.
  local->busyPairs = {busyPair{false, waiting, partner, 3}, busyPair{true, walking, met, 4}};
  maps->startMapChange.raise();
  EXPECT_FALSE(local->isAssigning);
  EXPECT_TRUE(local->teamInMap.empty());
  EXPECT_TRUE(local->busyPairs.empty());
  EXPECT_TRUE(waiting->isAvailableForManager);
  EXPECT_TRUE(partner->isAvailableForManager);
  // The pair under way is gone from the list, but its two keep the flag they had.
  EXPECT_FALSE(walking->isAvailableForManager);
  EXPECT_FALSE(met->isAvailableForManager);
  // The end of the change starts the decisions again, which gives the player's death below
  // something to stop.
  maps->endMapChange.raise();
  EXPECT_TRUE(local->isAssigning);
  local->playerDied();
  EXPECT_FALSE(local->isAssigning);
}

}  // namespace
