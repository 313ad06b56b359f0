#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Rotation is kept as Euler angles in degrees; the world placement composes
// the parents' scale and rotation about z (the game is side-view 2D; a turn
// about y only mirrors what is drawn).
//
// The world placement is cached (the dirty flag pattern): a change marks the
// transform and everything under it dirty, and the next read computes it again
// from the parent's, in the same order of operations as a walk up the chain.
// A dirty transform's children are all dirty, so marking stops at one that is.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  void setPosition(Vec3 world);
  // World rotation about z, in degrees.
  float rotationZ() const;
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 worldDegrees);
  // Product of the scales up to the root.
  Vec3 lossyScale() const;

  void translate(Vec3 delta) { setPosition(position() + delta); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  static float distance(const Transform& a, const Transform& b) { return Vec3::distance(a.position(), b.position()); }

  // Counts every change of any transform (and every reparenting): a reader
  // that saw the same count has nothing to bring up to date.
  static unsigned long long changeCount();
  // The object's parent changed: the world placement must be found again.
  void parentChanged() { markDirty(); }

 private:
  void markDirty();
  void refresh() const;

  GameObject* owner_;
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{};
  mutable Vec3 worldEuler_{};
  mutable Vec3 worldScale_{1.0f, 1.0f, 1.0f};
  Vec3 localPosition_{};
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  Vec3 localEuler_{};
};

}  // namespace engine
