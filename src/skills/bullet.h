#pragma once
// Self-destroying scene bullets that scene templates carry: an arrow, a
// falling sword that sticks in the ground, and a homing missile. They are not
// pooled; each destroys its own object.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "toolbox/Timer.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class Controller2D;

class bullet : public engine::Component {
 public:
  // The actor it belongs to.
  engine::Handle<Controller2D> c;

  void onTriggerEnter2D(engine::Collider2D& other) override { onContact(other); }
  // The base does nothing on a contact.
  virtual void onContact(engine::Collider2D& /*other*/) {}
  // Puts the bullet on the physics layer and ties it to its actor.
  virtual void setBullet(Controller2D* controller, int layer, engine::Vec3 targetVector);
};

// An arrow flying along its vector, or a sword falling at a slant.
class bloodSedSelfDestroy : public bullet {
 public:
  static constexpr float kArrowSeconds = 1.5f;
  static constexpr float kSwordSeconds = 2.0f;
  static constexpr float kLandingHeight = 0.35f;

  engine::SpriteRenderer* arrowSprite = nullptr;
  bool asAnArrow = false;
  bool asFallingS = false;
  engine::Vec3 target{};
  // Displacement per frame.
  engine::Vec3 vec{};
  std::unique_ptr<Timer> DestroyTimer;

  void setBullet(Controller2D* controller, int layer, engine::Vec3 targetVector) override;
  void onContact(engine::Collider2D& other) override;
  void update() override;
  void selfDestroy();
};

// Steers toward its target (at first its own actor, then the first enemy it
// touches) and goes after 3 s.
class missible : public bullet {
 public:
  static constexpr float kLifeSeconds = 3.0f;

  engine::Handle<engine::GameObject> targetTransform;
  float spd = 10.0f;
  float rotateSpd = 200.0f;
  engine::Rigidbody2D* rb = nullptr;
  std::unique_ptr<Timer> timer;
  bool standStill = false;

  void awake() override;
  void setBullet(Controller2D* controller, int layer, engine::Vec3 targetVector) override;
  void onContact(engine::Collider2D& other) override;
  void update() override;
  void fixedUpdate() override;
};

// Destroys its own object; its animation calls "doneAnim" when it ends.
class doneEAnim : public engine::Component {
 public:
  void doneAnim();
};
