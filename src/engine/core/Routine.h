#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//   Routine blink(Sprite* s) {
//     for (int n = 0; n < 3; ++n) { s->hide(); co_await seconds(0.2f); s->show(); co_await nextFrame(); }
//   }
//   handle = component->startRoutine(blink(sprite));
//
// A routine runs at once up to its first wait. The scheduler resumes it after
// update (frames, scaled or real seconds, conditions), after a fixed step, or
// at the end of the frame. `co_await child()` runs another routine to its end
// and rethrows its failure. A routine that fails on its own is logged and ends.
//
// Compiler note (GCC 12): a lambda temporary that owns its captures (a
// shared_ptr, a std::string...) written inside a co_await expression can be
// destroyed twice. Build the wait first and await it:
//   auto ready = until([state] { return state->done; });
//   co_await ready;
// Lambdas that capture only pointers or plain values are safe inline.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(handle_type h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  handle_type release() {
    handle_type h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    handle_type child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
    void await_resume() const;
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  explicit Routine(handle_type h) : handle_(h) {}
  handle_type handle_;
};

enum class WaitKind { none, nextFrame, endOfFrame, fixedStep, scaledTime, realTime, condition };

struct RoutineState {
  Routine::handle_type root;
  std::coroutine_handle<> leaf;
  Handle<Component> owner;
  bool hasOwner = false;
  std::string name;
  WaitKind wait = WaitKind::none;
  double deadline = 0.0;
  long long issuedFrame = 0;
  long long issuedFixedStep = 0;
  std::function<bool()> condition;
  bool hasTimeout = false;  // a condition wait that also ends at `deadline`
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

// A handle to a started routine: it can stop it and tell whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool running() const;
  void stop();
  explicit operator bool() const { return running(); }
  bool operator==(const RoutineHandle& other) const { return !state_.owner_before(other.state_) && !other.state_.owner_before(state_); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// The awaitable waits.
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0.0;
  std::function<bool()> condition;
  double timeout = -1.0;  // scaled seconds; negative: none
  bool await_ready() const;
  void await_suspend(Routine::handle_type h) const;
  // For a condition wait with a time-out: whether the condition held (false
  // when the time ran out first). Other waits give true.
  bool await_resume() const { return timeout < 0.0 || !condition || condition(); }
};

WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter nextFixedStep();
WaitAwaiter seconds(float scaledSeconds);
WaitAwaiter realSeconds(float realTimeSeconds);
WaitAwaiter until(std::function<bool()> condition);
// Until the condition holds or `scaledTimeout` seconds have passed, whichever
// comes first; `if (co_await ready)` tells which.
WaitAwaiter until(std::function<bool()> condition, float scaledTimeout);
WaitAwaiter whileTrue(std::function<bool()> condition);
// Waits until the started routine has ended.
WaitAwaiter waitFor(RoutineHandle handle);

// The message of a caught failure: what() of a std::exception, otherwise
// "unknown failure".
std::string describeFailure(const std::exception_ptr& error);

// Runs routines; one lives in the engine.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler* current();

  // Starts a routine owned by the component (or by nobody when null).
  RoutineHandle start(Routine routine, Component* owner, std::string name = {});
  void stopAll(const Component* owner);
  // Stops the owner's routines of that name.
  void stopNamed(const Component* owner, std::string_view name);
  bool isRunning(const Component* owner, std::string_view name) const;
  // The names of the owner's running routines.
  std::vector<std::string> namesOf(const Component* owner) const;
  void stopEverything();

  void resumeFrame();      // after update
  void resumeFixedStep();  // after each physics step
  void resumeEndOfFrame();

  long long frame() const { return frame_; }
  long long fixedStep() const { return fixedStep_; }
  void advanceFrame() { ++frame_; }
  void advanceFixedStep() { ++fixedStep_; }
  int runningCount() const;

 private:
  void resumeWhere(const std::function<bool(const RoutineState&)>& ready);
  void resume(const std::shared_ptr<RoutineState>& state);
  void finish(const std::shared_ptr<RoutineState>& state);
  void prune();

  std::vector<std::shared_ptr<RoutineState>> states_;
  long long frame_ = 0;
  long long fixedStep_ = 0;
};

}  // namespace engine
