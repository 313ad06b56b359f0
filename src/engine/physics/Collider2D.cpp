/*
 * Describes each collider as a list of simple shapes (convex polygons, circles, segments) in the
 * object's own space with the offset already added, and keeps the shared physics world in step
 * with it. Enabling acquires the world and attaches the collider; disabling detaches it and
 * releases the world again. Changes to geometry, trigger state or density lead to a rebuild, but
 * only while the collider is in the world; before that the values are just stored.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D welds corners closer than half a centimetre; keep sizes above that.
constexpr float kMinExtent = 0.01f;

// A negative size counts as its absolute value, and zero becomes 0.01.
float atLeastMin(float v) { return std::max(std::fabs(v), kMinExtent); }

ColliderShape boxShape(Vec2 center, Vec2 size) {
  const float hx = atLeastMin(size.x) * 0.5f;
  const float hy = atLeastMin(size.y) * 0.5f;
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::polygon;
  // Counter-clockwise from the bottom left, the same winding that triangulate produces.
  shape.points = {{center.x - hx, center.y - hy},
                  {center.x + hx, center.y - hy},
                  {center.x + hx, center.y + hy},
                  {center.x - hx, center.y + hy}};
  return shape;
}

ColliderShape circleShape(Vec2 center, float radius) {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::circle;
  shape.center = center;
  shape.radius = std::max(radius, kMinExtent * 0.5f);
  return shape;
}

// Twice the signed area of the triangle o, a, b: positive when the turn is to the left, zero when
// the points are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones.
float signedArea(const std::vector<Vec2>& pts) {
  float area = 0.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i];
    const Vec2 b = pts[(i + 1) % pts.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

bool isConvex(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float c = cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    // Nearly straight corners have no reliable sign, so extra points along an edge do not make an
    // outline count as concave.
    if (std::fabs(c) < 1e-9f) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Expects a counter-clockwise triangle. Points on its border count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple polygon into triangles.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> pts) {
  // The ear and inside tests below read a left turn as convex, so clockwise input is reversed
  // first.
  if (signedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
  std::vector<std::vector<Vec2>> triangles;
  size_t guard = pts.size() * pts.size() + 8;
  while (pts.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < pts.size(); ++i) {
      const size_t n = pts.size();
      const Vec2 a = pts[(i + n - 1) % n];
      const Vec2 b = pts[i];
      const Vec2 c = pts[(i + 1) % n];
      // A corner that bends inwards or is flat cannot be an ear.
      if (cross(a, b, c) <= 1e-9f) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        // The ear's own corners lie on its border and would count as inside.
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (insideTriangle(pts[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      // Cutting off the tip leaves a polygon with one point fewer, so an L of 6 points ends as 4
      // triangles.
      pts.erase(pts.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple; keep what was clipped
  }
  if (pts.size() == 3 && std::fabs(signedArea(pts)) > 1e-9f) triangles.push_back(pts);
  return triangles;
}

std::vector<Vec2> toWorld(const Transform& t, Vec2 offset, const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  // The offset is added before the transform, which therefore acts on it as well.
  for (Vec2 p : points) out.push_back(t.transformPoint(p + offset).xy());
  return out;
}

}  // namespace

Collider2D::~Collider2D() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->detachCollider(*this, false);
  PhysicsWorld2D::forgetCollider(*this);
}

void Collider2D::onEnable() { PhysicsWorld2D::acquire().attachCollider(*this); }

void Collider2D::onDisable() {
  // Looks for an existing world instead of acquiring one, so detaching never creates it.
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) {
    world->detachCollider(*this);
    PhysicsWorld2D::release();
  }
}

void Collider2D::shapeChanged() {
  if (!isInWorld()) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->rebuildCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  shapeChanged();
}

// Only stores the flag; unlike the trigger state it causes no rebuild.
void Collider2D::setOneWay(bool oneWay) { oneWay_ = oneWay; }

void Collider2D::setOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setDensity(float density) {
  if (density_ == density) return;
  density_ = density;
  shapeChanged();
}

// A new material is applied to the existing shapes, without a rebuild.
void Collider2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
  material_ = material;
  if (!isInWorld()) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->applyMaterial(*this);
}

// The collider's own material comes first, then the body's, then the default values.
PhysicsMaterial2D Collider2D::effectiveMaterial() const {
  if (material_) return *material_;
  if (rigidbody_ && rigidbody_->sharedMaterial()) return *rigidbody_->sharedMaterial();
  return {};
}

int Collider2D::layer() const { return gameObject().layer; }

Rect Collider2D::bounds() const {
  // Outside the world the result is an empty rectangle. The next line relies on isInWorld() to
  // mean that a world exists.
  if (!isInWorld()) return {};
  return PhysicsWorld2D::existing()->boundsOf(*this);
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  if (!isInWorld()) return false;
  return PhysicsWorld2D::existing()->containsPoint(*this, worldPoint);
}

void BoxCollider2D::setSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  shapeChanged();
}

std::vector<ColliderShape> BoxCollider2D::shapes() const { return {boxShape(offset(), size_)}; }

void CircleCollider2D::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  shapeChanged();
}

std::vector<ColliderShape> CircleCollider2D::shapes() const { return {circleShape(offset(), radius_)}; }

void CapsuleCollider2D::setSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  shapeChanged();
}

// A box with a circle at each end. A vertical size of 1 by 3 gives radius 0.5 and half 1, so a 1
// by 2 box and circles 1 above and below the centre, 3 high in all.
std::vector<ColliderShape> CapsuleCollider2D::shapes() const {
  const bool vertical = direction_ == CapsuleDirection2D::vertical;
  const float across = atLeastMin(vertical ? size_.x : size_.y);
  const float along = atLeastMin(vertical ? size_.y : size_.x);
  const float radius = across * 0.5f;
  const float half = along * 0.5f - radius;  // from the centre to each cap's centre
  // When the length barely exceeds the width, or is less, one circle remains. Its radius follows
  // the width, so a vertical 2 by 1 capsule becomes a circle 2 high.
  if (half <= kMinExtent * 0.5f) return {circleShape(offset(), radius)};
  const Vec2 axis = vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
  const Vec2 core = vertical ? Vec2{across, half * 2.0f} : Vec2{half * 2.0f, across};
  return {boxShape(offset(), core), circleShape(offset() + axis * half, radius),
          circleShape(offset() - axis * half, radius)};
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

std::vector<Vec2> EdgeCollider2D::worldPoints() const { return toWorld(transform(), offset(), points_); }

std::vector<ColliderShape> EdgeCollider2D::shapes() const {
  std::vector<ColliderShape> out;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    // Compares squares to avoid a root. Segments shorter than 0.01 are left out, and the next one
    // still starts at its own point.
    if ((points_[i + 1] - points_[i]).sqrLength() < kMinExtent * kMinExtent) continue;
    ColliderShape segment;
    segment.kind = ColliderShape::Kind::segment;
    segment.points = {points_[i] + offset(), points_[i + 1] + offset()};
    out.push_back(std::move(segment));
  }
  return out;
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

std::vector<Vec2> PolygonCollider2D::worldPoints() const { return toWorld(transform(), offset(), points_); }

std::vector<ColliderShape> PolygonCollider2D::shapes() const {
  std::vector<Vec2> pts;
  for (Vec2 p : points_) pts.push_back(p + offset());
  // Fewer than three points, or an outline with almost no area, gives no shapes at all.
  if (pts.size() < 3 || std::fabs(signedArea(pts)) < kMinExtent * kMinExtent) return {};
  std::vector<std::vector<Vec2>> pieces;
  // A convex outline of up to 8 points stays whole. Any other is cut up, so a convex one with 9
  // points becomes 7 triangles.
  if (pts.size() <= 8 && isConvex(pts)) {
    pieces.push_back(std::move(pts));
  } else {
    pieces = triangulate(std::move(pts));
  }
  std::vector<ColliderShape> out;
  for (auto& piece : pieces) {
    // Drops slivers that passed the much smaller limit in triangulate.
    if (std::fabs(signedArea(piece)) < 1e-6f) continue;
    ColliderShape shape;
    shape.points = std::move(piece);
    out.push_back(std::move(shape));
  }
  return out;
}

}  // namespace engine
