/*
 * Works out world placement from local values and the parent's cached placement. Setters store a
 * local value and mark the subtree dirty; readers go through `refresh`, which brings the ancestors
 * up to date first. The world setters convert to local values through the parent and then use the
 * local setters.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Positive angles turn x towards y: (1, 0) turned by 90 degrees gives (0, 1).
Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to 0 cannot be undone, so it gives 0 instead of infinity or NaN.
Vec3 safeDivide(Vec3 v, Vec3 s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}


unsigned long long g_changes = 0;

}  // namespace

unsigned long long Transform::changeCount() { return g_changes; }

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markDirty() {
  // Counted before the early return, so changing a transform that is already dirty still shows.
  // One change can add more than 1, as each child marked below counts too.
  ++g_changes;
  if (dirty_) return;  // and so is everything under it
  dirty_ = true;
  for (int i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform().markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  if (const Transform* p = parent()) {
    // The parent's cached values are read directly below, so they must be current first.
    p->refresh();
    // As position() = parent.transformPoint(local) did when walking the chain.
    worldPosition_ = p->worldPosition_ + rotateZ(Vec3::scale(p->worldScale_, localPosition_), p->worldEuler_.z);
    // Angles add up per axis, but only z turns positions.
    worldEuler_ = localEuler_ + p->worldEuler_;
    worldScale_ = Vec3::scale(p->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldEuler_ = localEuler_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
  localEuler_ = degrees;
  markDirty();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  refresh();
  return worldPosition_ + rotateZ(Vec3::scale(worldScale_, local), worldEuler_.z);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  refresh();
  // Undoes `transformPoint` in reverse order: shift, turn back, divide. With the parent at x = 10,
  // scale 2 and no rotation, world x = 14 gives local x = 2.
  return safeDivide(rotateZ(world - worldPosition_, -worldEuler_.z), worldScale_);
}

Vec3 Transform::position() const {
  refresh();
  return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
  refresh();
  return worldEuler_.z;
}

Vec3 Transform::eulerAngles() const {
  refresh();
  return worldEuler_;
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
  const Transform* p = parent();
  // Subtraction undoes the per-axis sum made in `refresh`.
  setLocalEulerAngles(p ? worldDegrees - p->eulerAngles() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
  refresh();
  return worldScale_;
}

}  // namespace engine
