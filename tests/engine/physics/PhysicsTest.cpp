/*
 * Runs the 2D physics world through small scenes and checks resting heights, contact events, ray
 * and shape queries, settings and the life of bodies. The fixture builds scenery without a
 * Rigidbody2D through ground and falling capsules through actor, then advances time in 0.02 s
 * steps. ContactLog turns the hooks an object receives into text that tests count. Queries are
 * often made right after a change, without a step, because they must already see it. Physics2D
 * keeps its state in statics, so the fixture puts the settings back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Counts what the physics world tells an object, and fixed steps.
class ContactLog : public Component {
 public:
  int fixedSteps = 0;
  std::vector<std::string> events;
  std::vector<Collision2D> collisions;
  void fixedUpdate() override { ++fixedSteps; }
  void onTriggerEnter2D(Collider2D& other) override { events.push_back("triggerEnter " + other.gameObject().name); }
  void onTriggerStay2D(Collider2D& other) override { events.push_back("triggerStay " + other.gameObject().name); }
  void onTriggerExit2D(Collider2D& other) override { events.push_back("triggerExit " + other.gameObject().name); }
  void onCollisionEnter2D(const Collision2D& c) override {
    events.push_back("collisionEnter " + c.gameObject->name);
    // Copied, since tests look at the collision long after the hook has returned.
    collisions.push_back(c);
  }
  void onCollisionExit2D(const Collision2D& c) override { events.push_back("collisionExit " + c.gameObject->name); }
  // Matches the full text, kind and name together, so "triggerStay floor" does not count stays
  // with other objects.
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // Tests here load other gravity, change the layer matrix and turn off queriesStartInColliders,
  // all of it static. Loading the shipped file and resetting keeps that out of the next test.
  void TearDown() override {
    EngineTest::TearDown();
    Physics2D::loadSettings(ContentFolder::path() / "settings" / "physics.json");
    Physics2D::resetSettings();
  }

  // The object has no Rigidbody2D, so its collider stands still. The position is the centre: at y
  // = -0.5 with height 1, the top surface is at 0.
  GameObject* ground(const std::string& name, Vec2 center, Vec2 size, const std::string& layer = "Ground") {
    GameObject* object = GameObject::create(name);
    object->layer = LayerMask::nameToLayer(layer);
    object->transform().setPosition(center);
    object->add<BoxCollider2D>()->setSize(size);
    return object;
  }
  // Rotation is frozen so the capsule stays upright, which makes its resting centre half its
  // height above the ground.
  GameObject* actor(const std::string& name, Vec2 at, Vec2 capsule = {0.5f, 1.5f}) {
    GameObject* object = GameObject::create(name);
    object->layer = LayerMask::nameToLayer("Player");
    object->transform().setPosition(at);
    auto* body = object->add<Rigidbody2D>();
    body->setFreezeRotation(true);
    object->add<CapsuleCollider2D>()->setSize(capsule);
    return object;
  }
  // Fixed steps of 0.02 s, one per frame.
  void steps(int count) { frames(count, 0.02f); }
};

TEST_F(PhysicsTest, CapsuleComesToRestOnGroundAtTheHeightItsSizeGives) {
  ground("floor", {0.0f, -0.5f}, {20.0f, 1.0f});
  GameObject* body = actor("actor", {0.0f, 3.0f}, {0.5f, 1.5f});
  steps(150);
  // Half of the 1.5 height above a floor whose top is at 0.
  EXPECT_NEAR(body->transform().position().y, 0.75f, 0.03f);
  EXPECT_NEAR(body->get<Rigidbody2D>()->velocity().y, 0.0f, 0.01f);
}

TEST_F(PhysicsTest, PushedBodySlidesFartherOnIceThanOnGroundWithMaterialChangedWhileTouching) {
  ground("floor", {0.0f, -0.5f}, {200.0f, 1.0f});
  GameObject* ice = ground("ice", {0.0f, -20.5f}, {200.0f, 1.0f}, "IceGround");
  // The ice starts with high friction, so the body slides far only if the later change reaches
  // contacts that already exist.
  ice->get<BoxCollider2D>()->setSharedMaterial(PhysicsMaterial2D{1.0f, 0.0f});
  GameObject* onGround = actor("a", {0.0f, 0.75f});
  GameObject* onIce = actor("b", {0.0f, -19.25f});
  steps(20);  // settle, so the contacts already touch
  ice->get<BoxCollider2D>()->setSharedMaterial(PhysicsMaterial2D{0.01f, 0.0f});
  onGround->get<Rigidbody2D>()->setVelocity({8.0f, 0.0f});
  onIce->get<Rigidbody2D>()->setVelocity({8.0f, 0.0f});
  steps(100);
  // Stopping from 8 m/s at 0.4 × 9.81 takes 64 / 7.85, or about 8.2 m and 2.04 s, so the 100 steps
  // cover nearly the whole slide.
  const float groundSlide = onGround->transform().position().x;
  const float iceSlide = onIce->transform().position().x;
  EXPECT_NEAR(groundSlide, 8.2f, 0.3f);  // 8 m/s against 0.4 g
  // Unbraked, the body would go 16 m in the two seconds; 1.7 × 8.2 asks for about 13.9.
  EXPECT_GT(iceSlide, groundSlide * 1.7f);
  EXPECT_GT(onIce->get<Rigidbody2D>()->velocity().x, 6.0f);
}


TEST_F(PhysicsTest, IgnoringThePairDropsTheActorThroughInThatStepAndRestoringLandsIt) {
  GameObject* platform = ground("platform", {0.0f, -0.5f}, {10.0f, 1.0f}, "PlatformGround");
  GameObject* body = actor("actor", {0.0f, 0.75f});
  auto* log = body->add<ContactLog>();
  steps(30);
  ASSERT_NEAR(body->transform().position().y, 0.75f, 0.03f);
  auto& actorCollider = *body->get<CapsuleCollider2D>();
  auto& platformCollider = *platform->get<BoxCollider2D>();

  Physics2D::ignoreCollision(actorCollider, platformCollider);
  // Asked with the two colliders swapped, since the pair has no order.
  EXPECT_TRUE(Physics2D::getIgnoreCollision(platformCollider, actorCollider));
  steps(1);
  // Ignoring a pair that touches must end its contact, so the exit comes with the very next step.
  EXPECT_EQ(log->count("collisionExit platform"), 1);
  EXPECT_LT(body->get<Rigidbody2D>()->velocity().y, 0.0f);
  steps(30);
  EXPECT_LT(body->transform().position().y, -1.0f);

  // Back above it, falling: restored, it lands.
  body->get<Rigidbody2D>()->setPosition({0.0f, 3.0f});
  // The fall has built up speed, which would otherwise carry over to the new place.
  body->get<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  // Restored while the actor is clear above the platform, so that it lands on top and does not
  // begin inside it.
  Physics2D::ignoreCollision(actorCollider, platformCollider, false);
  steps(60);
  EXPECT_NEAR(body->transform().position().y, 0.75f, 0.03f);
  // One enter from the first rest on the platform and one from this landing.
  EXPECT_EQ(log->count("collisionEnter platform"), 2);
}

TEST_F(PhysicsTest, LayerMatrixLetsBodiesPass) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* body = actor("actor", {0.0f, 2.0f});
  // Set after both colliders exist, so the matrix has to apply to them as well as to ones made
  // later.
  Physics2D::ignoreLayerCollision(LayerMask::nameToLayer("Player"), LayerMask::nameToLayer("Ground"));
  // 0.8 s of free fall is about 3.1 m, enough to go from 2 to below -1 if nothing stops it.
  steps(40);
  EXPECT_LT(body->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, MovingAnObjectToAnotherLayerChangesWhatItMeets) {
  const int ghost = LayerMask::nameToLayer("Default");
  Physics2D::ignoreLayerCollision(ghost, LayerMask::nameToLayer("Ground"));
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  // Half sunk into the floor and not moving, so nothing makes Box2D look again by itself.
  GameObject* body = actor("actor", {0.0f, 0.5f});
  // With no gravity, only a contact with the floor can move the body, so the exact comparison
  // below holds.
  body->get<Rigidbody2D>()->setGravityScale(0.0f);
  body->layer = ghost;
  steps(5);
  EXPECT_EQ(body->transform().position().y, 0.5f);
  // Nothing but the layer changes here; the world must notice it and look at the overlapping pair
  // again.
  body->layer = LayerMask::nameToLayer("Player");
  steps(30);
  // Fully clear of the floor, the capsule's centre would be at 0.75.
  EXPECT_GT(body->transform().position().y, 0.7f);  // the floor pushes it out
}

TEST_F(PhysicsTest, TriggerOverlappingGroundReportsStayEveryFixedStepAndExitWhenItLeaves) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* water = GameObject::create("water");
  water->transform().setPosition({0.0f, 0.0f});
  // Neither the water nor the floor has a Rigidbody2D, yet the trigger must still report their
  // overlap.
  auto* volume = water->add<BoxCollider2D>();
  volume->setSize({2.0f, 1.0f});
  volume->setTrigger(true);
  auto* log = water->add<ContactLog>();
  steps(10);
  ASSERT_GT(log->fixedSteps, 0);
  EXPECT_EQ(log->count("triggerEnter floor"), 1);
  // The first fixed step brings the enter and each later one a stay, so there is one stay fewer
  // than steps. The log's own step count is used, not the number of frames.
  EXPECT_EQ(log->count("triggerStay floor"), log->fixedSteps - 1);
  water->transform().setPosition({0.0f, 5.0f});  // moved by its transform, no body of its own
  steps(1);
  EXPECT_EQ(log->count("triggerExit floor"), 1);
  const int stays = log->count("triggerStay floor");
  steps(5);
  // After the exit no more stays may come.
  EXPECT_EQ(log->count("triggerStay floor"), stays);
}

TEST_F(PhysicsTest, KinematicTriggerMovedByItsTransformEntersADynamicBody) {
  GameObject* target = actor("enemy", {5.0f, 0.0f});
  // Keeps the target at (5, 0), where the sword will be moved.
  target->get<Rigidbody2D>()->setGravityScale(0.0f);
  auto* targetLog = target->add<ContactLog>();
  GameObject* sword = GameObject::create("sword");
  sword->layer = LayerMask::nameToLayer("AHurtBox");
  // A kinematic body ignores gravity, so the sword stays at the origin until its transform is set.
  sword->add<Rigidbody2D>()->setBodyType(RigidbodyType2D::kinematicBody);
  auto* blade = sword->add<BoxCollider2D>();
  blade->setTrigger(true);
  auto* swordLog = sword->add<ContactLog>();
  steps(3);
  EXPECT_TRUE(swordLog->events.empty());
  sword->transform().setPosition({5.0f, 0.0f});
  steps(1);
  // The sword jumped there with no movement in between, and still both sides hear of the overlap
  // in the next step.
  EXPECT_EQ(swordLog->count("triggerEnter enemy"), 1);
  EXPECT_EQ(targetLog->count("triggerEnter sword"), 1);
}

TEST_F(PhysicsTest, OverlapCircleReturnsOnlyTheMaskedLayers) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  ground("bridge", {1.0f, 0.0f}, {1.0f, 0.2f}, "BridgeGround");
  GameObject* hurt = ground("hurt", {-1.0f, 0.0f}, {0.5f, 0.5f}, "EHurtBox");
  hurt->get<BoxCollider2D>()->setTrigger(true);
  ground("far", {30.0f, 0.0f}, {1.0f, 1.0f});

  const auto names = [](const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject().name);
    // Sorted because this test is about which colliders are found, not about their order.
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics2D::overlapCircleAll({0.0f, 0.0f}, 2.0f, LayerMask::getMask({"Ground"}))), Names{"floor"});
  EXPECT_EQ(names(Physics2D::overlapCircleAll({0.0f, 0.0f}, 2.0f, LayerMask::getMask({"Ground", "BridgeGround"}))),
            (Names{"bridge", "floor"}));
  // Queries also find triggers; being one does not hide a collider.
  EXPECT_EQ(names(Physics2D::overlapCircleAll({0.0f, 0.0f}, 2.0f, LayerMask::getMask({"EHurtBox"}))), Names{"hurt"});
  EXPECT_TRUE(Physics2D::overlapCircleAll({0.0f, 5.0f}, 1.0f).empty());
  // The box reaches from y = 0.06 to 0.08, inside the bridge, whose top is at 0.1, and above the
  // floor's top at 0.
  EXPECT_EQ(names(Physics2D::overlapBoxAll({1.0f, 0.07f}, {0.2f, 0.02f}, 0.0f)), Names{"bridge"});
  ASSERT_NE(Physics2D::overlapPoint({30.0f, 0.0f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({30.0f, 0.0f})->gameObject().name, "far");
}

TEST_F(PhysicsTest, RaycastDownReturnsTheHitPointOnTheGround) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  ground("ledge", {3.0f, 2.0f}, {1.0f, 1.0f}, "PlatformGround");
  // At x = 0.5 the ray passes the ledge, which covers x 2.5 to 3.5, and meets the floor's top
  // after 5 units.
  const RaycastHit2D hit = Physics2D::raycast({0.5f, 5.0f}, {0.0f, -1.0f}, Physics2D::kInfinity,
                                              LayerMask::getMask({"Ground"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name, "floor");
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::raycast({0.5f, 5.0f}, {0.0f, -1.0f}, 1.0f));  // too short

  // Through the ledge onto the floor: all hits, nearest first.
  const auto all = Physics2D::raycastAll({3.0f, 5.0f}, {0.0f, -1.0f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "ledge");
  EXPECT_NEAR(all[0].point.y, 2.5f, 1e-4f);
  EXPECT_EQ(all[1].gameObject()->name, "floor");

  // From inside the ledge: a hit where the ray starts, unless asked otherwise.
  const RaycastHit2D inside = Physics2D::raycast({3.0f, 2.0f}, {0.0f, -1.0f});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.gameObject()->name, "ledge");
  EXPECT_EQ(inside.distance, 0.0f);
  // Static, so it stays off until the fixture resets it. The ray now skips the ledge it starts in
  // and goes on to the floor.
  Physics2D::queriesStartInColliders = false;
  EXPECT_EQ(Physics2D::raycast({3.0f, 2.0f}, {0.0f, -1.0f}).gameObject()->name, "floor");
}

TEST_F(PhysicsTest, BoxAndCircleCastsFindTheFirstThingInTheWay) {
  ground("wall", {5.0f, 0.0f}, {1.0f, 4.0f}, "Enemy");
  const RaycastHit2D box = Physics2D::boxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(box);
  // The distance is how far the shape travels, not how far off the wall is: the wall's face is at
  // 4.5 and the box reaches 0.5 ahead, so 4.0. The circle of radius 0.1 gives 4.4 in the same way.
  EXPECT_NEAR(box.distance, 4.0f, 0.05f);
  EXPECT_NEAR(box.point.x, 4.5f, 0.05f);
  // The box would touch after 4 units, so a cast of 3 finds nothing.
  EXPECT_FALSE(Physics2D::boxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 3.0f));
  EXPECT_FALSE(Physics2D::boxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {-1.0f, 0.0f}, 10.0f));
  const RaycastHit2D circle = Physics2D::circleCast({0.0f, 1.0f}, 0.1f, {1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle.distance, 4.4f, 0.05f);
  // Starting inside: a hit at distance 0.
  const RaycastHit2D inside = Physics2D::boxCast({5.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, {0.0f, 1.0f}, 1.0f);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsTest, OverlapsComeNearestToTheCentreFirst) {
  // Found in any order by the broad phase; reported by distance from the centre.
  ground("far", {3.5f, 0.0f}, {1.0f, 1.0f});
  // Created in a different order from their distances, so an answer in creation order would fail
  // the first check.
  ground("holds", {0.0f, 0.0f}, {0.5f, 0.5f});
  ground("near", {-1.5f, 0.0f}, {1.0f, 1.0f});
  ground("middle", {0.0f, 2.6f}, {1.0f, 1.0f});
  const auto found = Physics2D::overlapCircleAll({0.0f, 0.0f}, 3.2f);
  std::vector<std::string> names;
  for (Collider2D* c : found) names.push_back(c->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"holds", "near", "middle", "far"}));
  // The point (-1.9, 0) lies inside "near", which covers x -2 to -1, so the nearest is now a
  // different one.
  ASSERT_NE(Physics2D::overlapCircle({-1.9f, 0.0f}, 3.0f), nullptr);
  EXPECT_EQ(Physics2D::overlapCircle({-1.9f, 0.0f}, 3.0f)->gameObject().name, "near");
  // The box covers x -0.8 to 6.8, which leaves out "near", ending at -1, and "middle", starting at
  // y = 2.1.
  const auto boxed = Physics2D::overlapBoxAll({3.0f, 0.0f}, {7.6f, 1.0f}, 0.0f);
  ASSERT_EQ(boxed.size(), 2u);
  EXPECT_EQ(boxed[0]->gameObject().name, "far");
  EXPECT_EQ(boxed[1]->gameObject().name, "holds");
}

TEST_F(PhysicsTest, KeptHitsAndCollisionsReadEmptyOnceTheirTargetIsGone) {
  GameObject* floor = ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  // Cast before the actor exists, so nothing stands between the ray and the floor.
  const RaycastHit2D hit = Physics2D::raycast({0.0f, 3.0f}, {0.0f, -1.0f});
  ASSERT_TRUE(hit);
  GameObject* body = actor("actor", {0.0f, 1.5f});
  auto* log = body->add<ContactLog>();
  steps(60);
  ASSERT_EQ(log->collisions.size(), 1u);
  // A copy, to show that the handles inside a kept collision also go empty and do not dangle.
  const Collision2D kept = log->collisions.front();
  EXPECT_TRUE(kept.gameObject);
  GameObject::destroy(floor);
  steps(1);
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.collider.get(), nullptr);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_FALSE(kept.gameObject);
  EXPECT_FALSE(kept.collider);
  EXPECT_TRUE(kept.otherCollider);  // the actor's own collider is still there
}

TEST_F(PhysicsTest, OneWayPlatformLetsABodyUpThroughAndHoldsItOnTop) {
  GameObject* platform = ground("platform", {0.0f, 2.0f}, {4.0f, 0.2f}, "PlatformGround");
  platform->get<BoxCollider2D>()->setOneWay(true);
  GameObject* body = actor("actor", {0.0f, 0.0f}, {0.5f, 1.0f});
  // 12 m/s would carry the body about 7.3 m up, so it passes the platform at y = 2 and comes back
  // down within the 2.4 s of the loop.
  body->get<Rigidbody2D>()->setVelocity({0.0f, 12.0f});
  float highest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    steps(1);
    highest = std::max(highest, body->transform().position().y);
  }
  // Higher than its resting place of 2.6, so it did go through from below.
  EXPECT_GT(highest, 2.6f);
  // The platform's top is at 2.0 + 0.1, and half of the capsule's height of 1.0 comes on top of
  // that.
  EXPECT_NEAR(body->transform().position().y, 2.1f + 0.5f, 0.03f);
}

TEST_F(PhysicsTest, CollisionEnterCarriesTheOtherObjectAndANormalPointingAtTheReceiver) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* body = actor("actor", {0.0f, 1.5f});
  auto* log = body->add<ContactLog>();
  steps(60);
  ASSERT_EQ(log->collisions.size(), 1u);
  const Collision2D& c = log->collisions.front();
  EXPECT_EQ(c.gameObject->name, "floor");
  // Seen from the receiver: gameObject is the one it met, while otherCollider is its own collider.
  EXPECT_EQ(c.otherCollider, body->get<CapsuleCollider2D>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
  // The floor stands still; the actor was falling onto it when they met.
  EXPECT_GT(c.relativeVelocity.y, 1.0f);
}

TEST_F(PhysicsTest, BodiesGoWithTheirObjectsAndCallbacksMayDestroyThem) {
  struct DestroyOnTouch : Component {
    // Destroys its own object while the world is still reporting the contact, so the object must
    // stay usable until the hook returns.
    void onCollisionEnter2D(const Collision2D&) override { GameObject::destroy(&gameObject()); }
  };
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* body = actor("actor", {0.0f, 1.0f});
  body->add<DestroyOnTouch>();
  auto* child = GameObject::create("feet", body);
  child->add<CircleCollider2D>()->setRadius(0.1f);
  // The feet of the capsule start 0.25 above the floor, so after two steps it is still falling and
  // both bodies exist.
  steps(2);
  EXPECT_EQ(Physics2D::bodyCount(), 2);  // the floor's own body and the actor's, the feet join the actor
  steps(60);
  EXPECT_EQ(scene().find("actor"), nullptr);
  EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST_F(PhysicsTest, FreezePositionYKeepsTheHeightButNotTheRun) {
  GameObject* body = actor("actor", {0.0f, 3.0f});
  auto* rb = body->get<Rigidbody2D>();
  rb->setConstraints(freezePositionY | freezeRotation);
  rb->setVelocity({2.0f, 0.0f});
  steps(50);
  // With no floor here, a second of free fall would lower the body by nearly 5 m.
  EXPECT_NEAR(body->transform().position().y, 3.0f, 1e-4f);
  // 50 steps of 0.02 s at 2 m/s.
  EXPECT_NEAR(body->transform().position().x, 2.0f, 0.05f);
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorldAndTellsTheOther) {
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* water = ground("water", {0.0f, 0.0f}, {1.0f, 1.0f}, "WaterGround");
  auto* volume = water->get<BoxCollider2D>();
  volume->setTrigger(true);
  auto* log = water->add<ContactLog>();
  steps(2);
  volume->setEnabled(false);
  // No step runs in between: setEnabled itself must deliver the exit before it returns.
  EXPECT_EQ(log->count("triggerExit floor"), 1);
  EXPECT_TRUE(Physics2D::overlapCircleAll({0.0f, 0.0f}, 0.1f, LayerMask::getMask({"WaterGround"})).empty());
  volume->setEnabled(true);
  // Enabled again, the collider is found at once, also without a step.
  EXPECT_EQ(Physics2D::overlapCircleAll({0.0f, 0.0f}, 0.1f, LayerMask::getMask({"WaterGround"})).size(), 1u);
}

TEST_F(PhysicsTest, ResizedColliderTakesItsNewShapeAtOnce) {
  GameObject* box = ground("box", {0.0f, 0.0f}, {1.0f, 1.0f}, "Item");
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.0f}), nullptr);
  box->get<BoxCollider2D>()->setSize({4.0f, 1.0f});
  // At width 4 the box reaches from -2 to 2, so the point at 1.5 is now inside, though no step has
  // run.
  EXPECT_NE(Physics2D::overlapPoint({1.5f, 0.0f}), nullptr);
  box->get<BoxCollider2D>()->setOffset({10.0f, 0.0f});
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.0f}), nullptr);
  EXPECT_NE(Physics2D::overlapPoint({11.5f, 0.0f}), nullptr);
  const Rect bounds = box->get<BoxCollider2D>()->bounds();
  // Moved by 10, the box covers x 8 to 12. The tolerances leave room for a thin margin around the
  // shape.
  EXPECT_NEAR(bounds.x, 8.0f, 0.02f);
  EXPECT_NEAR(bounds.w, 4.0f, 0.04f);
}


TEST_F(PhysicsTest, ShippedSettingsGiveEarthGravityAndTheActorScale) {
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0.0f, -9.81f}));
  EXPECT_EQ(Physics2D::actorGravityScale(), 6.0f);
}

TEST_F(PhysicsTest, BadSettingsAreLoggedByFieldAndKeepTheirValues) {
  struct Case {
    std::string json;
    std::string logged;
  };
  // A value can be well-formed JSON and still be refused: a list that is too short, text for a
  // number, or zero iterations.
  const std::vector<Case> cases = {
      {R"({"gravity": [0]})", "\"gravity\" is not two numbers"},
      {R"({"actorGravityScale": "six"})", "\"actorGravityScale\" is not a number"},
      {R"({"velocityIterations": 0})", "\"velocityIterations\" is not a whole number"},
      {"[", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const auto file = folder.path() / "physics.json";
    ASSERT_TRUE(files::writeAll(file, c.json));
    // A fresh capture on each pass, so a message from an earlier case cannot satisfy a later one.
    LogCapture log;
    EXPECT_FALSE(Physics2D::loadSettings(file));
    EXPECT_TRUE(log.contains(c.logged)) << c.json;
    EXPECT_TRUE(log.contains(file.string()));
    // A refused file must leave the earlier settings in force, not fall back to zeros.
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0.0f, -9.81f}));
    EXPECT_EQ(Physics2D::actorGravityScale(), 6.0f);
    EXPECT_EQ(Physics2D::velocityIterations, 8);
  }
  LogCapture log;
  EXPECT_FALSE(Physics2D::loadSettings(folder.path() / "missing.json"));
  EXPECT_TRUE(log.contains("cannot be read"));
}

TEST_F(PhysicsTest, GravityFromSettingsMovesBodies) {
  const auto file = folder.path() / "physics.json";
  ASSERT_TRUE(files::writeAll(file, R"({"gravity": [0, 0]})"));
  ASSERT_TRUE(Physics2D::loadSettings(file));
  GameObject* body = actor("floating", {0.0f, 3.0f});
  steps(20);
  // An exact match works because, without gravity, nothing acts on the body at all.
  EXPECT_EQ(body->transform().position().y, 3.0f);
}


TEST_F(PhysicsTest, CollidersJoinAndLeaveBodiesAsComponentsComeAndGo) {
  GameObject* object = GameObject::create("crate");
  object->transform().setPosition({0.0f, 5.0f});
  auto* box = object->add<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);  // stands on its own static body
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  auto* body = object->add<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  // Still one body: the collider moves over to the new Rigidbody2D and its own static body goes.
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  steps(10);
  EXPECT_LT(object->transform().position().y, 5.0f);  // it falls now
  body->destroySelf();
  // The removal takes effect with this step, after which the collider must stand on a static body
  // of its own again.
  steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->isInWorld());
  const float y = object->transform().position().y;
  steps(10);
  EXPECT_EQ(object->transform().position().y, y);  // static again
  object->setActive(false);
  // Turning the object off takes its body out at once, and turning it on again puts the collider
  // back, both without a step.
  EXPECT_EQ(Physics2D::bodyCount(), 0);
  EXPECT_FALSE(box->isInWorld());
  object->setActive(true);
  EXPECT_TRUE(box->isInWorld());
}

TEST_F(PhysicsTest, CallbacksThatDisableOrDestroyTheOtherSideAreSafe) {
  // Enter turns the other collider off and stay destroys its object, so contacts vanish while the
  // world is still going through them.
  struct Breaker : Component {
    bool disableOnEnter = true;
    void onTriggerEnter2D(Collider2D& other) override {
      if (disableOnEnter) other.setEnabled(false);
    }
    void onTriggerStay2D(Collider2D& other) override { GameObject::destroy(&other.gameObject()); }
  };
  GameObject* zone = ground("zone", {0.0f, 0.0f}, {4.0f, 4.0f}, "Default");
  zone->get<BoxCollider2D>()->setTrigger(true);
  auto* breaker = zone->add<Breaker>();
  std::vector<GameObject*> rocks;
  // Four rocks at x = -1, -0.4, 0.2 and 0.8 all lie inside the zone, so the first removal happens
  // with other contacts still to report.
  for (int i = 0; i < 4; ++i) rocks.push_back(ground("rock", {-1.0f + i * 0.6f, 0.0f}, {0.5f, 0.5f}, "Default"));
  steps(1);
  for (GameObject* rock : rocks) EXPECT_FALSE(rock->get<BoxCollider2D>()->isInWorld());
  breaker->disableOnEnter = false;
  // With disabling switched off, the rocks enter again, and the stay of a following step destroys
  // them.
  for (GameObject* rock : rocks) rock->get<BoxCollider2D>()->setEnabled(true);
  steps(3);
  EXPECT_EQ(scene().find("rock"), nullptr);
  // The zone's own body is the one left. The pointers in rocks are dead by now and must not be
  // used.
  EXPECT_EQ(Physics2D::bodyCount(), 1);
}

TEST_F(PhysicsTest, SceneLoadsTakeTheBodiesOfTheOldSceneAway) {
  scene().registerScene("next", [](Scene&) { GameObject::create("new")->add<CircleCollider2D>(); });
  ground("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  actor("actor", {0.0f, 1.0f});
  steps(2);
  // The floor's body and the actor's; neither may be left once the next scene holds just its
  // circle.
  EXPECT_EQ(Physics2D::bodyCount(), 2);
  engine->loadScene("next");
  steps(2);
  EXPECT_EQ(Physics2D::bodyCount(), 1);
  EXPECT_NE(Physics2D::overlapPoint({0.0f, 0.0f}), nullptr);
}


TEST_F(PhysicsTest, ShapesCoverWhatTheirSizesSay) {
  GameObject* object = GameObject::create("shapes");
  object->transform().setPosition({10.0f, 0.0f});
  auto* capsule = object->add<CapsuleCollider2D>();
  capsule->setSize({3.0f, 1.0f});
  // Lying down, the capsule covers x 8.5 to 11.5 with ends of radius 0.5 around 9 and 11. The
  // point (11.45, 0.45) is about 0.64 from the end's centre, so it misses the rounded corner.
  capsule->setDirection(CapsuleDirection2D::horizontal);
  // An L: concave, split into pieces.
  GameObject* ell = GameObject::create("ell");
  ell->transform().setPosition({0.0f, 10.0f});
  // Points in both arms must hit, while (2, 2) from the corner lies in the notch and must not.
  ell->add<PolygonCollider2D>()->setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  GameObject* edge = GameObject::create("edge");
  edge->add<EdgeCollider2D>()->setPoints({{-5.0f, -5.0f}, {5.0f, -5.0f}});
  // A mirrored object mirrors its collider's offset.
  GameObject* mirrored = GameObject::create("mirrored");
  mirrored->transform().setPosition({20.0f, 0.0f});
  mirrored->transform().setLocalScale({-1.0f, 1.0f, 1.0f});
  auto* hit = mirrored->add<BoxCollider2D>();
  // With x scaled by -1, an offset of +1 puts the box around 19, not 21.
  hit->setOffset({1.0f, 0.0f});

  struct Case {
    Vec2 point;
    const char* expected;  // null: nothing there
  };
  const Case cases[] = {
      {{11.4f, 0.0f}, "shapes"}, {{10.0f, 0.45f}, "shapes"}, {{11.45f, 0.45f}, nullptr}, {{10.0f, 0.6f}, nullptr},
      {{2.5f, 10.5f}, "ell"},    {{0.5f, 12.5f}, "ell"},     {{2.0f, 12.0f}, nullptr},    {{19.0f, 0.0f}, "mirrored"},
      {{21.0f, 0.0f}, nullptr},
  };
  for (const Case& c : cases) {
    Collider2D* found = Physics2D::overlapPoint(c.point);
    // A missing name means the point must be empty, so a shape that is too large fails as surely
    // as one that is too small.
    if (c.expected) {
      ASSERT_NE(found, nullptr) << c.point.x << ", " << c.point.y;
      EXPECT_EQ(found->gameObject().name, c.expected);
    } else {
      EXPECT_EQ(found, nullptr) << c.point.x << ", " << c.point.y;
    }
  }
  // Edges have no inside, but rays and shapes meet them.
  EXPECT_NEAR(Physics2D::raycast({0.0f, 0.0f}, {0.0f, -1.0f}).point.y, -5.0f, 1e-4f);
  EXPECT_EQ(Physics2D::overlapCircle({0.0f, -5.0f}, 0.2f), edge->get<EdgeCollider2D>());
}

}  // namespace
