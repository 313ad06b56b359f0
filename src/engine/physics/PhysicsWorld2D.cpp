/*
 * Runs a Box2D world on behalf of the engine's rigidbodies and colliders, and turns its contacts
 * into enter, stay and exit callbacks. One shared instance lives while it has users; a fixed-step
 * hook drives step, which copies transforms into bodies, lets Box2D solve, writes the results
 * back, compares the pairs found now with those of the step before, and dispatches the
 * differences. Solid pairs come from Box2D's contact list, trigger pairs from the world's own
 * overlap queries. A collider hangs its fixtures either on a rigidbody's body or on a static body
 * of its own, and pairs are kept sorted by collider address. Callbacks may change the world, so
 * lists and members are brought up to date before dispatch runs.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/Collider2D.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The slot stays empty until acquire fills it, and release or the end of step empties it again.
std::unique_ptr<PhysicsWorld2D>& instanceSlot() {
  static std::unique_ptr<PhysicsWorld2D> slot;
  return slot;
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Differences below these limits count as no movement, so rounding in conversions between
// transform and body does not move bodies or rebuild fixtures.
constexpr float kPositionTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-3f;  // degrees
constexpr float kFrameTolerance = 1e-6f;

// Compares angles modulo a full turn, so a body that has spun to 370 degrees matches a transform
// at 10. For 350 and 10 the remainder is 340, which becomes -20, and the result is 20.
float angleGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return std::fabs(d);
}

b2BodyType toB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::dynamicBody: return b2_dynamicBody;
    case RigidbodyType2D::kinematicBody: return b2_kinematicBody;
    case RigidbodyType2D::staticBody: return b2_staticBody;
  }
  // A value outside the enum is treated as dynamic.
  return b2_dynamicBody;
}

// The components that hear about a collider's contacts: those of its object
// and those of the object of the body it is attached to (leaving out those
// whose hooks are known to be the empty ones).
void receiversOf(Collider2D& collider, std::vector<Handle<Component>>& out) {
  // Cleared before the early return, so a reused buffer never carries over receivers from the
  // previous call.
  out.clear();
  GameObject& own = collider.gameObject();
  // An inactive collider object also silences the components on its body's object.
  if (!own.activeInHierarchy()) return;
  for (const auto& c : own.components())
    if (c->hearsContacts() && !c->isDestroying()) out.emplace_back(c.get());
  // When the body sits on the collider's own object, its components are already in the list;
  // adding them again would call each one twice.
  Rigidbody2D* body = collider.attachedRigidbody();
  if (body && &body->gameObject() != &own)
    for (const auto& c : body->gameObject().components())
      if (c->hearsContacts() && !c->isDestroying()) out.emplace_back(c.get());
}

// Fills the record from the receiver's point of view: self is the collider whose object hears the
// event, other is what it met. The points are copied into collision.contacts, so the caller may
// reuse its buffer once this returns.
void collisionFor(Collider2D& self, Collider2D& other, std::span<const ContactPoint2D> points, bool flipNormals,
                  bool beganThisStep, Collision2D& collision) {
  collision.contacts.clear();
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.rigidbody = other.attachedRigidbody();
  collision.gameObject = &other.gameObject();
  // Taken by value, so flipping the normal leaves the caller's points unchanged for the other side
  // of the pair.
  for (ContactPoint2D p : points) {
    if (flipNormals) p.normal = -p.normal;
    collision.contacts.push_back(p);
  }
  // A collision that just began reports how fast they met, before the solver stopped them.
  const auto velocityOf = [beganThisStep](const Rigidbody2D* body) {
    // A collider without a rigidbody counts as standing still.
    if (!body) return Vec2{};
    return beganThisStep ? body->velocityBeforeStep() : body->velocity();
  };
  // The velocity is that of the other as seen from self: a body falling at (0, -5) onto a collider
  // without a body is told (0, 5).
  const Vec2 otherVelocity = velocityOf(collision.rigidbody.get());
  const Vec2 selfVelocity = velocityOf(self.attachedRigidbody());
  collision.relativeVelocity = otherVelocity - selfVelocity;
}

// The frame of a collider's own space in its body's space: origin, x and y axes.
void frameOf(const Collider2D& collider, const b2Body& body, float out[6]) {
  const Transform& t = collider.transform();
  const Vec2 o = t.transformPoint({0.0f, 0.0f, 0.0f}).xy();
  const Vec2 ex = t.transformPoint({1.0f, 0.0f, 0.0f}).xy() - o;
  const Vec2 ey = t.transformPoint({0.0f, 1.0f, 0.0f}).xy() - o;
  // Going through the body's actual transform, not the object's, keeps fixtures right when the two
  // differ slightly.
  const b2Transform& xf = body.GetTransform();
  const b2Vec2 lo = b2MulT(xf, toB2(o));
  const b2Vec2 lx = b2MulT(xf.q, toB2(ex));
  const b2Vec2 ly = b2MulT(xf.q, toB2(ey));
  out[0] = lo.x;
  out[1] = lo.y;
  out[2] = lx.x;
  out[3] = lx.y;
  out[4] = ly.x;
  out[5] = ly.y;
}

b2Vec2 inFrame(const float f[6], Vec2 p) { return {f[0] + f[2] * p.x + f[4] * p.y, f[1] + f[3] * p.x + f[5] * p.y}; }

}  // namespace

// ---- lifetime -------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<b2World>(toB2(settings().gravity))) {
  // The filter and the listener are this object, so it must outlive every Box2D call that can
  // report to them.
  world_->SetContactFilter(this);
  world_->SetContactListener(this);
  // Without a current engine no hook is added, and time advances only when step is called
  // directly.
  if (Engine* engine = Engine::current()) {
    engine_ = engine;
    // The hook looks the world up on every run and holds no pointer to it, so it does nothing once
    // the slot is empty.
    hookId_ = engine->addFixedStepHook(0, [] {
      if (PhysicsWorld2D* world = PhysicsWorld2D::existing()) world->step(Time::fixedDeltaTime());
    });
  }
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The hook id belongs to the engine it was registered with; if another engine, or none, is
  // current by now, engine_ must not be touched.
  if (engine_ && Engine::current() == engine_) engine_->removeHook(hookId_);
  // Detached first, so no contact callback can reach this object while its members are being
  // destroyed.
  world_->SetContactListener(nullptr);
}

// Each acquire needs one matching release, as the count decides when the world is destroyed.
PhysicsWorld2D& PhysicsWorld2D::acquire() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new PhysicsWorld2D());
  ++slot->users_;
  return *slot;
}

void PhysicsWorld2D::release() {
  auto& slot = instanceSlot();
  if (!slot) return;
  // During a step the world is still in use further up the call stack, so it is left alive here
  // and step destroys it at its end.
  if (--slot->users_ <= 0 && !slot->stepping_) slot.reset();
}

PhysicsWorld2D* PhysicsWorld2D::existing() { return instanceSlot().get(); }

// ---- settings -------------------------------------------------------------

PhysicsWorld2D::Settings& PhysicsWorld2D::settings() {
  static Settings s;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;  // first, so loading may read the settings
    const std::filesystem::path file = ContentFolder::path() / "settings" / "physics.json";
    Physics2D::loadSettings(file);
  }
  return s;
}

// Ignored pairs are keyed by raw address. An entry left behind would apply to a later collider
// that happened to be created at the same address.
void PhysicsWorld2D::forgetCollider(const Collider2D& collider) {
  auto& pairs = settings().ignoredPairs;
  for (auto it = pairs.begin(); it != pairs.end();)
    it = (it->first == &collider || it->second == &collider) ? pairs.erase(it) : std::next(it);
}

// Tests one bit of one mask: layers 3 and 5 ask for bit 5 of mask 3. The mask of layerB is not
// consulted, so both orders agree only if the masks are kept symmetric. A layer outside 0 to 31
// collides with nothing, which also keeps the index and the shift in range.
bool PhysicsWorld2D::layersCollide(int layerA, int layerB) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return (settings().collisionMasks[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

// The smaller address goes first, so (a, b) and (b, a) give the same key. std::less orders
// unrelated pointers reliably, which the plain operator does not promise.
PhysicsWorld2D::PairKey PhysicsWorld2D::keyOf(const Collider2D& a, const Collider2D& b) {
  return std::less<const Collider2D*>()(&a, &b) ? PairKey{&a, &b} : PairKey{&b, &a};
}

bool PhysicsWorld2D::pairIgnored(const Collider2D& a, const Collider2D& b) {
  const auto& pairs = settings().ignoredPairs;
  return !pairs.empty() && pairs.count(keyOf(a, b)) != 0;
}

bool PhysicsWorld2D::shouldCollide(const Collider2D& a, const Collider2D& b) {
  if (&a == &b || !a.isInWorld() || !b.isInWorld()) return false;
  return layersCollide(a.layer(), b.layer()) && !pairIgnored(a, b);
}

// The user data is the address createFixtures stored; a fixture without one yields null, which
// callers check.
Collider2D* PhysicsWorld2D::colliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// ---- bodies ---------------------------------------------------------------

void PhysicsWorld2D::addRigidbody(Rigidbody2D& rb) {
  // Adding twice is harmless: a rigidbody that already has a body is left as it is.
  if (rb.body_) return;
  b2BodyDef def;
  const Transform& t = rb.transform();
  def.position = toB2(t.position().xy());
  def.angle = t.rotationZ() * kDegToRad;
  def.type = toB2(rb.type_);
  // The pending velocities are also where removeRigidbody saves the motion, so a body that is
  // removed and added again goes on at its old speed.
  def.linearVelocity = toB2(rb.pendingVelocity_);
  def.angularVelocity = rb.pendingAngular_ * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  bodies_.push_back(&rb);
  // Needs rb.body_ to be set. The same holds for the loop below, since bodyFor passes over a
  // rigidbody that has no body yet.
  applyBodySettings(rb);
  // Colliders below that stood alone, or on a body further up, now join this one.
  for (Collider2D* collider : rb.gameObject().getAllInChildren<Collider2D>()) {
    if (!collider->isInWorld()) continue;
    Rigidbody2D* nearest = collider->gameObject().getInParent<Rigidbody2D>();
    // Colliders that belong to a nearer rigidbody further down keep that one, and those already on
    // this body are not moved.
    if (nearest == &rb && collider->rigidbody_ != &rb) {
      detachCollider(*collider);
      attachCollider(*collider);
    }
  }
}

// Takes the body away but keeps its motion for a later add. With notify false no exit is reported
// and the colliders are not attached again.
void PhysicsWorld2D::removeRigidbody(Rigidbody2D& rb, bool notify) {
  if (!rb.body_) return;
  rb.pendingVelocity_ = fromB2(rb.body_->GetLinearVelocity());
  rb.pendingAngular_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  std::vector<ContactEvent> events;
  // Handles, because the exit callbacks may destroy colliders before the loop at the end reaches
  // them.
  std::vector<Handle<Collider2D>> attached(rb.colliders_.begin(), rb.colliders_.end());
  for (Collider2D* collider : rb.colliders_) {
    endPairsOf(*collider, events);
    destroyFixtures(*collider);
    collider->rigidbody_ = nullptr;
  }
  rb.colliders_.clear();
  b2Body* body = rb.body_;
  // Cleared before colliders are attached again; otherwise bodyFor could hand them the body that
  // is about to be destroyed.
  rb.body_ = nullptr;
  // Contacts die with the body, and Box2D may reuse their memory. A stale pointer in this set
  // would make a later contact at that address pass through.
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) passingThrough_.erase(edge->contact);
  world_->DestroyBody(body);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  if (!notify) return;
  dispatch(events);
  // Colliders still enabled stand on their own (or join a body further up)
  // until a body takes them again.
  for (const Handle<Collider2D>& handle : attached) {
    Collider2D* collider = handle.get();
    if (collider && collider->isActiveAndEnabled() && !collider->isInWorld()) attachCollider(*collider);
  }
}

void PhysicsWorld2D::applyBodySettings(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body) return;
  body->SetType(toB2(rb.type_));
  body->SetGravityScale(rb.gravityScale_);
  body->SetLinearDamping(rb.linearDrag_);
  body->SetFixedRotation((rb.constraints_ & freezeRotation) != 0);
  body->SetBullet(rb.bullet_);
  rb.frozenPosition_ = fromB2(body->GetPosition());
  // Comes last, because SetType and SetFixedRotation can make Box2D recompute the mass from the
  // fixtures, which would discard an explicit mass.
  applyMass(rb);
}

// Without an explicit mass, the densities of the fixtures decide. With one, the inertia is scaled
// by the same ratio so the distribution stays: fixtures giving mass 2 and inertia 4 with mass_ 6
// give a scale of 3 and an inertia of 12. The centre of mass is kept.
void PhysicsWorld2D::applyMass(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body || rb.type_ != RigidbodyType2D::dynamicBody) return;
  body->ResetMassData();
  if (!rb.mass_) return;
  b2MassData data;
  body->GetMassData(&data);
  // A body whose fixtures add up to no mass has no ratio to scale by; it gets the mass with zero
  // inertia.
  const float scale = data.mass > 0.0f ? *rb.mass_ / data.mass : 1.0f;
  if (data.mass <= 0.0f) data.I = 0.0f;
  data.mass = *rb.mass_;
  data.I *= scale;
  body->SetMassData(&data);
}

// Moves the body only if the transform differs from it, which happens when something other than
// write-back moved the object.
void PhysicsWorld2D::syncBody(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body) return;
  const Transform& t = rb.transform();
  const Vec2 p = t.position().xy();
  const float angle = t.rotationZ();
  const bool moved = (p - fromB2(body->GetPosition())).sqrLength() > kPositionTolerance * kPositionTolerance;
  const bool turned = !rb.freezeRotation() && angleGap(angle, body->GetAngle() * kRadToDeg) > kAngleTolerance;
  if (!moved && !turned) return;
  // If only the position changed, the body keeps its own angle, which may have run past a full
  // turn. With rotation frozen the transform's angle is not taken over.
  body->SetTransform(toB2(p), turned ? angle * kDegToRad : body->GetAngle());
  // SetTransform does not wake a sleeping body, and writeBack skips sleeping ones.
  body->SetAwake(true);
  // A body pinned on an axis must be held at the new place, or writeBack would pull it back to the
  // old one.
  rb.frozenPosition_ = p;
}

// ---- colliders ------------------------------------------------------------

b2Body* PhysicsWorld2D::bodyFor(Collider2D& collider) {
  Rigidbody2D* rb = collider.gameObject().getInParent<Rigidbody2D>();
  if (rb && rb->body_) {
    collider.rigidbody_ = rb;
    rb->colliders_.push_back(&collider);
    return rb->body_;
  }
  collider.rigidbody_ = nullptr;
  b2BodyDef def;
  const Transform& t = collider.transform();
  def.position = toB2(t.position().xy());
  def.angle = t.rotationZ() * kDegToRad;
  def.type = b2_staticBody;
  collider.ownBody_ = world_->CreateBody(&def);
  return collider.ownBody_;
}

void PhysicsWorld2D::attachCollider(Collider2D& collider) {
  // The body fields are tested as well, since a collider whose shapes were skipped has a body but
  // no fixtures.
  if (collider.isInWorld() || collider.ownBody_ || collider.rigidbody_) return;
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
  bodyFor(collider);
  createFixtures(collider);
}

void PhysicsWorld2D::createFixtures(Collider2D& collider) {
  b2Body* body = collider.rigidbody_ ? collider.rigidbody_->body_ : collider.ownBody_;
  if (!body) return;
  // Remembered in the collider, so syncFrame can tell later whether the fixtures still fit.
  frameOf(collider, *body, collider.frame_);
  const float* f = collider.frame_;
  // A circle cannot be stretched, so its radius follows the longer axis: scale (2, 3) turns radius
  // 0.5 into 1.5.
  const float scale = std::max(std::sqrt(f[2] * f[2] + f[3] * f[3]), std::sqrt(f[4] * f[4] + f[5] * f[5]));
  const PhysicsMaterial2D material = collider.effectiveMaterial();
  b2FixtureDef def;
  def.density = collider.density_;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = collider.trigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  for (const ColliderShape& shape : collider.shapes()) {
    switch (shape.kind) {
      case ColliderShape::Kind::polygon: {
        // Point counts Box2D cannot take are skipped, and the rest of the collider's shapes are
        // still built.
        if (shape.points.size() < 3 || shape.points.size() > b2_maxPolygonVertices) break;
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < shape.points.size(); ++i) pts[i] = inFrame(f, shape.points[i]);
        b2PolygonShape polygon;
        polygon.Set(pts, static_cast<int32>(shape.points.size()));
        // CreateFixture clones the shape, so pointing at a local is enough.
        def.shape = &polygon;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::circle: {
        b2CircleShape circle;
        circle.m_p = inFrame(f, shape.center);
        circle.m_radius = shape.radius * scale;
        def.shape = &circle;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::segment: {
        if (shape.points.size() != 2) break;
        b2EdgeShape edge;
        edge.SetTwoSided(inFrame(f, shape.points[0]), inFrame(f, shape.points[1]));
        def.shape = &edge;
        collider.fixtures_.push_back(body->CreateFixture(&def));
        break;
      }
    }
  }
  // Each fixture with density makes Box2D recompute the mass, so the explicit one is put back
  // after the last.
  if (collider.rigidbody_) applyMass(*collider.rigidbody_);
}

// Leaves the collider's body and its recorded pairs alone, so createFixtures can follow on the
// same body. Contacts of each fixture leave passingThrough_ before Box2D frees them.
void PhysicsWorld2D::destroyFixtures(Collider2D& collider) {
  b2Body* body = collider.rigidbody_ ? collider.rigidbody_->body_ : collider.ownBody_;
  for (b2Fixture* fixture : collider.fixtures_) {
    if (!body) break;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
      if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture)
        passingThrough_.erase(edge->contact);
    body->DestroyFixture(fixture);
  }
  collider.fixtures_.clear();
}

void PhysicsWorld2D::detachCollider(Collider2D& collider, bool notify) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  if (!collider.isInWorld() && !collider.ownBody_ && !collider.rigidbody_) return;
  std::vector<ContactEvent> events;
  // Recorded while the pairs still exist, and sent at the end when the collider is fully out, so a
  // callback may attach it again.
  endPairsOf(collider, events);
  destroyFixtures(collider);
  if (Rigidbody2D* rb = collider.rigidbody_) {
    rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), &collider), rb->colliders_.end());
    // Losing fixtures changes the mass Box2D computes, so it is settled again for those that
    // remain.
    applyMass(*rb);
  }
  collider.rigidbody_ = nullptr;
  if (collider.ownBody_) {
    world_->DestroyBody(collider.ownBody_);
    collider.ownBody_ = nullptr;
  }
  if (notify) dispatch(events);
}

// Pairs are not ended here. They are keyed by collider, not by fixture, so one that still touches
// after the rebuild is reported as staying, with no exit and enter in between.
void PhysicsWorld2D::rebuildCollider(Collider2D& collider) {
  if (!collider.isInWorld() && !collider.ownBody_ && !collider.rigidbody_) return;
  destroyFixtures(collider);
  createFixtures(collider);
}

void PhysicsWorld2D::applyMaterial(Collider2D& collider) {
  const PhysicsMaterial2D material = collider.effectiveMaterial();
  for (b2Fixture* fixture : collider.fixtures_) {
    fixture->SetFriction(material.friction);
    fixture->SetRestitution(material.bounciness);
    // Contacts already touching keep the mix they were made with; redo it.
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void PhysicsWorld2D::refilter(Collider2D& collider) {
  // Box2D only marks the contacts; ShouldCollide is asked again during the next step.
  for (b2Fixture* fixture : collider.fixtures_) fixture->Refilter();
}

void PhysicsWorld2D::refilterAll() {
  for (Collider2D* collider : colliders_) refilter(*collider);
}

// Joins the boxes of all fixture children and returns corner and size: from (1, 2) to (4, 3) gives
// 1, 2, 3, 1. The flag is needed because a b2AABB starts uninitialised. Without fixtures the
// result is an empty Rect.
Rect PhysicsWorld2D::boundsOf(const Collider2D& collider) const {
  b2AABB box;
  bool first = true;
  for (const b2Fixture* fixture : collider.fixtures_) {
    const b2Shape* shape = fixture->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB part;
      shape->ComputeAABB(&part, fixture->GetBody()->GetTransform(), child);
      if (first) {
        box = part;
        first = false;
      } else {
        box.Combine(part);
      }
    }
  }
  if (first) return {};
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

// Segments have no inside in Box2D, so a collider made only of them contains no point.
bool PhysicsWorld2D::containsPoint(const Collider2D& collider, Vec2 point) const {
  for (const b2Fixture* fixture : collider.fixtures_)
    if (fixture->TestPoint(toB2(point))) return true;
  return false;
}

// ---- stepping -------------------------------------------------------------

void PhysicsWorld2D::syncOwnBody(Collider2D& collider) {
  b2Body* body = collider.ownBody_;
  const Transform& t = collider.transform();
  const Vec2 p = t.position().xy();
  const float angle = t.rotationZ();
  const bool moved = (p - fromB2(body->GetPosition())).sqrLength() > kPositionTolerance * kPositionTolerance;
  const bool turned = angleGap(angle, body->GetAngle() * kRadToDeg) > kAngleTolerance;
  if (moved || turned) body->SetTransform(toB2(p), angle * kDegToRad);
}

void PhysicsWorld2D::syncFrame(Collider2D& collider) {
  b2Body* body = collider.rigidbody_ ? collider.rigidbody_->body_ : collider.ownBody_;
  if (!body) return;
  float now[6];
  frameOf(collider, *body, now);
  // The frame is relative to the body, so moving the whole body changes nothing here. A new scale,
  // or a child shifted against its body, does, and fixtures cannot be transformed in place.
  for (int i = 0; i < 6; ++i) {
    if (std::fabs(now[i] - collider.frame_[i]) > kFrameTolerance) {
      rebuildCollider(collider);
      return;
    }
  }
}

void PhysicsWorld2D::syncIfMoved() {
  // The change count covers all transforms, so one comparison spares the walk over bodies and
  // colliders when nothing moved.
  if (Transform::changeCount() != syncedAt_) syncTransforms();
}

void PhysicsWorld2D::syncTransforms() {
  syncedAt_ = Transform::changeCount();
  // Bodies go first, as syncFrame measures each collider against where its body is now.
  for (Rigidbody2D* rb : bodies_) syncBody(*rb);
  const std::vector<Collider2D*> colliders = colliders_;
  for (Collider2D* collider : colliders) {
    if (collider->ownBody_) syncOwnBody(*collider);
    syncFrame(*collider);
    // An object moved to another layer meets what that layer collides with.
    if (collider->filteredLayer_ != collider->layer()) {
      collider->filteredLayer_ = collider->layer();
      refilter(*collider);
    }
  }
}

bool PhysicsWorld2D::hasNestedBodies() const {
  for (const Rigidbody2D* rb : bodies_) {
    // The search starts at the parent, so a rigidbody does not find itself.
    const GameObject* parent = rb->gameObject().parent();
    if (parent && parent->getInParent<Rigidbody2D>()) return true;
  }
  return false;
}

// Box2D has no per-axis position lock. The velocity is cleared before the step and the place
// remembered; writeBack then undoes what gravity or contacts added on that axis.
void PhysicsWorld2D::applyConstraintsBefore() {
  for (Rigidbody2D* rb : bodies_) {
    if (!(rb->constraints_ & (freezePositionX | freezePositionY)) || rb->type_ != RigidbodyType2D::dynamicBody)
      continue;
    b2Vec2 v = rb->body_->GetLinearVelocity();
    if (rb->constraints_ & freezePositionX) v.x = 0.0f;
    if (rb->constraints_ & freezePositionY) v.y = 0.0f;
    rb->body_->SetLinearVelocity(v);
    rb->frozenPosition_ = fromB2(rb->body_->GetPosition());
  }
}

void PhysicsWorld2D::writeBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (rb->type_ == RigidbodyType2D::staticBody) continue;
    if (rb->constraints_ & (freezePositionX | freezePositionY)) {
      b2Vec2 p = body->GetPosition();
      b2Vec2 v = body->GetLinearVelocity();
      if (rb->constraints_ & freezePositionX) {
        // For example, a body held at y 2 that gravity took to 1.99 returns to 2 with no vertical
        // speed.
        p.x = rb->frozenPosition_.x;
        v.x = 0.0f;
      }
      if (rb->constraints_ & freezePositionY) {
        p.y = rb->frozenPosition_.y;
        v.y = 0.0f;
      }
      body->SetTransform(p, body->GetAngle());
      body->SetLinearVelocity(v);
    }
    // A sleeping body has not moved, and leaving its transform alone keeps the change count still.
    if (!body->IsAwake()) continue;
    Transform& t = rb->transform();
    const Vec3 old = t.position();
    const b2Vec2 p = body->GetPosition();
    // Physics is flat: z stays as the object had it, as do the x and y rotations below.
    t.setPosition({p.x, p.y, old.z});
    if (!rb->freezeRotation()) {
      Vec3 euler = t.eulerAngles();
      euler.z = body->GetAngle() * kRadToDeg;
      t.setEulerAngles(euler);
    }
  }
}

void PhysicsWorld2D::step(float dt) {
  // A paused clock does nothing at all: no sync, no events.
  if (dt <= 0.0f) return;
  stepping_ = true;
  world_->SetGravity(toB2(settings().gravity));
  syncTransforms();
  applyConstraintsBefore();
  for (Rigidbody2D* rb : bodies_) {
    // Taken after syncing and constraints, just before solving; collisionFor reports these speeds
    // for a collision that has just begun.
    rb->velocityBeforeStep_ = fromB2(rb->body_->GetLinearVelocity());
    rb->positionBeforeStep_ = fromB2(rb->body_->GetPosition());
  }
  world_->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
  const unsigned long long beforeWriteBack = Transform::changeCount();
  writeBack();
  for (Rigidbody2D* rb : bodies_) rb->positionAfterStep_ = rb->transform().position().xy();
  // What the write-back moved is where the bodies are: still in sync, unless
  // a body rides on another's object (moving the outer one moved the inner).
  if (syncedAt_ == beforeWriteBack && !hasNestedBodies()) syncedAt_ = Transform::changeCount();

  events_.clear();
  currentCollisions(nextPairs_);
  diff(touching_, nextPairs_, false, events_);
  // The new pairs are in place before dispatch, so a callback that detaches a collider ends them
  // there and the next step does not report a second exit. nextPairs_ is then free for the
  // triggers.
  touching_.swap(nextPairs_);
  currentTriggers(nextPairs_);
  diff(overlapping_, nextPairs_, true, events_);
  overlapping_.swap(nextPairs_);

  // Callbacks may end pairs (a collider switched off) but never step again,
  // so the step's events and points stay as they are while they run.
  dispatch(events_);
  stepping_ = false;
  // This destroys the object itself, so nothing may follow it.
  if (users_ <= 0) instanceSlot().reset();  // the last user went during the callbacks
}

void PhysicsWorld2D::sortPairs(std::vector<Pair>& pairs) {
  // By key, the first found of a key first; then one of each key, as a map
  // that keeps the first insertion would hold them.
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    // std::sort does not keep equal keys in order, so the found index breaks ties. Keys k2, k1, k2
    // found as 0, 1, 2 come out as k1 and the k2 found at 0.
    return x.key != y.key ? x.key < y.key : x.found < y.found;
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              pairs.end());
}

void PhysicsWorld2D::currentCollisions(std::vector<Pair>& out) {
  out.clear();
  points_.clear();
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    // Contacts that PreSolve disabled, such as those passing through a one-way platform, count as
    // not touching.
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) continue;
    const PairKey key = keyOf(*a, *b);
    out.push_back({key, PairState{key.first == a ? a : b, key.first == a ? b : a}, out.size()});
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from A to B; store it from the key's first to its second.
    const Vec2 normal = fromB2(manifold.normal) * (key.first == a ? 1.0f : -1.0f);
    // Every contact of a pair adds its points, even where the pair itself is later merged into one
    // entry.
    for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
      points_.push_back({key, points_.size(), {fromB2(manifold.points[i]), normal}});
  }
  sortPairs(out);
  // The points of a pair together, in the order their contacts were found.
  std::sort(points_.begin(), points_.end(), [](const PairPoint& x, const PairPoint& y) {
    return x.key != y.key ? x.key < y.key : x.found < y.found;
  });
}

void PhysicsWorld2D::currentTriggers(std::vector<Pair>& out) {
  out.clear();
  // The fields describe the trigger shape being queried and are set anew before each query.
  // Returning true tells Box2D to go on searching.
  struct Query final : b2QueryCallback {
    PhysicsWorld2D* world;
    std::vector<Pair>* out;
    Collider2D* trigger;
    b2Fixture* fixture;
    const b2Shape* shape;
    int32 child;
    const b2Transform* xf;
    bool ReportFixture(b2Fixture* other) override {
      Collider2D* otherCollider = colliderOf(other);
      if (!otherCollider || otherCollider == trigger) return true;
      if (other->GetBody() == fixture->GetBody()) return true;  // parts of one body do not meet
      // A pair met again through another fixture is dropped when the list is sorted.
      const PairKey key = keyOf(*trigger, *otherCollider);
      if (!shouldCollide(*trigger, *otherCollider)) return true;
      const b2Shape* otherShape = other->GetShape();
      for (int32 oc = 0; oc < otherShape->GetChildCount(); ++oc) {
        if (b2TestOverlap(shape, child, otherShape, oc, *xf, other->GetBody()->GetTransform())) {
          out->push_back({key, PairState{const_cast<Collider2D*>(key.first), const_cast<Collider2D*>(key.second)},
                          out->size()});
          break;
        }
      }
      return true;
    }
  } query;
  query.world = this;
  query.out = &out;
  for (Collider2D* trigger : colliders_) {
    if (!trigger->trigger_) continue;
    for (b2Fixture* fixture : trigger->fixtures_) {
      const b2Shape* shape = fixture->GetShape();
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB box;
        shape->ComputeAABB(&box, xf, child);
        query.trigger = trigger;
        query.fixture = fixture;
        query.shape = shape;
        query.child = child;
        query.xf = &xf;
        // The query compares enlarged boxes, so ReportFixture follows with an exact shape test.
        // Unlike contacts, this also finds pairs in which neither body is dynamic.
        world_->QueryAABB(&query, box);
      }
    }
  }
  sortPairs(out);
}

namespace {
// A binary search, so the list must be sorted by key as sortPairs leaves it.
template <class List, class Key>
bool holds(const List& sorted, const Key& key) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                   [](const auto& entry, const Key& k) { return entry.key < k; });
  return it != sorted.end() && it->key == key;
}
}  // namespace

// With A and B before and B and C now, B stays, C enters and A exits. Exits come after the others
// and carry no points.
void PhysicsWorld2D::diff(const std::vector<Pair>& before, const std::vector<Pair>& now, bool triggers,
                          std::vector<ContactEvent>& out) {
  const EventKind enter = triggers ? EventKind::triggerEnter : EventKind::collisionEnter;
  const EventKind stay = triggers ? EventKind::triggerStay : EventKind::collisionStay;
  const EventKind exit = triggers ? EventKind::triggerExit : EventKind::collisionExit;
  // Points and pairs are sorted by the same key, so one cursor serves the whole walk. Point keys
  // k1, k1, k3 with pairs k1 and k3 give first 0 count 2, then first 2 count 1.
  size_t point = 0;
  for (const Pair& pair : now) {
    ContactEvent event{holds(before, pair.key) ? stay : enter, pair.state.a, pair.state.b, 0, 0};
    if (!triggers) {
      while (point < points_.size() && points_[point].key < pair.key) ++point;
      event.firstPoint = point;
      while (point < points_.size() && points_[point].key == pair.key) ++point;
      event.pointCount = point - event.firstPoint;
    }
    out.push_back(std::move(event));
  }
  for (const Pair& pair : before)
    if (!holds(now, pair.key)) out.push_back({exit, pair.state.a, pair.state.b, 0, 0});
}

// Collects the exits without sending them. Erasing keeps the order holds relies on, and if the
// collider comes back and touches again, that is a new enter.
void PhysicsWorld2D::endPairsOf(const Collider2D& collider, std::vector<ContactEvent>& out) {
  for (auto* books : {&touching_, &overlapping_}) {
    const bool triggers = books == &overlapping_;
    for (auto it = books->begin(); it != books->end();) {
      if (it->key.first == &collider || it->key.second == &collider) {
        out.push_back({triggers ? EventKind::triggerExit : EventKind::collisionExit, it->state.a, it->state.b, 0, 0});
        it = books->erase(it);
      } else {
        ++it;
      }
    }
  }
}

void PhysicsWorld2D::dispatch(const std::vector<ContactEvent>& events) {
  // The buffers are the world's, unless a callback's change of the world
  // dispatches again while these are in use.
  std::vector<Handle<Component>> ownReceivers;
  Collision2D ownCollision;
  std::vector<Handle<Component>>& receivers = dispatching_ == 0 ? receivers_ : ownReceivers;
  Collision2D& collision = dispatching_ == 0 ? collision_ : ownCollision;
  // Counts the depth of nested dispatches; above zero, the shared buffers belong to an outer call
  // that is still looping over them.
  ++dispatching_;
  for (const ContactEvent& event : events) {
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? event.a.get() : event.b.get();
      Collider2D* other = side == 0 ? event.b.get() : event.a.get();
      if (!self || !other) continue;
      receiversOf(*self, receivers);
      if (receivers.empty()) continue;
      const bool collisionEvent = event.kind == EventKind::collisionEnter || event.kind == EventKind::collisionStay ||
                                  event.kind == EventKind::collisionExit;
      // Stored normals point from a to b; a receiver sees them pointing at itself.
      if (collisionEvent) {
        // Both values are clamped to the stored points: with 5 stored, first 4 and count 3 give a
        // span of 1.
        const std::span<const PairPoint> stored(points_.data() + std::min(event.firstPoint, points_.size()),
                                                std::min(event.pointCount, points_.size() - std::min(event.firstPoint, points_.size())));
        pointScratch_.clear();
        for (const PairPoint& p : stored) pointScratch_.push_back(p.point);
        // For a stored normal of (1, 0), a is told (-1, 0) and b is told (1, 0).
        collisionFor(*self, *other, pointScratch_, side == 0, event.kind == EventKind::collisionEnter, collision);
      }
      for (const Handle<Component>& receiver : receivers) {
        Component* c = receiver.get();
        // Tested again for each receiver, because the callback before it may have destroyed the
        // component or either collider.
        if (!c || c->isDestroying() || !event.a.get() || !event.b.get()) continue;
        switch (event.kind) {
          case EventKind::triggerEnter: c->onTriggerEnter2D(*other); break;
          case EventKind::triggerStay: c->onTriggerStay2D(*other); break;
          case EventKind::triggerExit: c->onTriggerExit2D(*other); break;
          case EventKind::collisionEnter: c->onCollisionEnter2D(collision); break;
          case EventKind::collisionStay: c->onCollisionStay2D(collision); break;
          case EventKind::collisionExit: c->onCollisionExit2D(collision); break;
        }
      }
    }
  }
  --dispatching_;
}

// ---- Box2D callbacks ------------------------------------------------------

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Triggers are overlap-tested by the world itself after each step.
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
  const Collider2D* a = colliderOf(fixtureA);
  const Collider2D* b = colliderOf(fixtureB);
  // A fixture that belongs to no collider is not filtered.
  if (!a || !b) return true;
  if (a == b) return false;
  return layersCollide(a->layer(), b->layer()) && !pairIgnored(*a, *b);
}

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
  const Collider2D* a = colliderOf(contact->GetFixtureA());
  const Collider2D* b = colliderOf(contact->GetFixtureB());
  if (!a || !b || (!a->isOneWay() && !b->isOneWay())) return;
  // A one-way platform holds only what arrives on its top while not rising.
  const bool platformIsA = a->isOneWay();
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const b2Vec2 up = platformIsA ? manifold.normal : -manifold.normal;  // from the platform to the other
  const b2Body* platform = (platformIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  const b2Body* other = (platformIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  const float rising = other->GetLinearVelocity().y - platform->GetLinearVelocity().y;
  // Decided once and kept until EndContact, so something jumping up through the platform is not
  // caught halfway. Landing with up (0, 1) while falling is held; coming from below gives (0, -1)
  // and passes, as does a side hit with (1, 0). Speed is relative, so a rising lift still carries
  // what stands on it.
  if (up.y < 0.5f || rising > 0.01f) passingThrough_.insert(contact);
}

void PhysicsWorld2D::EndContact(b2Contact* contact) { passingThrough_.erase(contact); }

void PhysicsWorld2D::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  if (!passingThrough_.empty() && passingThrough_.count(contact)) {
    // Box2D enables a contact again at each update, so this has to be repeated every step.
    contact->SetEnabled(false);
    return;
  }
  // Layers may have changed since the contact was made.
  const Collider2D* a = colliderOf(contact->GetFixtureA());
  const Collider2D* b = colliderOf(contact->GetFixtureB());
  if (a && b && !layersCollide(a->layer(), b->layer())) contact->SetEnabled(false);
}

}  // namespace engine
