/*
 * Drives a soul component through a floating joystick and checks what it binds to, its speed, its
 * input threshold, its facing and its animation state. SetUp builds the canvas and stick before
 * instantiating the soul from its template, so the stick already exists when the soul looks for
 * it. The tests then alternate push or letGo with frames, because input, velocity and state are
 * read only after steps have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/HumanoidArt.h"
#include "characters/FloatingJoystick.h"
#include "characters/soul.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class SoulTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* hud = GameObject::create("HUD");
    hud->add<ui::Canvas>();
    stick = FloatingJoystick::build(*hud);
    soul::registerTemplate();
    ghost = TemplateRegistry::shared().instantiate(soul::kTemplate)->get<soul>();
    frames(1);
  }

  // Holds the stick pushed toward a direction (screen pixels, y down): a
  // press (where the floating stick comes to the finger) and a drag.
  void push(Vec2 direction) {
    const Vec2 down{300, 500};
    ui::PointerEvent e;
    e.position = down;
    stick->onPointerDown(e);
    // The drag is an offset from the press point, so a push of {150, 0} ends at {450, 500}.
    e.position = {down.x + direction.x, down.y + direction.y};
    stick->onDrag(e);
  }
  void letGo() { stick->onPointerUp(ui::PointerEvent{}); }
  Vec3 where() { return ghost->gameObject().transform().position(); }
  // The distance covered in one second of steps.
  Vec2 secondOfTravel() {
    // Two frames let a changed push reach the body before the start point is taken; the 50 that
    // follow make up the second, at 0.02 s each.
    frames(2);
    const Vec3 from = where();
    frames(50);
    const Vec3 to = where();
    return {to.x - from.x, to.y - from.y};
  }
  std::string state() { return ghost->anim->currentStateName(0); }

  FloatingJoystick* stick = nullptr;
  soul* ghost = nullptr;
};

TEST_F(SoulTest, ItTakesTheHudStickItsBodyAndItsAnimator) {
  EXPECT_EQ(ghost->joystick.get(), stick);
  ASSERT_NE(ghost->rb.get(), nullptr);
  ASSERT_NE(ghost->anim.get(), nullptr);
  EXPECT_TRUE(ghost->m_FacingRight);
  EXPECT_EQ(ghost->rb->gravityScale(), 0.0f);
}

TEST_F(SoulTest, ItFloatsTenUnitsASecondOnEachAxis) {
  struct Case {
    Vec2 push;    // on screen, y down
    Vec2 travel;  // in the world, y up
  };
  const Case cases[] = {
      {{150, 0}, {10, 0}}, {{0, -150}, {0, 10}}, {{-150, 0}, {-10, 0}}, {{150, -150}, {10, 10}}, {{-150, 150}, {-10, -10}},
  };
  for (const Case& c : cases) {
    push(c.push);
    const Vec2 moved = secondOfTravel();
    EXPECT_NEAR(moved.x, c.travel.x, 0.05f) << c.push.x << "," << c.push.y;
    EXPECT_NEAR(moved.y, c.travel.y, 0.05f) << c.push.x << "," << c.push.y;
    EXPECT_EQ(state(), "soulMove");
    letGo();
  }
  // Each axis keeps its full 10 units, so the diagonal is faster: sqrt(10 * 10 + 10 * 10) is about
  // 14.14.
  push({150, -150});
  const Vec2 diagonal = secondOfTravel();
  EXPECT_NEAR(std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y), 14.14f, 0.1f);
  letGo();
}

TEST_F(SoulTest, ASmallVerticalPushDoesNotCountButAnyHorizontalOneDoes) {
  // The background's radius is 100 canvas units: 25 is a push of 0.25.
  const float unit = stick->backgroundRect()->screenRect().w / 200.0f;
  // A push of 0.25 reads as zero while 0.35 reads as a full 1, so the vertical input is a
  // threshold and not a proportion.
  push({0, -25 * unit});
  frames(1);
  EXPECT_EQ(ghost->inputY, 0.0f);
  EXPECT_EQ(state(), "soulIdle");
  push({0, -35 * unit});
  frames(1);
  EXPECT_EQ(ghost->inputY, 1.0f);
  // Only 0.02 of the radius, yet inputX is a full 1.
  push({2 * unit, 0});
  frames(1);
  EXPECT_EQ(ghost->inputX, 1.0f);
  EXPECT_EQ(ghost->inputY, 0.0f);
}

TEST_F(SoulTest, ItTurnsWithItsDirectionAndRestsWhenLetGo) {
  push({-150, 0});
  frames(2);
  EXPECT_FALSE(ghost->m_FacingRight);
  // Facing shows as the sign of the x scale.
  EXPECT_LT(ghost->gameObject().transform().localScale().x, 0.0f);
  push({150, 0});
  frames(2);
  EXPECT_TRUE(ghost->m_FacingRight);
  EXPECT_GT(ghost->gameObject().transform().localScale().x, 0.0f);
  letGo();
  frames(2);
  EXPECT_EQ(state(), "soulIdle");
  EXPECT_EQ(ghost->rb->velocity(), (Vec2{0, 0}));
  EXPECT_TRUE(ghost->m_FacingRight) << "standing still keeps the facing";
}

}  // namespace
