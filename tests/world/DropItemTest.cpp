// Dropped loot: its beam, its time on the ground, its fall onto the ground
// layers and who gets it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/BrainController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "skills/decoration.h"
#include "support/PoolFixture.h"
#include "toolbox/StaticToolFormat.h"
#include "world/DropItem.h"

namespace {

// A picker that takes what it is offered, or refuses it.
class picker : public BrainController {
 public:
  // A refused offer still raises offered, so the tests can tell "asked and refused" from "not
  // asked".
  bool accepts = true;
  int offered = 0;
  int taken = 0;
  bool pickUpItem(DropItem* drop) override {
    ++offered;
    if (!accepts || !drop || !drop->item) return false;
    ++taken;
    return true;
  }
};

// Rank -1 stands for a plain item in these tests; it has no beam and its own lifetime.
std::shared_ptr<Things> itemOfRank(int rank) {
  auto thing = std::make_shared<Item>();
  thing->rank = rank;
  return thing;
}

std::shared_ptr<Things> weapon() {
  auto sword = std::make_shared<Weapon>();
  sword->setIdentity(equipmentIdentity(ThingType::equipment, 0, equipmentType::Weapon));
  return sword;
}

class DropItemTest : public testing_support::ObjectPoolTest {
 protected:
  void SetUp() override {
    ObjectPoolTest::SetUp();
    engine::GameObject* central = scene().createObject("central");
    central->add<everythingDatabase>();
    manager = central->add<NpcManager>();
    frames(1);
  }
  // The check is an EXPECT because the ASSERT macros return without a value and so cannot be used
  // in a function that returns a pointer.
  DropItem* drop(std::shared_ptr<Things> thing, engine::Vec3 at = {0.0f, 5.0f, 0.0f}, float direction = 1.0f) {
    DropItem* d = pools->getDropItemInPool();
    EXPECT_NE(d, nullptr);
    d->initDropItem(at, direction, std::move(thing));
    return d;
  }
  engine::GameObject* floorOn(const char* layer, float top = 0.0f) {
    engine::GameObject* floor = scene().createObject(std::string("floor ") + layer);
    floor->layer = engine::LayerMask::nameToLayer(layer);
    // The box is 1 high and placed by its centre, so half a unit below top puts its surface
    // exactly at top.
    floor->transform().setPosition({0.0f, top - 0.5f, 0.0f});
    floor->add<engine::BoxCollider2D>()->setSize({40.0f, 1.0f});
    return floor;
  }
  // The actor sits on the root and its collider on a child, so a contact has to be traced from the
  // box up to the root. Without gravity the picker stays where it is put; at y = 1.5 its box of
  // height 3 reaches from 0 to 3.
  picker* pickerOn(const char* layer, engine::Vec3 at) {
    engine::GameObject* root = scene().createObject(std::string("picker ") + layer);
    root->transform().setPosition(at);
    root->add<engine::Rigidbody2D>()->setGravityScale(0.0f);
    scene().createObject("feet", root);
    engine::GameObject* box = scene().createObject("box", root);
    auto* who = root->add<picker>();
    who->statsSet = true;  // an actor without stats leaves the scene
    box->layer = engine::LayerMask::nameToLayer(layer);
    box->add<engine::BoxCollider2D>()->setSize({1.5f, 3.0f});
    return who;
  }
  int outOfPool() const { return static_cast<int>(testing_support::outOfPool(pools->dropPool->pool).size()); }

  NpcManager* manager = nullptr;
};

TEST_F(DropItemTest, TheBeamGrowsWithTheRankAndAPlainItemHasNone) {
  struct Case {
    int rank;
    float height, width;
  };
  // The height is (rank^1.5 + 1) * 5 and the width (rank^1.1 + 1) * 0.4. Rank 4 gives (8 + 1) * 5
  // = 45 and about (4.595 + 1) * 0.4 = 2.238.
  for (const Case c : {Case{0, 5.0f, 0.4f}, Case{2, (std::pow(2.0f, 1.5f) + 1) * 5, (std::pow(2.0f, 1.1f) + 1) * 0.4f},
                       Case{4, 45.0f, 2.238f}}) {
    DropItem* d = drop(itemOfRank(c.rank));
    ASSERT_TRUE(d->line->enabled()) << c.rank;
    ASSERT_EQ(d->line->positionCount(), 2);
    // The points are local, so the beam moves with the item as it falls.
    EXPECT_FALSE(d->line->useWorldSpace);
    EXPECT_FLOAT_EQ(d->line->positions[0].y, 0.0f);
    EXPECT_NEAR(d->line->positions[1].y, c.height, 1e-3f) << c.rank;
    EXPECT_NEAR(d->line->startWidth, c.width, 1e-3f) << c.rank;
    const engine::Color rank = StaticTool::getRankColor(c.rank);
    EXPECT_FLOAT_EQ(d->line->startColor.r, rank.r);
    EXPECT_FLOAT_EQ(d->line->endColor.g, rank.g);
    d->setDisable();
  }
  DropItem* plain = drop(itemOfRank(-1));
  EXPECT_FALSE(plain->line->enabled());
}

TEST_F(DropItemTest, LootLastsLongerTheHigherItsRankCountedFromTheDrop) {
  struct Case {
    int rank;
    float seconds;
  };
  // Ranks 0 and 2 fit 120 * (rank + 1) + 1 seconds. Rank -1 would get 1 second by that sum, but
  // lasts 21.
  for (const Case c : {Case{-1, 21.0f}, Case{0, 121.0f}, Case{2, 361.0f}}) {
    EXPECT_FLOAT_EQ(DropItem::lifetimeOf(c.rank), c.seconds);
    DropItem* d = drop(itemOfRank(c.rank));
    // Stops one second short: for 21 s the cast gives 20, times 4 frames of 0.25 s, which is 80
    // frames or 20 s. The four frames below add the last second.
    frames(static_cast<int>(c.seconds - 0.5f) * 4, 0.25f);
    EXPECT_FALSE(d->isInPool()) << c.rank << " still lies there";
    frames(4, 0.25f);
    EXPECT_TRUE(d->isInPool()) << c.rank << " is gone";
    // The pooled object lets go of its loot, so its next use does not start with the old item.
    EXPECT_EQ(d->item, nullptr);
  }
}

// The direction also sets the sign of the sideways speed. The toss varies, so the speeds are
// checked as ranges: 1 to 3 sideways and 8 to 15 upwards.
TEST_F(DropItemTest, AWeaponIsScaledByTheDirectionOnlyOtherItemsTwiceAsWide) {
  DropItem* sword = drop(weapon(), {0.0f, 5.0f, 0.0f}, -1.0f);
  EXPECT_EQ(sword->transform().localScale(), (engine::Vec3{-1.0f, 1.0f, 0.0f}));
  DropItem* pill = drop(itemOfRank(0), {0.0f, 5.0f, 0.0f}, 1.0f);
  const engine::Vec3 s = pill->transform().localScale();
  EXPECT_FLOAT_EQ(s.x, 2.0f);
  EXPECT_FLOAT_EQ(s.z, 0.0f);
  EXPECT_GT(pill->horizontalSpeed, 0.0f);
  EXPECT_GE(pill->velocity.y, 8.0f);
  EXPECT_LE(pill->velocity.y, 15.0f);
  EXPECT_GE(std::abs(sword->horizontalSpeed), 1.0f);
  EXPECT_LE(std::abs(sword->horizontalSpeed), 3.0f);
  EXPECT_LT(sword->horizontalSpeed, 0.0f);
}

TEST_F(DropItemTest, ItFallsAtFiftyPerSecondSquaredAndRestsJustAboveTheGroundLayers) {
  EXPECT_EQ(DropItem::kGroundLayers, engine::LayerMask::getMask({"Ground", "PlatformGround", "BridgeGround"}));
  for (const char* layer : {"Ground", "PlatformGround", "BridgeGround"}) {
    engine::GameObject* floor = floorOn(layer, 1.0f);
    frames(1);
    DropItem* d = drop(itemOfRank(0), {0.0f, 6.0f, 0.0f});
    const float vy = d->velocity.y;
    frames(1, 0.02f);
    EXPECT_NEAR(d->velocity.y, vy - 50.0f * 0.02f, 1e-3f) << layer;
    // Three seconds are ample: even at 15 upwards the item peaks after 0.3 s near 8.25 and lands
    // within about a second. At 3 sideways it stays well inside the floor's 20 to either side.
    frames(150, 0.02f);
    EXPECT_FALSE(d->isFalling) << layer;
    // The floor's surface is at 1, so the item comes to rest 0.1 above it.
    EXPECT_NEAR(d->transform().position().y, 1.1f, 0.02f) << layer;
    EXPECT_EQ(d->velocity, engine::Vec3{});
    const float x = d->transform().position().x;
    frames(20, 0.02f);
    EXPECT_FLOAT_EQ(d->transform().position().x, x) << "it lies still";
    d->setDisable();
    // The old floor must be gone before the next round, or the item could land on it instead of on
    // the layer under test.
    engine::GameObject::destroy(floor);
    frames(1);
  }
  floorOn("Default", 1.0f);
  frames(1);
  DropItem* through = drop(itemOfRank(0), {0.0f, 6.0f, 0.0f});
  frames(100, 0.02f);
  EXPECT_TRUE(through->isFalling) << "other layers do not hold it";
  EXPECT_LT(through->transform().position().y, 0.0f);
}

// All three boxes cover the drop, so they touch it in the same step. The order of contacts is left
// open: either willing picker may win, but the refusal must not use up the item.
TEST_F(DropItemTest, OfTwoPickersInOneStepOnlyTheFirstThatAcceptsGetsIt) {
  floorOn("Ground", 0.0f);
  picker* refuses = pickerOn("Player", {0.5f, 1.5f, 0.0f});
  refuses->accepts = false;
  picker* first = pickerOn("Player", {0.0f, 1.5f, 0.0f});
  picker* second = pickerOn("Player", {-0.5f, 1.5f, 0.0f});
  frames(1);
  DropItem* d = drop(itemOfRank(1), {0.0f, 0.5f, 0.0f});
  // Cancels the toss, which would carry the item away from the pickers.
  d->velocity = {};
  frames(3);
  EXPECT_EQ(first->taken + second->taken, 1) << "one of them has it";
  EXPECT_TRUE(d->isInPool());
  EXPECT_TRUE(d->picked);
}

TEST_F(DropItemTest, ARefusalLeavesItLyingForALaterContact) {
  floorOn("Ground", 0.0f);
  picker* full = pickerOn("Player", {0.0f, 1.5f, 0.0f});
  full->accepts = false;
  frames(1);
  DropItem* d = drop(itemOfRank(0), {0.0f, 0.5f, 0.0f});
  d->velocity = {};
  frames(3);
  // One offer in three frames shows that lasting contact does not repeat it, which is why the
  // picker has to leave and come back.
  EXPECT_EQ(full->offered, 1);
  EXPECT_FALSE(d->isInPool());
  EXPECT_FALSE(d->picked);
  // It steps away, makes room and comes back.
  full->transform().setPosition({10.0f, 1.5f, 0.0f});
  frames(2);
  full->accepts = true;
  full->transform().setPosition({0.0f, 1.5f, 0.0f});
  frames(2);
  EXPECT_EQ(full->taken, 1);
  EXPECT_TRUE(d->isInPool());
}

TEST_F(DropItemTest, AnNpcPicksThroughItsHurtBoxWhenTheManagerKnowsIt) {
  floorOn("Ground", 0.0f);
  picker* npc = pickerOn("AHurtBox", {0.0f, 1.5f, 0.0f});
  picker* stranger = pickerOn("PetPickup", {0.3f, 1.5f, 0.0f});
  // The dictionary is keyed by the root's transform, not by that of the box that is touched.
  manager->controllerDict[&npc->transform()] = npc;
  frames(1);
  DropItem* d = drop(itemOfRank(0), {0.0f, 0.5f, 0.0f});
  d->velocity = {};
  frames(3);
  EXPECT_EQ(npc->taken, 1);
  EXPECT_EQ(stranger->offered, 0) << "an actor the manager does not list is not asked";
}

TEST_F(DropItemTest, APickUpShowsThePickupGlowAtOrderAThousand) {
  picker* who = pickerOn("Player", {20.0f, 0.0f, 0.0f});
  frames(1);
  DropItem* d = drop(itemOfRank(0), {3.0f, 4.0f, 0.0f});
  // Called directly, so the picker can stand 17 units away. The glow's position then shows that it
  // belongs to the drop and not to the picker.
  ASSERT_TRUE(d->pickedUp(who));
  EXPECT_FALSE(d->pickedUp(who)) << "taken once";
  const auto glows = testing_support::outOfPool(pools->decoPool->pool);
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(glows[0]->layer, DropItem::kPickupOrder);
  EXPECT_NEAR(glows[0]->transform().position().x, 3.0f, 1e-3f);
  EXPECT_EQ(outOfPool(), 0);
}

}  // namespace
