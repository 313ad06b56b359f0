/*
 * Each startAnim places and activates the object, plays its particles and starts the virtual
 * waitDisable with the particles' start lifetime. When the time is up the routine deactivates the
 * object, and onDisable hands it back to the pool. The base startAnim has to run first, since it
 * stores `pos`, which two of the routines write back to the transform on each frame.
 */
#include "toolbox/SwordHit.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"

void SwordHit::startAnim(engine::Transform* /*followed*/, float /*side*/, engine::Vec3 at) {
  pos = at;
  transform().setPosition(pos);
  gameObject().setActive(true);
}

// Serves the fire and ice effects: a lifetime of 0.5 waits 0.6 seconds, and a missing particle
// system still waits 0.1.
engine::Routine SwordHit::waitDisable(float duration) {
  co_await engine::seconds(duration + 0.1f);
  deactivate();
}

void SwordHit::onDisable() {
  // An object that is already pooled must not be handed back a second time.
  if (!isInPool()) setAvailable();
}

float SwordHit::startLifetime(const engine::ParticleSystem* system) {
  return system ? system->startLifetime.constant() : 0.0f;
}

void SwordHit::deactivate() { gameObject().setActive(false); }

void SwordHitShine::startAnim(engine::Transform* followed, float side, engine::Vec3 at) {
  SwordHit::startAnim(followed, side, at);
  if (system) system->play();
  startRoutine(waitDisable(startLifetime(system)), "waitDisable");
}

// The test comes before the subtraction, so the effect goes off one frame after the count reaches
// zero; a duration of 0 ends it before any wait.
engine::Routine SwordHitShine::waitDisable(float duration) {
  float t = duration;
  while (true) {
    if (t <= 0.0f) {
      deactivate();
      co_return;
    }
    t -= engine::Time::deltaTime();
    transform().setPosition(pos);
    co_await engine::nextFrame();
  }
}

void SwordHitFire::startAnim(engine::Transform* followed, float side, engine::Vec3 at) {
  SwordHit::startAnim(followed, side, at);
  if (particle) particle->play();
  startRoutine(waitDisable(startLifetime(particle)), "waitDisable");
}

void SwordHitIce::startAnim(engine::Transform* followed, float side, engine::Vec3 at) {
  SwordHit::startAnim(followed, side, at);
  if (particle) {
    particle->transform().setLocalEulerAngles({0.0f, side * 90.0f, 0.0f});
    particle->play();
  }
  startRoutine(waitDisable(startLifetime(particle)), "waitDisable");
}

void SwordHitDiamond::startAnim(engine::Transform* followed, float side, engine::Vec3 at) {
  SwordHit::startAnim(followed, side, at);
  if (particle) particle->play();
  if (particle2) particle2->play();
  // The lifetime of `particle` alone decides when both systems go off.
  startRoutine(waitDisable(startLifetime(particle)), "waitDisable");
}

engine::Routine SwordHitDiamond::waitDisable(float duration) {
  if (duration <= 0.0f) {
    deactivate();
    co_return;
  }
  // The starting frame is not charged; from the next one on, the step is taken before the test, so
  // the effect goes off in the very frame that uses up the time.
  co_await engine::nextFrame();
  while (true) {
    transform().setPosition(pos);
    duration -= engine::Time::deltaTime();
    if (duration <= 0.0f) {
      deactivate();
      co_return;
    }
    co_await engine::nextFrame();
  }
}

void SmokeAnim::WallJumpAnimDone() { engine::GameObject::destroy(&gameObject()); }
