/*
 * Passes a component's settings and requests on to its Box2D body, which is there only while the
 * component is in the physics world. Setters of stored settings keep the value first and touch the
 * body only when `body_` is set, so a component outside the world can still be configured. Type,
 * mass, constraints and materials go through PhysicsWorld2D, simpler values straight to the body.
 * Drawing uses the positions around the last step to smooth the motion between steps.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// `notify` is false so that no callback reaches a component already being destroyed. existing() is
// asked because acquire() would create a world just to leave it.
Rigidbody2D::~Rigidbody2D() {
  if (body_) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->removeRigidbody(*this, false);
  }
}

void Rigidbody2D::onEnable() { PhysicsWorld2D::acquire().addRigidbody(*this); }

void Rigidbody2D::onDisable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) {
    // The removal has to come before release(): the world goes with its last user, and `world`
    // would then dangle.
    world->removeRigidbody(*this);
    PhysicsWorld2D::release();
  }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (body_) PhysicsWorld2D::existing()->applyBodySettings(*this);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  pendingVelocity_ = velocity;
  if (!body_) return;
  // A zero velocity does not wake a sleeping body, so code that sets zero every frame lets it
  // rest.
  if (velocity.sqrLength() > 0.0f) body_->SetAwake(true);
  body_->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians, this class in degrees: 180 here is about 3.14 in the body.
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (!body_) return;
  if (degreesPerSecond != 0.0f) body_->SetAwake(true);
  body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

float Rigidbody2D::mass() const {
  if (body_) return body_->GetMass();
  return mass_.value_or(0.0f);
}

void Rigidbody2D::setMass(float mass) {
  // Zero or a negative mass clears the explicit value instead of storing it.
  mass_ = mass > 0.0f ? std::optional<float>(mass) : std::nullopt;
  if (body_) PhysicsWorld2D::existing()->applyMass(*this);
}

void Rigidbody2D::setLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setConstraints(unsigned constraints) {
  constraints_ = constraints;
  if (body_) PhysicsWorld2D::existing()->applyBodySettings(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  // The `engine::` prefix is needed because the member function freezeRotation() hides the flag.
  // Only that bit changes: 3 becomes 7 when frozen, and 7 goes back to 3.
  setConstraints(freeze ? (constraints_ | engine::freezeRotation) : (constraints_ & ~engine::freezeRotation));
}

void Rigidbody2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  if (!body_) return;
  for (Collider2D* collider : colliders_) PhysicsWorld2D::existing()->applyMaterial(*collider);
}

void Rigidbody2D::setContinuous(bool continuous) {
  bullet_ = continuous;
  if (body_) body_->SetBullet(continuous);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  // Unlike a velocity, a force asked for outside the world is dropped, not kept for later.
  if (!body_ || type_ != RigidbodyType2D::dynamicBody) return;
  if (mode == ForceMode2D::impulse) {
    body_->ApplyLinearImpulseToCenter(toB2(force), true);
  } else {
    body_->ApplyForceToCenter(toB2(force), true);
  }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_ || type_ != RigidbodyType2D::dynamicBody) return;
  if (mode == ForceMode2D::impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

Vec2 Rigidbody2D::position() const {
  return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 position) {
  const Vec3 p = transform().position();
  // The transform moves first, keeping its z, because syncBody() is given only the component and
  // not the new position.
  transform().setPosition({position.x, position.y, p.z});
  if (body_) PhysicsWorld2D::existing()->syncBody(*this);
}

Vec2 Rigidbody2D::drawnOffset() const {
  if (!body_ || type_ == RigidbodyType2D::staticBody) return {};
  const Vec2 now = transform().position().xy();
  // The comparison is exact on purpose: any difference from where the step ended means code has
  // moved the object, and smoothing would smear the jump.
  if (now.x != positionAfterStep_.x || now.y != positionAfterStep_.y) return {};
  // With x going from 1 to 2 in the step and a fraction of 0.25, the offset is -0.75 and the body
  // is drawn at 1.25.
  return (positionBeforeStep_ - positionAfterStep_) * (1.0f - Time::fixedStepFraction());
}

Vec2 Rigidbody2D::drawnPosition() const { return transform().position().xy() + drawnOffset(); }

Vec2 Rigidbody2D::drawnOffsetOf(const GameObject& object) {
  const Rigidbody2D* body = object.getInParent<Rigidbody2D>();
  return body ? body->drawnOffset() : Vec2{};
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
