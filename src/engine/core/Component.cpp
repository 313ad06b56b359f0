#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
  if (owner_) owner_->scene().unregisterComponent(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && !isDestroying() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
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

void Component::destroySelf() {
  if (isDestroying() || !owner_) return;
  markDestroying();
  owner_->scene().queueDestroy(this);
}

void Component::runAwake() {
  if (awoken_) return;
  awoken_ = true;
  awake();
}

void Component::runEnable() {
  if (enabledCalled_ || isDestroying()) return;
  enabledCalled_ = true;
  onEnable();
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
  if (awoken_) onDestroy();
  stopAllRoutines();
}

}  // namespace engine
