// The pooled effect sprite: following, timing out, ending off screen, and
// what a return to the pool resets.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/decoration.h"
#include "support/PoolFixture.h"

namespace {

using testing_support::ObjectPoolTest;

using DecorationTest = ObjectPoolTest;

TEST_F(DecorationTest, AFollowingOneMirrorsItsOffsetAsTheTargetTurns) {
  engine::GameObject* target = engine::GameObject::create("target");
  target->transform().setPosition({2.0f, 0.0f, 0.0f});
  decoration* deco = pools->getDecorationInPool();
  deco->decorationfollowas("onfire", &target->transform(), {1.0f, 0.5f, 0.0f}, 5.0f, 3);
  frames(1);
  // The target's x of 2 plus the offset of 1 gives 3. After the turn below the offset's x changes
  // sign, 2 - 1 = 1, while its y stays 0.5.
  EXPECT_EQ(deco->transform().position(), engine::Vec3(3.0f, 0.5f, 0.0f));
  target->transform().setLocalScale({-1.0f, 1.0f, 1.0f});
  frames(1);
  EXPECT_EQ(deco->transform().position(), engine::Vec3(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(deco->side, -1);
  // Only a few frames of the 5 s have gone by, so it is the inactive target, noticed on the next
  // frame, that ends the effect.
  target->setActive(false);
  frames(1);
  EXPECT_TRUE(deco->isInPool()) << "it ends with its target";
}

TEST_F(DecorationTest, WithoutADurationThereIsNoTimerAndLeavingTheViewEndsIt) {
  engine::GameObject* target = engine::GameObject::create("target");
  decoration* deco = pools->getDecorationInPool();
  // A negative duration creates no timer. As isfollow stays false too, the effect still ends when
  // its sprite goes out of view.
  deco->decorationfollowas("onfire", &target->transform(), {}, -1.0f, 3);
  EXPECT_EQ(deco->timer, nullptr);
  EXPECT_FALSE(deco->isfollow);
  frames(100);
  EXPECT_FALSE(deco->isInPool()) << "a looping marker stays while its target does";
  // The event is raised by hand and no frame runs before the check, so the return to the pool
  // happens inside the handler.
  deco->render->becameInvisible.raise();
  EXPECT_TRUE(deco->isInPool());
}

TEST_F(DecorationTest, TheUntimedFollowNeverEndsOffScreen) {
  engine::GameObject* target = engine::GameObject::create("target");
  decoration* deco = pools->getDecorationInPool();
  // This overload takes the offset as separate numbers and sets isfollow, which is what makes the
  // effect ignore leaving the view.
  deco->decorationfollowas("cultivatingef", &target->transform(), 0.0f, 1.0f, 0.0f, 4);
  EXPECT_TRUE(deco->isfollow);
  deco->render->becameInvisible.raise();
  frames(2);
  EXPECT_FALSE(deco->isInPool());
  // The caller has to end such an effect itself. The return also clears isfollow, or the next user
  // of the pooled object would inherit it.
  deco->disableOb();
  EXPECT_TRUE(deco->isInPool());
  EXPECT_FALSE(deco->isfollow);
}

TEST_F(DecorationTest, GoingBackResetsPositionSpriteAndColour) {
  decoration* deco = pools->getDecorationInPool();
  deco->decorationas("hit", {3.0f, 4.0f, 0.0f}, -1.0f, 9);
  frames(1);
  ASSERT_NE(deco->render->sprite, nullptr);
  // Changed by hand so that the reset to white below can be seen.
  deco->render->color = engine::Color(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(deco->render->sortingOrder, 9);
  deco->disableOb();
  EXPECT_EQ(deco->transform().localPosition(), engine::Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(deco->render->sprite, nullptr);
  EXPECT_EQ(deco->render->color, engine::Color::white());
  EXPECT_EQ(deco->transform().localScale(), engine::Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(deco->enabled());
}

TEST_F(DecorationTest, AHitSparkTurnsByAWholeRandomAngleBelowNinety) {
  // Twenty draws sample the random angle, and giving each spark back keeps the pool from running
  // down.
  for (int n = 0; n < 20; ++n) {
    decoration* deco = decoration::decorationHit("hit", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(deco, nullptr);
    const float angle = deco->transform().localEulerAngles().z;
    EXPECT_GE(angle, 0.0f);
    EXPECT_LE(angle, 89.0f);
    // Cutting off the fraction must change nothing, which shows the angle is whole.
    EXPECT_FLOAT_EQ(angle, static_cast<float>(static_cast<int>(angle)));
    EXPECT_EQ(deco->layer, decoration::kDefaultOrder);
    deco->disableOb();
  }
}

}  // namespace
