#pragma once
// A body in the physics world: dynamic, kinematic or static. Colliders on its
// object and on children without a body of their own join it. A transform
// moved by code moves the body before the next step; the step writes the
// body's position (and rotation, unless frozen) back to the transform.
//
// Interpolation: physics steps at a fixed rate, frames come at their own, so
// the body keeps its position before and after the last step, and drawing
// puts it between the two by the time since that step (`drawnOffset`). Only
// drawing uses it; the transform stays where the step put it. A body moved by
// code since the step (a teleport) is drawn where it is.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld2D;

enum class RigidbodyType2D { dynamicBody, kinematicBody, staticBody };

// Constraint flags.
enum RigidbodyConstraints2D : unsigned {
  constraintsNone = 0,
  freezePositionX = 1,
  freezePositionY = 2,
  freezeRotation = 4,
  freezeAll = 7,
};

enum class ForceMode2D { force, impulse };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float mass() const;
  void setMass(float mass);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  unsigned constraints() const { return constraints_; }
  void setConstraints(unsigned constraints);
  bool freezeRotation() const { return (constraints_ & engine::freezeRotation) != 0; }
  void setFreezeRotation(bool freeze);
  // Default material of its colliders.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> material);
  // Fast movers sweep against static ground instead of tunnelling.
  bool continuous() const { return bullet_; }
  void setContinuous(bool continuous);

  // A force in newtons (applied through the next step) or an impulse (at once).
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::force);
  // Where the body is in the physics world.
  Vec2 position() const;
  // Teleports the body and its transform.
  void setPosition(Vec2 position);
  bool isAwake() const;
  void wakeUp();

  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  bool isInWorld() const { return body_ != nullptr; }
  // The velocity at the start of the last physics step.
  Vec2 velocityBeforeStep() const { return velocityBeforeStep_; }
  // Where to draw the body relative to its transform: back from the last
  // step's position towards the one before, zero after a teleport.
  Vec2 drawnOffset() const;
  Vec2 drawnPosition() const;
  // The drawn offset of the body that moves `object` (its own or a parent's).
  static Vec2 drawnOffsetOf(const GameObject& object);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;

  RigidbodyType2D type_ = RigidbodyType2D::dynamicBody;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  std::optional<float> mass_;
  unsigned constraints_ = constraintsNone;
  std::optional<PhysicsMaterial2D> material_;
  bool bullet_ = false;
  // Velocity and spin asked for while the body was out of the world.
  Vec2 pendingVelocity_{};
  float pendingAngular_ = 0.0f;

  // Kept by the physics world.
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  Vec2 frozenPosition_{};
  Vec2 velocityBeforeStep_{};  // what collisions that begin in a step report
  Vec2 positionBeforeStep_{};  // where the last step started and ended
  Vec2 positionAfterStep_{};
};

}  // namespace engine
