/*
 * Drives a Controller2D through simulated physics and checks what ice, swamp, water, bridges,
 * one-way ground, map bounds and flight do to its speed, gravity, collisions and animation. A test
 * builds ground by hand or loads the test map, lays out a walker, sets inputs or fields, advances
 * with steps or frames and reads the walker's public state. The control states are stubbed, so
 * their start, update and end work never mixes into the results. Map objects can be looked up only
 * after the map is loaded. Physics steps last 0.02 s, which is where the step counts in the timed
 * checks come from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "actors/WalkerFixture.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::FixedStats;
using testing_support::FixedStatsObject;

namespace {

// A walker that probes the ground every step and walks by its input.
class PlatformWalker : public Controller2D {
 public:
  // Looked up on each call, so FixedStatsObject has to sit on the same object as the walker.
  StatsObject* getStats() override { return gameObject().get<FixedStatsObject>(); }
  void GroundCheck() override { probeGround(); }
  void move(float ra) override {
    Controller2D::move(ra);
    // Runs after the base move, which works out flyDashRatio. Full input with a ratio of 0.5 asks
    // for 1 * 8 * 0.5 = 4 units a second. The current vertical speed is handed back so that
    // walking does not cancel a fall or a rise.
    if (control && rb) control->Move(inputX * 8.0f * flyDashRatio, rb->velocity().y);
  }
  // The platform layer alone: the control states stand still.
  bool StartNewState(controlState) override { return true; }
  // Even with these hooks stubbed, changeState still records currentState, and the checks for jump
  // and idle depend on that.
  bool DoingCurrentState(controlState) override { return true; }
  bool EndOldState(controlState) override { return true; }
};

// Layers 0 to 3 as the character's animator has them: the body on 0, the
// mount on 3.
engine::AnimatorControllerPtr platformMachine() {
  // The order of the entries fixes the layer index given to currentStateName, so Leg and Sword
  // must stay although no test here reads them. The first state of each list is the layer's
  // default.
  return testing_support::layeredMachine({{"Body", {"idle", "move", "fall", "jump", "fly", "hit"}},
                                          {"Leg", {"legidle"}},
                                          {"Sword", {"swordidle"}},
                                          {"Mount", {"mountnone", "mounton", "mountstand", "mountofff"}}});
}

// Fixture for all the platform tests. It keeps plain pointers to objects that live in the scene,
// and mapRoot stays null until loadTestMap has run.
class PlatformTest : public testing_support::ActorPhysicsTest {
 protected:
  void SetUp() override {
    ActorPhysicsTest::SetUp();
    central = GameObject::create("everythingDatabase")->add<everythingDatabase>();
  }

  void loadTestMap() {
    auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
    // Stops before the empty result would be dereferenced below.
    ASSERT_TRUE(map);
    // The map's contents move into shared ownership here, so `map` must not be read afterwards.
    mapRoot = engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
    central->minMaxX = {0, 48};
    central->minMaxY = {0, 20};
  }
  GameObject* mapObject(const std::string& layer, const std::string& name) {
    // The layer has to exist, since the first lookup is dereferenced straight away.
    return mapRoot->findChild(layer)->findChild(name);
  }

  // A walker laid out as the character templates are, feet at `feetAt`.
  PlatformWalker* walker(Vec2 feetAt, bool kinematic = false, const std::string& name = "walker") {
    GameObject* object = body(feetAt, name);
    GameObject* hurt = GameObject::create("hurtbox", object);
    hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
    auto* hurtBox = hurt->add<engine::BoxCollider2D>();
    hurtBox->setTrigger(true);
    GameObject::create("hitbox", object)->add<engine::BoxCollider2D>()->setTrigger(true);
    // The trigger that feels one-way ground.
    auto* sense = object->add<engine::BoxCollider2D>();
    sense->setSize({0.9f, 3.0f});
    sense->setTrigger(true);
    object->add<CharacterController2D>();
    object->add<engine::Animator>()->setController(platformMachine());
    object->add<FixedStatsObject>();
    auto* w = object->add<PlatformWalker>();
    // Initialised only once the colliders, controller, animator and stats are all on the object;
    // rb is used only after this call.
    w->InitComponent();
    w->SetStats(std::make_shared<FixedStats>());
    w->rb->setGravityScale(parentController2D::defaultGravityScale);
    // A kinematic body is neither pulled by gravity nor pushed by contacts, so it stays exactly
    // where a test places it while the ground probe still runs.
    if (kinematic) w->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    return w;
  }
  static void place(PlatformWalker* w, Vec2 feetAt) {
    // The body's origin lies kFeetDepth above its feet, so callers can give the height of the
    // feet. Clearing the velocity keeps speed gained at the old spot from carrying over.
    w->rb->setPosition({feetAt.x, feetAt.y + kFeetDepth});
    w->rb->setVelocity({0, 0});
  }
  static float feetY(PlatformWalker* w) { return w->getFeet()->position().y; }
  // Reads the ignore flag of one pair of colliders: the walker's body and this ground. True means
  // the body passes through that ground, while its contacts with other ground are unaffected.
  static bool ignoring(PlatformWalker* w, GameObject* ground) {
    return engine::Physics2D::getIgnoreCollision(*w->bodyCollider(), *ground->get<engine::Collider2D>());
  }
  void stepUntil(PlatformWalker* w, PlatformState s, int limit = 200) {
    // Gives up silently after `limit` steps, 200 being 4 seconds, so callers check the state again
    // afterwards.
    for (int n = 0; n < limit && w->currentPlatformState != s; ++n) steps(1);
  }

  everythingDatabase* central = nullptr;
  GameObject* mapRoot = nullptr;
};

// ---- On the test map ------------------------------------------------------------

TEST_F(PlatformTest, IceMakesTheBodySlipperyUntilTheActorLeavesIt) {
  loadTestMap();
  PlatformWalker* w = walker({15, 2.05f});
  stepUntil(w, PlatformState::onIce);
  ASSERT_EQ(w->currentPlatformState, PlatformState::onIce);
  // Only the first value differs between ice and normal ground, 0.01 against 1. It has to return
  // to 1 on leaving, or the walker would stay slippery everywhere.
  EXPECT_EQ(w->bodyCollider()->sharedMaterial(), (engine::PhysicsMaterial2D{0.01f, 0.0f}));
  place(w, {5, 2.05f});
  stepUntil(w, PlatformState::outOfAnyPlat);
  EXPECT_EQ(w->currentPlatformState, PlatformState::outOfAnyPlat);
  EXPECT_EQ(w->bodyCollider()->sharedMaterial(), (engine::PhysicsMaterial2D{1.0f, 0.0f}));
}

TEST_F(PlatformTest, ASwampHalvesGravityAndSpeedLetsTheActorSinkAndAllComesBackOnLeaving) {
  loadTestMap();
  GameObject* swamp = mapObject("LIQUID", "swamp");
  PlatformWalker* w = walker({42.5f, 3.0f});
  stepUntil(w, PlatformState::onSwamp);
  ASSERT_EQ(w->currentPlatformState, PlatformState::onSwamp);
  EXPECT_EQ(w->rb->gravityScale(), 0.5f);
  EXPECT_EQ(w->underWaterSpdRatio, 0.5f);
  // The swamp's collider is remembered while the pair is ignored, which lets the body sink through
  // the surface. Leaving has to clear both, as checked at the end.
  EXPECT_EQ(w->inFallablePlatform.get(), swamp->get<engine::Collider2D>());
  EXPECT_TRUE(ignoring(w, swamp));
  // Moves the animator away from its normal speed, so the check for 1 after leaving has something
  // to detect.
  w->changeAnimatorSpd(0.6f);
  steps(20);
  EXPECT_EQ(w->currentPlatformState, PlatformState::onSwamp);  // still in it, down on the swamp floor
  EXPECT_LT(feetY(w), 2.0f);

  place(w, {38, 2.05f});  // out on the ground beside it
  stepUntil(w, PlatformState::outOfAnyPlat);
  EXPECT_EQ(w->currentPlatformState, PlatformState::outOfAnyPlat);
  EXPECT_EQ(w->rb->gravityScale(), parentController2D::defaultGravityScale);
  EXPECT_EQ(w->underWaterSpdRatio, 1.0f);
  EXPECT_EQ(w->animator->speed, 1.0f);
  EXPECT_FALSE(ignoring(w, swamp));
  EXPECT_FALSE(w->inFallablePlatform);
}

// Fixture for the pool tests. The map is already loaded in SetUp, so tests here must not load it
// again: a second copy would bring another bridge with its collider on.
class WaterTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    loadTestMap();
    // The bridge over the pool is out of the way for these.
    mapObject("PLATFORM", "bridge")->get<engine::Collider2D>()->setEnabled(false);
    water = mapObject("LIQUID", "water");
  }
  GameObject* water = nullptr;
};

TEST_F(WaterTest, AWaterWalkerStaysOnTheSurfaceAtOneAndAHalfTheSpeed) {
  PlatformWalker* w = walker({33, 2.3f});
  // Set before the first step, because the kind of water state is chosen when the walker meets the
  // water.
  w->canWalOnWater = true;
  stepUntil(w, PlatformState::onWaterSuface);
  ASSERT_EQ(w->currentPlatformState, PlatformState::onWaterSuface);
  EXPECT_EQ(w->underWaterSpdRatio, 1.5f);
  w->move(1);
  // The water ratio multiplies the animator speed, so an animator speed of 1 gives a factor of
  // 1.5. The tolerance covers rounding in the product.
  EXPECT_NEAR(w->flyDashRatio, 1.5f * w->getCurrentAnimatorSpd(), 1e-6f);
  steps(10);
  EXPECT_EQ(w->currentPlatformState, PlatformState::onWaterSuface);
  // Idle, once it has slowed down, it goes under.
  w->startPlayIdleAfterSlowingDown = true;
  steps(1);
  EXPECT_EQ(w->currentPlatformState, PlatformState::insideWater);
}

TEST_F(WaterTest, AnActorThatCannotWalkOnWaterSinksInsideAtHalfAUnitASecond) {
  PlatformWalker* w = walker({33, 2.3f});
  // A count other than 0 makes the reset on entering the water visible.
  w->jCount = 3;
  stepUntil(w, PlatformState::insideWater);
  ASSERT_EQ(w->currentPlatformState, PlatformState::insideWater);
  EXPECT_EQ(w->underWaterSpdRatio, 0.7f);
  EXPECT_EQ(w->rb->gravityScale(), 1.0f);
  EXPECT_EQ(w->jCount, 0);
  EXPECT_EQ(w->animator->currentStateName(0), "fall");
  EXPECT_TRUE(ignoring(w, water));
  // Held by nothing else, it goes down by the sinking alone.
  w->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
  w->rb->setVelocity({0, 0});
  const float before = feetY(w);
  steps(10);
  // Ten steps are 0.2 s, and sinking at 0.5 units a second covers 0.1 units in that time.
  EXPECT_NEAR(before - feetY(w), 0.5f * 0.2f, 1e-3f);
}

TEST_F(WaterTest, LeavingUpwardsWithUpHeldJumpsOrMountsWhenItCannotJump) {
  // With jMax 5 the swimmer may jump out; with 0 no jump is left and it must mount instead.
  for (int jumps : {5, 0}) {
    SCOPED_TRACE(jumps);
    PlatformWalker* w = walker({33, 1.2f}, true, "swimmer" + std::to_string(jumps));
    w->jMax = jumps;
    // Fills in inWaterGround by hand, so the walker can be put into the water state before any
    // step has run.
    w->control->checkGround();
    ASSERT_TRUE(w->control->inWaterGround);
    w->changePlatformState(PlatformState::insideWater);
    w->inputY = 1;
    place(w, {33, 2.6f});  // the probe more than 0.4 above the water
    steps(1);
    EXPECT_EQ(w->currentPlatformState, PlatformState::outOfAnyPlat);
    EXPECT_FALSE(ignoring(w, water));
    // The count serves as a yes or no: 5 expects normal gravity after a jump, 0 expects none
    // because the walker now flies.
    EXPECT_EQ(w->rb->gravityScale(), jumps ? parentController2D::defaultGravityScale : 0.0f);
    if (jumps) {
      EXPECT_EQ(w->currentState, controlState::jump);
      EXPECT_FALSE(w->flyPressed);
    } else {
      EXPECT_TRUE(w->flyPressed);
      EXPECT_EQ(w->animator->currentStateName(0), "fly");
      EXPECT_EQ(w->animator->currentStateName(3), "mountstand");
    }
    // Removed before the next pass puts another walker in the same place.
    GameObject::destroy(&w->gameObject());
    steps(1);
  }
}

TEST_F(WaterTest, FlyingUnderWaterWithoutInputHoversASecondAndInputCancelsIt) {
  for (bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted);
    PlatformWalker* w = walker({33, 1.2f}, true, interrupted ? "busy" : "still");
    w->control->checkGround();
    w->changePlatformState(PlatformState::insideWater);
    // The second argument asks for no take-off, so flight begins at once without a jump.
    w->setFlyPressed(true, false);
    w->rb->setGravityScale(3.0f);  // anything but flight, to see it put back
    const float before = feetY(w);
    steps(1);
    EXPECT_TRUE(w->isInBeforeSinking);
    steps(21);
    EXPECT_NEAR(feetY(w), before, 1e-4f);  // flying: no sinking
    if (interrupted) {
      w->inputX = 1;
      steps(2);
      EXPECT_FALSE(w->isInBeforeSinking);
      // By now 1 + 21 + 2 + 40 = 64 steps have passed, or 1.28 s. An uncancelled hover would have
      // ended and set gravity to 0, so the 3 still standing shows that input stopped it.
      steps(40);
      EXPECT_EQ(w->rb->gravityScale(), 3.0f);
    } else {
      steps(21);  // 0.86 s: still hovering
      EXPECT_EQ(w->rb->gravityScale(), 3.0f);
      steps(13);  // past the second: flight is put back, and the next hover begins
      EXPECT_EQ(w->rb->gravityScale(), 0.0f);
      EXPECT_EQ(w->animator->currentStateName(3), "mountstand");
    }
    GameObject::destroy(&w->gameObject());
    steps(1);
  }
}

// ---- Bridges --------------------------------------------------------------------

TEST_F(PlatformTest, OnlyThePlankUnderfootSagsTheIndexStopsAtTheLastAndLeavingRaisesAll) {
  // Spans x -15 to -5 with its top at 0, level with the bridge, and gives the walker somewhere to
  // stand after leaving.
  ground("Ground", {-10, -0.5f}, {10, 1}, "bank");
  GameObject* bridge = ground("BridgeGround", {1.5f, -0.1f}, {3, 0.2f}, "bridge");  // x 0..3, top at 0
  for (int n = 0; n < 3; ++n)
    GameObject::create("plank" + std::to_string(n), bridge)->transform().setLocalPosition({-1.0f + n, 0, 0});
  PlatformWalker* w = walker({0.5f, 0.0f}, true);
  steps(2);
  ASSERT_EQ(w->currentPlatformState, PlatformState::onBridge);
  // bridgeLen holds the last plank's index, not the number of planks: three planks give 2. The
  // width of 3 shared by three planks gives lenEach 1.
  EXPECT_EQ(w->bridgeLen, 2);
  EXPECT_FLOAT_EQ(w->lenEach, 1.0f);
  EXPECT_FLOAT_EQ(w->bridgeLeftist, 0.0f);
  auto sags = [&] {
    std::vector<float> heights;
    for (int n = 0; n < 3; ++n) heights.push_back(bridge->child(n)->transform().localPosition().y);
    return heights;
  };
  EXPECT_EQ(sags(), (std::vector<float>{-0.1f, 0, 0}));
  struct Case {
    float x;
    std::vector<float> heights;
  };
  // The plank is the distance from bridgeLeftist divided by lenEach, rounded down: 1.5 gives 1 and
  // 2.9 gives 2. Feet at 3.3 are past the right edge and would give 3, so the index is held at 2.
  // The last case goes back to the first plank.
  for (const Case& c : std::vector<Case>{{1.5f, {0, -0.1f, 0}}, {2.9f, {0, 0, -0.1f}}, {3.3f, {0, 0, -0.1f}},
                                         {0.1f, {-0.1f, 0, 0}}}) {
    place(w, {c.x, 0.0f});
    steps(1);
    EXPECT_EQ(sags(), c.heights) << "feet at " << c.x;
    // The plank left behind is raised before the new one counts, so the list never grows while
    // walking across.
    EXPECT_EQ(w->sagList.size(), 1u);
  }
  place(w, {-8, 0.0f});
  steps(1);
  EXPECT_EQ(w->currentPlatformState, PlatformState::outOfAnyPlat);
  EXPECT_EQ(sags(), (std::vector<float>{0, 0, 0}));
  EXPECT_TRUE(w->sagList.empty());
}

// ---- Map bounds ---------------------------------------------------------------

TEST_F(PlatformTest, AnActorFarPastTheMapEdgeIsPutSixInsideOneNearItStays) {
  central->minMaxX = {0, 48};
  central->minMaxY = {0, 20};
  struct Case {
    Vec2 at;
    Vec2 after;
  };
  // A walker is moved once it is 1.5 or more outside an edge: -1.5 becomes 0 + 6 = 6 and 49.5
  // becomes 48 - 6 = 42, while -1.4 and 49.4 stay. The axes are handled separately, so a corner
  // such as (-3, -3) is corrected on both.
  const std::vector<Case> cases = {
      {{-1.5f, 10}, {6, 10}},  {{-1.4f, 10}, {-1.4f, 10}}, {{49.5f, 10}, {42, 10}}, {{49.4f, 10}, {49.4f, 10}},
      {{20, -1.5f}, {20, 6}},  {{20, 21.5f}, {20, 14}},    {{-3, -3}, {6, 6}},      {{30, 10}, {30, 10}},
  };
  PlatformWalker* w = walker({0, 0}, true);
  for (const Case& c : cases) {
    // The depth of 0.5 shows that a corrected walker is also put back to z 0.
    w->transform().setPosition({c.at.x, c.at.y, 0.5f});
    w->checkMapBoundaries();
    const Vec3 p = w->transform().position();
    EXPECT_EQ(Vec2(p.x, p.y), c.after) << c.at.x << "," << c.at.y;
    if (c.after != c.at) {
      EXPECT_EQ(p.z, 0.0f);
    }
  }
  // A dead actor is left where it is, however far outside.
  w->isDied = true;
  w->transform().setPosition({-10, 10, 0});
  w->checkMapBoundaries();
  EXPECT_EQ(w->transform().position().x, -10.0f);
}

// ---- One-way ground -------------------------------------------------------------

TEST_F(PlatformTest, OneWayGroundLetsFeetFromBelowOrFlyersThroughAndHoldsThemOnceNearTheTop) {
  GameObject* platform = ground("PlatformGround", {0, 4.75f}, {6, 0.5f}, "platform");  // top at 5
  PlatformWalker* w = walker({0, 4.0f}, true);
  steps(2);
  EXPECT_TRUE(ignoring(w, platform));
  // Ground being passed through is listed, so that its collision can be switched on again later.
  ASSERT_EQ(w->ignoredGround.size(), 1u);

  place(w, {0, 4.69f});  // 0.31 below: still passing
  steps(1);
  EXPECT_TRUE(ignoring(w, platform));
  // Together with the case above, this brackets the limit of 0.3 below the top, here a feet height
  // of 4.7.
  place(w, {0, 4.71f});  // 0.29 below: held
  steps(1);
  EXPECT_FALSE(ignoring(w, platform));
  EXPECT_TRUE(w->ignoredGround.empty());

  // The feet are high enough to be held, so flight alone must open the platform, and ending it
  // must close the platform within one step.
  w->flyPressed = true;
  steps(1);
  EXPECT_TRUE(ignoring(w, platform));
  w->flyPressed = false;
  steps(1);
  EXPECT_FALSE(ignoring(w, platform));

  // Other ground never passes.
  GameObject* rock = ground("Ground", {0, 3.0f}, {6, 0.5f}, "rock");
  steps(2);
  EXPECT_FALSE(ignoring(w, rock));
}

TEST_F(PlatformTest, ResetLeavesEveryPlatformAndForgetsWhatItPassedThrough) {
  GameObject* platform = ground("PlatformGround", {0, 4.75f}, {6, 0.5f}, "platform");
  PlatformWalker* w = walker({0, 4.0f}, true);
  steps(2);
  ASSERT_TRUE(ignoring(w, platform));
  w->currentPlatformState = PlatformState::onIce;
  // Must undo everything within the call itself, since no step runs before the checks.
  w->resetPlatform();
  EXPECT_EQ(w->currentPlatformState, PlatformState::outOfAnyPlat);
  EXPECT_EQ(w->bodyCollider()->sharedMaterial(), (engine::PhysicsMaterial2D{1.0f, 0.0f}));
  EXPECT_TRUE(w->ignoredGround.empty());
  EXPECT_FALSE(ignoring(w, platform));
  EXPECT_FALSE(w->control->onContactPlatform);
}

// ---- Flying -------------------------------------------------------------------------

TEST_F(PlatformTest, MountingWithATakeOffRisesFirstWithoutOneAtOnceAndTheSameValueTwiceDoesNothing) {
  PlatformWalker* w = walker({0, 10});
  // Without gravity the upward speed set below is not worn down before the take-off begins.
  w->rb->setGravityScale(0);
  w->jumpPressed = w->crouchPressed = true;
  w->rb->setVelocity({0, 20});
  w->setFlyPressed(true, true);
  EXPECT_TRUE(w->flyPressed);
  EXPECT_TRUE(w->flyStartJump);
  EXPECT_FALSE(w->jumpPressed);
  EXPECT_FALSE(w->crouchPressed);
  EXPECT_EQ(w->currentState, controlState::jump);
  EXPECT_EQ(w->animator->currentStateName(3), "mounton");
  // Any value but 0 will do here: flight sets gravity to 0, so the 2 shows that flight is still
  // waiting for the rise to slow down.
  w->rb->setGravityScale(2);
  frames(3);
  EXPECT_EQ(w->rb->gravityScale(), 2.0f);  // still rising faster than 10
  w->rb->setVelocity({0, 5});
  frames(2);
  EXPECT_EQ(w->rb->gravityScale(), 0.0f);
  EXPECT_EQ(w->animator->currentStateName(0), "fly");
  EXPECT_EQ(w->animator->currentStateName(3), "mountstand");

  w->changeState(controlState::idle);
  // Were the repeated value not ignored, the take-off would put the state back to jump.
  w->setFlyPressed(true, true);  // already flying: nothing
  EXPECT_EQ(w->currentState, controlState::idle);

  w->jCount = 4;
  w->setFlyPressed(false, false);
  EXPECT_FALSE(w->flyPressed);
  EXPECT_EQ(w->jCount, 0);
  EXPECT_EQ(w->animator->currentStateName(3), "mountofff");
  w->setFlyPressed(false, true);
  EXPECT_EQ(w->jCount, 0);

  w->jumpPressed = true;
  // Without a take-off the state stays idle and the mount goes straight to mountstand, with no
  // mounton in between.
  w->setFlyPressed(true, false);
  EXPECT_FALSE(w->jumpPressed);
  EXPECT_EQ(w->rb->gravityScale(), 0.0f);
  EXPECT_EQ(w->currentState, controlState::idle);
  EXPECT_EQ(w->animator->currentStateName(3), "mountstand");
}

TEST_F(PlatformTest, ALandingFromATakeOffThatEndedFlightRestoresGravity) {
  PlatformWalker* w = walker({0, 10});
  w->rb->setGravityScale(0);
  w->rb->setVelocity({0, 20});
  w->setFlyPressed(true, true);
  // Ends flight while the take-off is still rising, so that part is left to finish without a
  // flyer.
  w->setFlyPressed(false, false);
  // At 2 the rise is slow enough for the take-off to finish. As flyPressed is now off, it must
  // give normal gravity instead of 0 and leave the dismount animation alone.
  w->rb->setVelocity({0, 2});
  frames(2);
  EXPECT_EQ(w->rb->gravityScale(), parentController2D::defaultGravityScale);
  EXPECT_EQ(w->animator->currentStateName(3), "mountofff");
}

TEST_F(PlatformTest, GravityFollowsFlightUnlessAHitOrATakeOffJump) {
  PlatformWalker* w = walker({0, 10});
  w->flyPressed = true;
  w->rb->setGravityScale(4);
  w->rb->setVelocity({3, 3});
  // In plain flight the requested 6 is replaced by 0 and the velocity is cleared, so the flyer
  // hangs still. The second argument marks a hit, which lets the value through.
  w->setGravityScale(6, false);
  EXPECT_EQ(w->rb->gravityScale(), 0.0f);
  EXPECT_EQ(w->rb->velocity(), (Vec2{0, 0}));
  w->setGravityScale(6, true);
  EXPECT_EQ(w->rb->gravityScale(), 6.0f);
  // During a take-off the jump needs real gravity to slow down, so the requested value applies
  // although flyPressed is on.
  w->flyStartJump = true;
  w->setGravityScale(2, false);
  EXPECT_EQ(w->rb->gravityScale(), 2.0f);
  w->flyPressed = w->flyStartJump = false;
  w->setGravityScale(5, false);
  EXPECT_EQ(w->rb->gravityScale(), 5.0f);
}

TEST_F(PlatformTest, MovingSetsTheSpeedFactorAndSpawnsPutTheFeetOnThePoint) {
  PlatformWalker* w = walker({0, 10});
  const float base = w->getCurrentAnimatorSpd();
  w->underWaterSpdRatio = 0.5f;
  w->move(1);
  EXPECT_FLOAT_EQ(w->flyDashRatio, 0.5f * base);
  w->flyPressed = true;
  w->move(1);
  EXPECT_FLOAT_EQ(w->flyDashRatio, 0.5f * 1.5f * base);
  // Dashing replaces the flight factor and does not multiply with it: with both on, the factor is
  // 0.5 * 1.3 = 0.65 times the base, not 0.5 * 1.5 * 1.3.
  w->dashPressed = true;
  w->move(1);
  EXPECT_FLOAT_EQ(w->flyDashRatio, 0.5f * 1.3f * base);
  w->enterMapInit({7, 3, 0});
  // The spawn point is stored for the body's origin, so the given height of 3 is raised by
  // kFeetDepth.
  EXPECT_EQ(w->spawnPoint, (Vec3{7, 3 + kFeetDepth, 0}));
}

TEST_F(PlatformTest, UnfreezingPutsGravityBackButNotForAFlyer) {
  PlatformWalker* w = walker({0, 10});
  w->imprison(1);
  EXPECT_EQ(w->rb->gravityScale(), 0.0f);
  w->unImprison();
  EXPECT_EQ(w->rb->gravityScale(), parentController2D::defaultGravityScale);
  // A flyer already has no gravity, so being released must not give it the default scale and make
  // it drop.
  w->flyPressed = true;
  w->imprison(1);
  w->unFreeze();
  EXPECT_EQ(w->rb->gravityScale(), 0.0f);
  EXPECT_FALSE(w->freezing);
}

}  // namespace
