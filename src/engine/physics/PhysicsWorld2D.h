#pragma once
// The Box2D world behind Physics2D, Rigidbody2D and Collider2D (engine
// internal). It lives while any physics component is enabled and registers
// itself as a fixed-step hook of the running engine.
//
// Box2D creates contacts only where a dynamic body is involved and has 16
// category bits, so the world keeps its own books: collision pairs pass a
// contact filter over our 32 layers and the ignored pairs; triggers are
// overlap-tested by us after every step against everything whose layer
// collides with theirs; enter / stay / exit come from comparing the pairs of
// this step with those of the last one.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Component;
class Rigidbody2D;
class Engine;

class PhysicsWorld2D final : public b2ContactFilter, public b2ContactListener {
 public:
  // Counts one more user, creating the world when needed.
  static PhysicsWorld2D& acquire();
  // Counts one user less; the world goes with the last one.
  static void release();
  static PhysicsWorld2D* existing();

  ~PhysicsWorld2D() override;

  // Settings kept while no world exists.
  struct Settings {
    Vec2 gravity{0.0f, -9.81f};
    float actorGravityScale = 6.0f;
    std::array<std::uint32_t, 32> collisionMasks{};
    std::set<std::pair<const Collider2D*, const Collider2D*>> ignoredPairs;
    Settings() { collisionMasks.fill(0xFFFFFFFFu); }
  };
  static Settings& settings();
  static void forgetCollider(const Collider2D& collider);
  static bool layersCollide(int layerA, int layerB);
  static bool pairIgnored(const Collider2D& a, const Collider2D& b);
  // Both colliders are enabled, their layers collide and the pair is not ignored.
  static bool shouldCollide(const Collider2D& a, const Collider2D& b);

  b2World& world() { return *world_; }

  void addRigidbody(Rigidbody2D& body);
  // `notify` false when called from a destructor: no callbacks then.
  void removeRigidbody(Rigidbody2D& body, bool notify = true);
  void applyBodySettings(Rigidbody2D& body);
  void applyMass(Rigidbody2D& body);
  void syncBody(Rigidbody2D& body);

  void attachCollider(Collider2D& collider);
  void detachCollider(Collider2D& collider, bool notify = true);
  void rebuildCollider(Collider2D& collider);
  void applyMaterial(Collider2D& collider);
  // Ends the contacts of the collider so the filter runs again for them.
  void refilter(Collider2D& collider);
  void refilterAll();
  Rect boundsOf(const Collider2D& collider) const;
  bool containsPoint(const Collider2D& collider, Vec2 point) const;

  void step(float dt);
  void syncTransforms();
  // Syncs only when some transform changed since the last sync: queries ask
  // many times a frame, and usually nothing moved between them.
  void syncIfMoved();
  int bodyCount() const { return world_->GetBodyCount(); }

  // b2ContactFilter
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  static Collider2D* colliderOf(const b2Fixture* fixture);

 private:
  PhysicsWorld2D();

  using PairKey = std::pair<const Collider2D*, const Collider2D*>;
  struct PairState {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
  };
  enum class EventKind { triggerEnter, triggerStay, triggerExit, collisionEnter, collisionStay, collisionExit };
  struct ContactEvent {
    EventKind kind;
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    // Into the step's contact points: normals from a to b.
    size_t firstPoint = 0;
    size_t pointCount = 0;
  };
  // The pairs touching or overlapping at a step, sorted by key (each key once).
  struct Pair {
    PairKey key;
    PairState state;
    size_t found;  // the order found in, to keep the first of a key
  };
  struct PairPoint {
    PairKey key;
    size_t found;
    ContactPoint2D point;
  };

  static PairKey keyOf(const Collider2D& a, const Collider2D& b);
  b2Body* bodyFor(Collider2D& collider);
  void createFixtures(Collider2D& collider);
  void destroyFixtures(Collider2D& collider);
  void syncOwnBody(Collider2D& collider);
  void syncFrame(Collider2D& collider);
  void applyConstraintsBefore();
  bool hasNestedBodies() const;
  void writeBack();
  // Fill `out` (and the step's points) with this step's pairs.
  void currentCollisions(std::vector<Pair>& out);
  void currentTriggers(std::vector<Pair>& out);
  static void sortPairs(std::vector<Pair>& pairs);
  void diff(const std::vector<Pair>& before, const std::vector<Pair>& now, bool triggers, std::vector<ContactEvent>& out);
  void endPairsOf(const Collider2D& collider, std::vector<ContactEvent>& out);
  void dispatch(const std::vector<ContactEvent>& events);

  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  // Kept between steps and reused, so a step allocates nothing once warm.
  std::vector<Pair> touching_;
  std::vector<Pair> overlapping_;
  std::vector<Pair> nextPairs_;
  std::vector<PairPoint> points_;
  std::vector<ContactEvent> events_;
  std::vector<Handle<Component>> receivers_;
  Collision2D collision_;
  std::vector<ContactPoint2D> pointScratch_;
  int dispatching_ = 0;
  std::unordered_set<b2Contact*> passingThrough_;  // one-way contacts let through
  unsigned long long syncedAt_ = ~0ull;  // Transform::changeCount() when last in sync
  int users_ = 0;
  bool stepping_ = false;
  Engine* engine_ = nullptr;
  int hookId_ = 0;
};

}  // namespace engine
