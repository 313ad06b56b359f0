#pragma once
// Particle effects shown where a blade strikes, one per weapon grade. Each
// switches itself off after its particles' lifetime, and whenever it is
// switched off, for any reason, it goes back to its pool.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "toolbox/PoolableObject.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class SwordHit : public PoolableObject {
 public:
  engine::Vec3 pos;

  // Shows the effect at `pos`. `followed` (the struck target) is not used;
  // `side` is the striker's facing, positive for right.
  virtual void startAnim(engine::Transform* followed, float side, engine::Vec3 pos);
  // Deactivates the effect once `duration` + 0.1 seconds have passed.
  virtual engine::Routine waitDisable(float duration);

  void onDisable() override;

 protected:
  // The constant start lifetime of the system (0 without one).
  static float startLifetime(const engine::ParticleSystem* system);
  void deactivate();
};

class SwordHitShine : public SwordHit {
 public:
  engine::ParticleSystem* system = nullptr;

  void startAnim(engine::Transform* followed, float side, engine::Vec3 pos) override;
  // Held at `pos` frame by frame for `duration` seconds.
  engine::Routine waitDisable(float duration) override;
};

class SwordHitFire : public SwordHit {
 public:
  engine::ParticleSystem* particle = nullptr;

  void startAnim(engine::Transform* followed, float side, engine::Vec3 pos) override;
};

class SwordHitIce : public SwordHit {
 public:
  engine::ParticleSystem* particle = nullptr;

  // Turns the particles by `side` x 90 degrees about the vertical axis first.
  void startAnim(engine::Transform* followed, float side, engine::Vec3 pos) override;
};

class SwordHitDiamond : public SwordHit {
 public:
  engine::ParticleSystem* particle = nullptr;
  engine::ParticleSystem* particle2 = nullptr;

  void startAnim(engine::Transform* followed, float side, engine::Vec3 pos) override;
  engine::Routine waitDisable(float duration) override;
};

// Destroys its own object when the animation it plays calls WallJumpAnimDone.
class SmokeAnim : public engine::Component {
 public:
  void WallJumpAnimDone();
};
