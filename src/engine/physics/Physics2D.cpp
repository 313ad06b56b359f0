/*
 * Answers overlap, ray and sweep queries against the Box2D world and manages the settings that
 * steer it. A query first brings bodies up to date through queryWorld, lets Box2D propose
 * fixtures, drops those that accepts refuses, and reports a collider once even when several of its
 * fixtures match. Gravity, the collision matrix and the ignored pairs live in
 * PhysicsWorld2D::settings(), so they can be changed while no world exists; an existing world is
 * refiltered after a change to the matrix or the pairs. Values read by loadSettings are also kept
 * aside, so that resetSettings can put them back.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <box2d/b2_distance.h>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The world with its bodies moved to their transforms, or null when nothing
// is in it.
PhysicsWorld2D* queryWorld() {
  PhysicsWorld2D* world = PhysicsWorld2D::existing();
  if (world) world->syncIfMoved();
  return world;
}

// The filter shared by the queries. A fixture without a collider, or whose collider has left the
// world, is refused before its trigger flag and layer are looked at.
bool accepts(const Collider2D* collider, std::uint32_t mask) {
  if (!collider || !collider->isInWorld()) return false;
  if (collider->isTrigger() && !Physics2D::queriesHitTriggers) return false;
  return LayerMask::contains(mask, collider->layer());
}

float clampDistance(float distance) {
  if (!(distance >= 0.0f)) return 0.0f;  // negative or NaN
  // Brings infinity down to 10000, so that the end point of a cast and fraction * distance stay
  // finite.
  return std::min(distance, Physics2D::kMaxQueryDistance);
}

// Lets a lambda serve as Box2D's callback. Returning true from it continues the search; false
// would end it at that fixture.
struct AabbQuery final : b2QueryCallback {
  std::function<bool(b2Fixture*)> fn;
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};

// Projects p onto the segment and clamps the result to its ends. `length` is the squared length,
// which is what the division needs. For a (0,0), b (4,0) and p (6,0), t is 24 / 16 = 1.5, clamped
// to 1, so the distance is 2. A segment of no length counts as the point a.
float segmentDistance(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
  const b2Vec2 ab = b - a;
  const float length = b2Dot(ab, ab);
  const float t = length > 0.0f ? b2Clamp(b2Dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
  return b2Distance(p, a + t * ab);
}

// How far a point lies from a fixture's shape, skin included (0 inside it).
float distanceTo(const b2Fixture& fixture, const b2Vec2& point) {
  const b2Shape* shape = fixture.GetShape();
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  // Shape vertices are stored in body space, so the point is moved there once instead of moving
  // each vertex to the world. Bodies are not scaled, so distances stay the same.
  const b2Vec2 local = b2MulT(xf, point);
  float distance = 0.0f;
  switch (shape->GetType()) {
    case b2Shape::e_circle: {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      distance = b2Distance(local, circle->m_p);
      break;
    }
    case b2Shape::e_polygon: {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      bool inside = true;
      // Box2D polygons are convex with outward normals, so a point is inside when it lies behind
      // every face. The loop stops at the first face it is in front of.
      for (int32 i = 0; i < polygon->m_count && inside; ++i)
        inside = b2Dot(polygon->m_normals[i], local - polygon->m_vertices[i]) <= 0.0f;
      if (inside) return 0.0f;
      distance = std::numeric_limits<float>::max();
      // Outside, the nearest edge decides. The modulo joins the last corner back to the first.
      for (int32 i = 0; i < polygon->m_count; ++i)
        distance = std::min(distance, segmentDistance(local, polygon->m_vertices[i],
                                                      polygon->m_vertices[(i + 1) % polygon->m_count]));
      break;
    }
    case b2Shape::e_edge: {
      const auto* edge = static_cast<const b2EdgeShape*>(shape);
      distance = segmentDistance(local, edge->m_vertex1, edge->m_vertex2);
      break;
    }
    case b2Shape::e_chain: {
      const auto* chain = static_cast<const b2ChainShape*>(shape);
      distance = std::numeric_limits<float>::max();
      // A chain is open here: the last vertex is not joined to the first.
      for (int32 i = 0; i + 1 < chain->m_count; ++i)
        distance = std::min(distance, segmentDistance(local, chain->m_vertices[i], chain->m_vertices[i + 1]));
      break;
    }
    default: return 0.0f;
  }
  // For a circle the radius is its real size, for the other shapes only Box2D's thin skin. The
  // clamp makes a point within that radius read 0 rather than negative.
  return std::max(0.0f, distance - shape->m_radius);
}

// A collider accepted by an overlap query. The distance stays 0 until nearestFirst works it out,
// which it does only for two or more entries.
struct Found {
  Collider2D* collider;
  const b2Fixture* fixture;  // the first of its fixtures that overlapped
  float distance;
};

// Nearest first, ties in the order found (an insertion sort: the lists are
// short, and it needs no buffer). Distances are only worked out when there is
// something to order.
void nearestFirst(std::vector<Found>& found, const b2Vec2& centre, std::vector<Collider2D*>& out) {
  if (found.size() > 1) {
    for (Found& f : found) {
      f.distance = distanceTo(*f.fixture, centre);
      // The query recorded just one fixture per collider, but another piece may be nearer. The
      // pieces sit on one body that may also carry other colliders, so its fixture list is walked
      // and filtered by owner.
      for (const b2Fixture* other = f.collider->isInWorld() ? f.fixture->GetBody()->GetFixtureList() : nullptr; other;
           other = other->GetNext())
        if (other != f.fixture && PhysicsWorld2D::colliderOf(other) == f.collider)
          f.distance = std::min(f.distance, distanceTo(*other, centre));  // a collider of several pieces
    }
    // The strict comparison stops an entry behind an equal one, which keeps ties in order.
    // Distances 2, 0, 0 become 0, 0, 2 with the two zeros in the order found.
    for (size_t i = 1; i < found.size(); ++i)
      for (size_t j = i; j > 0 && found[j].distance < found[j - 1].distance; --j) std::swap(found[j], found[j - 1]);
  }
  out.clear();
  for (const Found& f : found) out.push_back(f.collider);
}

// Colliders whose shape overlaps the query shape, once each, nearest to the
// shape's centre first, into `out`.
void overlapping(const b2Shape& shape, const b2Transform& xf, std::uint32_t mask, std::vector<Collider2D*>& out) {
  // Cleared before the world is looked up, so a caller's reused list does not keep old results
  // when there is no world.
  out.clear();
  PhysicsWorld2D* world = queryWorld();
  if (!world) return;
  // Kept between queries (they do not nest), so a query allocates nothing once warm.
  static std::vector<Found> found;
  found.clear();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  // A local struct cannot capture locals, so the shape, transform and mask are handed over as
  // fields. `found` can be used directly because it is static.
  struct Query final : b2QueryCallback {
    const b2Shape* shape;
    const b2Transform* xf;
    std::uint32_t mask;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* collider = PhysicsWorld2D::colliderOf(fixture);
      if (!accepts(collider, mask)) return true;
      // A collider can come up again through another of its fixtures, or through another child of
      // the same chain.
      if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.collider == collider; })) return true;
      const b2Shape* other = fixture->GetShape();
      for (int32 child = 0; child < other->GetChildCount(); ++child) {
        // The box search only compares bounding boxes, so this exact test decides. One overlapping
        // child is enough.
        if (b2TestOverlap(shape, 0, other, child, *xf, fixture->GetBody()->GetTransform())) {
          found.push_back({collider, fixture, 0.0f});
          return true;
        }
      }
      return true;
    }
  } query;
  query.shape = &shape;
  query.xf = &xf;
  query.mask = mask;
  world->world().QueryAABB(&query, box);
  // The query shapes are built around their own origin, so the transform's position is their
  // centre.
  nearestFirst(found, xf.p, out);
}

std::vector<Collider2D*> overlapping(const b2Shape& shape, const b2Transform& xf, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  overlapping(shape, xf, mask, out);
  return out;
}

// Takes full sizes and gives SetAsBox half extents. Negative sizes count by magnitude, and a side
// is at least 0.01: (2, 0) becomes half extents 1 and 0.005. The box stays unrotated because
// callers put the angle into the transform from placed(); adding it here would turn the box twice.
b2PolygonShape boxShape(Vec2 size, float angleDegrees) {
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x), 0.01f) * 0.5f, std::max(std::fabs(size.y), 0.01f) * 0.5f, b2Vec2(0, 0),
               0.0f);
  (void)angleDegrees;
  return box;
}

b2Transform placed(Vec2 center, float angleDegrees) {
  return b2Transform(toB2(center), b2Rot(angleDegrees * kDegToRad));
}

// After sorting, the first hit seen for a collider is its nearest, so later ones can be dropped.
// Hits A at 3, B at 1 and A at 2 become B at 1, A at 2. The stable sort keeps equal distances in
// the order reported.
std::vector<RaycastHit2D> sortedUnique(std::vector<RaycastHit2D> hits) {
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  std::vector<RaycastHit2D> out;
  for (const RaycastHit2D& hit : hits) {
    const bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
    if (!seen) out.push_back(hit);
  }
  return out;
}

std::vector<RaycastHit2D> rayHits(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool firstOnly) {
  std::vector<RaycastHit2D> hits;
  const Vec2 dir = direction.normalized();
  distance = clampDistance(distance);
  // Nothing is cast without a direction or length, not even the test for colliders around the
  // origin. Box2D also requires a ray of non-zero length.
  if (dir.sqrLength() == 0.0f || distance <= 0.0f) return hits;
  PhysicsWorld2D* world = queryWorld();
  if (!world) return hits;
  if (Physics2D::queriesStartInColliders) {
    // Box2D's ray cast does not report a circle or polygon that contains the origin, so these hits
    // are added by hand, with a normal facing back along the ray.
    for (Collider2D* inside : Physics2D::overlapPointAll(origin, mask)) hits.push_back({inside, origin, -dir, 0.0f, 0.0f});
    // Nothing can be nearer than distance 0, so the cast itself can be skipped.
    if (firstOnly && !hits.empty()) {
      hits.resize(1);
      return hits;
    }
  }
  struct Callback final : b2RayCastCallback {
    std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      return fn(f, p, n, fraction);
    }
  } callback;
  callback.fn = [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
    Collider2D* collider = PhysicsWorld2D::colliderOf(fixture);
    if (!accepts(collider, mask)) return -1.0f;  // ignore this fixture
    RaycastHit2D hit{collider, fromB2(point), fromB2(normal), fraction * distance, fraction};
    if (firstOnly) {
      // Box2D reports fixtures in no order of distance, so one hit is kept and replaced. On a ray
      // of length 10, a report at 0.8 clips the ray to 8; a later one at 0.3 then replaces it with
      // a hit at 3.
      hits.assign(1, hit);
      return fraction;  // clip to the nearest so far
    }
    hits.push_back(hit);
    // Keeps the ray at full length, so fixtures behind this one are reported too.
    return 1.0f;
  };
  world->world().RayCast(&callback, toB2(origin), toB2(origin + dir * distance));
  return sortedUnique(std::move(hits));
}

// Sweeps a shape from the origin along the direction.
std::vector<RaycastHit2D> shapeCast(const b2Shape& shape, Vec2 origin, float angleDegrees, Vec2 direction,
                                    float distance, std::uint32_t mask, bool firstOnly) {
  std::vector<RaycastHit2D> hits;
  const Vec2 dir = direction.normalized();
  distance = clampDistance(distance);
  // Unlike rayHits, a sweep without a direction still runs, as a plain overlap test at the origin.
  if (dir.sqrLength() == 0.0f) distance = 0.0f;
  PhysicsWorld2D* world = queryWorld();
  if (!world) return hits;
  const b2Transform start = placed(origin, angleDegrees);
  const b2Vec2 translation = toB2(dir * distance);
  b2AABB box;
  shape.ComputeAABB(&box, start, 0);
  b2AABB swept = box;
  // Stretches the box only towards the movement, so it covers the start, the end and all between.
  // A translation of (3, -2) lowers the bottom by 2 and moves the right side out by 3.
  swept.lowerBound += b2Min(translation, b2Vec2(0, 0));
  swept.upperBound += b2Max(translation, b2Vec2(0, 0));
  AabbQuery query;
  query.fn = [&](b2Fixture* fixture) {
    Collider2D* collider = PhysicsWorld2D::colliderOf(fixture);
    if (!accepts(collider, mask)) return true;
    const b2Shape* other = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < other->GetChildCount(); ++child) {
      // Tested before the sweep, because a shape that already overlaps has no first moment of
      // contact to find. It also lets a cast of length 0 return hits.
      if (b2TestOverlap(&shape, 0, other, child, start, xf)) {
        // Already overlapping at the start: a hit at distance 0 facing back.
        hits.push_back({collider, origin, -dir, 0.0f, 0.0f});
        continue;
      }
      if (distance <= 0.0f) continue;
      b2ShapeCastInput input;
      // The collider is proxy A and stays still; the cast shape is proxy B and carries the
      // translation. The output's lambda is therefore the part of the path travelled: 0.25 on a
      // cast of 8 is a distance of 2.
      input.proxyA.Set(other, child);
      input.proxyB.Set(&shape, 0);
      input.transformA = xf;
      input.transformB = start;
      input.translationB = translation;
      b2ShapeCastOutput output;
      if (b2ShapeCast(&output, &input))
        hits.push_back({collider, fromB2(output.point), fromB2(output.normal), output.lambda * distance, output.lambda});
    }
    return true;
  };
  world->world().QueryAABB(&query, swept);
  hits = sortedUnique(std::move(hits));
  // Cut only after sorting, since the box search does not deliver the nearest collider first.
  if (firstOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

// What the settings file gave, restored by resetSettings.
struct LoadedSettings {
  Vec2 gravity{0.0f, -9.81f};
  float actorGravityScale = 6.0f;
  int velocityIterations = 8;
  int positionIterations = 3;
};
LoadedSettings& loaded() {
  static LoadedSettings values;
  return values;
}

// The values go to two places: gravity and the actor scale to the world's settings, the iteration
// counts to the public statics of Physics2D.
void applyLoaded() {
  PhysicsWorld2D::Settings& s = PhysicsWorld2D::settings();
  s.gravity = loaded().gravity;
  s.actorGravityScale = loaded().actorGravityScale;
  Physics2D::velocityIterations = loaded().velocityIterations;
  Physics2D::positionIterations = loaded().positionIterations;
}

}  // namespace

// These start out equal to the LoadedSettings defaults, so they read the same before and after a
// reset when no file has been loaded.
int Physics2D::velocityIterations = 8;
int Physics2D::positionIterations = 3;
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// Works on two levels. A file that cannot be read, parsed or taken as an object changes nothing.
// Otherwise each good field is applied and a bad one is skipped, so a false result can still mean
// that some values changed.
bool Physics2D::loadSettings(const std::filesystem::path& file) {
  PhysicsWorld2D::settings();  // the shipped file loads first, so this one wins
  const std::string name = file.string();
  const auto text = files::readAll(file);
  if (!text) {
    Log::error("Physics settings " + name + ": cannot be read; using the built-in values");
    return false;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception&) {
    Log::error("Physics settings " + name + ": not valid JSON; using the built-in values");
    return false;
  }
  if (!root.is_object()) {
    Log::error("Physics settings " + name + ": not an object; using the built-in values");
    return false;
  }
  bool ok = true;
  // Starts from the values held so far, so a field that is absent or bad keeps its current loaded
  // value. Nothing is visible to others until the copy is stored below.
  LoadedSettings next = loaded();
  const auto bad = [&](const char* field, const char* what) {
    Log::error("Physics settings " + name + ": \"" + field + "\" " + what + "; keeping its built-in value");
    ok = false;
  };
  if (auto it = root.find("gravity"); it != root.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      next.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
      bad("gravity", "is not two numbers");
  }
  if (auto it = root.find("actorGravityScale"); it != root.end()) {
    if (it->is_number()) next.actorGravityScale = it->get<float>();
    else bad("actorGravityScale", "is not a number");
  }
  // The two counts share one rule, so each name is paired with the field it fills.
  for (auto [field, target] : {std::pair{"velocityIterations", &next.velocityIterations},
                               std::pair{"positionIterations", &next.positionIterations}}) {
    auto it = root.find(field);
    if (it == root.end()) continue;
    // A number written as 8.0 is refused too, since the JSON library parses it as floating point.
    if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= 100) *target = it->get<int>();
    else bad(field, "is not a whole number from 1 to 100");
  }
  loaded() = next;
  applyLoaded();
  return ok;
}

float Physics2D::actorGravityScale() { return PhysicsWorld2D::settings().actorGravityScale; }

Vec2 Physics2D::gravity() { return PhysicsWorld2D::settings().gravity; }
// Changes only the live value; the loaded one stays, so resetSettings undoes this.
void Physics2D::setGravity(Vec2 gravity) { PhysicsWorld2D::settings().gravity = gravity; }

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    Log::error("Physics2D: layer out of range 0..31 in ignoreLayerCollision");
    return;
  }
  auto& masks = PhysicsWorld2D::settings().collisionMasks;
  // Each pair is stored in both layers' masks, and both must change to keep the matrix symmetric.
  // Ignoring 8 and 17 clears bit 17 in mask 8 and bit 8 in mask 17. For a layer with itself the
  // second call repeats the first.
  auto set = [&](int a, int b) {
    if (ignore) {
      masks[static_cast<size_t>(a)] &= ~(1u << b);
    } else {
      masks[static_cast<size_t>(a)] |= (1u << b);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Contacts that already touch were filtered under the old matrix, so the world has to look at
  // them again.
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->refilterAll();
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) { return !PhysicsWorld2D::layersCollide(layerA, layerB); }

std::uint32_t Physics2D::getLayerCollisionMask(int layer) {
  if (layer < 0 || layer >= 32) return 0;
  return PhysicsWorld2D::settings().collisionMasks[static_cast<size_t>(layer)];
}

void Physics2D::setLayerCollisionMask(int layer, std::uint32_t mask) {
  if (layer < 0 || layer >= 32) {
    Log::error("Physics2D: layer out of range 0..31 in setLayerCollisionMask");
    return;
  }
  // Goes through ignoreLayerCollision rather than storing the mask, so that the other layers'
  // masks follow. Giving layer 17 a mask of only bit 8 sets bit 17 in mask 8 and clears it in the
  // other 31. An existing world is refiltered on each of the 32 calls.
  for (int other = 0; other < 32; ++other) ignoreLayerCollision(layer, other, (mask & (1u << other)) == 0);
}

void Physics2D::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  auto& pairs = PhysicsWorld2D::settings().ignoredPairs;
  // The pair is ordered by address, so (a, b) and (b, a) share one entry. std::less is used
  // because a plain < between unrelated pointers has no guaranteed order.
  const auto key = std::less<const Collider2D*>()(&a, &b) ? std::make_pair<const Collider2D*, const Collider2D*>(&a, &b)
                                                          : std::make_pair<const Collider2D*, const Collider2D*>(&b, &a);
  // insert and erase both tell whether the set changed, so repeating the same request costs no
  // refiltering.
  const bool changed = ignore ? pairs.insert(key).second : pairs.erase(key) > 0;
  if (!changed) return;
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) {
    world->refilter(a);
    world->refilter(b);
  }
}

bool Physics2D::getIgnoreCollision(const Collider2D& a, const Collider2D& b) { return PhysicsWorld2D::pairIgnored(a, b); }

void Physics2D::resetSettings() {
  PhysicsWorld2D::Settings& s = PhysicsWorld2D::settings();
  applyLoaded();
  // All bits set means that every layer collides with every other and with itself.
  s.collisionMasks.fill(0xFFFFFFFFu);
  queriesHitTriggers = true;
  queriesStartInColliders = true;
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->refilterAll();
}

Collider2D* Physics2D::overlapPoint(Vec2 point, std::uint32_t mask) {
  const auto all = overlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  PhysicsWorld2D* world = queryWorld();
  if (!world) return out;
  b2AABB box;
  // A box 0.002 wide only gathers candidates; TestPoint below makes the decision. Edge and chain
  // shapes have no inside, so TestPoint is false for them and they are not found by a point.
  box.lowerBound = toB2(point) - b2Vec2(0.001f, 0.001f);
  box.upperBound = toB2(point) + b2Vec2(0.001f, 0.001f);
  AabbQuery query;
  query.fn = [&](b2Fixture* fixture) {
    Collider2D* collider = PhysicsWorld2D::colliderOf(fixture);
    if (accepts(collider, mask) && fixture->TestPoint(toB2(point)) &&
        std::find(out.begin(), out.end(), collider) == out.end())
      out.push_back(collider);
    return true;
  };
  world->world().QueryAABB(&query, box);
  // No sorting is needed: each collider here holds the point, so all are at distance 0 and the
  // order found stands.
  return out;
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, std::uint32_t mask) {
  b2CircleShape circle;
  // A zero or negative radius becomes 0.001, so the query still acts as a tiny circle.
  circle.m_radius = std::max(radius, 0.001f);
  const auto found = overlapping(circle, placed(center, 0.0f), mask);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  // The list form does the work, so both give the same colliders in the same order.
  overlapCircleAll(center, radius, out, mask);
  return out;
}

void Physics2D::overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results, std::uint32_t mask) {
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.001f);
  overlapping(circle, placed(center, 0.0f), mask, results);
}

Collider2D* Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::uint32_t mask) {
  const auto found = overlapping(boxShape(size, angleDegrees), placed(center, angleDegrees), mask);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::uint32_t mask) {
  return overlapping(boxShape(size, angleDegrees), placed(center, angleDegrees), mask);
}

void Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, std::vector<Collider2D*>& results,
                              std::uint32_t mask) {
  overlapping(boxShape(size, angleDegrees), placed(center, angleDegrees), mask, results);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  const auto hits = rayHits(origin, direction, distance, mask, true);
  // An empty RaycastHit2D converts to false, so callers can test the result directly.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  return rayHits(origin, direction, distance, mask, false);
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                std::uint32_t mask) {
  // The angle that turns the box is the one passed to shapeCast, which places the shape with it.
  const auto hits = shapeCast(boxShape(size, angleDegrees), origin, angleDegrees, direction, distance, mask, true);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, std::uint32_t mask) {
  return shapeCast(boxShape(size, angleDegrees), origin, angleDegrees, direction, distance, mask, false);
}

RaycastHit2D Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::uint32_t mask) {
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.001f);
  // A circle looks the same at any angle, so 0 is passed.
  const auto hits = shapeCast(circle, origin, 0.0f, direction, distance, mask, true);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   std::uint32_t mask) {
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.001f);
  return shapeCast(circle, origin, 0.0f, direction, distance, mask, false);
}

void Physics2D::simulate(float step) {
  // Uses only a world that already exists; without one, stepping does nothing.
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->step(step);
}

void Physics2D::syncTransforms() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->syncTransforms();
}

int Physics2D::bodyCount() {
  PhysicsWorld2D* world = PhysicsWorld2D::existing();
  return world ? world->bodyCount() : 0;
}

}  // namespace engine
