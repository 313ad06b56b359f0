#pragma once
// The pooled effect sprite of the whole game (sparks, dust, glows, status
// markers): plays one named animation at a position, or following a scene
// object, and goes back to its pool when its clip calls "disableOb", its
// timer runs out, its target goes, or (when it does not follow) it leaves
// the view. An effect whose animation has no such state ends at the next frame.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "toolbox/PoolableObject.h"
#include "toolbox/Timer.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class decoration : public PoolableObject, public engine::AnimationEventReceiver {
 public:
  static constexpr int kDefaultOrder = 1000;

  engine::Animator* anim = nullptr;
  // The followed object; x of `offset` is mirrored by its facing.
  engine::Handle<engine::GameObject> target;
  engine::Vec3 offset{};
  engine::SpriteRenderer* render = nullptr;
  std::unique_ptr<Timer> timer;
  // Set by the untimed follow: a following effect does not end off screen.
  bool isfollow = false;
  int layer = 0;
  int side = 1;

  // Plays the animation once at the position, mirrored by the sign of the
  // horizontal scale, drawn at the sort order.
  decoration* decorationas(const std::string& animName, engine::Vec3 fixedPos, float scale, int sortOrder);
  // Plays it following the target at the offset until its clip ends it.
  decoration* decorationfollowas(const std::string& animName, engine::Transform* followed, float x, float y, float z,
                                 int sortOrder);
  // Plays it following the target at the offset for `duration` seconds; -1
  // sets no timer.
  decoration* decorationfollowas(const std::string& animName, engine::Transform* followed, engine::Vec3 at,
                                 float duration, int sortOrder);
  // Ends the effect and returns it to its pool.
  void disableOb();

  // A pooled decoration playing the animation at the position, turned by a
  // random angle; null when the pool has none.
  static decoration* decorationHit(const std::string& animName, engine::Vec3 position);

  bool onAnimationEvent(const engine::AnimationEvent& event) override;
  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void show(const std::string& animName, engine::Vec3 position, bool timed = false);
  void track(engine::Transform* followed, engine::Vec3 at);
  void becameInvisible();
  engine::Routine follow();
  engine::Routine endWithoutClip();
};
