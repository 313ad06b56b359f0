/*
 * Checks countdown timers, a flag shared between routines, and a list of running routines that
 * clears itself. A timer subtracts the step it is given and acts whenever the time left is below
 * zero, so it goes on firing until its owner drops it. The engine tests put timers on a component
 * that advances them from its frame or fixed update. The routine tests share state through shared
 * pointers, so a write made in one routine is seen by the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"
#include "toolbox/Timer.h"
#include "toolbox/refBool.h"
#include "toolbox/routineObject.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;

TEST(TimerTest, FiresOnEveryAdvanceThatLeavesItBelowZero) {
  struct Case {
    const char* name;
    float start;
    std::vector<float> steps;
    std::vector<int> firedAfterEach;
  };
  // Exactly zero does not count as run out: 0.04 less two steps of 0.02 leaves 0 and stays silent,
  // and the third step fires. Once below zero, even a step of 0 fires again.
  const Case cases[] = {
      {"zero start, zero step", 0.0f, {0.0f, 0.0f}, {0, 0}},
      {"zero start, first real step", 0.0f, {0.0f, 0.02f, 0.02f}, {0, 1, 2}},
      {"negative start", -1.0f, {0.0f}, {1}},
      {"exactly zero left", 0.04f, {0.02f, 0.02f, 0.02f}, {0, 0, 1}},
      {"never cleared", 0.05f, {0.1f, 0.1f, 0.1f, 0.0f}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    int fired = 0;
    Timer timer([&fired] { ++fired; }, c.start);
    for (size_t n = 0; n < c.steps.size(); ++n) {
      timer.advance(c.steps[n]);
      EXPECT_EQ(fired, c.firedAfterEach[n]) << c.name << ", step " << n;
    }
  }
}

TEST(TimerTest, EveryFrameTimerRunsTheFirstActionWhileTimeIsLeft) {
  std::string journal;
  // Steps of 0.03 leave 0.07, 0.04 and 0.01, which run the first action, then -0.02, -0.05 and
  // -0.08, which run the second.
  TimerEveryFrame timer([&journal] { journal += 'a'; }, [&journal] { journal += 'b'; }, 0.1f);
  for (int n = 0; n < 6; ++n) timer.advance(0.03f);
  EXPECT_EQ(journal, "aaabbb");
  // The time is not held at zero but goes on falling, here to about -0.08.
  EXPECT_NEAR(timer.time, 0.1f - 6 * 0.03f, 1e-6f);
}

// An owner that keeps its timers in nullable fields and advances them itself,
// each by the engine's step of the moment.
struct TimerOwner : engine::Component {
  std::unique_ptr<Timer> frameTimer;
  std::unique_ptr<Timer> stepTimer;
  std::unique_ptr<TimerEveryFrame> lineTimer;
  int frameFired = 0;
  int stepFired = 0;
  std::string line;

  // Arming again replaces a timer that is still running, and its remaining time is lost.
  void armFrameTimer(float seconds) {
    frameTimer = std::make_unique<Timer>([this] { frameTimer.reset(); ++frameFired; }, seconds);
  }
  void update() override {
    // The field is null before arming and again once the action has cleared it, so it has to be
    // tested on every update.
    if (frameTimer) frameTimer->update();
    if (lineTimer) lineTimer->update();
  }
  void fixedUpdate() override {
    if (stepTimer) stepTimer->update();
  }
};

class TimerOwnerTest : public testing_support::EngineTest {
 protected:
  // Creates the owner on first use, inside the test body, when the engine is already set up.
  TimerOwner* owner() {
    if (!owner_) owner_ = engine::GameObject::create("owner")->add<TimerOwner>();
    return owner_;
  }
  TimerOwner* owner_ = nullptr;
};

TEST_F(TimerOwnerTest, AnActionThatClearsItsOwnTimerRunsOnce) {
  owner()->armFrameTimer(0.05f);
  // 0.05 less two frames of 0.02 leaves 0.01; the third frame takes it to -0.01.
  frames(2, 0.02f);
  EXPECT_EQ(owner()->frameFired, 0);
  frames(1, 0.02f);
  EXPECT_EQ(owner()->frameFired, 1);
  EXPECT_EQ(owner()->frameTimer, nullptr);
  frames(5, 0.02f);
  EXPECT_EQ(owner()->frameFired, 1);
}

TEST_F(TimerOwnerTest, ReplacingTheTimerRestartsTheCountdown) {
  owner()->armFrameTimer(0.05f);
  frames(2, 0.02f);
  // The four frames add up to 0.08, more than 0.05, but the second arming starts again at 0.05, so
  // 0.01 is left before the last frame.
  owner()->armFrameTimer(0.05f);
  frames(2, 0.02f);
  EXPECT_EQ(owner()->frameFired, 0);
  frames(1, 0.02f);
  EXPECT_EQ(owner()->frameFired, 1);
}

TEST_F(TimerOwnerTest, AZeroTimerWaitsForAStepOfScaledTime) {
  owner()->armFrameTimer(0.0f);
  // With a scale of 0 the frame step is 0, and a timer at exactly 0 does not fire. The scale is
  // set back to 1 so that time moves again.
  engine::Time::setTimeScale(0.0f);
  frames(3, 0.02f);
  EXPECT_EQ(owner()->frameFired, 0);
  engine::Time::setTimeScale(1.0f);
  frames(1, 0.02f);
  EXPECT_EQ(owner()->frameFired, 1);
}

TEST_F(TimerOwnerTest, ATimerTickedInThePhysicsStepCountsFixedSteps) {
  TimerOwner* o = owner();
  // Five steps of 0.02 s leave exactly 0 of 0.1 s; the sixth goes below.
  o->stepTimer = std::make_unique<Timer>([o] { ++o->stepFired; o->stepTimer.reset(); }, 0.1f);
  // One long frame of 0.1 s runs five fixed steps, so the count follows the physics step and not
  // the number of frames.
  frames(1, 0.1f);
  EXPECT_EQ(o->stepFired, 0);
  frames(1, 0.02f);
  EXPECT_EQ(o->stepFired, 1);
}

TEST_F(TimerOwnerTest, EveryFrameTimerAdvancesByTheFrameStep) {
  TimerOwner* o = owner();
  o->lineTimer = std::make_unique<TimerEveryFrame>([o] { o->line += 'a'; }, [o] { o->line += 'b'; }, 0.1f);
  // Frames of 0.03 leave 0.01 after the third and -0.02 after the fourth, hence three of the first
  // action and two of the second.
  frames(5, 0.03f);
  EXPECT_EQ(o->line, "aaabb");
}

Routine waitForFlag(std::shared_ptr<refBool> flag, int* resumed) {
  // The condition captures a plain pointer: GCC 12 destroys a lambda temporary
  // inside a co_await expression twice, so it must own nothing.
  const refBool* shared = flag.get();
  // The flag parameter is held by value in the coroutine's frame, so the plain pointer stays valid
  // for the whole wait.
  co_await engine::until([shared] { return shared->b; });
  ++*resumed;
  flag->b = false;
}

Routine raiseFlagLater(std::shared_ptr<refBool> flag) {
  co_await engine::nextFrame();
  co_await engine::nextFrame();
  flag->b = true;
}

TEST_F(TimerOwnerTest, RoutinesSharingAFlagSeeEachOthersWrites) {
  auto flag = std::make_shared<refBool>(false);
  int resumed = 0;
  owner()->startRoutine(waitForFlag(flag, &resumed));
  owner()->startRoutine(raiseFlagLater(flag));
  frames(1);
  EXPECT_EQ(resumed, 0);
  // Three more frames leave room for the flag to go up and for the waiter to notice it, whichever
  // routine runs first within a frame.
  frames(3);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(flag->b);  // the waiter's own write is seen by the holder too
}

// With a frameCount of 0 the loop never suspends, so the body runs to its end while the routine is
// being started.
Routine boxedCheck(std::shared_ptr<routineObject> box, std::vector<RoutineHandle>* running, int frameCount) {
  for (int n = 0; n < frameCount; ++n) co_await engine::nextFrame();
  // The box is needed because the routine's own handle does not exist yet when its arguments are
  // passed; the handle is looked up here, at the end.
  box->removeFrom(*running);
}

TEST_F(TimerOwnerTest, ABoxedRoutineTakesItsOwnHandleOffTheListWhenItEnds) {
  std::vector<RoutineHandle> running;
  auto shortBox = std::make_shared<routineObject>();
  auto longBox = std::make_shared<routineObject>();
  // The same box goes to the routine and to the starter, which stores the handle in it and adds
  // that handle to the list.
  startBoxedRoutine(*owner(), running, shortBox, boxedCheck(shortBox, &running, 1));
  startBoxedRoutine(*owner(), running, longBox, boxedCheck(longBox, &running, 3));
  ASSERT_EQ(running.size(), 2u);
  frames(1);
  ASSERT_EQ(running.size(), 1u);
  // Shows that the short routine removed its own entry and not simply the first or last one.
  EXPECT_TRUE(running[0] == longBox->routine);
  frames(3);
  EXPECT_TRUE(running.empty());
}

TEST_F(TimerOwnerTest, ABoxedRoutineThatEndsAtOnceLeavesNothingBehind) {
  std::vector<RoutineHandle> running;
  auto waiting = std::make_shared<routineObject>();
  startBoxedRoutine(*owner(), running, waiting, boxedCheck(waiting, &running, 2));
  auto instant = std::make_shared<routineObject>();
  // This routine is over before the call returns, so its handle must not stay in the list, where
  // nothing would remove it later.
  const RoutineHandle handle = startBoxedRoutine(*owner(), running, instant, boxedCheck(instant, &running, 0));
  EXPECT_FALSE(handle.running());
  ASSERT_EQ(running.size(), 1u);
  EXPECT_TRUE(running[0] == waiting->routine);
  routineObject empty;
  // A box that never received a handle matches no entry and leaves the list alone.
  empty.removeFrom(running);
  EXPECT_EQ(running.size(), 1u);
}

}  // namespace
