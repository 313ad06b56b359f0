/*
 * Checks when coroutines started on a component run, wait, stop and fail. The small routines at
 * the top report through pointers into the test's locals, and each test starts some of them on a
 * host component, advances frames and looks at what was written. A routine runs up to its first
 * co_await inside startRoutine, so counts begin at 1 before a frame has passed. Its life is tied
 * to the owning component: destroying, deactivating or disabling the owner ends it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::EngineTest;

namespace {

struct RoutineHost : Component {};

// Has no end of its own, so it runs until something stops it. The increment comes before the wait,
// which makes the count one for the start plus one per frame survived.
Routine countFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await engine::nextFrame();
  }
}

Routine waitScaled(float duration, bool* done) {
  co_await engine::seconds(duration);
  *done = true;
}

Routine waitReal(float duration, bool* done) {
  co_await engine::realSeconds(duration);
  *done = true;
}

// Reads the flag through a pointer each time the condition is tested, so the test can change it
// between frames. Both pointed-to variables must live as long as the routine may resume.
Routine waitFlag(const bool* flag, long long* resumedAt) {
  co_await engine::until([flag] { return *flag; });
  *resumedAt = engine::Time::frameCount();
}

Routine child(std::vector<std::string>* journal) {
  journal->push_back("child start");
  co_await engine::nextFrame();
  journal->push_back("child end");
}

Routine parent(std::vector<std::string>* journal) {
  journal->push_back("parent start");
  co_await child(journal);
  journal->push_back("parent end");
}

// Waits a frame before throwing, so the exception arises on a resume inside the loop and not
// within startRoutine.
Routine failing() {
  co_await engine::nextFrame();
  throw std::runtime_error("boom");
}

Routine catching(bool* caught) {
  try {
    co_await failing();
  } catch (const std::exception&) {
    *caught = true;
  }
}

class RoutineTest : public EngineTest {
 protected:
  // Makes the host on first use and returns the same component afterwards, so several routines in
  // one test share an owner. The pointer is not cleared when that object is destroyed, so a test
  // must not call this once the object is gone.
  RoutineHost* host() {
    if (!host_) host_ = GameObject::create("host")->add<RoutineHost>();
    return host_;
  }
  RoutineHost* host_ = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  int count = 0;
  host()->startRoutine(countFrames(&count));
  EXPECT_EQ(count, 1);
  frames(3);
  EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, RoutineOfADestroyedComponentNeverResumes) {
  int count = 0;
  host()->startRoutine(countFrames(&count));
  frames(1);
  const int before = count;
  GameObject::destroy(&host()->gameObject());
  frames(3);
  EXPECT_EQ(count, before);
  EXPECT_EQ(engine->routines().runningCount(), 0);
}

TEST_F(RoutineTest, DeactivationStopsAndInactiveOwnersCannotStart) {
  int count = 0;
  RoutineHandle handle = host()->startRoutine(countFrames(&count));
  host()->gameObject().setActive(false);
  EXPECT_FALSE(handle.running());
  frames(2);
  EXPECT_EQ(count, 1);
  engine::LogCapture log;
  RoutineHandle refused = host()->startRoutine(countFrames(&count), "refused");
  EXPECT_FALSE(refused.running());
  // The count staying at 1 shows that a refused routine does not run even its first part, which
  // would have incremented it at once.
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(RoutineTest, DisablingTheOwningComponentStopsItsRoutinesOnly) {
  int mine = 0, sibling = 0;
  RoutineHandle handle = host()->startRoutine(countFrames(&mine));
  auto* other = host()->gameObject().add<RoutineHost>();
  other->startRoutine(countFrames(&sibling));
  host()->setEnabled(false);
  EXPECT_FALSE(handle.running());
  frames(2);
  EXPECT_EQ(mine, 1);
  // One run at the start plus two frames gives 3. The sibling sits on the same object, so stopping
  // is per component, not per object.
  EXPECT_EQ(sibling, 3);
}

TEST_F(RoutineTest, HandleStopsOneRoutine) {
  int a = 0, b = 0;
  RoutineHandle first = host()->startRoutine(countFrames(&a));
  host()->startRoutine(countFrames(&b));
  first.stop();
  frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, ConditionResumesOnTheFirstFrameItHolds) {
  bool flag = false;
  long long resumedAt = -1;
  host()->startRoutine(waitFlag(&flag, &resumedAt));
  frames(3);
  EXPECT_EQ(resumedAt, -1);
  flag = true;
  // The frame number has already advanced when routines resume, so the coming frame is the present
  // count plus one.
  const long long expected = engine::Time::frameCount() + 1;
  frames(1);
  EXPECT_EQ(resumedAt, expected);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  bool scaledDone = false, realDone = false;
  host()->startRoutine(waitScaled(0.5f, &scaledDone));
  host()->startRoutine(waitReal(0.5f, &realDone));
  engine::Time::setTimeScale(0.0f);
  // Forty frames of 0.02 s are 0.8 s of real time, past the 0.5 s wait, but 0 s of scaled time.
  // The later thirty frames add 0.6 s of scaled time and release the other routine.
  frames(40, 0.02f);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  engine::Time::setTimeScale(1.0f);
  frames(30, 0.02f);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, ScaledSecondsEndAfterTheirDuration) {
  bool done = false;
  host()->startRoutine(waitScaled(1.0f, &done));
  // 49 frames reach 0.98 s and 51 reach 1.02 s. Frame 50 is not checked, since float rounding
  // could tip the sum either way there.
  frames(49, 0.02f);
  EXPECT_FALSE(done);
  frames(2, 0.02f);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitingAChildRunsItToItsEnd) {
  std::vector<std::string> journal;
  host()->startRoutine(parent(&journal));
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start"}));
  frames(1);
  // The parent goes on in the same frame in which its child ends; awaiting a child costs no extra
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, AChildFailureReachesTheParentAndAnUncaughtOneIsLogged) {
  bool caught = false;
  host()->startRoutine(catching(&caught));
  frames(1);
  EXPECT_TRUE(caught);
  engine::LogCapture log;
  host()->startRoutine(failing(), "loader");
  frames(1);
  EXPECT_TRUE(log.contains("❌ loader failed: boom"));
  EXPECT_EQ(engine->routines().runningCount(), 0);
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameWaits) {
  std::vector<std::string> journal;
  struct Fixed : Component {
    std::vector<std::string>* journal;
    void fixedUpdate() override { journal->push_back("fixedUpdate"); }
    void lateUpdate() override { journal->push_back("lateUpdate"); }
  };
  auto* probe = GameObject::create("probe")->add<Fixed>();
  probe->journal = &journal;
  // The journal comes in as a parameter because parameters are copied into the coroutine's own
  // frame, while a capture would stay in the closure object and depend on its lifetime.
  auto routine = [](std::vector<std::string>* j) -> Routine {
    co_await engine::nextFixedStep();
    j->push_back("after fixed step");
    co_await engine::endOfFrame();
    j->push_back("end of frame");
  };
  host()->startRoutine(routine(&journal));
  frames(1, 0.02f);
  // The frame lasts exactly one fixed step. The routine resumes after the components' fixedUpdate,
  // then again after their lateUpdate, all within that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"fixedUpdate", "after fixed step", "lateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, WaitForAnotherStartedRoutine) {
  bool done = false, after = false;
  RoutineHandle inner = host()->startRoutine(waitScaled(0.1f, &done));
  auto outer = [](RoutineHandle h, bool* flag) -> Routine {
    co_await engine::waitFor(h);
    *flag = true;
  };
  host()->startRoutine(outer(inner, &after));
  // Three frames make 0.06 s, short of the inner wait of 0.1 s. Five more bring it to 0.16 s,
  // enough for the inner routine to end and the outer one to notice.
  frames(3, 0.02f);
  EXPECT_FALSE(after);
  frames(5, 0.02f);
  EXPECT_TRUE(done);
  EXPECT_TRUE(after);
}

}  // namespace
