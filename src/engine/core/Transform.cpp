#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 safeDivide(Vec3 v, Vec3 s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; }

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotateZ(Vec3::scale(lossyScale(), local), rotationZ());
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return safeDivide(rotateZ(world - position(), -rotationZ()), lossyScale());
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* p = parent();
  return localEuler_.z + (p ? p->rotationZ() : 0.0f);
}

Vec3 Transform::eulerAngles() const {
  const Transform* p = parent();
  return p ? localEuler_ + p->eulerAngles() : localEuler_;
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
  const Transform* p = parent();
  localEuler_ = p ? worldDegrees - p->eulerAngles() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
