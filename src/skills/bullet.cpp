/*
 * Moves skill projectiles, reacts to what they touch and destroys them when their time is up.
 * setBullet has to run first, since it starts the timer that update counts down.
 * bloodSedSelfDestroy shifts its transform directly and picks its behaviour from two flags, which
 * must be set before setBullet. missible instead steers a rigidbody in fixedUpdate, towards its
 * owner until a contact on the "Enemy" layer supplies another target.
 */
#include "skills/bullet.h"

#include <cmath>

#include "actors/Controller2D.h"
#include "actors/OneWayCollider2d.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace {

constexpr float kSwordDrift = 0.08f;
constexpr float kSwordDrop = 0.2f;
constexpr float kDegToRad = 0.01745329f;

bool onGroundLayer(const engine::Collider2D& collider) {
  const int layer = collider.layer();
  return layer == engine::LayerMask::nameToLayer("Ground") || layer == engine::LayerMask::nameToLayer("PlatformGround");
}

}  // namespace

// The vector is unused here; overrides call this first and then use it themselves if they need it.
void bullet::setBullet(Controller2D* controller, int layer, engine::Vec3) {
  gameObject().layer = layer;
  c = controller;
}

// ---- bloodSedSelfDestroy ------------------------------------------------------

void bloodSedSelfDestroy::setBullet(Controller2D* controller, int layer, engine::Vec3 targetVector) {
  bullet::setBullet(controller, layer, targetVector);
  auto end = [this] {
    DestroyTimer.reset();
    asAnArrow = false;
    selfDestroy();
  };
  // The arrow flag wins if both are set. With neither, no timer starts and update does nothing.
  if (asAnArrow) {
    const float length = targetVector.length();
    // Only the direction counts: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). The test keeps
    // a zero vector from dividing by zero.
    const engine::Vec3 unit = length > 0.0f ? targetVector * (1.0f / length) : engine::Vec3{};
    vec = unit * (engine::Time::deltaTime() * 60.0f);
    target = targetVector;
    DestroyTimer = std::make_unique<Timer>(end, kArrowSeconds);
  } else if (asFallingS) {
    DestroyTimer = std::make_unique<Timer>(end, kSwordSeconds);
  }
}

void bloodSedSelfDestroy::update() {
  if (asAnArrow) {
    transform().translate(vec);
  } else if (asFallingS) {
    // The x scale sets the side and size of the drift: -1 gives -0.08, 2 gives 0.16.
    transform().translate({transform().localScale().x * kSwordDrift, -kSwordDrop, 0.0f});
  }
  if (DestroyTimer) DestroyTimer->update();
}

void bloodSedSelfDestroy::onContact(engine::Collider2D& other) {
  if (!asFallingS || !onGroundLayer(other)) return;
  const auto* platform = other.gameObject().get<OneWayCollider2d>();
  const bool isGround = platform && platform->isGround;
  // Real ground always stops the sword. A platform not marked as ground, or lacking
  // OneWayCollider2d, stops it only when the draw is 0.
  if (isGround || engine::Random::shared().rangeInclusive(0, 1) != 1) {
    // Without this the running timer would still destroy the landed sword.
    DestroyTimer.reset();
    const engine::Vec3 at = transform().position();
    transform().setPosition({at.x, other.transform().position().y + kLandingHeight, 0.0f});
    if (auto* animator = gameObject().get<engine::Animator>()) animator->playIfKnown("fallingSwordHitGround");
    asFallingS = false;
    return;
  }
  // Ignoring the pair lets the sword drop through this platform.
  if (auto* own = gameObject().get<engine::Collider2D>()) engine::Physics2D::ignoreCollision(*own, other);
}

void bloodSedSelfDestroy::selfDestroy() { engine::GameObject::destroy(&gameObject()); }

// ---- missible -------------------------------------------------------------

void missible::awake() {
  if (!rb) rb = gameObject().get<engine::Rigidbody2D>();
}

void missible::setBullet(Controller2D* controller, int layer, engine::Vec3 targetVector) {
  bullet::setBullet(controller, layer, targetVector);
  timer = std::make_unique<Timer>(
      [this] {
        timer.reset();
        engine::GameObject::destroy(&gameObject());
      },
      kLifeSeconds);
}

void missible::update() {
  // Standing still also pauses the lifetime.
  if (!standStill && timer) timer->update();
}

void missible::fixedUpdate() {
  if (!rb) return;
  if (standStill) {
    rb->setVelocity({});
    return;
  }
  if (!targetTransform) {
    if (Controller2D* own = c.get()) targetTransform = &own->gameObject();
  }
  const float angle = transform().rotationZ() * kDegToRad;
  // The local up axis after rotation: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
  const engine::Vec2 up{-std::sin(angle), std::cos(angle)};
  if (const engine::GameObject* aim = targetTransform.get()) {
    const engine::Vec2 from = rb->position();
    const engine::Vec3 to = aim->transform().position();
    engine::Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0.0f) d = {d.x / length, d.y / length};
    // The cross product picks the turn: facing (0, 1) with the target at (1, 0) gives -rotateSpd,
    // clockwise. It shrinks to 0 as the two line up.
    rb->setAngularVelocity(-rotateSpd * (d.x * up.y - d.y * up.x));
  }
  rb->setVelocity({up.x * spd, up.y * spd});
}

void missible::onContact(engine::Collider2D& other) {
  const Controller2D* own = c.get();
  // Once an enemy is the target, further contacts do not replace it while it exists.
  const bool aimingAtOwner = !targetTransform || (own && targetTransform.get() == &own->gameObject());
  if (aimingAtOwner && other.layer() == engine::LayerMask::nameToLayer("Enemy")) targetTransform = &other.gameObject();
}

void doneEAnim::doneAnim() { engine::GameObject::destroy(&gameObject()); }
