#pragma once
// The follow-camera rig. FollowCamera components are virtual cameras: each
// follows a target with damping, pinned or not to a height, kept inside a
// confining polygon's bounds, shaken by a CameraNoise beside it. The
// CameraBrain on the real Camera's object puts the camera, every frame after
// lateUpdate, where the live virtual camera (enabled, highest priority, the
// most recently enabled among equals) says. A virtual camera that goes live
// starts from where the camera is, so the change reads as a move.
//
// Interpolation: the target's body is drawn between its last two physics
// steps, so the camera is drawn where it would be had it followed that drawn
// position (`drawnOffset`); the camera itself stays where the stepped target
// put it.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;

// A shake: a smooth noise whose amplitude is `amplitudeGain` times
// `unitsPerGain` world units. `shake` sets the gain and lets it fall
// linearly to zero over the duration.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
  float unitsPerGain = 0.05f;
  float frequency = 10.0f;  // oscillations per second at frequency gain 1

  void shake(float strength, float duration);
  bool shaking() const { return shakeLeft_ > 0.0f; }
  // Advances the shake's decay and the noise's clock.
  void advance(float dt);
  // The offset to add to the camera now.
  Vec2 offset() const;

 private:
  float shakeLeft_ = 0.0f;
  float shakeTotal_ = 0.0f;
  float startGain_ = 0.0f;
  double clock_ = 0.0;
  float seed_ = 0.0f;
  bool seeded_ = false;
};

class FollowCamera : public Component {
 public:
  int priority = 10;
  // Seconds to close most (99%) of the distance to the target; 0 follows rigidly.
  Vec2 damping{0.5f, 0.5f};
  Vec2 followOffset{};
  // A fixed camera height instead of the target's.
  std::optional<float> pinnedY;

  void setFollowTarget(GameObject* target);
  GameObject* followTarget() const { return target_.get(); }
  // World points of the area the view must stay inside (its bounds are used).
  void setConfiner(std::vector<Vec2> polygon);
  void clearConfiner() { confiner_.reset(); }
  const std::optional<Rect>& confinerBounds() const { return confiner_; }
  // Puts the camera on the target at once, with no damping.
  void snap();
  // Shakes through its CameraNoise (added when missing).
  void shake(float strength, float duration);

  // Where the camera should be, shake included.
  Vec2 position() const;
  // The last move was no more than 0.00001.
  bool transitDone() const { return lastMove_ <= 1e-5f; }
  // How far to draw the view from `position()` between physics steps.
  Vec2 drawnOffset() const { return drawnOffset_; }

  // Moves by one frame of `dt`; the view is `viewSize` world units.
  void advance(float dt, Vec2 viewSize);
  // Starts from this position (used when it goes live).
  void warpTo(Vec2 position);

  ~FollowCamera() override;
  void onEnable() override;
  void onDisable() override;
  long long liveSince() const { return enabledSerial_; }
  // The enabled virtual cameras on active objects.
  static const std::vector<FollowCamera*>& enabledCameras();

 private:
  Vec2 desired() const;
  Vec2 confine(Vec2 center, Vec2 viewSize) const;

  Handle<GameObject> target_;
  std::optional<Rect> confiner_;
  Vec2 raw_{};  // the damped position before shake
  Vec2 output_{};
  Vec2 lastView_{};
  Vec2 followLag_{};  // the drawn target's offset, damped as the camera is
  Vec2 drawnOffset_{};
  float lastMove_ = 0.0f;
  bool snapPending_ = true;
  long long enabledSerial_ = 0;
};

class CameraBrain : public Component {
 public:
  // Moves on unscaled time, so a paused game can still be looked around.
  bool ignoreTimeScale = false;

  FollowCamera* liveCamera() const;
  // The camera moved no more than 0.00001 in the last frame.
  bool transitDone() const { return lastMove_ <= 1e-5f; }
  // How far the view is drawn from the camera between physics steps.
  Vec2 drawnOffset() const { return drawnOffset_; }
  // One frame of the rig; the engine calls it after lateUpdate.
  void updateNow(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  int hookId_ = 0;
  Handle<FollowCamera> live_;
  Vec2 drawnOffset_{};
  float lastMove_ = 0.0f;
};

}  // namespace engine
