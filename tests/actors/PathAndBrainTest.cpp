/*
 * Drives the path-following and decision layers of BrainController through a small test actor.
 * Paths come from the real searcher or are handed in by a test, wayPointNav turns the current
 * segment into inputs, and the actor adds its own jumps and drift. Distances to the followed point
 * or target are cached for a step, so tests that move a goal must reset the value or run a step
 * before reading it. The later tests cover state changes, recovery while cultivating and the
 * resetting of equipped skills.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/BrainController.h"
#include "actors/WalkerFixture.h"
#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::FixedStats;
using testing_support::FixedStatsObject;
using testing_support::WalkerOf;
using C = attributeCate;

namespace {

// A decision-layer actor that follows its path as a simple NPC would: walk
// level segments, jump where the segment climbs steeply (the first segment
// starts at the feet, so it is seldom exactly upright), drifting towards the
// segment's end. It counts what the layers ask of it.
class Follower : public WalkerOf<BrainController> {
 public:
  int distanceWork = 0;
  int pathsTaken = 0;
  // How often each path-finding step asks for the distance; set against distanceWork it shows
  // whether the answer was cached.
  int reads = 0;
  // Off by default, so that tests which call wayPointNav themselves find the inputs just as it
  // left them.
  bool follows = false;
  engine::Vec2 setPathFindDistanceToTarget() override {
    ++distanceWork;
    return WalkerOf<BrainController>::setPathFindDistanceToTarget();
  }
  void OnPathComplete(const engine::Path& p) override {
    ++pathsTaken;
    WalkerOf<BrainController>::OnPathComplete(p);
  }
  void doingPathFind() override {
    // The reads come before the early return, so the distance can be tested on an actor that has
    // no path.
    for (int n = 0; n < reads; ++n) (void)distanceToTarget.Value();
    if (!follows || !hasPath) return;
    wayPointNav();
    // The input is a unit direction, so 0.7 lets through climbs of about 45 degrees and more: a
    // segment of (1, 1) gives 0.707 and jumps, while (2, 1) gives 0.447 and is walked.
    if (inputY < 0.7f) return;
    // Not pressed again while the jump state lasts, or the spare jumps would be used up one step
    // after the other.
    if ((onGround || jCount < jMax) && currentState != controlState::jump) jumpPressed = true;
    const auto& points = path.vectorPath;
    // At the last point there is no segment end to steer for, and reading one further would run
    // past the list.
    if (currentWaypoint + 1 < static_cast<int>(points.size())) {
      const float dx = points[static_cast<size_t>(currentWaypoint) + 1].x - getFeet()->position().x;
      // A steep segment leaves inputX at zero, so the sideways push has to come from here. Within
      // 0.1 of the end it is left alone, which keeps the actor from swinging to and fro around the
      // point.
      if (std::fabs(dx) > 0.1f) inputX = dx > 0 ? 1.0f : -1.0f;
    }
  }
};

class PathAndBrainTest : public testing_support::WalkerTest {
 protected:
  // Kinematic by default, so an actor placed in mid-air stays there while distances are measured;
  // tests that walk or land need a dynamic body.
  Follower* follower(Vec2 feetAt, const std::string& name = "follower", bool kinematic = true) {
    Follower* f = walker<Follower>(feetAt, name);
    if (kinematic) f->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    f->pathSearcher = f->gameObject().add<engine::PathSearcher>();
    return f;
  }
  // The actor's origin lies kFeetDepth above its feet. Transform and body are both moved, so that
  // neither still holds the old place when the other is read.
  static void putFeet(Follower* f, Vec2 at) {
    f->transform().setPosition({at.x, at.y + kFeetDepth, 0});
    f->rb->setPosition({at.x, at.y + kFeetDepth});
  }
  // Goes in through OnPathComplete as a searcher's answer would, so the waypoint starts again at
  // 0, and pathsTaken counts it too.
  static void pathOf(Follower* f, std::vector<Vec3> points) {
    engine::Path p;
    p.vectorPath = std::move(points);
    f->OnPathComplete(p);
  }
};

// ---- Following the path ------------------------------------------------------------

TEST_F(PathAndBrainTest, WaypointNavigationTurnsTheSegmentIntoInput) {
  struct Case {
    std::string what;
    std::vector<Vec3> points;
    Vec2 feet;
    float inputX, inputY;
    int waypointAfter;
  };
  // Each part of the unit vector along (1, 1), about 0.707. The diagonal case expects it in inputY
  // only: such a segment gives no sideways input.
  const float diagonal = std::sqrt(0.5f);
  for (const Case& c : std::vector<Case>{
           {"diagonal", {{0, 0, 0}, {1, 1, 0}}, {0, 0}, 0.0f, diagonal, 0},
           {"left", {{0, 0, 0}, {-1, 0, 0}}, {0, 0}, -1.0f, 0.0f, 0},
           {"right", {{0, 0, 0}, {1, 0, 0}}, {0, 0}, 1.0f, 0.0f, 0},
           {"one point", {{0, 0, 0}}, {0, 0}, 0.0f, 0.0f, 0},
           {"too short to point anywhere", {{0, 0, 0}, {0.000001f, 0, 0}}, {0, 0}, 0.0f, 0.0f, 0},
           {"right, 2.5 along: next segment", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, {2.5f, 0}, 1.0f, 0.0f, 1},
           {"right, exactly 2 along: stays", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, {2.0f, 0}, 1.0f, 0.0f, 0},
           {"left is measured upright: 3 along stays", {{0, 0, 0}, {-5, 0, 0}, {-5, 5, 0}}, {-3.0f, 0}, -1.0f, 0.0f, 0},
           {"up, 2.5 above: next segment", {{0, 0, 0}, {0, 5, 0}, {3, 5, 0}}, {0, 2.5f}, 0.0f, 1.0f, 1},
       }) {
    SCOPED_TRACE(c.what);
    Follower* f = follower({40, 10}, c.what);
    putFeet(f, c.feet);
    pathOf(f, c.points);
    // Stale values on purpose: a path with no direction has to clear both inputs, and any path of
    // two or more points has to take the end flag back.
    f->inputX = 0.5f;
    f->inputY = 0.5f;
    f->reachedEndOfPath = true;
    f->wayPointNav();
    EXPECT_FLOAT_EQ(f->inputX, c.inputX);
    EXPECT_NEAR(f->inputY, c.inputY, 1e-6f);
    EXPECT_EQ(f->currentWaypoint, c.waypointAfter);
    // Only a path of fewer than two points counts as ended. The one that is too short to point
    // anywhere has two, so it gives no input yet is not at its end.
    EXPECT_EQ(f->reachedEndOfPath, c.points.size() < 2);
    // Every case builds its follower at the same spot, so the last one is cleared away first.
    GameObject::destroy(&f->gameObject());
  }
}

TEST_F(PathAndBrainTest, RangesByDistanceWithBandsBetweenInAndOut) {
  struct Case {
    int atkType;
    Vec2 d;  // feet minus the point followed
    bool inAtk, outAtk, inMelee, outMelee, inTalk, outTalk, canTalk;
  };
  StaticTool::camBounds = {16, 9};  // the longest attack range: 9
  Follower* f = follower({0, 10});
  f->meleeAtkRange = 2;
  for (const Case& c : std::vector<Case>{
           {0, {1.5f, -1.2f}, true, false, true, false, true, false, true},
           {0, {2.0f, 0.0f}, false, false, false, false, true, false, true},
           {0, {3.5f, 0.0f}, false, true, false, true, true, false, true},
           {0, {-4.5f, 0.0f}, false, true, false, true, false, false, true},
           {0, {0.0f, 3.0f}, false, true, false, true, false, false, true},
           {0, {5.5f, 0.0f}, false, true, false, true, false, true, false},
           {0, {0.0f, 4.5f}, false, true, false, true, false, true, false},
           {1, {5.9f, 0.0f}, true, false, false, true, false, true, false},
           {1, {0.0f, 7.0f}, false, false, false, true, false, true, false},
           {1, {9.1f, 0.0f}, false, true, false, true, false, true, false},
       }) {
    SCOPED_TRACE(std::to_string(c.atkType) + ": " + std::to_string(c.d.x) + ", " + std::to_string(c.d.y));
    f->equipedAtkType = c.atkType;
    const Vec3 feetAt = f->getFeet()->position();
    // Placing the point at feet minus d makes feet minus point come out as d again, with no second
    // actor needed.
    f->setFollowPoint(true, {feetAt.x - c.d.x, feetAt.y - c.d.y, 0});
    // Without this the case would be judged by the distance cached for the one before.
    f->distanceToTarget.resetValue();
    EXPECT_EQ(f->targetInAtkRange(), c.inAtk);
    EXPECT_EQ(f->targetOutAtkRange(), c.outAtk);
    EXPECT_EQ(f->targetInMeleeAtkRange(), c.inMelee);
    EXPECT_EQ(f->targetOutMeleeAtkRange(), c.outMelee);
    EXPECT_EQ(f->targetInInteractionRange(), c.inTalk);
    EXPECT_EQ(f->targetOutInteractionRange(), c.outTalk);
    EXPECT_EQ(f->targetInCanInteractRange(), c.canTalk);
  }
  // The bounds are static and would carry over into other tests. The loop uses only EXPECT checks,
  // which do not return early, so this line is reached even after a failed case.
  StaticTool::camBounds = {};
}

TEST_F(PathAndBrainTest, TheDistanceIsWorkedOutAtMostOnceAStepAndAPointOverridesTheTarget) {
  Follower* f = follower({0, 10});
  Follower* other = follower({5, 10}, "other");
  f->setTargetAlly(&other->transform());
  f->changeState(AutoState::pathfind);
  f->reads = 0;
  steps(5);
  EXPECT_EQ(f->distanceWork, 0) << "nobody asked";
  f->reads = 3;
  steps(5);
  // Fifteen reads in five steps but only five calculations: the first read of a step does the work
  // and the other two reuse it.
  EXPECT_EQ(f->distanceWork, 5);
  EXPECT_NEAR(f->distanceToTarget.Value().x, -5.0f, 1e-4f);
  // A point to follow wins over the target.
  const Vec3 feetAt = f->getFeet()->position();
  f->setFollowPoint(true, {feetAt.x - 3, feetAt.y, 0});
  steps(1);
  EXPECT_NEAR(f->distanceToTarget.Value().x, 3.0f, 1e-4f);
  EXPECT_NEAR(f->distanceToTarget.Value().y, 0.0f, 1e-4f);
  // An invalid target is no distance at all.
  f->setFollowPoint(false, {});
  // Switching off the hurt box is what makes the target invalid; the object itself stays.
  other->hurtBox()->setActive(false);
  // The step drops the cached (3, 0). Zero is also what standing right on the target would give,
  // so the value alone does not tell the two apart.
  steps(1);
  EXPECT_EQ(f->distanceToTarget.Value(), (Vec2{0, 0}));
}

// The two requests have goals 6 apart, at x = 11 - 6 = 5 with the offset and at 11 without it. The
// end of the returned path therefore tells which request was answered, even with a tolerance of
// about 1.
TEST_F(PathAndBrainTest, PathRequestsWaitForTheSearcherAimAtTheOffsetGoalAndKeepTheLastGoodPath) {
  loadTestMap();
  Follower* f = follower({3, 2.1f});
  Follower* other = follower({11, 2.1f}, "other");
  f->setTargetAlly(&other->transform());
  f->setOffsetToTarget({-6, 0, 0});
  f->setIsUseTargetOffset(true);
  f->findingPathToTarget();
  ASSERT_FALSE(f->pathSearcher->isDone());
  // Busy: this request is skipped, so the answer still aims at the first goal.
  f->setIsUseTargetOffset(false);
  f->findingPathToTarget();
  frames(1);
  ASSERT_EQ(f->pathsTaken, 1);
  ASSERT_TRUE(f->hasPath);
  EXPECT_NEAR(f->path.vectorPath.back().x, 5.0f, 1.01f);
  // Nothing is asked for once the end of the path is reached, nor without a goal.
  f->reachedEndOfPath = true;
  f->findingPathToTarget();
  // The searcher still being done is the sign that no request went out.
  EXPECT_TRUE(f->pathSearcher->isDone());
  f->reachedEndOfPath = false;
  other->hurtBox()->setActive(false);
  f->findingPathToTarget();
  EXPECT_TRUE(f->pathSearcher->isDone());
  // An erroring path is ignored; a good one starts from its first point.
  const auto kept = f->path.vectorPath;
  // A marker that no fresh path would leave behind: the broken path must keep the 3, the good one
  // must set it to 0.
  f->currentWaypoint = 3;
  engine::Path broken;
  broken.error = true;
  broken.vectorPath = {{0, 0, 0}};
  f->OnPathComplete(broken);
  EXPECT_EQ(f->path.vectorPath.size(), kept.size());
  EXPECT_EQ(f->currentWaypoint, 3);
  pathOf(f, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(f->currentWaypoint, 0);
}

// Runs on a dynamic body with real searches. The goal lies 3.9 above the starting feet, so walking
// alone does not reach it, and the 600 steps of 0.02 s allow 12 s of game time.
TEST_F(PathAndBrainTest, AnActorFollowsTheReturnedPathUpOntoAPlatform) {
  loadTestMap();
  Follower* f = follower({12.5f - 10.0f, 2.1f}, "climber", false);
  f->follows = true;
  const Vec3 onPlatform{7.0f, 6.0f, 0.0f};
  f->setFollowPoint(true, onPlatform);
  f->changeState(AutoState::pathfind);
  bool arrived = false;
  for (int n = 0; n < 600 && !arrived; ++n) {
    steps(1);
    const Vec3 feetAt = f->getFeet()->position();
    // Being on the ground is part of the test, since a jump can pass through the height of 6
    // without landing there.
    arrived = f->onGround && std::fabs(feetAt.y - 6.0f) < 0.3f && feetAt.x > 4.0f && feetAt.x < 10.0f;
  }
  std::string points;
  // Gathered only for the failure message, to show where along the path the climb got stuck.
  for (const Vec3& v : f->path.vectorPath) points += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
  EXPECT_TRUE(arrived) << points << " wp " << f->currentWaypoint << " in " << f->inputX << "," << f->inputY << " state " << static_cast<int>(f->currentState) << " feet at " << f->getFeet()->position().x << ", " << f->getFeet()->position().y;
}

// Asking for the state already running ends it and starts it afresh without recording it as the
// previous one, so autoIdle stays there until the change to none.
TEST_F(PathAndBrainTest, RestartingPathFindingEndsAndStartsItAndEndingLetsGoOfTheInputs) {
  Follower* f = follower({0, 10});
  f->setFollowPoint(true, {5, 10, 0});
  f->changeState(AutoState::pathfind);
  EXPECT_EQ(f->previousAutoState, AutoState::autoIdle);
  EXPECT_TRUE(f->isInvoking("findingPathToTarget"));
  // Values a running search might leave behind; each of them must be back at its resting value
  // after the restart.
  f->inputX = 1;
  f->inputY = 1;
  f->pathfindSlow = 0.4f;
  f->targetOffsetTrigger = true;
  f->changeState(AutoState::pathfind);
  EXPECT_EQ(f->previousAutoState, AutoState::autoIdle);
  EXPECT_TRUE(f->isInvoking("findingPathToTarget"));
  EXPECT_EQ(f->inputX, 0.0f);
  EXPECT_EQ(f->inputY, 0.0f);
  EXPECT_EQ(f->pathfindSlow, 1.0f);
  EXPECT_FALSE(f->targetOffsetTrigger);
  f->changeState(AutoState::none);
  EXPECT_EQ(f->previousAutoState, AutoState::pathfind);
  EXPECT_FALSE(f->isInvoking("findingPathToTarget"));
  // The autoAtk state belongs to the NPC layer: nothing happens here.
  EXPECT_FALSE(f->StartNewState(AutoState::autoAtk));
}

// ---- The decision layer ------------------------------------------------------------

TEST_F(PathAndBrainTest, IdleLetsGoOfTheTargetEachTimeAndUnhandledStatesDoNothing) {
  Follower* f = follower({0, 10});
  Follower* other = follower({3, 10}, "other");
  f->setTargetAlly(&other->transform());
  f->changeState(BrainState::atk);
  EXPECT_EQ(f->getTarget(), &other->transform());
  f->changeState(BrainState::idle);
  EXPECT_EQ(f->getTarget(), nullptr);
  EXPECT_EQ(f->previousBrainState, BrainState::atk);
  f->setTargetAlly(&other->transform());
  // Already idle, yet the target is dropped once more, while the previous state stays atk and does
  // not become idle.
  f->changeState(BrainState::idle);
  EXPECT_EQ(f->getTarget(), nullptr);
  EXPECT_EQ(f->previousBrainState, BrainState::atk);
  // Nothing acts on meetup at this layer, but it is still entered and later recorded as the
  // previous state.
  f->changeState(BrainState::meetup);
  steps(2);
  f->changeState(BrainState::idle);
  EXPECT_EQ(f->previousBrainState, BrainState::meetup);
  EXPECT_FALSE(f->pickUpItem(nullptr));
}

TEST_F(PathAndBrainTest, CultivatingRecoversEverySecondFromTheFirstSecondRoundedUp) {
  floorAndPlatform();
  Follower* f = walker<Follower>({2, 0.2f});
  auto stats = std::make_shared<FixedStats>();
  // The amount is rounded up, so 2.1 gives 3 a second: 50, 53, 56. A rate of 0 stays 0, which is
  // why the ki remains at 40.
  stats->values[C::hprecover] = 2.1f;
  stats->values[C::kirecover] = 0.0f;
  f->SetStats(stats);
  settle(f);
  stats->setcurrenthp(50);
  stats->setcurrentki(40);
  f->cultivationPressed = true;
  // This step and the 48 after it make 0.98 s, just short of the first recovery. Unlike the ki
  // drain, recovery gives nothing at the start.
  steps(1);
  ASSERT_EQ(f->currentState, controlState::cultivate);
  steps(48);  // 0.98 s
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 50);
  steps(2);
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 53);
  EXPECT_FLOAT_EQ(stats->getcurrentki(), 40);
  steps(50);
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 56);
  // Leaving cultivation stops it.
  f->inputX = 1;
  // 1.2 s, long enough for another recovery if leaving the state had not stopped it.
  steps(60);
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 56);
}

TEST_F(PathAndBrainTest, ResettingActiveSkillsEndsRunningOnesAndResumesCoolDowns) {
  Follower* f = follower({0, 10});
  auto brain = std::make_shared<PetStats>();
  petData base;
  base.lv = 5;
  brain->INIT(base);
  f->SetStats(brain);
  f->ResetActiveSkill();  // every slot empty: nothing happens

  auto toggled = std::make_shared<sequenceSkill>();
  toggled->activating = true;
  auto cooling = std::make_shared<activateSkill>();
  cooling->inCoolDown = true;
  // The skill is marked as cooling down but nothing counts the time yet; the reset has to pick up
  // the remaining 0.5 s, which run out between 20 and 30 frames later.
  cooling->currentCoolDown = 0.5f;
  auto ready = std::make_shared<activateSkill>();
  brain->equipedactiveskill[0] = toggled;
  // Slot 1 stays empty between filled ones, so the reset has to skip a gap and go on.
  brain->equipedactiveskill[2] = cooling;
  brain->equipedactiveskill[3] = ready;
  f->ResetActiveSkill();
  EXPECT_FALSE(toggled->activating);
  EXPECT_FALSE(ready->inCoolDown);
  frames(20);
  EXPECT_TRUE(cooling->inCoolDown);
  frames(10);
  EXPECT_FALSE(cooling->inCoolDown);
  // A skill dropped while cooling down is not touched again.
  auto dropped = std::make_shared<activateSkill>();
  dropped->inCoolDown = true;
  dropped->currentCoolDown = 1;
  brain->equipedactiveskill[1] = dropped;
  f->ResetActiveSkill();
  brain->equipedactiveskill[1].reset();
  // Slot and local pointer have both let go, so the test no longer keeps the skill alive. No check
  // follows: the point is that the frames pass the end of the cool-down without trouble.
  dropped.reset();
  frames(60);
}

}  // namespace
