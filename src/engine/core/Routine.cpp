/*
 * Drives coroutines across frames. Starting a routine moves its frame into a shared state and runs
 * it to its first wait, which records in that state what to wait for and which coroutine to
 * continue. The resume passes then test each state and continue those that are ready. A child
 * awaited by a routine shares its parent's state, so a whole chain is one entry with a root to
 * destroy and a leaf to resume. The frame and step counters must be advanced between passes, or
 * waits for the next frame or step never end.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}  // namespace

// Rethrowing is the way to reach the object behind an exception_ptr. The pointer must not be null.
std::string describeFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs when a coroutine's body has ended. A child passes control straight to its waiting parent; a
// root marks the state finished and returns to the scheduler. The frame stays suspended, so its
// stored error can still be read before it is destroyed.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

// Sharing the parent's state lets a wait inside the child register with the scheduler. Returning
// the child's handle starts it at once, since every routine is created suspended.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(handle_type parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

void Routine::ChildAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

bool RoutineHandle::running() const {
  const auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

void RoutineHandle::stop() {
  const auto s = state_.lock();
  if (!s || s->finished || s->stopped) return;
  s->stopped = true;
  // A coroutine may only be destroyed while suspended. One that stops itself is just marked here,
  // and resume destroys it once it has suspended. Destroying the root also frees awaited children,
  // which are held by temporaries in their parents' frames.
  if (!s->running && s->root) {
    s->root.destroy();
    s->root = {};
  }
}

bool WaitAwaiter::await_ready() const {
  switch (kind) {
    // A condition that already holds, or a timeout of exactly zero, continues without suspending.
    // The other kinds always suspend, even seconds(0).
    case WaitKind::condition: return (condition && condition()) || timeout == 0.0;
    default: return false;
  }
}

void WaitAwaiter::await_suspend(Routine::handle_type h) const {
  RoutineState& s = *h.promise().state;
  // The innermost coroutine becomes the leaf, so the next resume continues the child and not the
  // root.
  s.leaf = h;
  s.wait = kind;
  s.condition = condition;
  s.hasTimeout = kind == WaitKind::condition && timeout >= 0.0;
  if (s.hasTimeout) s.deadline = Time::time() + timeout;
  const RoutineScheduler* scheduler = RoutineScheduler::current();
  // The stamps stop a wait from ending in the frame or step that issued it: one issued in frame 7
  // is ready once the counter reads 8.
  s.issuedFrame = scheduler ? scheduler->frame() : 0;
  s.issuedFixedStep = scheduler ? scheduler->fixedStep() : 0;
  if (kind == WaitKind::scaledTime) s.deadline = Time::time() + amount;
  if (kind == WaitKind::realTime) s.deadline = Time::unscaledTime() + amount;
}

WaitAwaiter nextFrame() { return {WaitKind::nextFrame, 0.0, {}}; }
WaitAwaiter endOfFrame() { return {WaitKind::endOfFrame, 0.0, {}}; }
WaitAwaiter nextFixedStep() { return {WaitKind::fixedStep, 0.0, {}}; }
WaitAwaiter seconds(float scaledSeconds) { return {WaitKind::scaledTime, scaledSeconds, {}}; }
WaitAwaiter realSeconds(float realTimeSeconds) { return {WaitKind::realTime, realTimeSeconds, {}}; }
WaitAwaiter until(std::function<bool()> condition) { return {WaitKind::condition, 0.0, std::move(condition)}; }
WaitAwaiter until(std::function<bool()> condition, float scaledTimeout) {
  // Clamped to zero because a negative timeout means there is none, which would turn until(c, -1)
  // into an endless wait.
  return {WaitKind::condition, 0.0, std::move(condition), std::max(0.0, static_cast<double>(scaledTimeout))};
}
WaitAwaiter whileTrue(std::function<bool()> condition) {
  return {WaitKind::condition, 0.0, [c = std::move(condition)] { return !c(); }};
}
WaitAwaiter waitFor(RoutineHandle handle) {
  // The captured handle is weak, so waiting doesn't keep the other routine's state alive. An empty
  // handle counts as ended.
  return {WaitKind::condition, 0.0, [handle] { return !handle.running(); }};
}

RoutineScheduler::RoutineScheduler() { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
  stopEverything();
  if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::current() { return g_current; }

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner, std::string name) {
  if (!routine.valid()) return {};
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::warning("Routine \"" + name + "\" couldn't be started because the object \"" + owner->gameObject().name +
                 "\" is inactive");
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->root = routine.release();
  state->leaf = state->root;
  // The promise and the state now refer to each other. Destroying the root frame breaks this
  // cycle, so it must happen before a state is dropped from the list.
  state->root.promise().state = state;
  state->owner = owner;
  // Tells a routine that never had an owner from one whose owner is gone; both have a null owner
  // handle.
  state->hasOwner = owner != nullptr;
  state->name = std::move(name);
  // Listed before its first run, so the routine can already be found or stopped by name while it
  // runs.
  states_.push_back(state);
  resume(state);
  return RoutineHandle(state);
}

// Also stops routines whose owner no longer exists, whichever owner was asked for.
void RoutineScheduler::stopAll(const Component* owner) {
  for (const auto& s : states_)
    if (s->hasOwner && (s->owner.get() == owner || !s->owner)) RoutineHandle(s).stop();
}

void RoutineScheduler::stopNamed(const Component* owner, std::string_view name) {
  for (const auto& s : states_)
    if (s->hasOwner && s->owner.get() == owner && s->name == name) RoutineHandle(s).stop();
}

bool RoutineScheduler::isRunning(const Component* owner, std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
    return s->hasOwner && s->owner.get() == owner && s->name == name && !s->finished && !s->stopped && s->root;
  });
}

std::vector<std::string> RoutineScheduler::namesOf(const Component* owner) const {
  std::vector<std::string> out;
  for (const auto& s : states_)
    if (s->hasOwner && s->owner.get() == owner && !s->finished && !s->stopped && s->root) out.push_back(s->name);
  return out;
}

void RoutineScheduler::stopEverything() {
  for (const auto& s : states_) RoutineHandle(s).stop();
  states_.clear();
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
  if (state->stopped || state->finished || !state->root) return;
  // Cleared first so that an old wait can't match again; the next wait reached sets it anew.
  state->wait = WaitKind::none;
  state->running = true;
  state->leaf.resume();
  state->running = false;
  if (state->finished) {
    finish(state);
  } else if (state->stopped && state->root) {
    state->root.destroy();
    state->root = {};
  }
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineState>& state) {
  if (state->root) {
    // Only the root's error is logged. A child's error is rethrown in its parent and gets here
    // only if nothing on the way catches it.
    if (const auto& error = state->root.promise().error) {
      Log::error("❌ " + (state->name.empty() ? std::string("routine") : state->name) + " failed: " + describeFailure(error));
    }
    state->root.destroy();
    state->root = {};
  }
}

void RoutineScheduler::resumeWhere(const std::function<bool(const RoutineState&)>& ready) {
  // A resumed routine may start others and grow the list, which would break iteration over it. The
  // copy also keeps each state alive, and newcomers wait for a later pass.
  const std::vector<std::shared_ptr<RoutineState>> snapshot = states_;
  for (const auto& s : snapshot) {
    if (s->stopped || s->finished || !s->root) continue;
    if (s->hasOwner && (!s->owner || s->owner->isDestroying())) {  // the owner is going: never resume
      RoutineHandle(s).stop();
      continue;
    }
    if (ready(*s)) resume(s);
  }
  prune();
}

void RoutineScheduler::resumeFrame() {
  // Both clocks are read once, so every routine in the pass is judged against the same moment.
  const double now = Time::time();
  const double real = Time::unscaledTime();
  resumeWhere([&](const RoutineState& s) {
    switch (s.wait) {
      case WaitKind::nextFrame: return s.issuedFrame < frame_;
      case WaitKind::scaledTime: return now >= s.deadline;
      case WaitKind::realTime: return real >= s.deadline;
      case WaitKind::condition: return (s.condition && s.condition()) || (s.hasTimeout && now >= s.deadline);
      default: return false;
    }
  });
}

void RoutineScheduler::resumeFixedStep() {
  resumeWhere([&](const RoutineState& s) { return s.wait == WaitKind::fixedStep && s.issuedFixedStep < fixedStep_; });
}

void RoutineScheduler::resumeEndOfFrame() {
  // No stamp is needed: a routine that waits for the end of the frame again during this pass isn't
  // visited twice in the snapshot.
  resumeWhere([&](const RoutineState& s) { return s.wait == WaitKind::endOfFrame; });
}

void RoutineScheduler::prune() {
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished || s->stopped || !s->root; });
}

// Ended routines can stay listed until the next prune, so they are filtered out here.
int RoutineScheduler::runningCount() const {
  return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
    return !s->finished && !s->stopped && s->root;
  }));
}

}  // namespace engine
