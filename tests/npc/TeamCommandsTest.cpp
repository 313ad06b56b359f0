// The commands a team's members obey, on real characters in a real physics
// world with the engine's clock stepped by hand: the orders and how each one
// ends by itself, the leader's farming order, the places attackers take
// around a target, and a member's breakthrough after the player's talk.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "npc/subTeam.h"
#include "toolbox/StaticToolConstants.h"
#include "world/taskv2.h"

namespace {

// An NPC whose fractional draws and farm search the test gives.
class Member : public NpcControllerv4 {
 public:
  // Where a draw falls between its limits: 0 gives the low end, 1 the high end, and 0.25 in a
  // range from -2 to 2 gives -1.
  float ratio = 0.25f;
  // Counts the searches, including those that find nothing, so a test can tell a renewed search
  // from a target that was simply kept.
  int farmSearches = 0;
  // Chooses what a search finds. While it is empty, searches find no monster.
  std::function<engine::Transform*()> farmPick;

 protected:
  float drawRatio(float low, float high) override { return low + (high - low) * ratio; }
  // Whole draws give the upper limit passed in, whatever the lower one is, so they never vary
  // between runs.
  int drawWhole(int, int high) override { return high; }
  engine::Transform* findFarmTarget() override {
    ++farmSearches;
    return farmPick ? farmPick() : nullptr;
  }
};

class TeamCommandsTest : public testing_support::HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    // The manager has to exist before the first character, since npc() hands this pointer to each
    // one it makes.
    manager = central->gameObject().add<NpcManager>();
    StaticTool::camBounds = {18.0f, 10.0f};
  }
  void TearDown() override {
    // StaticTool's run state is static and would outlast the test, so it is reset before the base
    // fixture is taken down.
    StaticTool::resetRunState();
    HumanoidTest::TearDown();
  }
  // Makes a character ready for orders: the manager is set before enterMapInit, and the feet are
  // placed last, so the coordinates given are where it stands. Its record is marked as an NPC's.
  Member* npc(float x, const std::string& name = "npc", float y = 0.0f) {
    Member* n = humanoid<Member>({x, y}, name);
    n->npcManager = manager;
    n->enterMapInit({x, y, 0.0f});
    n->placeFeetAt({x, y, 0.0f});
    statsOf(n).isNpc = true;
    return n;
  }
  // A standing monster (side 2).
  testing_support::Walker* foe(float x, float y = 0.0f) {
    testing_support::Walker* w = walker({x, y}, "foe", "EHurtBox");
    w->controllerType = 2;
    // A kinematic body is not pulled by gravity or pushed by others, so the monster stays exactly
    // where the test puts it, with or without ground below.
    w->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    return w;
  }
  // The members join in the order of the list. The results of joining are not checked here, so a
  // test that depends on a full or refusing team has to check them itself.
  std::shared_ptr<Team> teamOf(Controller2D* leader, const std::vector<Controller2D*>& members) {
    std::shared_ptr<Team> t = Team::create(*leader, 1);
    for (Controller2D* m : members) t->addTeamMember(*m, false);
    return t;
  }
  // Turns seconds into steps of 0.02. The added half rounds to the nearest step: 0.6 seconds
  // should be 30 steps, but a float quotient a hair below 30 would be cut to 29 without it.
  void run(float seconds) { steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

  NpcManager* manager = nullptr;
};

// ---- Orders ------------------------------------------------------------------------------

TEST_F(TeamCommandsTest, WhileUrgentNoOrderChangesTheCommand) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* m = npc(3.0f, "member");
  auto t = teamOf(leader, {m});
  testing_support::Walker* f = foe(8.0f);
  // The command to be kept is given before urgent is set; given afterwards, it would be turned
  // away like the orders below.
  t->changeCommand(NpcCommandState::assemble, nullptr);
  m->urgent = true;
  for (NpcCommandState order : {NpcCommandState::focusatk, NpcCommandState::splitatk, NpcCommandState::cultivate,
                                NpcCommandState::idle, NpcCommandState::noteam}) {
    SCOPED_TRACE(commandName(order));
    // The order reports "none", the same answer as for an order that is carried out, so the caller
    // cannot tell from it that the member stayed with its command. Even noteam leaves the member
    // in the team.
    EXPECT_EQ(leader->orderNewCommand(order, &f->transform()), "none");
    EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::assemble);
    EXPECT_EQ(m->team, t);
  }
}

TEST_F(TeamCommandsTest, SplitOnceWithAFarmTargetTurnsIdleAtOnceElseFarmsUntilTheTargetFalls) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* ready = npc(3.0f, "ready");
  Member* searching = npc(-3.0f, "searching");
  auto t = teamOf(leader, {ready, searching});
  testing_support::Walker* f = foe(8.0f);
  testing_support::Walker* g = foe(-8.0f);
  // This member has its farm target before the order comes, and that alone sets it apart from the
  // searching one: it turns idle within the call, while the other still holds splitOnce until the
  // next step.
  ready->setPureFarm(&f->transform());
  ASSERT_TRUE(ready->farmPressed);
  searching->farmPick = [g] { return &g->transform(); };
  t->changeCommand(NpcCommandState::splitOnce, nullptr);
  EXPECT_EQ(ready->npcCurrentCommandType, NpcCommandState::idle);
  EXPECT_EQ(searching->npcCurrentCommandType, NpcCommandState::splitOnce);
  EXPECT_EQ(searching->currentJob, NpcJobType::farm);
  // Without a target yet the order is spent at once; the farm job it gave
  // goes on and finds the one monster.
  steps(1);
  EXPECT_EQ(searching->npcCurrentCommandType, NpcCommandState::idle);
  EXPECT_EQ(searching->currentJob, NpcJobType::farm);
  run(0.6f);
  EXPECT_EQ(searching->getTarget(), &g->transform());
  // The count is taken after the monster was found. A second of steps after its fall must leave it
  // unchanged, since splitOnce gives no second search.
  const int searched = searching->farmSearches;
  engine::GameObject::destroy(&g->gameObject());
  run(1.0f);
  EXPECT_EQ(searching->farmSearches, searched) << "once: no new search after the monster fell";
}

TEST_F(TeamCommandsTest, FocusAttackTakesTheTeamsTargetAndTurnsIdleWhenItIsGone) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* a = npc(3.0f, "a");
  Member* b = npc(-3.0f, "b");
  auto t = teamOf(leader, {a, b});
  // Without a target, and with none given before, the focus order is refused with a reason of its
  // own, "notarget".
  EXPECT_EQ(t->changeCommand(NpcCommandState::focusatk, nullptr), "notarget");
  testing_support::Walker* f = foe(8.0f);
  EXPECT_EQ(t->changeCommand(NpcCommandState::focusatk, &f->transform()), "none");
  EXPECT_EQ(t->command, NpcCommandState::focusatk);
  // The members have the target as soon as the order returns; no step is needed for it.
  for (Member* m : {a, b}) EXPECT_EQ(m->getTarget(), &f->transform());
  steps(3);
  EXPECT_EQ(a->npcCurrentCommandType, NpcCommandState::focusatk);
  engine::GameObject::destroy(&f->gameObject());
  // Nothing tells the members that the monster is gone. They have to notice it in their own
  // updates, for which two steps are allowed.
  steps(2);
  for (Member* m : {a, b}) EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::idle);
}

TEST_F(TeamCommandsTest, SplitAttackFarmsAgainOnceItsMonsterFalls) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* m = npc(3.0f, "member");
  auto t = teamOf(leader, {m});
  std::vector<testing_support::Walker*> monsters = {foe(8.0f), foe(12.0f)};
  size_t next = 0;
  // The pick holds the test's locals by reference, so it follows next when the test moves it on.
  // Until then it keeps offering the first monster.
  m->farmPick = [&monsters, &next]() -> engine::Transform* {
    return next < monsters.size() ? &monsters[next]->transform() : nullptr;
  };
  t->changeCommand(NpcCommandState::splitatk, nullptr);
  EXPECT_EQ(m->currentJob, NpcJobType::farm);
  run(0.6f);
  ASSERT_EQ(m->getTarget(), &monsters[0]->transform());
  const int searched = m->farmSearches;
  engine::GameObject::destroy(&monsters[0]->gameObject());
  // The index moves on before the next step runs, so no later search reaches for the monster just
  // destroyed.
  next = 1;
  run(0.8f);
  EXPECT_GT(m->farmSearches, searched);
  EXPECT_EQ(m->getTarget(), &monsters[1]->transform());
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::splitatk) << "splitatk holds until the next order";
}

TEST_F(TeamCommandsTest, AssembleWalksToTheLeaderAndTurnsIdleOnceTheTeamFightsInRange) {
  loadTestMap();
  Member* leader = npc(14.0f, "leader", 2.1f);
  Member* m = npc(3.0f, "member", 2.1f);
  // npc() gives no path searcher; this member has to find its way across a real map to its leader.
  m->pathSearcher = m->gameObject().add<engine::PathSearcher>();
  leader->freezing = true;  // the leader stands still
  settle(m);
  // The two start about 11 units apart, at 3 and 14. After 4 seconds the gap must have shrunk by
  // more than 5, which leaves room for a slow start.
  const float start = std::fabs(m->transform().position().x - leader->transform().position().x);
  auto t = teamOf(leader, {m});
  t->changeCommand(NpcCommandState::assemble, nullptr);
  ASSERT_EQ(m->getTarget(), &leader->transform());
  run(4.0f);
  const float now = std::fabs(m->transform().position().x - leader->transform().position().x);
  EXPECT_LT(now, start - 5.0f) << "the member walked toward its leader";
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::assemble) << "outside a team fight it keeps following";
  t->startTeamFight();
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::assemble) << "out of attack range it keeps following";
  const engine::Vec3 at = leader->getFeet()->position();
  // The member is put half a unit to the left of the leader's feet, so that the attack range is
  // met at once instead of after a walk of unknown length.
  m->placeFeetAt({at.x - 0.5f, at.y, 0.0f});
  // The distance has to be read anew after the jump; the assert that follows makes sure the range
  // is really met before the step that should end the order.
  m->distanceToTarget.resetValue();
  ASSERT_TRUE(m->targetInAtkRange());
  steps(1);
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::idle);
}

TEST_F(TeamCommandsTest, BreakthroughTurnsCultivateOnlyAboveItsStartLevel) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* m = npc(3.0f, "member");
  auto t = teamOf(leader, {m});
  statsOf(m).lv = 7;
  t->changeCommand(NpcCommandState::breakthrough, nullptr);
  // The level is noted when the order is given. Level 7 keeps the command however many steps pass;
  // 8, being above the noted 7, ends it on the next step.
  EXPECT_EQ(m->lvbeforebreakthrough, 7);
  EXPECT_EQ(m->getTarget(), nullptr);
  steps(5);
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::breakthrough);
  statsOf(m).lv = 8;
  steps(1);
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::cultivate);
  // The command changes first and the character's state follows it, so the state is checked two
  // steps later.
  steps(2);
  EXPECT_EQ(m->currentState, controlState::cultivate);
}

// ---- The leader's farming order ----------------------------------------------------------

TEST_F(TeamCommandsTest, TheLeadersFarmingOrderFocusesABossOrSplitsTheTeamOnce) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  struct Case {
    const char* name;
    bool boss;
    bool deadLeader;
  };
  // The dead leader is given a boss as well, so an order that overlooked the death would show as a
  // focus attack.
  for (const Case& c : std::vector<Case>{{"a boss", true, false}, {"no boss", false, false}, {"a dead leader", true, true}}) {
    SCOPED_TRACE(c.name);
    Member* leader = npc(0.0f, "leader");
    Member* a = npc(3.0f, "a");
    Member* b = npc(-3.0f, "b");
    auto t = teamOf(leader, {a, b});
    testing_support::Walker* boss = foe(9.0f);
    // The team starts on a command that neither farming order gives, so the dead leader's case can
    // show that nothing was changed.
    t->changeCommand(NpcCommandState::assemble, nullptr);
    leader->isDied = c.deadLeader;
    leader->setPureFarmLeader(c.boss ? &boss->transform() : nullptr, c.boss);
    if (c.deadLeader) {
      EXPECT_EQ(t->command, NpcCommandState::assemble);
      EXPECT_EQ(leader->currentJob, NpcJobType::none);
      EXPECT_EQ(a->npcCurrentCommandType, NpcCommandState::assemble);
    } else if (c.boss) {
      EXPECT_EQ(leader->npcCurrentCommandType, NpcCommandState::focusatk);
      EXPECT_EQ(leader->getTarget(), &boss->transform());
      EXPECT_EQ(t->command, NpcCommandState::focusatk);
      for (Member* m : {a, b}) {
        EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::focusatk);
        EXPECT_EQ(m->getTarget(), &boss->transform());
      }
    } else {
      EXPECT_EQ(leader->currentJob, NpcJobType::farm);
      EXPECT_EQ(t->command, NpcCommandState::splitOnce);
      EXPECT_EQ(t->commonTarget, nullptr);
      for (Member* m : {a, b}) {
        EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::splitOnce);
        EXPECT_EQ(m->currentJob, NpcJobType::farm);
      }
    }
    for (Member* n : {leader, a, b}) engine::GameObject::destroy(&n->gameObject());
    engine::GameObject::destroy(&boss->gameObject());
    // One step lets the destroyed characters go before the next case puts new ones in the same
    // places.
    steps(1);
  }
}

// ---- Places around a target --------------------------------------------------------------

TEST_F(TeamCommandsTest, APlaceSetsTheWeaponAndTheOffsetBesideTheTarget) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* n = npc(0.0f);
  struct Case {
    const char* name;
    Role role;
    int weapon;
    // The expected x offset as a multiple of the attack range, positive to the right of the
    // target: with a range of 2, 1.6 means 3.2 units to the right.
    float xTimesRange;
    bool remote;
  };
  const std::vector<Case> cases = {
      {"free", Role::flex(), 0, 0.0f, false},
      {"melee right", Role::at(0, true), 0, 1.6f, false},
      {"melee left", Role::at(0, false), 0, -1.6f, false},
      {"remote right", Role::at(1, true), 1, 1.6f, true},
      {"remote left", Role::at(1, false), 1, -1.6f, true},
  };
  // The two ends and a point between them cover the span of the height draw. At 0.25 a remote
  // attacker stands half a range below the target: -r + 2r * 0.25 = -r / 2.
  for (float drawn : {0.0f, 0.25f, 1.0f}) {
    n->ratio = drawn;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " draw " + std::to_string(drawn));
      n->setRole(c.role);
      // The range is read after the role is set, because setting the role can change the weapon it
      // belongs to.
      const float range = n->getCurrentAtkRange();
      EXPECT_EQ(n->equipedAtkType, c.weapon);
      EXPECT_NEAR(n->offsetToTarget.x, c.xTimesRange * range, 1e-4f);
      if (c.remote) {
        EXPECT_GE(n->offsetToTarget.y, -range);
        EXPECT_LE(n->offsetToTarget.y, range);
        EXPECT_NEAR(n->offsetToTarget.y, -range + 2.0f * range * drawn, 1e-4f);
      } else {
        EXPECT_EQ(n->offsetToTarget.y, 0.0f);
      }
      EXPECT_EQ(n->offsetToTarget.z, 0.0f);
      // An assert, not an expect, since the next line looks inside the role.
      ASSERT_TRUE(n->role);
      EXPECT_EQ(n->role->isFlex, c.role.isFlex);
    }
  }
  n->unSetRole();
  EXPECT_FALSE(n->role);
  EXPECT_EQ(n->offsetToTarget.x, 0.0f);
  EXPECT_EQ(n->offsetToTarget.y, 0.0f);
}

TEST_F(TeamCommandsTest, AttackersSpreadOverTheSidesAndKindsOfTheirTarget) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  struct Case {
    const char* name;
    bool fightsBack;
    bool targetHasRole;  // the target stands as a remote attacker on the right
    std::array<int, 2> meleeBefore;   // left, right already counted
    std::array<int, 2> remoteBefore;  // the same for remote attackers
    float secondX;
    int weapon;
    bool right;
  };
  // Two rows traced: with one melee and one remote attacker on the left, the sides stand 2 to 0
  // and the kinds 1 to 1, so the newcomer goes right as melee. With one melee attacker on each
  // side and no remote one, the kinds stand 2 to 0, so it becomes remote and keeps the right side,
  // where it stands.
  const std::vector<Case> cases = {
      {"fights back, with a place", true, true, {0, 0}, {0, 0}, 4.0f, 1, false},
      {"fights back, without a place", true, false, {0, 0}, {0, 0}, 4.0f, 0, false},
      {"fights back, fewer remote", true, false, {1, 0}, {0, 0}, -4.0f, 0, true},
      {"even sides: where it stands (right)", false, false, {0, 0}, {0, 0}, 4.0f, 0, true},
      {"even sides: where it stands (left)", false, false, {0, 0}, {0, 0}, -4.0f, 0, false},
      {"one left none right", false, false, {1, 0}, {1, 0}, -4.0f, 0, true},
      {"one right none left", false, false, {0, 1}, {0, 1}, 4.0f, 0, false},
      {"melee crowded: remote", false, false, {1, 1}, {0, 0}, 4.0f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Places counted in an earlier case must not weigh in this one.
    manager->steamManager.steam.clear();
    Member* target = npc(0.0f, "target");
    Member* first = npc(-2.0f, "first");
    Member* second = npc(c.secondX, "second");
    target->setControllerType(3);
    first->setControllerType(4);
    second->setControllerType(4);
    if (c.fightsBack) {
      // Aiming at the second attacker comes before the role is written, because taking a target
      // sets a role of its own and would overwrite the one the case asks for.
      target->setTargetAlly(&second->transform());
      // Alone on its own target it stands free; the case gives it a place or none.
      if (c.targetHasRole)
        target->role = Role::at(1, true);
      else
        target->role.reset();
    }
    ASSERT_TRUE(first->setTargetAlly(&target->transform()));
    ASSERT_TRUE(first->role);
    EXPECT_TRUE(first->role->isFlex) << "a lone attacker is free";
    subTeam* group = manager->steamManager.groupOf(&target->transform());
    ASSERT_NE(group, nullptr);
    // The counts are written after the first attacker has joined and before the second does, so
    // the second one's choice rests on these numbers alone.
    group->b[0].lr = c.meleeBefore;
    group->b[1].lr = c.remoteBefore;
    ASSERT_TRUE(second->setTargetAlly(&target->transform()));
    ASSERT_TRUE(second->role);
    EXPECT_FALSE(second->role->isFlex);
    EXPECT_EQ(second->role->weapon, c.weapon);
    EXPECT_EQ(second->role->right, c.right);
    const balance& counted = group->b[c.weapon];
    // The pairs hold left at 0 and right at 1. The count must have grown by exactly one, on the
    // side and for the weapon that were chosen.
    const int before = (c.weapon == 0 ? c.meleeBefore : c.remoteBefore)[c.right ? 1 : 0];
    EXPECT_EQ(c.right ? counted.getR() : counted.getL(), before + 1);

    // Leaving gives the place back; the last one out ends the group.
    second->setTargetNull();
    EXPECT_FALSE(second->role);
    // The group pointer may still be used here because the first attacker keeps the group alive;
    // after that one leaves too, the pointer must not be followed.
    EXPECT_EQ(c.right ? group->b[c.weapon].getR() : group->b[c.weapon].getL(), before);
    ASSERT_EQ(manager->steamManager.isTargetedBy(&target->transform())->size(), 1u);
    first->setTargetNull();
    // A target without attackers gives a null pointer, not an empty list, so callers have to test
    // it before use.
    EXPECT_EQ(manager->steamManager.isTargetedBy(&target->transform()), nullptr);
    for (Member* n : {target, first, second}) engine::GameObject::destroy(&n->gameObject());
    steps(1);
  }
  EXPECT_TRUE(manager->steamManager.steam.empty());
}

TEST_F(TeamCommandsTest, ASideChangeShedsTheAttackersThatMayNoLongerHit) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* target = npc(0.0f, "target");
  Member* a = npc(-3.0f, "a");
  Member* b = npc(3.0f, "b");
  Member* c = npc(5.0f, "c");
  target->setControllerType(4);
  a->setControllerType(3);
  b->setControllerType(5);
  c->setControllerType(3);
  // Types 3 and 5 may both attack a target of type 4, so the group starts with all three.
  for (Member* m : {a, b, c}) ASSERT_TRUE(m->setTargetAlly(&target->transform()));
  ASSERT_EQ(manager->steamManager.isTargetedBy(&target->transform())->size(), 3u);
  target->setControllerType(3);  // now on the side of a and c
  // The list is fetched again after the change instead of being kept from before, since a group
  // can vanish with its last attacker.
  const auto* left = manager->steamManager.isTargetedBy(&target->transform());
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->size(), 1u);
  EXPECT_EQ((*left)[0].get(), b);
  EXPECT_FALSE(a->role);
  target->setControllerType(5);  // and now of b's
  EXPECT_EQ(manager->steamManager.isTargetedBy(&target->transform()), nullptr);
  EXPECT_TRUE(manager->steamManager.steam.empty());
}

// ---- A member's breakthrough ---------------------------------------------------------------

TEST_F(TeamCommandsTest, AConfirmedBreakthroughSitsDownAtTwoSecondsAndBreaksThroughAtFive) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* m = npc(3.0f, "member");
  Member* alone = npc(-3.0f, "alone");
  auto t = teamOf(leader, {m});
  settle(m);
  taskBreakthroughTalk confirm;
  confirm.breakTalkType = breakthroughtalkType::confirm;
  // The same confirmation goes to a team member and to an NPC without a team. Both must break
  // through, but only the member has a team command to show for it.
  for (Member* n : {m, alone}) confirm.action(n, nullptr);
  for (Member* n : {m, alone}) {
    EXPECT_TRUE(n->urgent);
    EXPECT_FALSE(n->cultivationPressed);
  }
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::breakthrough);
  // The runs add up to 1.9, 2.1, 4.9 and 5.1 seconds, so each mark, at 2 and at 5, is checked a
  // tenth of a second before and after.
  run(1.9f);
  EXPECT_FALSE(m->cultivationPressed);
  run(0.2f);
  EXPECT_EQ(m->currentState, controlState::cultivate);
  EXPECT_FALSE(m->breakthroughPressed);
  run(2.8f);
  EXPECT_FALSE(m->breakthroughPressed);
  EXPECT_NE(m->currentState, controlState::breakthrough);
  run(0.2f);
  EXPECT_EQ(m->currentState, controlState::breakthrough);
  EXPECT_EQ(alone->currentState, controlState::breakthrough);

  // An order while it breaks through changes nothing.
  t->changeCommand(NpcCommandState::splitatk, nullptr);
  // The member stays urgent until the breakthrough is over, so the team's new command passes it
  // by.
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::breakthrough);

  // The tribulation is passed: the member cultivates by command, the lone NPC by itself.
  for (Member* n : {m, alone}) n->afterSuccessBreakThrough();
  // Success clears urgent for both, and orders reach them again. The test calls for that success
  // directly; no tribulation is played out.
  EXPECT_FALSE(m->urgent);
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::cultivate);
  EXPECT_FALSE(alone->urgent);
  steps(2);
  EXPECT_EQ(alone->currentState, controlState::cultivate);
}

TEST_F(TeamCommandsTest, ABreakthroughTalkEndedWithoutOneRestoresTheTeamsCommand) {
  ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  Member* leader = npc(0.0f, "leader");
  Member* m = npc(3.0f, "member");
  auto t = teamOf(leader, {m});
  testing_support::Walker* f = foe(8.0f);
  t->changeCommand(NpcCommandState::focusatk, &f->transform());
  // Only the member's own command changes; the team still holds focusatk and its target. This
  // difference is what makes the restored command visible below.
  m->changeNpcCommandState(NpcCommandState::idle);
  m->urgent = true;  // the talk was offered
  taskBreakthroughTalk inform;
  inform.breakTalkType = breakthroughtalkType::inform;
  inform.action(m, nullptr);
  EXPECT_FALSE(m->urgent);
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::focusatk);
  // The target comes back together with the command, taken from the team, since the test hands the
  // member none.
  EXPECT_EQ(m->getTarget(), &f->transform());
  taskBreakthroughTalk no;
  no.breakTalkType = breakthroughtalkType::no;
  no.action(m, nullptr);
  // By now the member already follows the team's command, so this refusal shows that ending the
  // talk again does not disturb it.
  EXPECT_EQ(m->npcCurrentCommandType, NpcCommandState::focusatk);
}

}  // namespace
