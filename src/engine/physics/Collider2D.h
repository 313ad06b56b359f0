#pragma once
// Colliders: box, circle, capsule, edge chain and polygon. A collider joins
// the nearest active Rigidbody2D up its parents; without one it stands on a
// static body of its own that follows its transform. Its layer is its
// object's layer. A trigger takes part in no collision response but reports
// enter / stay / exit against every collider its layer collides with,
// whatever the body types. Changing a shape rebuilds it at once.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

// A piece of a collider's outline in the collider's own space (before its
// transform): a convex polygon, a circle or a two-sided segment.
struct ColliderShape {
  enum class Kind { polygon, circle, segment };
  Kind kind = Kind::polygon;
  std::vector<Vec2> points;  // polygon corners or the two segment ends
  Vec2 center;               // circle
  float radius = 0.0f;       // circle
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // A one-way platform: things pass up through it and land on its top.
  bool isOneWay() const { return oneWay_; }
  void setOneWay(bool oneWay);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  float density() const { return density_; }
  void setDensity(float density);
  // Overrides the body's material; empty: the body's, else the default.
  const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::optional<PhysicsMaterial2D> material);
  PhysicsMaterial2D effectiveMaterial() const;

  int layer() const;
  // The body it is attached to, or null when it stands on its own static body.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // World bounds of the shape as it is in the physics world (empty when disabled).
  Rect bounds() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // True while it is in the physics world (enabled on an active object).
  bool isInWorld() const { return !fixtures_.empty(); }

  // The outline in the collider's own space.
  virtual std::vector<ColliderShape> shapes() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  Collider2D() = default;
  // Subclasses call this after a shape change.
  void shapeChanged();

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;

  bool trigger_ = false;
  bool oneWay_ = false;
  Vec2 offset_{};
  float density_ = 1.0f;
  std::optional<PhysicsMaterial2D> material_;

  // Kept by the physics world.
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
  std::vector<b2Fixture*> fixtures_;
  float frame_[6] = {};  // collider space to body space when last built
  int filteredLayer_ = -1;  // the layer its contacts were last filtered for
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  std::vector<ColliderShape> shapes() const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  std::vector<ColliderShape> shapes() const override;

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection2D { vertical, horizontal };

// Two half circles joined by a box; along its longer side by default.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D direction);
  std::vector<ColliderShape> shapes() const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::vertical;
};

// A chain of two-sided segments through the points.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  // Points in world space.
  std::vector<Vec2> worldPoints() const;
  std::vector<ColliderShape> shapes() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

// A simple polygon (convex or not; split into convex pieces).
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  std::vector<Vec2> worldPoints() const;
  std::vector<ColliderShape> shapes() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
