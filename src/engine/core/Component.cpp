/*
 * Drives a component's life hooks and its named routines. Flags record which hooks have run, so
 * the run methods can be called repeatedly and onDisable answers just an onEnable that happened.
 * Delayed calls are ordinary routines with a prefixed name, which is how cancelling and querying
 * find them among the component's other routines.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Component::~Component() {
  // A component never attached, such as a fresh clone, has no owner and nothing to unregister.
  if (owner_) owner_->scene().unregisterComponent(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !isDestroying() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored even while the object is inactive; only the hooks are held back then.
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || isDestroying()) return;
  if (enabled) {
    if (!awoken_) runAwake();
    runEnable();
  } else {
    runDisable();
  }
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
  RoutineScheduler* scheduler = RoutineScheduler::current();
  if (!scheduler) return {};
  return scheduler->start(std::move(routine), this, std::move(name));
}

void Component::stopRoutine(RoutineHandle& handle) { handle.stop(); }

void Component::stopAllRoutines() {
  if (RoutineScheduler* scheduler = RoutineScheduler::current()) scheduler->stopAll(this);
}

namespace {

// Invoked calls run as routines under this prefix, kept apart from routines
// the component names itself.
constexpr std::string_view kInvokePrefix = "invoke:";

std::string invokeName(std::string_view name) { return std::string(kInvokePrefix) + std::string(name); }

Routine invokeLoop(float delay, float rate, std::function<void()> call) {
  // The due time is absolute, so lateness does not add up: with rate 0.5, a call due at 11.0 that
  // runs at 11.02 waits about 0.48 and is next due at 11.5.
  double next = Time::time() + std::max(0.0f, delay);
  for (;;) {
    // A hair early, so frames that add up to the time in floats do not miss it by a rounding.
    co_await seconds(static_cast<float>(next - Time::time() - 1e-6));
    call();
    if (rate <= 0.0f) co_return;
    next += rate;
  }
}

}  // namespace

RoutineHandle Component::invoke(std::string name, float delay, std::function<void()> call) {
  if (!call) return {};
  return startRoutine(invokeLoop(delay, 0.0f, std::move(call)), invokeName(name));
}

RoutineHandle Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
  if (!call) return {};
  // A rate of zero would call every frame; take it as one frame's worth at least.
  return startRoutine(invokeLoop(delay, std::max(rate, 1e-4f), std::move(call)), invokeName(name));
}

void Component::cancelInvoke() {
  RoutineScheduler* scheduler = RoutineScheduler::current();
  if (!scheduler) return;
  for (const std::string& name : scheduler->namesOf(this))
    if (name.starts_with(kInvokePrefix)) scheduler->stopNamed(this, name);
}

void Component::cancelInvoke(std::string_view name) {
  if (RoutineScheduler* scheduler = RoutineScheduler::current()) scheduler->stopNamed(this, invokeName(name));
}

bool Component::isInvoking() const {
  const RoutineScheduler* scheduler = RoutineScheduler::current();
  if (!scheduler) return false;
  for (const std::string& name : scheduler->namesOf(this))
    if (name.starts_with(kInvokePrefix)) return true;
  return false;
}

bool Component::isInvoking(std::string_view name) const {
  const RoutineScheduler* scheduler = RoutineScheduler::current();
  return scheduler && scheduler->isRunning(this, invokeName(name));
}

void Component::destroySelf() {
  if (isDestroying() || !owner_) return;
  // Marked at once, so a second call returns early and isActiveAndEnabled is false from here on,
  // though the object lives until the scene's queue is flushed.
  markDestroying();
  owner_->componentsChanged();
  owner_->scene().queueDestroy(this);
}

void Component::runAwake() {
  if (awoken_) return;
  // Set before the hook, so enabling the component from inside awake cannot run awake twice.
  awoken_ = true;
  awake();
}

void Component::runEnable() {
  if (enabledCalled_ || isDestroying()) return;
  enabledCalled_ = true;
  onEnable();
  // Start is left to the scene's queue; re-enabling a component that has started does not queue it
  // again.
  if (!started_ && owner_) owner_->scene().pendingStart_.push_back(this);
}

void Component::runDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  stopAllRoutines();
  onDisable();
}

void Component::runDestroy() {
  if (destroyCalled_) return;
  destroyCalled_ = true;
  runDisable();
  // A component that never awoke gets no onDestroy.
  if (awoken_) onDestroy();
  // Catches routines that onDisable or onDestroy started after runDisable had stopped the earlier
  // ones.
  stopAllRoutines();
}

}  // namespace engine
