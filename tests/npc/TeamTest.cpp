// Teams on real characters and a real physics world: the membership limits
// and replies, who leads when the leader leaves, what the team table keeps,
// the kills and experience a team shares, and the end of a team fight.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"

namespace {

// A character that counts the kills and the experience its team passes on.
class Counting : public NpcControllerv4 {
 public:
  int kills = 0;
  std::int64_t shared = 0;
  // A kill that arrives with fromTeam false is ignored, so kills holds only what the team
  // reported.
  void killedEnemy(StatsObject*, bool fromTeam) override {
    if (fromTeam) ++kills;
  }
  // The amount is added before the base class handles it, so shared is the sum handed in, whatever
  // takeExp makes of it.
  bool takeExp(std::int64_t exp, bool center) override {
    shared += exp;
    return NpcControllerv4::takeExp(exp, center);
  }
};

class TeamTest : public testing_support::HumanoidTest {
 protected:
  void SetUp() override {
    // The base fixture has to be up before central is used to carry the manager.
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    manager = central->gameObject().add<NpcManager>();
    // camBounds is static and outlives the fixture object, so it is set again for every test.
    StaticTool::camBounds = {18.0f, 10.0f};
  }
  void TearDown() override {
    StaticTool::resetRunState();
    HumanoidTest::TearDown();
  }

 public:
  // An NPC with the character index and level, standing at x.
  Counting* npc(int index, int lv = 1, float x = 0.0f) {
    Counting* n = humanoid<Counting>({x, 0.0f}, "npc" + std::to_string(index));
    // The manager is set before the character enters the map. Index, level and isNpc are written
    // after that, so nothing done on entering can overwrite them. The index is also the key of the
    // team table: a team led by npc(1) has its record under 1.
    n->npcManager = manager;
    n->enterMapInit({x, 0.0f, 0.0f});
    n->placeFeetAt({x, 0.0f, 0.0f});
    statsOf(n).index = index;
    statsOf(n).lv = lv;
    statsOf(n).isNpc = true;
    return n;
  }
  // A team of the leader and the members, each added as a team-up adds them.
  std::shared_ptr<Team> teamOf(Controller2D* leader, const std::vector<Controller2D*>& members, int name = 3) {
    std::shared_ptr<Team> t = Team::create(*leader, name);
    // Members join in the order given, and getAllTeam returns them in that order. The replies are
    // dropped here, so a test that checks a reply makes that last call itself.
    for (Controller2D* m : members) t->addTeamMember(*m, true);
    return t;
  }
  // The table is held by a pointer that is null after a reset; null counts as a table without
  // records.
  bool tableHas(std::int32_t leader) const { return manager->teamTable && manager->teamTable->count(leader) > 0; }
  // An empty list can mean a missing record or a record without members; a test that must tell
  // them apart asks tableHas.
  std::vector<std::int32_t> tableMembers(std::int32_t leader) const {
    return tableHas(leader) ? manager->teamTable->at(leader).teamMem : std::vector<std::int32_t>{};
  }

  NpcManager* manager = nullptr;
};

// ---- Limits and replies ------------------------------------------------------------

TEST_F(TeamTest, AddingAndMergingAnswerByTheLimitOfFourCharacters) {
  struct Case {
    const char* name;
    // The fixture is passed in as a TeamTest&. A TEST_F body belongs to a class derived from the
    // fixture, and C++ gives it no access to protected members through a reference to the base, so
    // the helpers and manager have to be public.
    std::function<std::string(TeamTest&)> act;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"a fourth member",
       [](TeamTest& f) {
         // The leader and three members make four characters. memberCount leaves the leader out,
         // so a full team answers 3, and it still answers 3 after the refused call.
         auto t = f.teamOf(f.npc(1), {f.npc(2), f.npc(3), f.npc(4)});
         const std::string reply = t->addTeamMember(*f.npc(5), true);
         EXPECT_EQ(t->memberCount(), 3);
         return reply;
       },
       Team::kTeamLimit},
      {"a member again",
       [](TeamTest& f) {
         Counting* m = f.npc(2);
         auto t = f.teamOf(f.npc(1), {m});
         const std::string reply = t->addTeamMember(*m, true);
         EXPECT_EQ(t->memberCount(), 1);
         return reply;
       },
       Team::kSameTeam},
      {"two and two",
       [](TeamTest& f) {
         // teamCount includes the leader, so the merge would make 2 + 2 = 4. That is a size
         // reached by adding one at a time, yet concatTeam answers with the limit here and leaves
         // both teams as they were.
         auto t = f.teamOf(f.npc(1), {f.npc(2)});
         auto other = f.teamOf(f.npc(3), {f.npc(4)});
         const std::string reply = t->concatTeam(*other);
         EXPECT_EQ(t->teamCount(), 2);
         EXPECT_EQ(other->teamCount(), 2);
         return reply;
       },
       Team::kTeamLimit},
      {"two and one",
       [](TeamTest& f) {
         Counting* lone = f.npc(3);
         auto t = f.teamOf(f.npc(1), {f.npc(2)});
         auto other = Team::create(*lone, 8);
         // The child's earlier record is still in the table.
         teamData stale;
         // The record names a member, 9, who exists nowhere in this test. The merged record must
         // come out as {2, 3}, which shows that the newcomers are taken from the team itself and
         // not from the old record.
         stale.leader = 3;
         stale.teamMem = {9};
         f.manager->addTeam(stale);
         const std::string reply = t->concatTeam(*other);
         EXPECT_EQ(lone->team, t);
         EXPECT_EQ(t->teamCount(), 3);
         EXPECT_FALSE(f.tableHas(3)) << "the child's record is disbanded";
         EXPECT_EQ(f.tableMembers(1), (std::vector<std::int32_t>{2, 3})) << "this one's record has the newcomers";
         return reply;
       },
       Team::kPassed},
      {"the same team", [](TeamTest& f) {
         // Merging a team with itself is told apart from the limit: two and two would otherwise
         // give the same reply as the case above.
         auto t = f.teamOf(f.npc(1), {f.npc(2)});
         return t->concatTeam(*t);
       },
       Team::kSameTeam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse the indices 1 to 5, so a record left by one case would be found by the next.
    // The reset must come before the case runs, as the cases check the table themselves.
    manager->teamTable.reset();
    EXPECT_EQ(c.act(*this), c.reply);
  }
}

TEST_F(TeamTest, JoiningKeepsTheTableAndTheMembersOnTheMap) {
  Counting* leader = npc(1);
  Counting* member = npc(2);
  // The member is given a job first; without it, the check for none below would prove nothing
  // about joining.
  member->changeJob(NpcJobType::meetup);
  auto t = teamOf(leader, {member});
  EXPECT_EQ(tableMembers(1), (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(statsOf(member).stayInMap);
  EXPECT_EQ(member->currentJob, NpcJobType::none) << "joining ends the job in hand";
  EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::noteam) << "the command waits for the first order";
  EXPECT_EQ(t->getAllTeam(), (std::vector<Controller2D*>{leader, member}));
}

// ---- Leaving ----------------------------------------------------------------------------

TEST_F(TeamTest, ALeaderWhoLeavesGivesWayToTheHighestLevelTheLaterOnTies) {
  struct Case {
    const char* name;
    int lvA, lvB;
    int newLeader;  // 2 or 3
  };
  // In the first row 2 has level 5 and 3 has level 3, so 2 leads and its record lists {3}. In the
  // tie both have level 4 and 3, who joined last, leads.
  for (const Case& c : std::vector<Case>{{"higher first", 5, 3, 2}, {"higher later", 3, 5, 3}, {"tie", 4, 4, 3}}) {
    SCOPED_TRACE(c.name);
    manager->teamTable.reset();
    Counting* leader = npc(1, 1);
    Counting* a = npc(2, c.lvA, 3.0f);
    Counting* b = npc(3, c.lvB, 6.0f);
    auto t = teamOf(leader, {a, b});
    // The check on getTarget below holds for the assemble command, so a team that starts under
    // another one stops the test here.
    ASSERT_EQ(t->command, NpcCommandState::assemble);
    t->removeMember(*leader);
    Counting* next = c.newLeader == 2 ? a : b;
    Counting* other = c.newLeader == 2 ? b : a;
    EXPECT_TRUE(t->isLeader(next));
    EXPECT_EQ(t->memberCount(), 1);
    EXPECT_EQ(leader->team, nullptr);
    EXPECT_FALSE(statsOf(leader).stayInMap);
    EXPECT_FALSE(tableHas(1)) << "leaderchange moves the record";
    EXPECT_EQ(tableMembers(c.newLeader), (std::vector<std::int32_t>{c.newLeader == 2 ? 3 : 2}));
    EXPECT_EQ(other->getTarget(), &next->transform()) << "under assemble the members follow the new leader";
    EXPECT_EQ(next->npcCurrentCommandType, NpcCommandState::leader);
  }
}

TEST_F(TeamTest, TheOnlyMemberLeavingLetsTheLeaderGoUnlessItBelongsToItsTown) {
  for (bool staticLeader : {false, true}) {
    SCOPED_TRACE(staticLeader ? "static leader" : "moving leader");
    manager->teamTable.reset();
    Counting* leader = npc(1);
    leader->isStatic = staticLeader;
    Counting* member = npc(2);
    auto t = teamOf(leader, {member});
    // The flag is set by hand so that the outcome can be seen either way: removal must clear it
    // for a moving leader and leave it for a static one.
    statsOf(leader).stayInMap = true;
    t->removeMember(*member);
    EXPECT_EQ(member->team, nullptr);
    EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::noteam);
    EXPECT_FALSE(statsOf(member).stayInMap);
    EXPECT_EQ(leader->team, nullptr);
    EXPECT_EQ(statsOf(leader).stayInMap, staticLeader);
    EXPECT_FALSE(tableHas(1));
  }
}

TEST_F(TeamTest, ThePlayerLeavingClearsHavePlayerAndDisbandsItsRecordFirst) {
  auto* player = humanoid<testing_support::TestCharacter>({0.0f, 0.0f}, "player");
  player->isPlayer = true;
  // The player's index is 0, so its record is stored under key 0, which tableHas must treat like
  // any other.
  statsOf(player).index = 0;
  Counting* a = npc(2, 6, 3.0f);
  Counting* b = npc(3, 2, 6.0f);
  auto t = teamOf(player, {a, b}, -1);
  ASSERT_TRUE(t->havePlayer);
  ASSERT_TRUE(tableHas(0));
  t->removeMember(*player);
  EXPECT_FALSE(t->havePlayer);
  EXPECT_FALSE(t->player);
  EXPECT_EQ(player->team, nullptr);
  EXPECT_TRUE(t->isLeader(a));
  EXPECT_FALSE(tableHas(0));
  EXPECT_EQ(tableMembers(2), (std::vector<std::int32_t>{3}));
}

// ---- Rebuilding a saved team -------------------------------------------------------------

TEST_F(TeamTest, ASavedTeamComesBackWithItsMembersFollowingTheLeader) {
  Counting* leader = npc(1, 1, 0.0f);
  Counting* a = npc(2, 1, 4.0f);
  Counting* b = npc(3, 1, 8.0f);
  Counting* extra = npc(4, 1, 9.0f);
  Counting* past = npc(5, 1, 10.0f);
  // Walking the list: a and b join, the second a and the leader are skipped, extra becomes the
  // fourth character and past finds the team full.
  auto t = Team::create(*leader, {a, b, a, leader, extra, past}, 11);
  EXPECT_EQ(t->getAllTeam(), (std::vector<Controller2D*>{leader, a, b, extra})) << "repeats and the fifth are left out";
  EXPECT_EQ(past->team, nullptr);
  EXPECT_EQ(t->teamNameIndex, 11);
  EXPECT_EQ(t->getTeamName(), "team11");
  EXPECT_EQ(leader->npcCurrentCommandType, NpcCommandState::leader);
  for (Counting* m : {a, b, extra}) {
    EXPECT_EQ(m->team, t);
    // A rebuilt team is under assemble at once, whereas a member added by addTeamMember stays at
    // noteam until an order comes.
    EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::assemble);
    EXPECT_EQ(m->getTarget(), &leader->transform());
  }
}

// ---- What a team shares ------------------------------------------------------------------

TEST_F(TeamTest, KillsAndExperienceReachEveryoneButTheSourceInAValidTeamOnly) {
  Counting* leader = npc(1);
  Counting* a = npc(2);
  Counting* b = npc(3);
  auto t = teamOf(leader, {a, b});
  t->justKillReportTeam(nullptr, a);
  // The 40 is not divided: the leader and b receive 40 each, and a, named as the source, receives
  // nothing from this call.
  t->getExpFromTeam(40, a);
  EXPECT_EQ(leader->kills, 1);
  EXPECT_EQ(b->kills, 1);
  EXPECT_EQ(a->kills, 0);
  EXPECT_EQ(leader->shared, 40);
  EXPECT_EQ(b->shared, 40);
  EXPECT_EQ(a->shared, 0);

  Counting* alone = npc(4);
  auto single = Team::create(*alone, 2);
  // No source is named, so the zeros below cannot come from leaving the source out; they come from
  // the team having no members.
  single->justKillReportTeam(nullptr, nullptr);
  single->getExpFromTeam(40, nullptr);
  EXPECT_EQ(alone->kills, 0);
  EXPECT_EQ(alone->shared, 0);
}

TEST_F(TeamTest, ATeamFightEndsWithEveryNpcOnSideZero) {
  Counting* leader = npc(1);
  Counting* a = npc(2);
  auto t = teamOf(leader, {a});
  // Both characters are moved to side 5 first, so that the side 0 found after the fight is a real
  // change.
  t->setTeamController(5);
  EXPECT_EQ(leader->getControllerType(), 5);
  EXPECT_EQ(a->getControllerType(), 5);
  t->startTeamFight();
  EXPECT_TRUE(t->isInTeamFight());
  t->endTeamFight();
  EXPECT_FALSE(t->isInTeamFight());
  EXPECT_EQ(leader->getControllerType(), 0);
  EXPECT_EQ(a->getControllerType(), 0);
}

TEST_F(TeamTest, ATeamCanFightWhileAMemberIsLeftOrTheLeaderLives) {
  Counting* leader = npc(1);
  Counting* a = npc(2);
  auto t = teamOf(leader, {a});
  EXPECT_TRUE(t->teamFightable());
  // The list is emptied directly because removeMember on the only member would also release the
  // leader, who is still needed for the next two checks.
  t->teamMem.clear();
  EXPECT_TRUE(t->teamFightable());
  statsOf(leader).currentHp = 0.0f;
  EXPECT_FALSE(t->teamFightable());
}

// ---- Names -----------------------------------------------------------------------------

TEST(TeamNamesTest, TheShippedTableNamesEveryTeamAndAMissingNameIsReported) {
  EXPECT_TRUE(Team::checkNames(engine::ContentFolder::path()).empty());
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "loc" / "en");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // checkNames reads it. It supplies two team names; lv0 is no team name and must not lower the
  // number of faults.
  std::ofstream(folder.path() / "loc" / "en" / "stat.json") << R"({"team0": "A", "team1": "B", "lv0": "C"})";
  engine::LogCapture log;
  const std::vector<std::string> faults = Team::checkNames(folder.path());
  ASSERT_EQ(faults.size(), static_cast<size_t>(Team::kNameCount - 2));
  // Faults come in index order, so the first one names team2, the first index without a text.
  EXPECT_NE(faults.front().find("\"team2\""), std::string::npos) << faults.front();
  EXPECT_NE(faults.front().find("loc/en/stat.json"), std::string::npos);
  EXPECT_TRUE(log.contains("\"team19\" is missing"));
}

}  // namespace
