// Delayed and repeating calls, timed waits, the stall cap at high time
// scales, the UTC clock, and the application's focus, pause and quit events.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::Time;

namespace {

// Keeps the scaled time of each call rather than a count, so a test can check when a call ran as
// well as how often.
class TimingRecorder : public Component {
 public:
  std::vector<double> calls;  // scaled time of each call
  int fixed = 0;
  void fixedUpdate() override { ++fixed; }
  void record() { calls.push_back(Time::time()); }
};

class TimingTest : public testing_support::EngineTest {};

TEST_F(TimingTest, InvokeCallsOnceAfterTheDelayAndRepeatingKeepsItsSchedule) {
  // Frame lengths that floats hold exactly, so the expected times are exact.
  constexpr float kFrame = 1.0f / 32.0f;
  auto* r = GameObject::create("r")->add<TimingRecorder>();
  r->invoke("once", 0.125f, [r] { r->record(); });
  auto* every = GameObject::create("every")->add<TimingRecorder>();
  every->invokeRepeating("tick", 1.0f, 1.0f, [every] { every->record(); });
  EXPECT_TRUE(every->isInvoking("tick"));
  EXPECT_TRUE(every->isInvoking());
  EXPECT_FALSE(every->isInvoking("other"));
  // Three frames reach 0.09375 s, short of the 0.125 s delay; the fourth lands on it exactly.
  frames(3, kFrame);
  EXPECT_TRUE(r->calls.empty());
  frames(1, kFrame);
  ASSERT_EQ(r->calls.size(), 1u);
  EXPECT_DOUBLE_EQ(r->calls[0], 0.125);
  // Frames of 0.3125 s do not push the schedule back: calls at the first
  // frames at or after 2, 3 and 4 s (2.25, 3.1875, 4.125), not 1 s after each call.
  frames(2, 0.3125f);
  // 0.125 + 2 × 0.3125 + 0.25 = 1.0, which is exactly when the repeating call is first due.
  frames(1, 0.25f);  // to 1.0 s, the first call
  // Emptied so that the check ten frames later catches a second run of the one-time call.
  r->calls.clear();
  frames(10, 0.3125f);
  EXPECT_TRUE(r->calls.empty());
  EXPECT_EQ(every->calls, (std::vector<double>{1.0, 2.25, 3.1875, 4.125}));
  every->cancelInvoke("tick");
  EXPECT_FALSE(every->isInvoking());
  frames(10, 0.3125f);
  EXPECT_EQ(every->calls.size(), 4u);
}

TEST_F(TimingTest, InvokedCallsStopWithTheComponentAndCancelAllStopsEveryOne) {
  auto* a = GameObject::create("a")->add<TimingRecorder>();
  // With no delay, both repeating calls run once in the first frame, which gives the two entries
  // expected below.
  a->invokeRepeating("x", 0.0f, 0.05f, [a] { a->record(); });
  a->invokeRepeating("y", 0.0f, 0.05f, [a] { a->record(); });
  frames(1);
  const size_t afterOne = a->calls.size();
  EXPECT_EQ(afterOne, 2u);
  a->cancelInvoke();
  frames(10);
  EXPECT_EQ(a->calls.size(), afterOne);

  auto* b = GameObject::create("b")->add<TimingRecorder>();
  b->invokeRepeating("x", 0.05f, 0.05f, [b] { b->record(); });
  // The pending lambda holds b as a raw pointer, so the call has to die with the component; b must
  // not be used after this.
  GameObject::destroy(&b->gameObject());
  frames(10);  // b is gone: its call never ran, and nothing ran on freed memory
  auto* c = GameObject::create("c")->add<TimingRecorder>();
  c->invoke("x", 0.05f, [c] { c->record(); });
  // Disabled before the delay is over, the component must not get its call in the frames that
  // follow.
  c->setEnabled(false);
  frames(10);
  EXPECT_TRUE(c->calls.empty());
}

// The flag is a shared pointer taken by value, so the suspended routine keeps it alive. The vector
// is a plain pointer and must outlive the wait.
Routine waitWithTimeout(std::shared_ptr<bool> flag, float timeout, std::vector<std::string>* out) {
  auto ready = engine::until([flag] { return *flag; }, timeout);
  const bool met = co_await ready;
  // The time is rounded to whole hundredths: 0.09375 s gives 9.875, cut to 9, and 0.125 s gives
  // 13.0, so 13.
  out->push_back((met ? "met at " : "timed out at ") + std::to_string(static_cast<int>(Time::time() * 100 + 0.5)));
}

TEST_F(TimingTest, UntilWithATimeOutEndsAtTheConditionOrTheTimeWhicheverComesFirst) {
  auto* owner = GameObject::create("o")->add<TimingRecorder>();
  std::vector<std::string> out;
  auto never = std::make_shared<bool>(false);
  auto soon = std::make_shared<bool>(false);
  constexpr float kFrame = 1.0f / 32.0f;
  owner->startRoutine(waitWithTimeout(never, 0.125f, &out));
  owner->startRoutine(waitWithTimeout(soon, 1.0f, &out));
  owner->startRoutine(waitWithTimeout(never, 0.0f, &out));
  // No frame has run yet, so a wait with a timeout of zero ends inside startRoutine itself.
  EXPECT_EQ(out, std::vector<std::string>{"timed out at 0"});
  frames(2, kFrame);
  *soon = true;
  // The flag was set at 0.0625 s; the wait sees it in this frame, at 0.09375 s. The 0.125 s
  // timeout then falls in the next three frames.
  frames(1, kFrame);
  frames(3, kFrame);
  EXPECT_EQ(out, (std::vector<std::string>{"timed out at 0", "met at 9", "timed out at 13"}));
}

TEST_F(TimingTest, AStallAtAHighTimeScaleRunsNoMoreStepsThanTheCap) {
  auto* r = GameObject::create("r")->add<TimingRecorder>();
  Time::setTimeScale(5.0f);
  // One second at scale 5 asks for 5 s of game time in a single frame, far more than the cap lets
  // through.
  frames(1, 1.0f);
  Time::setTimeScale(1.0f);
  // Adding one half rounds to the nearest step, since the float division may land just under a
  // whole number.
  const int cap = static_cast<int>(Time::maximumDeltaTime() / Time::fixedDeltaTime() + 0.5f);
  EXPECT_LE(r->fixed, cap);
  EXPECT_GT(r->fixed, 0);
  // Ordinary frames at that scale still run five steps per 0.02 s.
  Time::setTimeScale(5.0f);
  // The stall has already added to this counter, so only the difference counts: 10 frames × 0.02 s
  // × 5 is 1 s, or 50 steps.
  const int before = r->fixed;
  frames(10, 0.02f);
  Time::setTimeScale(1.0f);
  EXPECT_EQ(r->fixed - before, 50);
}

TEST(WallClockTest, StampsHaveSeventeenDigitsFromAnInjectedClock) {
  struct Case {
    std::int64_t ms;
    const char* stamp;
  };
  // The cases sit on both sides of a year's end and of the epoch. For -1 the time must round down
  // into 1969, not toward zero.
  const Case cases[] = {
      {0, "19700101000000000"},
      {1767225599999, "20251231235959999"},
      {1767225600000, "20260101000000000"},
      {951782400123, "20000229000000123"},  // a leap day
      {-1, "19691231235959999"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::WallClock::stampOf(c.ms), c.stamp) << c.ms;
  engine::WallClock::setSource([] { return std::int64_t{1767225600042}; });
  EXPECT_EQ(engine::WallClock::utcMilliseconds(), 1767225600042);
  EXPECT_EQ(engine::WallClock::utcStamp(), "20260101000000042");
  // The source is static and would carry over into later tests. An empty function brings the real
  // clock back.
  engine::WallClock::setSource({});
  EXPECT_GT(engine::WallClock::utcMilliseconds(), 1767225600000);  // the real clock is back
  EXPECT_EQ(engine::WallClock::utcStamp().size(), 17u);
}

// Keeps what a save system would: every focus, pause and quit call.
class Keeper : public Component {
 public:
  std::vector<std::string>* seen = nullptr;
  // An engine must exist before a Keeper is added. The lambdas read seen when an event comes, so a
  // test may set it after add returns.
  void awake() override {
    engine::Engine& e = *engine::Engine::current();
    e.applicationFocus.subscribe(this, "focus", [this](bool f) { seen->push_back(f ? "focus" : "blur"); });
    e.applicationPause.subscribe(this, "pause", [this](bool p) { seen->push_back(p ? "pause" : "resume"); });
    e.applicationQuit.subscribe(this, "quit", [this] { seen->push_back("quit"); });
  }
};

// SDL copies the event into its queue, so the local may go; the engine reacts only when a later
// step reads the queue.
void pushWindowEvent(const engine::Engine& e, Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  (void)e;
  SDL_PushEvent(&event);
}

TEST(AppLifecycleTest, WindowEventsRaiseFocusPauseAndQuitOnce) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 320, 200));
  ASSERT_FALSE(e.headless());
  std::vector<std::string> seen;
  GameObject::create("keeper")->add<Keeper>()->seen = &seen;
  pushWindowEvent(e, SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(e, SDL_WINDOWEVENT_FOCUS_LOST);  // no change: no second call
  pushWindowEvent(e, SDL_WINDOWEVENT_MINIMIZED);
  // One step works through all three queued events in order, giving "blur" and then "pause".
  e.step(0.02f);
  pushWindowEvent(e, SDL_WINDOWEVENT_RESTORED);
  pushWindowEvent(e, SDL_WINDOWEVENT_FOCUS_GAINED);
  e.step(0.02f);
  EXPECT_FALSE(e.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  e.step(0.02f);
  EXPECT_TRUE(e.quitRequested());
  e.quit();  // asked again: raised once only
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST(AppLifecycleTest, AKeeperDestroyedBeforeTheQuitIsNotCalled) {
  testing_support::TempFolder folder;
  engine::EngineOptions options;
  options.dataFolder = folder.path();
  options.logToFile = false;
  engine::Engine e(options);
  std::vector<std::string> seen;
  auto* keeper = GameObject::create("keeper")->add<Keeper>();
  keeper->seen = &seen;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Handed straight to the engine without the SDL queue, so "blur" is recorded before the keeper
  // is destroyed.
  e.handleEvent(event);
  GameObject::destroy(&keeper->gameObject());
  // The step lets the destruction finish before the quit is raised; the subscriptions must have
  // gone with the component.
  e.step(0.02f);
  e.quit();
  EXPECT_EQ(seen, std::vector<std::string>{"blur"});
}

}  // namespace
