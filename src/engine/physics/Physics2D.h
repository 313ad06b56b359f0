#pragma once
// 2D physics on Box2D: the settings of the world, the collision matrix over
// our 32 layers, per-pair ignores, and the queries (overlaps, ray casts, box
// and circle casts) filtered by layer masks.
//
// The world is stepped after fixedUpdate in every fixed step; contacts are
// raised afterwards, as enter / stay / exit, into the components of both
// objects (Component::onTriggerEnter2D ... onCollisionExit2D).

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// Hits and collisions hold safe handles: one kept past the frame reads as
// empty once what it names is destroyed.
struct RaycastHit2D {
  Handle<Collider2D> collider;
  Vec2 point;
  Vec2 normal;
  // From the origin along the direction; `fraction` is distance / cast length.
  float distance = 0.0f;
  float fraction = 0.0f;

  explicit operator bool() const { return static_cast<bool>(collider); }
  Rigidbody2D* rigidbody() const;
  GameObject* gameObject() const;
};

struct ContactPoint2D {
  Vec2 point;
  // Points from the other collider towards this one.
  Vec2 normal;
};

// One side's view of a collision: `collider` is the other one, `otherCollider`
// the receiver's own.
struct Collision2D {
  Handle<Collider2D> collider;
  Handle<Collider2D> otherCollider;
  Handle<Rigidbody2D> rigidbody;  // the other's body, if it has one
  Handle<GameObject> gameObject;  // the other's object
  std::vector<ContactPoint2D> contacts;
  Vec2 relativeVelocity;  // the other's velocity minus the receiver's
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // World settings, read once from data/settings/physics.json ("gravity",
  // "actorGravityScale", "velocityIterations", "positionIterations"); a
  // missing or bad file or field is logged and keeps the built-in value.
  static bool loadSettings(const std::filesystem::path& file);
  static Vec2 gravity();
  static void setGravity(Vec2 gravity);
  static int velocityIterations;
  static int positionIterations;
  // Queries report triggers too (the game's hurt boxes are triggers).
  static bool queriesHitTriggers;
  // Rays that start inside a collider hit it at their origin (distance 0).
  static bool queriesStartInColliders;
  // The gravity scale walking actors use.
  static float actorGravityScale();

  // The collision matrix. Takes effect in the next step, on contacts that
  // already touch too.
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool getIgnoreLayerCollision(int layerA, int layerB);
  static std::uint32_t getLayerCollisionMask(int layer);
  static void setLayerCollisionMask(int layer, std::uint32_t mask);
  // Ignores (or restores) collisions between two colliders, from the next step
  // on, ending a contact that already touches.
  static void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool getIgnoreCollision(const Collider2D& a, const Collider2D& b);
  // Back to the loaded settings, everything colliding, no ignored pairs kept
  // for colliders that still exist untouched.
  static void resetSettings();

  // Queries. Transforms moved since the last step are taken into account.
  // Overlap lists come nearest first: by the distance from the query's centre
  // (or point) to each collider's shape, 0 for those that hold the centre,
  // ties in the order found; the single forms give the nearest.
  static Collider2D* overlapPoint(Vec2 point, std::uint32_t mask = LayerMask::kEverything);
  static std::vector<Collider2D*> overlapPointAll(Vec2 point, std::uint32_t mask = LayerMask::kEverything);
  static Collider2D* overlapCircle(Vec2 center, float radius, std::uint32_t mask = LayerMask::kEverything);
  static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                                   std::uint32_t mask = LayerMask::kEverything);
  // The same into a list the caller keeps (cleared first), so a search made
  // every frame allocates nothing.
  static void overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                               std::uint32_t mask = LayerMask::kEverything);
  static Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                std::uint32_t mask = LayerMask::kEverything);
  static std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                std::uint32_t mask = LayerMask::kEverything);
  static void overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                            std::uint32_t mask = LayerMask::kEverything);
  // First hit along the ray; an empty hit when nothing is hit.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              std::uint32_t mask = LayerMask::kEverything);
  // Every collider hit once, nearest first.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              std::uint32_t mask = LayerMask::kEverything);
  static RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance = kInfinity,
                              std::uint32_t mask = LayerMask::kEverything);
  static std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                              float distance = kInfinity,
                                              std::uint32_t mask = LayerMask::kEverything);
  static RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 std::uint32_t mask = LayerMask::kEverything);
  static std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kInfinity,
                                                 std::uint32_t mask = LayerMask::kEverything);

  // Steps the world by hand (the engine does it in every fixed step).
  static void simulate(float step);
  // Moves bodies to transforms that code moved since the last step.
  static void syncTransforms();
  // Bodies in the world (tests, benchmarks).
  static int bodyCount();

  // The longest cast or ray the queries accept; "infinite" means this.
  static constexpr float kMaxQueryDistance = 10000.0f;
};

}  // namespace engine
