#pragma once
// A pooled effect: plays one named animation at a position, or following a
// scene object, and goes back to its pool when it ends.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "toolbox/PoolableObject.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class decoration : public PoolableObject {
 public:
  engine::Animator* anim = nullptr;
  engine::SpriteRenderer* render = nullptr;

  // Plays the animation once at the position, mirrored by the sign of the
  // horizontal scale, drawn at the sorting order.
  decoration* decorationas(const std::string& animName, engine::Vec3 fixedPos, float scale, int layer);
  // Plays it on an object that follows the target at the offset.
  decoration* decorationfollowas(const std::string& animName, engine::Transform* target, float x, float y, float z,
                                 int layer);
  // Plays it following the target at the offset for `duration` seconds.
  decoration* decorationfollowas(const std::string& animName, engine::Transform* target, engine::Vec3 offset,
                                 float duration, int layer);
  // Ends the effect and returns it to its pool.
  void disableOb();

  // A pooled decoration playing the animation at the position; null when the
  // pool has none.
  static decoration* decorationHit(const std::string& animName, engine::Vec3 position);

  void awake() override;
  void lateUpdate() override;

 private:
  void start(const std::string& animName, engine::Vec3 position, float scale, int layer);
  engine::Routine endWithClip();
  engine::Routine endAfter(float duration);
  void follow(engine::Transform* target, engine::Vec3 offset);
  engine::Handle<engine::GameObject> followed_;
  engine::Vec3 offset_;
};
