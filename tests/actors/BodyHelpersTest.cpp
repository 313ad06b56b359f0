/*
 * Tests the small helpers around an actor's body: ground probing and turning, a value computed on
 * demand, one-way platforms and swapped animation clips. Each test builds its own scene in code,
 * changes one input and reads the component's public state. The ground tests call checkGround
 * directly, so a finding changes only at that call. The platform tests need a strict order: the
 * calendar's year end makes the platform collect its actors, and a later physics step turns each
 * actor's feet height or flying input into a collision rule. The clip tests give the animator its
 * controller before init, because the override layer is built from that controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "actors/FlagValue.h"
#include "actors/OneWayCollider2d.h"
#include "actors/animatorOverride.h"
#include "actors/ActorFixture.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"
#include "world/worldTimer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class GroundProbeTest : public testing_support::ActorPhysicsTest {
 protected:
  // The layer name doubles as the object's name, so a test can tell by name which ground was
  // found. The box is 1 high and centred at -0.5, which puts its top at y = 0, the height passed
  // to the body.
  CharacterController2D* probeOver(const std::string& layer) {
    ground(layer, {0.0f, -0.5f}, {10.0f, 1.0f}, layer);
    GameObject* actor = body({0.0f, 0.0f});
    return actor->add<CharacterController2D>();
  }
};

// One row of the table: the layer stood on and what a probe must report for it. Of these rows only
// Ground counts as hard, and only water and swamp forbid crouching.
struct GroundCase {
  std::string layer;
  platformType kind;
  bool crouchable;
  bool water;
  bool swamp;
  bool hard;
};

TEST_F(GroundProbeTest, EachGroundLayerGivesItsKindAndCrouchRule) {
  const std::vector<GroundCase> cases = {
      {"Ground", platformType::platform, true, false, false, true},
      {"PlatformGround", platformType::platform, true, false, false, false},
      {"BridgeGround", platformType::bridge, true, false, false, false},
      {"IceGround", platformType::ice, true, false, false, false},
      {"WaterGround", platformType::water, false, true, false, false},
      {"SwampGround", platformType::swamp, false, false, true, false},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.layer);
    // Every row puts its box in the same place, so without clearing the scene the boxes of earlier
    // rows would still lie under the new actor.
    scene().clear();
    CharacterController2D* control = probeOver(c.layer);
    control->checkGround();
    EXPECT_TRUE(control->isOnGround);
    EXPECT_EQ(control->getPlatformType(), c.kind);
    EXPECT_EQ(control->checkCrouchable(), c.crouchable);
    // inWaterGround and inSwampGround refer to the ground object that was found rather than being
    // plain flags, so they are turned into bool to compare with the table.
    EXPECT_EQ(static_cast<bool>(control->inWaterGround), c.water);
    EXPECT_EQ(static_cast<bool>(control->inSwampGround), c.swamp);
    EXPECT_EQ(control->onHardGround, c.hard);
    // This has to stop the test when it fails, because the next line reads through the reference.
    ASSERT_TRUE(control->onContactPlatform);
    EXPECT_EQ(control->onContactPlatform->name, c.layer);
  }
}

TEST_F(GroundProbeTest, TouchingOnlyItsOwnColliderIsNotGround) {
  GameObject* actor = body({0.0f, 5.0f});
  // A foot plate of the actor's own on a ground layer, right at the probe.
  GameObject* plate = GameObject::create("plate", actor);
  plate->layer = engine::LayerMask::nameToLayer("Ground");
  // The feet lie kFeetDepth below the actor's origin, so this local offset puts the plate exactly
  // there. The plate is a child of the actor, which is what must exclude it from the finding.
  plate->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
  plate->add<engine::BoxCollider2D>()->setSize({0.5f, 0.2f});
  auto* control = actor->add<CharacterController2D>();
  control->checkGround();
  EXPECT_FALSE(control->isOnGround);
  // A platType of 0 is the state of having found no ground, and crouching is refused in it.
  EXPECT_EQ(control->platType, 0);
  EXPECT_FALSE(control->checkCrouchable());
}

// Drops an actor from height 3 and probes after every physics step, so the event can be tied to
// the step that raised it.
TEST_F(GroundProbeTest, LandingIsRaisedOnlyOnTheChangeToGroundedWhileFalling) {
  ground("Ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  GameObject* actor = body({0.0f, 3.0f});
  auto* control = actor->add<CharacterController2D>();
  int landings = 0;
  control->OnLandEvent.subscribe(this, "count", [&landings] { ++landings; });
  std::vector<int> landedAtStep;
  for (int n = 0; n < 100; ++n) {
    steps(1);
    // Comparing the count around the call shows which probe raised the event. A single entry after
    // 100 steps also proves that standing still on the ground does not raise it again.
    const int before = landings;
    control->checkGround();
    if (landings != before) landedAtStep.push_back(n);
  }
  ASSERT_EQ(landedAtStep.size(), 1u);
  EXPECT_GT(landedAtStep.front(), 3);  // it fell first
  EXPECT_TRUE(control->isOnGround);

  // Lifted off and back down: one more landing.
  actor->get<engine::Rigidbody2D>()->setPosition({0.0f, 4.0f + kFeetDepth});
  // This probe in the air clears the ground flag. Without it the second touchdown would not be a
  // change to grounded and would go uncounted.
  control->checkGround();
  EXPECT_FALSE(control->isOnGround);
  for (int n = 0; n < 100; ++n) {
    steps(1);
    control->checkGround();
  }
  // One landing for each of the two falls.
  EXPECT_EQ(landings, 2);
}

// A swamp is left in two calls: the first drops the swamp once the feet are high enough, and the
// next one probes the ground afresh. Until then the earlier finding stays as it was.
TEST_F(GroundProbeTest, InsideASwampTheFindingHoldsUntilTheFeetRiseMoreThan04AboveIt) {
  GameObject* swamp = ground("SwampGround", {0.0f, -0.5f}, {10.0f, 1.0f}, "swamp");
  GameObject* actor = body({0.0f, -0.5f});
  // A kinematic body is not pulled by gravity, so the heights set by hand below are exact.
  actor->get<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::kinematicBody);
  auto* control = actor->add<CharacterController2D>();
  control->checkGround();
  ASSERT_TRUE(control->inSwampGround);
  ASSERT_EQ(control->getPlatformType(), platformType::swamp);

  // The swamp is gone from under the feet, but the feet are within 0.4 of its
  // position: nothing changes, not even the ground flag.
  swamp->get<engine::BoxCollider2D>()->setEnabled(false);
  // The swamp's position is its centre at -0.5, not its top at 0. The feet are put at -0.5 + 0.39
  // = -0.11, just inside the 0.4 limit, and kFeetDepth converts that to the height of the actor's
  // origin.
  actor->transform().setPosition({0.0f, -0.5f + 0.39f + kFeetDepth});
  control->checkGround();
  EXPECT_TRUE(control->inSwampGround);
  EXPECT_TRUE(control->isOnGround);
  EXPECT_EQ(control->getPlatformType(), platformType::swamp);

  // Above 0.4: the swamp is left, and this call still probes nothing.
  actor->transform().setPosition({0.0f, -0.5f + 0.41f + kFeetDepth});
  control->checkGround();
  EXPECT_FALSE(control->inSwampGround);
  EXPECT_TRUE(control->isOnGround);
  // The next call probes again and finds no ground.
  control->checkGround();
  EXPECT_FALSE(control->isOnGround);
  EXPECT_EQ(control->platType, 0);
}

// Unlike the swamp, water is left and the new ground found within a single call.
TEST_F(GroundProbeTest, WaterIsLeftOnceTheProbeRisesMoreThan04AboveIt) {
  GameObject* water = ground("WaterGround", {0.0f, -0.5f}, {10.0f, 1.0f}, "water");
  ground("Ground", {0.0f, 2.0f}, {10.0f, 1.0f}, "ledge");
  GameObject* actor = body({0.0f, -0.3f});
  actor->get<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::kinematicBody);
  auto* control = actor->add<CharacterController2D>();
  control->checkGround();
  ASSERT_EQ(control->inWaterGround.get(), water);
  // The ledge is centred at 2.0 and 1 high, so its top is at 2.5. Measured from the water's
  // position at -0.5 that is 3, far beyond the 0.4 limit.
  actor->transform().setPosition({0.0f, 2.5f + kFeetDepth});  // on the ledge, 3 above the water
  control->checkGround();
  EXPECT_FALSE(control->inWaterGround);
  EXPECT_TRUE(control->onHardGround);
}

class FacingTest : public testing_support::EngineTest {};

// A turn happens only when the sign of the horizontal speed disagrees with the current facing. A
// horizontal speed of zero keeps the facing, whichever side it is.
TEST_F(FacingTest, MoveTurnsOnceWhenTheDirectionChangesAndNeverForAVerticalMove) {
  GameObject* actor = GameObject::create("actor");
  actor->add<engine::Rigidbody2D>();
  auto* control = actor->add<CharacterController2D>();
  struct Step {
    Vec2 move;
    bool facingRight;
  };
  // Starting to the right, the second move turns left, its repeat and the downward move keep left,
  // and the fifth turns right again: two turns in six moves.
  const std::vector<Step> moves = {
      {{0.0f, 5.0f}, true}, {{-2.0f, 0.0f}, false}, {{-2.0f, 0.0f}, false}, {{0.0f, -3.0f}, false},
      {{3.0f, 0.0f}, true}, {{3.0f, 1.0f}, true},
  };
  int turns = 0;
  bool facing = true;
  for (const Step& s : moves) {
    control->Move(s.move.x, s.move.y);
    if (control->m_FacingRight != facing) ++turns;
    facing = control->m_FacingRight;
    EXPECT_EQ(control->m_FacingRight, s.facingRight) << s.move.x << "," << s.move.y;
    // The facing is carried by the sign of the x scale, so everything parented to the actor is
    // mirrored with it.
    EXPECT_EQ(actor->transform().localScale().x, s.facingRight ? 1.0f : -1.0f);
    // Move passes both components on to the body's velocity unchanged, even on the step that
    // turns.
    EXPECT_EQ(actor->get<engine::Rigidbody2D>()->velocity(), s.move);
  }
  EXPECT_EQ(turns, 2);
  EXPECT_FALSE(control->checkFlip(0.0f));
}

TEST_F(FacingTest, AnNpcTurningKeepsItsNameLabelAndBarReadable) {
  GameObject* npc = GameObject::create("npc");
  GameObject* label = GameObject::create("name", npc);
  GameObject* bar = GameObject::create("hp", npc);
  // The bar starts at scale 2 to show that a turn sets the children's scale outright: it ends at 1
  // or -1 in x, and the 2 is not kept.
  bar->transform().setLocalScale({2.0f, 2.0f, 1.0f});
  auto* control = npc->add<NpcController2D>();
  control->nameDisplay = label;
  control->hpBar = bar;
  control->Move(-1.0f, 0.0f);
  EXPECT_EQ(npc->transform().localScale(), (Vec3{-1.0f, 1.0f, 1.0f}));
  // The child's -1 multiplied by the parent's -1 gives a world scale of +1, so text under a
  // mirrored body is not drawn backwards.
  EXPECT_EQ(label->transform().localScale(), (Vec3{-1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(bar->transform().localScale(), (Vec3{-1.0f, 1.0f, 1.0f}));
  // Drawn under the mirrored body, both read the right way round.
  EXPECT_EQ(label->transform().lossyScale().x, 1.0f);
  control->Move(1.0f, 0.0f);
  EXPECT_EQ(label->transform().localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(bar->transform().localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
}

// The constructor's value is served until the first reset. A reset only marks the value as stale;
// the function runs at the next read and its result is kept for later reads.
TEST(FlagValueTest, ComputesOnlyWhenReadAfterAReset) {
  int calls = 0;
  FlagValue<float> distance(7.0f, [&calls] {
    ++calls;
    return 2.5f;
  });
  EXPECT_EQ(distance.Value(), 7.0f);
  EXPECT_EQ(calls, 0);
  // Two resets with no read between them must cost one computation, not two.
  distance.resetValue();
  distance.resetValue();
  EXPECT_EQ(calls, 0);  // nobody read it
  EXPECT_EQ(distance.Value(), 2.5f);
  EXPECT_EQ(distance.Value(), 2.5f);
  EXPECT_EQ(calls, 1);
  distance.resetValue();
  EXPECT_EQ(distance.Value(), 2.5f);
  EXPECT_EQ(calls, 2);
}

// ---- One-way platforms ---------------------------------------------------------

class OneWayPlatformTest : public testing_support::ActorPhysicsTest {
 protected:
  // The calendar is a component of the central object, and its endAyear event is what the platform
  // listens to. Every test starts with the platform in place but no year end raised yet.
  void SetUp() override {
    ActorPhysicsTest::SetUp();
    GameObject* central = GameObject::create("everythingDatabase");
    central->add<everythingDatabase>();
    calendar = central->add<worldTimer>();
    platform = ground("PlatformGround", {0.0f, -0.25f}, {6.0f, 0.5f}, "platform");  // its top at 0
    oneWay = platform->add<OneWayCollider2d>();
  }

  // An actor whose feet are its object (so their height is exact) and whose
  // body sits far to the side, so nothing touches during the test.
  Controller2D* actorWithFeetAt(float feetY, const std::string& name = "actor") {
    GameObject* object = GameObject::create(name);
    object->transform().setPosition({0.0f, feetY});
    GameObject::create("feet", object);
    auto* rb = object->add<engine::Rigidbody2D>();
    // Steps must not change the feet height a test has set, so gravity is kept off the body.
    rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    auto* capsule = object->add<engine::CapsuleCollider2D>();
    // The platform spans x from -3 to 3, so a capsule moved 50 to the side never meets it. The
    // result then depends on the collision rule alone and not on a contact.
    capsule->setOffset({50.0f, 0.0f});
    auto* actor = object->add<Controller2D>();
    actor->statsSet = true;  // as every actor is given its stats before it runs
    return actor;
  }
  // Asks the physics engine whether this pair of colliders is ignored, so it proves that the
  // platform's decision reached the simulation.
  bool passes(Controller2D* actor) {
    return engine::Physics2D::getIgnoreCollision(*actor->bodyCollider(), *platform->get<engine::BoxCollider2D>());
  }
  // Raises the event directly, so no calendar time has to pass.
  void yearEnds() { calendar->endAyear.raise(); }

  worldTimer* calendar = nullptr;
  GameObject* platform = nullptr;
  OneWayCollider2d* oneWay = nullptr;
};

TEST_F(OneWayPlatformTest, BeforeTheFirstYearEndItHoldsEverythingAfterItFollowsTheFeet) {
  // With the platform's top at 0, feet at -0.31 are just beyond the 0.3 below it at which an actor
  // may pass.
  Controller2D* below = actorWithFeetAt(-0.31f, "below");
  steps(3);
  EXPECT_FALSE(oneWay->hasList());
  EXPECT_FALSE(passes(below));

  yearEnds();
  EXPECT_TRUE(oneWay->hasList());
  ASSERT_EQ(oneWay->controlList.size(), 1u);
  // The year end only fills the list. The rule for each listed actor is applied by the step that
  // follows.
  steps(1);
  EXPECT_TRUE(passes(below));

  below->transform().setPosition({0.0f, -0.29f});
  steps(1);
  EXPECT_FALSE(passes(below));
}

// Both comparisons are strict, so at exactly -0.3 neither applies and the pair keeps its last
// setting. The height is reached once from below, where the actor passed, and once from above,
// where it was held.
TEST_F(OneWayPlatformTest, ExactlyThreeTenthsBelowKeepsWhateverHeldBefore) {
  Controller2D* actor = actorWithFeetAt(-0.31f);
  yearEnds();
  steps(1);
  ASSERT_TRUE(passes(actor));
  actor->transform().setPosition({0.0f, -0.3f});
  steps(1);
  EXPECT_TRUE(passes(actor));
  actor->transform().setPosition({0.0f, 0.5f});
  steps(1);
  ASSERT_FALSE(passes(actor));
  actor->transform().setPosition({0.0f, -0.3f});
  steps(1);
  EXPECT_FALSE(passes(actor));
}

// Feet at 1.0 would be held by their height, so only the flying input can let this actor through.
// The input is looked at again on each step, and releasing it restores the collision.
TEST_F(OneWayPlatformTest, AFlyingActorPassesEvenAboveIt) {
  Controller2D* actor = actorWithFeetAt(1.0f);
  yearEnds();
  actor->flyPressed = true;
  steps(1);
  EXPECT_TRUE(passes(actor));
  actor->flyPressed = false;
  steps(1);
  EXPECT_FALSE(passes(actor));
}

TEST_F(OneWayPlatformTest, SolidGroundNeverLetsAnythingThrough) {
  // Set before the year end, this keeps the list from being built at all. The actor is both below
  // and flying, so either reason alone would have let it through an ordinary platform.
  oneWay->isGround = true;
  Controller2D* flyer = actorWithFeetAt(-2.0f);
  flyer->flyPressed = true;
  yearEnds();
  steps(2);
  EXPECT_FALSE(oneWay->hasList());
  EXPECT_FALSE(passes(flyer));
}

TEST_F(OneWayPlatformTest, AGoneActorRebuildsTheListWithoutCrashing) {
  Controller2D* first = actorWithFeetAt(-1.0f, "first");
  Controller2D* second = actorWithFeetAt(-1.0f, "second");
  yearEnds();
  ASSERT_EQ(oneWay->controlList.size(), 2u);
  GameObject::destroy(&first->gameObject());
  steps(2);  // gone at the end of the first frame; the next step rebuilds
  // The list shrinks without a second year end: finding an actor gone is enough to make a step
  // collect the actors again.
  ASSERT_EQ(oneWay->controlList.size(), 1u);
  EXPECT_EQ(oneWay->controlList.front().get(), second);
  steps(1);
  EXPECT_TRUE(passes(second));
}

// The platform must hold one subscription while enabled and none once disabled or destroyed.
// Otherwise a year end would call into an object that no longer exists, or call the same one
// twice.
TEST_F(OneWayPlatformTest, ADisabledPlatformLeavesTheCalendarAndComesBackWhenEnabled) {
  steps(1);
  EXPECT_EQ(calendar->endAyear.count(), 1u);
  oneWay->setEnabled(false);
  EXPECT_EQ(calendar->endAyear.count(), 0u);
  oneWay->setEnabled(true);
  steps(1);
  EXPECT_EQ(calendar->endAyear.count(), 1u);
  GameObject::destroy(platform);
  steps(1);
  EXPECT_EQ(calendar->endAyear.count(), 0u);
  yearEnds();  // nothing left to call
}

// ---- Clip overrides ------------------------------------------------------------

class ClipOverrideTest : public testing_support::EngineTest {
 protected:
  // Each call makes a new clip, so the pointer comparisons below tell a replacement from an
  // original of the same name.
  static engine::AnimationClipPtr clip(const std::string& name) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->length = 0.5f;
    return c;
  }
  // Builds one layer in which every state is named after its clip. The list must not be empty,
  // because its first name becomes the default state.
  engine::AnimatorControllerPtr machine(const std::vector<std::string>& clipNames) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer body;
    body.name = "Body";
    for (const auto& name : clipNames) {
      controller->addClip(clip(name));
      body.states.push_back({name, name});
    }
    body.defaultState = clipNames.front();
    controller->layers = {body};
    return controller;
  }
  animatorOverride* character(const std::vector<std::string>& clipNames) {
    GameObject* object = GameObject::create("character");
    object->add<engine::Animator>()->setController(machine(clipNames));
    auto* swap = object->add<animatorOverride>();
    // init reads the controller, so it comes after setController.
    swap->init();
    return swap;
  }
};

TEST_F(ClipOverrideTest, BodyAttackSwapsTheAttackAndSwordClips) {
  animatorOverride* swap = character({"idle", "atk0", "dsword", "legatk"});
  ASSERT_NE(swap->animatorOverrideController, nullptr);
  EXPECT_EQ(swap->animator->overrideController(), swap->animatorOverrideController);
  // There is one entry for each clip of the controller, whether it has been replaced or not.
  EXPECT_EQ(swap->clipOverrides.size(), 4u);
  const auto swing = clip("swing2");
  const auto sword = clip("sword2");
  swap->changeBodyAtkAnim(swing, sword);
  EXPECT_EQ(swap->animatorOverrideController->clip("atk0"), swing);
  EXPECT_EQ(swap->animatorOverrideController->clip("dsword"), sword);
  EXPECT_EQ(swap->animatorOverrideController->clip("idle")->name, "idle");
  const auto leg = clip("leg2");
  swap->changeLegAtkAnim(leg);
  EXPECT_EQ(swap->animatorOverrideController->clip("legatk"), leg);
  // Replacing the leg clip must leave the earlier body replacement alone, since both live in the
  // same override layer.
  EXPECT_EQ(swap->animatorOverrideController->clip("atk0"), swing);

  // A second init keeps the layer and its overrides.
  const auto layer = swap->animatorOverrideController;
  swap->init();
  EXPECT_EQ(swap->animatorOverrideController, layer);
  EXPECT_EQ(swap->animatorOverrideController->clip("atk0"), swing);
}

// Looking up a name the controller has no clip for gives null, and trying to replace it adds no
// entry.
TEST_F(ClipOverrideTest, ANameTheStateMachineLacksChangesNothing) {
  animatorOverride* swap = character({"idle", "atk0"});
  swap->changeLegAtkAnim(clip("leg2"));
  EXPECT_EQ(swap->animatorOverrideController->clip("legatk"), nullptr);
  EXPECT_EQ(swap->animatorOverrideController->clip("atk0")->name, "atk0");
  EXPECT_EQ(swap->animatorOverrideController->clip("idle")->name, "idle");
  const auto swing = clip("swing2");
  // The two clips are handled separately: atk0 exists and is replaced, while the missing dsword is
  // passed over without blocking it.
  swap->changeBodyAtkAnim(swing, clip("sword2"));
  EXPECT_EQ(swap->animatorOverrideController->clip("atk0"), swing);
  EXPECT_EQ(swap->animatorOverrideController->clip("dsword"), nullptr);
  EXPECT_EQ(swap->clipOverrides.size(), 2u);
}

}  // namespace
