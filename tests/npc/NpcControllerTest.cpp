/*
 * Drives NPCs through single rules of their behaviour: freezing, fleeing, cultivating, skills,
 * hits, jobs, meeting, farming, path following, level-ups and death. Tests put an NPC in a known
 * state, run physics steps or timed frames or call one decision method directly, and then read the
 * resulting job, brain state, flags and target. Random draws and the farm search come from a
 * scripted subclass, so waits and rolls are exact. Limits are tested from both sides, just below
 * and just above. The fixture shares one manager among a test's NPCs and sets static state that it
 * resets after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "model/CharacterStats.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/Timer.h"
#include "game/objectPool.h"
#include "world/DropItem.h"

using engine::Vec3;

namespace {

// An NPC whose draws a test gives (an empty script draws the top of the
// range: no sitting down, the longest waits), whose farm search asks the
// test, and which counts the skills it presses instead of using them.
class TestNpc : public NpcControllerv4 {
 public:
  // Whole numbers are handed out from the front, one per draw, in the order the NPC asks for them.
  // A test has to know that order, and any extra draw shifts the script.
  std::deque<int> wholes;
  // Every ratio draw returns this value, whatever range is asked for.
  float ratio = 0.8f;
  int farmSearches = 0;
  std::function<engine::Transform*()> farmPick;
  // Holds plain pointers that own nothing. The tests read only how many there are.
  std::vector<const activeSkill*> pressed;

  std::string checkSkillPressed(activeSkill& s) override {
    pressed.push_back(&s);
    return "noteless";
  }

 protected:
  // The lower bound is ignored and scripted values are not clamped, so a script must stay in range
  // by itself.
  int drawWhole(int, int high) override {
    if (wholes.empty()) return high;
    const int v = wholes.front();
    wholes.pop_front();
    return v;
  }
  float drawRatio(float, float) override { return ratio; }
  engine::Transform* findFarmTarget() override {
    // The count goes up before farmPick is asked, so a pick that reads farmSearches already sees
    // the current search included.
    ++farmSearches;
    return farmPick ? farmPick() : nullptr;
  }
};

// A one-shot skill ready on any target: the NPC's own range test decides.
class ReadySkill : public activateSkill {
 public:
  bool isUseableOnTarget(engine::Transform*) const override { return true; }
};

// Either sign counts: the request may be set before the state machine has moved to the cultivate
// state.
bool cultivating(const NpcControllerv4* n) {
  return n->cultivationPressed || n->currentState == controlState::cultivate;
}

class NpcControllerTest : public testing_support::HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    manager = central->gameObject().add<NpcManager>();
    StaticTool::camBounds = {18.0f, 10.0f};
  }
  // The bounds set in SetUp are static and would outlive the fixture, so the run state is reset
  // before the base class takes its objects down.
  void TearDown() override {
    StaticTool::resetRunState();
    HumanoidTest::TearDown();
  }
  // The manager is set before the NPC enters the map, and the feet are placed last, so that the
  // test starts from exactly x on the ground line.
  TestNpc* npc(float x, const std::string& name = "npc") {
    TestNpc* n = humanoid<TestNpc>({x, 0.0f}, name);
    n->npcManager = manager;
    // As the spawner does: the NPC stands where it entered the map.
    n->enterMapInit({x, 0.0f, 0.0f});
    n->placeFeetAt({x, 0.0f, 0.0f});
    return n;
  }
  // A standing monster (side 2).
  testing_support::Walker* foe(float x, float y = 0.0f) {
    testing_support::Walker* w = walker({x, y}, "foe", "EHurtBox");
    w->controllerType = 2;
    // Gravity and forces do not move a kinematic body, so the foe stays where the test put it and
    // distances to it hold.
    w->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    return w;
  }
  // The ratio is taken of the current hp attribute, so 0.29 is 29 percent whatever the NPC's
  // level.
  static void setHp(NpcControllerv4* n, float ratio) {
    CharacterStats* s = n->getAttachedStats();
    s->currentHp = ratio * s->allStats.getAttribute(attributeCate::hp);
  }

  NpcManager* manager = nullptr;
};

// ---- The physics step ----------------------------------------------------------------

TEST_F(NpcControllerTest, AFrozenNpcOnlyHoldsGravityAtZero) {
  floorAndPlatform();
  TestNpc* leader = npc(-1.5f, "leader");
  TestNpc* member = npc(0.0f, "member");
  std::shared_ptr<Team> team = Team::create(*leader, -1);
  team->addTeamMember(*member, false);
  team->startTeamFight();
  settle(member);
  member->changeNpcCommandState(NpcCommandState::assemble);
  ASSERT_EQ(member->getTarget(), &leader->transform());
  member->currentJob = NpcJobType::meetup;
  member->meetupPressed = true;
  member->freezing = true;
  // The default gravity is put back first, so that the zero read below comes from the frozen
  // steps.
  member->rb->setGravityScale(parentController2D::defaultGravityScale);
  steps(5);
  EXPECT_EQ(member->rb->gravityScale(), 0.0f);
  EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::assemble);
  EXPECT_EQ(member->currentBrainState, BrainState::idle);
  // Thawed, both the command and the chain run again.
  member->freezing = false;
  steps(3);
  EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::idle);
  EXPECT_EQ(member->currentBrainState, BrainState::meetup);
}

// ---- Fleeing and recovering ----------------------------------------------------------

TEST_F(NpcControllerTest, OnlyALoneNpcFleesBelowThirtyPercent) {
  floorAndPlatform();
  struct Case {
    const char* name;
    std::function<void(TestNpc*)> arrange;
    bool flees;
  };
  const std::vector<Case> cases = {
      {"alone", [](TestNpc*) {}, true},
      {"in a team",
       [this](TestNpc* n) {
         // The static pointer keeps the team alive after the lambda returns, so the member is
         // still in a team when the steps run.
         static std::shared_ptr<Team> keep;
         keep = Team::create(*npc(5.0f, "leader"), -1);
         keep->addTeamMember(*n, false);
         n->changeNpcCommandState(NpcCommandState::assemble);
         // The assemble command makes the leader the target, as the frozen test shows. It is
         // cleared here so that being in a team is what holds the NPC back.
         n->setTargetNull();
       },
       false},
      {"in a duel", [](TestNpc* n) { n->pvpPressed = true; }, false},
      {"on an event map",
       [this](TestNpc*) {
         central->inEventMap = true;
         central->currentGameEvent = 1;
       },
       false},
      {"in a team fight",
       [this](TestNpc* n) {
         static std::shared_ptr<Team> keep;
         keep = Team::create(*npc(5.0f, "leader"), -1);
         keep->addTeamMember(*n, false);
         keep->startTeamFight();
         // With the command set back to noteam, the running team fight is what keeps this member
         // from fleeing.
         n->npcCurrentCommandType = NpcCommandState::noteam;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The event case changes the shared central object, so both fields are reset before every
    // case.
    central->inEventMap = false;
    central->currentGameEvent = 0;
    TestNpc* n = npc(0.0f, c.name);
    c.arrange(n);
    // This is just under the limit of 30 percent, so the cases differ only in what arrange() set
    // up.
    setHp(n, 0.29f);
    steps(2);
    EXPECT_EQ(n->currentBrainState == BrainState::fleetorecover, c.flees);
    EXPECT_EQ(n->currentJob == NpcJobType::recover, c.flees);
    engine::GameObject::destroy(&n->gameObject());
    steps(1);
  }
}

TEST_F(NpcControllerTest, AFleeingNpcHeadsForTheNextMeetingPointAndStopsOnlyAboveItsDrawnRatio) {
  floorAndPlatform();
  // Index 0 is current and the NPC takes the next one, which is why the point it follows below has
  // x = 9.
  manager->safePoints = {{5.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}};
  manager->currentSafePoint = 0;
  TestNpc* n = npc(0.0f);
  n->ratio = 0.8f;
  setHp(n, 0.29f);
  steps(2);
  ASSERT_EQ(n->currentBrainState, BrainState::fleetorecover);
  EXPECT_EQ(n->currentJob, NpcJobType::recover);
  EXPECT_FALSE(n->isAvailableForManager);
  EXPECT_TRUE(n->followPoint);
  EXPECT_FLOAT_EQ(n->point.x, 9.0f);
  EXPECT_FLOAT_EQ(n->recoverRatio, 0.8f);
  EXPECT_EQ(n->getTarget(), nullptr);
  // The limit to flee and the limit to stop are different. The NPC recovers past 0.3 and goes on
  // to the drawn 0.8: at 0.79 it is still fleeing, at 0.81 it is done and free for the manager
  // again.
  setHp(n, 0.79f);
  steps(3);
  EXPECT_EQ(n->currentBrainState, BrainState::fleetorecover);
  setHp(n, 0.81f);
  steps(2);
  EXPECT_EQ(n->currentBrainState, BrainState::idle);
  EXPECT_EQ(n->currentJob, NpcJobType::none);
  EXPECT_TRUE(n->isAvailableForManager);
  EXPECT_FALSE(n->followPoint);
}

// ---- The roll to cultivate -----------------------------------------------------------

TEST_F(NpcControllerTest, AfterTheDrawnWaitAJoblessNpcSitsDownOnFourDrawsOfEleven) {
  floorAndPlatform();
  struct Case {
    int wait;
    int roll;
    bool withJob;
    bool sits;
  };
  // Rolls run from 0 to 10 and 0 to 3 sit down, so 3 and 4 are the two sides of the limit. The
  // last case has a winning roll, but its job forbids sitting.
  const std::vector<Case> cases = {{2, 0, false, true},  {4, 3, false, true}, {3, 4, false, false},
                                   {2, 10, false, false}, {2, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("wait " + std::to_string(c.wait) + " roll " + std::to_string(c.roll) + (c.withJob ? " job" : ""));
    TestNpc* n = npc(0.0f);
    settle(n);
    if (c.withJob) n->currentJob = NpcJobType::pvp;
    // The script is set after settling and just before the change to idle, which begins the wait.
    // The first number is the wait in seconds, the second the roll when it ends.
    n->wholes = {c.wait, c.roll};
    n->changeState(BrainState::idle);
    // Stops one frame short of the wait: for 2 seconds that is 19 frames of 0.1, or 1.9 seconds.
    // The two frames after it reach 2.1 and pass the end.
    frames(c.wait * 10 - 1, 0.1f);
    EXPECT_FALSE(cultivating(n));
    frames(2, 0.1f);
    EXPECT_EQ(cultivating(n), c.sits);
    engine::GameObject::destroy(&n->gameObject());
    steps(1);
  }
}

// ---- Skills ----------------------------------------------------------------------------

TEST_F(NpcControllerTest, ASequenceSkillFiresAtAnyDistanceAnActivatedOneOnlyWithinTheLongestRange) {
  floorAndPlatform();
  struct Case {
    bool sequence;
    float distance;
    bool pressed;
  };
  // The longest range lies between the two distances, so 5 is inside and 15 outside. Only the
  // activated skill is held back at 15.
  const std::vector<Case> cases = {{false, 5.0f, true}, {false, 15.0f, false}, {true, 5.0f, true}, {true, 15.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sequence ? "sequence" : "activated") + " at " + std::to_string(c.distance));
    TestNpc* n = npc(0.0f);
    testing_support::Walker* f = foe(c.distance);
    // The two branches make pointers to different types, so one is converted to the common base
    // for the conditional to compile.
    std::shared_ptr<activeSkill> skill =
        c.sequence ? std::shared_ptr<activeSkill>(std::make_shared<sequenceSkill>()) : std::make_shared<ReadySkill>();
    n->getBrainStats()->equipedactiveskill[0] = skill;
    ASSERT_TRUE(n->setTargetAlly(&f->transform()));
    // The stored distance is reset so that the check below works with the target just set.
    n->distanceToTarget.resetValue();
    n->checkNpcSkill();
    EXPECT_EQ(n->pressed.size(), c.pressed ? 1u : 0u);
    // A second of no checks follows, pressed or not.
    ASSERT_TRUE(n->skillDelayTimer);
    n->checkNpcSkill();
    EXPECT_EQ(n->pressed.size(), c.pressed ? 1u : 0u);
    // The delay is one second: 0.9 leaves the timer running, and 0.11 more makes 1.01 and clears
    // it. Only then can the next check press again, giving two presses where the skill is in
    // range.
    n->skillDelayTimer->advance(0.9f);
    ASSERT_TRUE(n->skillDelayTimer);
    n->skillDelayTimer->advance(0.11f);
    EXPECT_FALSE(n->skillDelayTimer);
    n->checkNpcSkill();
    EXPECT_EQ(n->pressed.size(), c.pressed ? 2u : 0u);
    engine::GameObject::destroy(&n->gameObject());
    engine::GameObject::destroy(&f->gameObject());
    steps(1);
  }
}

// ---- Hits --------------------------------------------------------------------------------

TEST_F(NpcControllerTest, AHitTurnsALoneJoblessNpcOrAnAttackingMemberOnTheHitter) {
  floorAndPlatform();
  struct Case {
    const char* name;
    bool inTeam;
    NpcCommandState command;
    bool teamFight;
    bool havePlayer;
    bool keepsTarget;
    bool farms;
  };
  // A target already held wins over the hitter. A member on splitatk turns unless its team is in a
  // team fight, one on assemble turns unless the player is in the team, and one on focusatk does
  // not turn.
  const std::vector<Case> cases = {
      {"alone", false, NpcCommandState::noteam, false, false, false, true},
      {"alone with a target", false, NpcCommandState::noteam, false, false, true, false},
      {"splitatk", true, NpcCommandState::splitatk, false, false, false, true},
      {"splitatk in a team fight", true, NpcCommandState::splitatk, true, false, false, false},
      {"assemble", true, NpcCommandState::assemble, false, false, false, true},
      {"assemble with the player", true, NpcCommandState::assemble, false, true, false, false},
      {"focusatk", true, NpcCommandState::focusatk, false, false, false, false},
  };
  testing_support::Walker* hitter = foe(3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestNpc* n = npc(0.0f, c.name);
    std::shared_ptr<Team> team;
    if (c.inTeam) {
      team = Team::create(*npc(-3.0f, "leader"), -1);
      team->addTeamMember(*n, false);
      // The team's flags and the member's command are written directly, so each case holds just
      // the combination named in its row.
      team->inTeamFight = c.teamFight;
      team->havePlayer = c.havePlayer;
      n->npcCurrentCommandType = c.command;
    }
    testing_support::Walker* other = foe(-2.0f);
    if (c.keepsTarget) n->setTargetAlly(&other->transform());
    // Called directly, so the choice of target is tested without a real hit or a loss of health.
    n->takeDmgSetTarget(&hitter->transform());
    EXPECT_EQ(n->currentJob == NpcJobType::farm, c.farms);
    EXPECT_EQ(n->farmPressed, c.farms);
    if (c.farms) {
      EXPECT_EQ(n->getTarget(), &hitter->transform());
      EXPECT_FALSE(n->isAvailableForManager);
    }
    if (c.keepsTarget) {
      EXPECT_EQ(n->getTarget(), &other->transform());
    }
    engine::GameObject::destroy(&other->gameObject());
  }
}

// ---- Jobs --------------------------------------------------------------------------------

TEST_F(NpcControllerTest, LeavingAJobClearsWhatThatJobSet) {
  floorAndPlatform();
  testing_support::Walker* f = foe(3.0f);
  struct Case {
    NpcJobType old;
    NpcJobType next;
    bool followCleared;
    bool meetupCleared;
    bool farmCleared;
    bool targetCleared;
    bool endsPairing;
  };
  // Each row lists what leaving the old job clears. The follow point goes with every job except
  // none, a pressed meet-up only with meetup, and a pressed farm only with farm. Meetup and pvp
  // drop the target, while farm keeps it for the next job. Leaving meetup also ends the pairing.
  const std::vector<Case> cases = {
      {NpcJobType::meetup, NpcJobType::farm, true, true, false, true, true},
      {NpcJobType::farm, NpcJobType::pvp, true, false, true, false, false},
      {NpcJobType::recover, NpcJobType::farm, true, false, false, false, false},
      {NpcJobType::pvp, NpcJobType::farm, true, false, false, true, false},
      {NpcJobType::none, NpcJobType::recover, false, false, false, false, false},
  };
  TestNpc* n = npc(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.old));
    n->currentJob = c.old;
    // Every flag is raised first, whatever the old job, so the checks see both what is cleared and
    // what must be left alone.
    n->followPoint = n->meetupPressed = n->farmPressed = n->meetupActive = true;
    n->pairIndex = 7;
    // The pair carries the same number as the NPC's pairIndex, so that ending the meet-up can find
    // and remove it.
    manager->busyPairs = {busyPair{true, n, n, 7}};
    n->setTargetAlly(&f->transform());
    n->changeJob(c.next);
    EXPECT_EQ(n->currentJob, c.next);
    EXPECT_EQ(!n->followPoint, c.followCleared);
    EXPECT_EQ(!n->meetupPressed, c.meetupCleared);
    EXPECT_EQ(!n->farmPressed, c.farmCleared);
    EXPECT_EQ(n->getTarget() == nullptr, c.targetCleared);
    EXPECT_EQ(manager->busyPairs.empty(), c.endsPairing);
    EXPECT_FALSE(n->isAvailableForManager);
  }
  // The last row left the NPC on recover. Leaving recover for farm kept the target above, but
  // leaving it for none drops the target and frees the NPC for the manager.
  n->setTargetAlly(&f->transform());
  n->changeJob(NpcJobType::none);
  EXPECT_TRUE(n->isAvailableForManager);
  EXPECT_EQ(n->getTarget(), nullptr);
}

TEST_F(NpcControllerTest, APartnerLateByTwentySecondsEndsTheMeetUp) {
  floorAndPlatform();
  TestNpc* a = npc(0.0f, "a");
  TestNpc* b = npc(10.0f, "b");
  settle(a);
  engine::LogCapture log;
  // Only this NPC is told to meet. Its meeting point is its own feet, so it arrives at once and
  // waits, while the partner stays 10 units off.
  a->setMeetUp(a->getFeet()->position(), &b->transform(), true);
  steps(3);
  ASSERT_FALSE(a->followPoint);
  // 195 frames of 0.1 are 19.5 seconds, just under the limit of 20, so the job must still be
  // there. The 10 frames after the loop bring it to 20.5.
  for (int k = 0; k < 195; ++k) {
    frames(1, 0.1f);
    if (a->currentJob != NpcJobType::meetup) {
      ADD_FAILURE() << "job left at frame " << k << " brain " << static_cast<int>(a->currentBrainState) << " state "
                    << static_cast<int>(a->currentState);
      break;
    }
  }
  EXPECT_EQ(a->currentJob, NpcJobType::meetup);
  EXPECT_FALSE(log.contains("[INTERUPTED MEETUP]"));
  frames(10, 0.1f);
  EXPECT_TRUE(log.contains("[INTERUPTED MEETUP]: Exceed meeting time"));
  EXPECT_EQ(a->currentJob, NpcJobType::none);
  EXPECT_TRUE(a->isAvailableForManager);
}

// One of the two finding the other close enough must start the meeting for both, so the flags and
// targets are checked on each side. At the end the points must have risen equally on both.
TEST_F(NpcControllerTest, PartnersWithinThreeUnitsBothGetTheOtherAsTheirMeetUpTarget) {
  floorAndPlatform();
  TestNpc* a = npc(0.0f, "a");
  TestNpc* b = npc(2.0f, "b");
  settle(a);
  b->setMeetUp(b->getFeet()->position(), &a->transform(), false);
  a->setMeetUp(a->getFeet()->position(), &b->transform(), true);
  // Waits for the meeting to start, at most 100 steps. The fatal check after it keeps a meeting
  // that did not start from running into the talk.
  for (int n = 0; n < 100 && !a->meetupPressed; ++n) steps(1);
  ASSERT_TRUE(a->meetupPressed);
  EXPECT_TRUE(b->meetupPressed);
  EXPECT_EQ(a->getTarget(), &b->transform());
  EXPECT_EQ(b->getTarget(), &a->transform());
  // The two talk (the script draws the last choice, a friendly talk of two
  // lines, 3.5 s each) and part, 10 points closer.
  for (int n = 0; n < 600 && a->currentJob != NpcJobType::none; ++n) steps(1);
  steps(2);
  EXPECT_EQ(a->currentJob, NpcJobType::none);
  EXPECT_EQ(b->currentJob, NpcJobType::none);
  EXPECT_EQ(a->currentBrainState, BrainState::idle);
  EXPECT_EQ(b->currentBrainState, BrainState::idle);
  EXPECT_EQ(a->getRelationShipPointOf(*b->getAttachedStats()), 10);
  EXPECT_EQ(b->getRelationShipPointOf(*a->getAttachedStats()), 10);
}

TEST_F(NpcControllerTest, FarmingWithoutATargetLooksForAMonsterEveryHalfSecond) {
  floorAndPlatform();
  testing_support::Walker* f = foe(4.0f);
  TestNpc* n = npc(0.0f);
  // The first two searches find nothing and the third returns the foe.
  n->farmPick = [n, f]() -> engine::Transform* { return n->farmSearches >= 3 ? &f->transform() : nullptr; };
  n->setPureFarm(nullptr);
  EXPECT_EQ(n->currentJob, NpcJobType::farm);
  // The first search happens at once, inside setPureFarm(), before any time has passed.
  EXPECT_EQ(n->farmSearches, 1);
  frames(6, 0.1f);
  EXPECT_EQ(n->farmSearches, 2);
  EXPECT_FALSE(n->farmPressed);
  // 1.7 seconds have now passed. The third search, near 1.0, found the foe, and a fourth would
  // have been due near 1.5, so a count of 3 also shows that searching ends once there is a target.
  frames(11, 0.1f);
  EXPECT_EQ(n->farmSearches, 3);
  EXPECT_TRUE(n->farmPressed);
  EXPECT_EQ(n->getTarget(), &f->transform());

  // The search ends with the job; a dead NPC takes no farm job.
  TestNpc* other = npc(-4.0f, "other");
  // This NPC has no farmPick, so its searches find nothing and would go on for as long as it keeps
  // the job.
  other->setPureFarm(nullptr);
  frames(6, 0.1f);
  other->changeJob(NpcJobType::none);
  const int searched = other->farmSearches;
  // Two seconds would hold several more searches, so an unchanged count shows that leaving the job
  // stopped them.
  frames(20, 0.1f);
  EXPECT_EQ(other->farmSearches, searched);
  other->isDied = true;
  other->setPureFarm(nullptr);
  EXPECT_EQ(other->currentJob, NpcJobType::none);
  EXPECT_EQ(other->farmSearches, searched);
}

// ---- Path following ------------------------------------------------------------------

TEST_F(NpcControllerTest, NearAFollowPointAtItsHeightTheWalkSlowsAndAClimbJumpsOrFlies) {
  floorAndPlatform();
  TestNpc* n = npc(0.0f);
  settle(n);
  const Vec3 feet = n->getFeet()->position();
  struct Slow {
    float dy;
    float inputX;
    float slow;
  };
  // Slowing needs a point close in height and no sideways input. One unit up without input gives
  // 0.4, while six units up, or an input of 1, leaves the full pace of 1.
  for (const Slow& c : std::vector<Slow>{{1.0f, 0.0f, 0.4f}, {6.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.dy);
    n->setFollowPoint(true, {feet.x + 20.0f, feet.y + c.dy, 0.0f});
    n->hasPath = false;
    n->inputX = c.inputX;
    n->inputY = 1.0f;
    n->distanceToTarget.resetValue();
    // The method is called by hand on prepared fields, so no physics step changes the input or the
    // position before the result is read.
    n->doingPathFind();
    EXPECT_FLOAT_EQ(n->pathfindSlow, c.slow);
  }
  struct Climb {
    bool onGround;
    int jumpsLeft;
    bool jumps;
  };
  // From the ground the NPC jumps even with no jumps left in the air. In the air it needs one
  // left, and flies when there is none.
  for (const Climb& c : std::vector<Climb>{{true, 0, true}, {false, 2, true}, {false, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.onGround) + " " + std::to_string(c.jumpsLeft));
    // The flight and the jump of the case before are cleared, or their flags would be read as this
    // case's result.
    n->setFlyPressed(false, false);
    n->jumpPressed = false;
    n->setFollowPoint(true, {feet.x + 20.0f, feet.y, 0.0f});
    engine::Path up;
    // The next point is 3 units straight over the feet, so the path can be followed only by
    // climbing.
    up.vectorPath = {feet, {feet.x, feet.y + 3.0f, 0.0f}};
    n->OnPathComplete(up);
    n->onGround = c.onGround;
    // jCount counts the jumps already used, so the wanted number left is taken off the maximum.
    n->jCount = n->jMax - c.jumpsLeft;
    n->distanceToTarget.resetValue();
    n->doingPathFind();
    EXPECT_EQ(n->jumpPressed, c.jumps);
    EXPECT_EQ(n->flyPressed, !c.jumps);
  }
}

TEST_F(NpcControllerTest, OnARealMapTheNpcWalksToItsFoeAndAttacksAndStopsExactlyOnAFollowPoint) {
  loadTestMap();
  // The npc() helper places feet at height 0, but the foe and the start here are at 2.1, so the
  // NPC is built by hand. It also needs a path searcher for the walk.
  TestNpc* n = humanoid<TestNpc>({3.0f, 2.1f}, "walker");
  n->npcManager = manager;
  n->placeFeetAt({3.0f, 2.1f, 0.0f});
  n->pathSearcher = n->gameObject().add<engine::PathSearcher>();
  testing_support::Walker* f = foe(11.0f, 2.1f);
  settle(n);
  ASSERT_TRUE(n->setTargetAlly(&f->transform()));
  steps(2);
  EXPECT_EQ(n->autoState, AutoState::pathfind);
  bool attacking = false;
  for (int s = 0; s < 600 && !attacking; ++s) {
    steps(1);
    attacking = n->autoState == AutoState::autoAtk;
  }
  ASSERT_TRUE(attacking) << "feet at " << n->getFeet()->position().x;
  // An attack may start only near its reach: 80 percent of the melee range, with half a unit of
  // slack.
  EXPECT_LT(std::fabs(n->getFeet()->position().x - f->getFeet()->position().x), 0.8f * n->meleeAtkRange + 0.5f);
  EXPECT_EQ(n->currentBrainState, BrainState::atk);

  // Without a target it walks to a point on the floor and stands exactly on it.
  engine::GameObject::destroy(&f->gameObject());
  // A few steps pass after the foe is gone, so that the NPC drops the fight before it gets a point
  // to walk to.
  steps(3);
  settle(n);
  const Vec3 feet = n->getFeet()->position();
  const Vec3 goal{feet.x - 9.0f, feet.y, 0.0f};
  n->setFollowPoint(true, goal);
  for (int s = 0; s < 600 && n->followPoint; ++s) steps(1);
  ASSERT_FALSE(n->followPoint);
  // This comparison allows only rounding error, so the NPC has to end on the point itself and not
  // just within a stopping distance of it.
  EXPECT_FLOAT_EQ(n->getFeet()->position().x, goal.x);
  EXPECT_FLOAT_EQ(n->getFeet()->position().y, goal.y);
  EXPECT_EQ(n->autoState, AutoState::autoIdle);
}

// ---- Level-ups and death ----------------------------------------------------------------

TEST_F(NpcControllerTest, ALevelUpGlowsAtTheFeetOverEverything) {
  floorAndPlatform();
  TestNpc* n = npc(0.0f);
  CharacterStats& s = *n->getAttachedStats();
  const int level = s.lv;
  // With 10 needed and 20 given, the experience is enough for a level-up.
  s.lvupexp = 10;
  ASSERT_TRUE(n->takeExp(20, true));
  EXPECT_GT(s.lv, level);
  bool glow = false;
  // The pool also holds empty entries, decorations at rest and other effects, so those are skipped
  // until one playing the LevelUp state is left. It must be tied to the NPC's feet and drawn in
  // the level-up order.
  for (const auto& [index, d] : objectPool::sharedI->decoPool->pool) {
    if (!d || d->isInPool() || !d->anim || d->anim->currentStateName(0) != "LevelUp") continue;
    glow = true;
    EXPECT_EQ(d->layer, NpcControllerv4::kLevelUpOrder);
    EXPECT_EQ(d->target.get(), &n->getFeet()->gameObject());
  }
  EXPECT_TRUE(glow);
}

TEST_F(NpcControllerTest, ADyingNpcLeavesItsTeamAndTheMapAndDropsARingTowardTheLastBlow) {
  floorAndPlatform();
  ItemDatabase* items = central->gameObject().add<ItemDatabase>();
  auto ring = std::make_shared<storering>();
  ring->identity = thingIdentity(ThingType::dataless, 0);
  auto coins = std::make_shared<goldItem>();
  coins->identity = thingIdentity(ThingType::dataless, 1);
  // The position in the list matches the number in each identity: the ring is 0 and the coins are
  // 1.
  items->datalessFac.database = {ring, coins};
  // The same death runs with a blow to the right and one to the left, so a fixed drop direction
  // would fail one of the two.
  for (const float blowX : {300.0f, -300.0f}) {
    SCOPED_TRACE(blowX);
    TestNpc* leader = npc(-3.0f, "leader");
    TestNpc* n = npc(0.0f, "victim");
    std::shared_ptr<Team> team = Team::create(*leader, -1);
    team->addTeamMember(*n, false);
    // The victim is put in the manager's list first, or its absence after death would prove
    // nothing.
    manager->enterMapResetPlayerList({leader, n});
    n->dmgForce = {blowX, 100.0f, 0.0f};
    // The state is changed directly. Leaving the team, leaving the list and dropping the ring must
    // all have happened when this call returns, since no step runs before the checks.
    n->changeState(controlState::died);
    EXPECT_FALSE(team->contains(n));
    EXPECT_EQ(n->team, nullptr);
    EXPECT_TRUE(std::none_of(manager->allInMapNpc.begin(), manager->allInMapNpc.end(),
                             [n](const auto& h) { return h.get() == n; }));
    DropItem* drop = nullptr;
    for (const auto& [index, d] : objectPool::sharedI->dropPool->pool)
      if (d && !d->isInPool() && d->item) drop = d.get();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<storering>(drop->item));
    // Only the signs are compared: a blow of 300 needs a positive speed, and one of -300 needs a
    // speed that is not positive.
    EXPECT_EQ(drop->horizontalSpeed > 0.0f, blowX > 0.0f);
    // The drop is disabled before the next round, so that the search through the pool there does
    // not find this one.
    drop->setDisable();
    steps(100);
  }
}

}  // namespace
