// Scene bullets with real physics: the arrow, the falling sword that sticks
// in ground or falls through platforms, and the missile that finds an enemy.

#include <gtest/gtest.h>

#include <string>

#include "actors/ActorFixture.h"
#include "actors/OneWayCollider2d.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "skills/bullet.h"

namespace {

using testing_support::ActorPhysicsTest;

class BulletTest : public ActorPhysicsTest {
 protected:
  // Builds a bullet whose box is a trigger, so it reports touches without pushing what it meets.
  // The box is added before B, so it is already on the object when B joins it.
  template <class B>
  B* makeBullet(engine::Vec2 at, const std::string& name = "bullet") {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform().setPosition(at);
    auto* box = object->add<engine::BoxCollider2D>();
    box->setSize({0.3f, 0.6f});
    box->setTrigger(true);
    return object->add<B>();
  }
  static int layer(const char* name) { return engine::LayerMask::nameToLayer(name); }
};

TEST_F(BulletTest, AnArrowMovesByItsVectorAndGoesAfterOneAndAHalfSeconds) {
  frames(1);
  auto* arrow = makeBullet<bloodSedSelfDestroy>({0.0f, 0.0f});
  arrow->asAnArrow = true;
  arrow->setBullet(nullptr, layer("Default"), {3.0f, 4.0f, 0.0f});
  // The vector (3, 4) has length 5, so its unit form is (0.6, 0.8). Times the 0.02 s step and 60,
  // that gives 0.72 and 0.96 units a frame.
  EXPECT_NEAR(arrow->vec.x, 0.6f * 0.02f * 60.0f, 1e-4f);
  EXPECT_NEAR(arrow->vec.y, 0.8f * 0.02f * 60.0f, 1e-4f);
  // The bullet destroys its own object, so the later checks go through a handle that can report
  // the loss instead of through the raw arrow pointer.
  engine::Handle<engine::GameObject> object = &arrow->gameObject();
  frames(10);
  EXPECT_NEAR(object->transform().position().x, 10 * 0.72f, 1e-3f);
  // Together with the ten frames above this makes 70, or 1.4 s. The ten after it reach 1.6 s, so
  // the end at 1.5 s lies between the two checks.
  frames(60);
  EXPECT_TRUE(object.alive()) << "1.4 s";
  frames(10);
  EXPECT_FALSE(object.alive()) << "gone after 1.5 s";
}

TEST_F(BulletTest, AFallingSwordSticksInGroundAndFallsThroughOtherPlatformsAboutHalfTheTime) {
  engine::GameObject* solid = ground("PlatformGround", {0.0f, 0.0f}, {200.0f, 0.4f}, "solid");
  solid->add<OneWayCollider2d>()->isGround = true;
  auto* sword = makeBullet<bloodSedSelfDestroy>({0.0f, 1.5f});
  sword->asFallingS = true;
  sword->setBullet(nullptr, layer("Default"), {});
  for (int n = 0; n < 30 && sword->asFallingS; ++n) frames(1);
  EXPECT_FALSE(sword->asFallingS) << "landed";
  EXPECT_EQ(sword->DestroyTimer, nullptr);
  // The platform's top edge is at 0.2 and the sword's half height is 0.3, so a centre at 0.35
  // leaves the lowest 0.15 of the box inside the platform.
  EXPECT_FLOAT_EQ(sword->transform().position().y, 0.35f);
  // Three more seconds, twice the time after which the arrow above is gone. The landing cleared
  // DestroyTimer, so nothing removes the sword.
  frames(150);
  EXPECT_FALSE(sword->asFallingS);
  EXPECT_FLOAT_EQ(sword->transform().position().y, 0.35f) << "a landed sword stays";

  // A fixed seed makes the random draws repeatable, so the bounds on the landed count do not fail
  // by chance from run to run.
  engine::Random::shared().seed(7);
  ground("PlatformGround", {0.0f, 20.0f}, {400.0f, 0.4f}, "plank");
  int landed = 0;
  constexpr int kSwords = 40;
  std::vector<bloodSedSelfDestroy*> swords;
  for (int n = 0; n < kSwords; ++n) {
    // The swords stand 7 apart from -150 to 123, which keeps them all over the plank, whose ends
    // are at -200 and 200.
    auto* s = makeBullet<bloodSedSelfDestroy>({-150.0f + 7.0f * n, 21.5f}, "sword" + std::to_string(n));
    s->asFallingS = true;
    s->setBullet(nullptr, layer("Default"), {});
    swords.push_back(s);
  }
  frames(30);
  for (bloodSedSelfDestroy* s : swords) landed += s->asFallingS ? 0 : 1;
  // With 40 swords, more than 10 and fewer than 30 must land.
  EXPECT_GT(landed, kSwords / 4);
  EXPECT_LT(landed, kSwords * 3 / 4);
  for (bloodSedSelfDestroy* s : swords) {
    if (s->asFallingS) {
      EXPECT_LT(s->transform().position().y, 20.0f) << "it fell through";
    }
  }
}

TEST_F(BulletTest, AMissileTakesTheFirstEnemyItTouchesAndGoesAfterThreeSeconds) {
  auto* missile = makeBullet<missible>({0.0f, 0.0f});
  auto* rb = missile->gameObject().add<engine::Rigidbody2D>();
  rb->setGravityScale(0.0f);
  missile->rb = rb;
  missile->spd = 5.0f;
  missile->setBullet(nullptr, layer("Default"), {});
  // It stands on the missile's way, nearer than the enemy (height 1.0 against 2.5), and must still
  // not become the target.
  engine::GameObject* bystander = ground("Player", {0.0f, 1.0f}, {1.0f, 0.4f}, "bystander");
  engine::GameObject* enemy = ground("Enemy", {0.0f, 2.5f}, {1.0f, 0.4f}, "enemy");
  engine::GameObject* second = ground("Enemy", {0.0f, 4.0f}, {1.0f, 0.4f}, "second");
  (void)bystander;
  (void)second;
  engine::Handle<engine::GameObject> object = &missile->gameObject();
  frames(25);
  ASSERT_TRUE(object.alive());
  EXPECT_EQ(missile->targetTransform.get(), enemy) << "the first enemy it touched";
  EXPECT_GT(object->transform().position().y, 0.5f) << "it flies along its up axis";
  // 25 and 120 frames make 2.9 s, and the next ten reach 3.1 s.
  frames(120);
  EXPECT_TRUE(object.alive()) << "2.9 s";
  frames(10);
  EXPECT_FALSE(object.alive()) << "gone after 3 s";
}

TEST_F(BulletTest, AStandingMissileStaysPutAndKeepsItsTime) {
  auto* missile = makeBullet<missible>({0.0f, 0.0f});
  auto* rb = missile->gameObject().add<engine::Rigidbody2D>();
  rb->setGravityScale(0.0f);
  missile->rb = rb;
  missile->standStill = true;
  missile->setBullet(nullptr, layer("Default"), {});
  engine::Handle<engine::GameObject> object = &missile->gameObject();
  // Four seconds, past the 3 s that end a flying missile.
  frames(200);
  ASSERT_TRUE(object.alive());
  EXPECT_EQ(object->transform().position(), engine::Vec3(0.0f, 0.0f, 0.0f));
}

}  // namespace
