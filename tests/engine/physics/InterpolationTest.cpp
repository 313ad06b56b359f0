/*
 * Checks that moving bodies are drawn smoothly between fixed steps while their transforms stay
 * where physics put them. The fixture sets up a camera and a body moving at 5 units a second, so
 * each 0.02 s step moves it by 0.1. Tests advance the engine by parts of a step, then compare the
 * drawn position with one worked out from the last two steps. DrawnPoint records what reached the
 * screen, so the drawing path is checked as well as the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Drawable.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Remembers where the world drawer put its object on screen.
class DrawnPoint : public Drawable {
 public:
  std::vector<Vec2> drawnAt;
  Rect worldBounds() const override {
    const Vec3 p = transform().position();
    return {p.x - 0.5f, p.y - 0.5f, 1.0f, 1.0f};
  }
  // Passes the stepped position, not the drawn one; the shift between the two has to come from the
  // context.
  void draw(const DrawContext& context) override { drawnAt.push_back(context.toScreen(transform().position())); }
};

class InterpolationTest : public testing_support::EngineTest {
 protected:
  // The base class must set up first, as the objects need its engine. The fixed 800 by 450 screen
  // puts the centre at (400, 225) on any machine.
  void SetUp() override {
    EngineTest::SetUp();
    Camera::setScreenSizeOverride({800.0f, 450.0f});
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->add<Camera>();
    brain = cameraObject->add<CameraBrain>();
    GameObject* object = GameObject::create("runner");
    body = object->add<Rigidbody2D>();
    body->setGravityScale(0.0f);
    object->add<CircleCollider2D>();
    marker = object->add<DrawnPoint>();
    body->setVelocity({5.0f, 0.0f});
  }
  void TearDown() override {
    Camera::setScreenSizeOverride({0.0f, 0.0f});
    EngineTest::TearDown();
  }
  float x() const { return body->transform().position().x; }

  // Owned by their game objects; the pointers are good until the base class tears the engine down.
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  Rigidbody2D* body = nullptr;
  DrawnPoint* marker = nullptr;
};

TEST_F(InterpolationTest, BodyAtConstantSpeedIsDrawnBetweenItsLastTwoStepsByTheTimeSinceTheLastStep) {
  frames(2);
  float before = x();
  frames(1);
  float after = x();
  ASSERT_NEAR(after - before, 0.1f, 1e-4f);
  // Frame lengths after the last whole step, and how far past a step each ends.
  struct Case {
    float frame;
    bool stepped;
    float fraction;
  };
  // The fraction is the time left over divided by 0.02. Frames of 0.005 and 0.01 leave 0.015, or
  // 0.75; another 0.01 makes 0.025, which runs a step and leaves 0.005, or 0.25. A frame of no
  // length changes nothing.
  const Case cases[] = {{0.005f, false, 0.25f}, {0.01f, false, 0.75f}, {0.01f, true, 0.25f}, {0.0175f, true, 0.125f},
                        {0.0f, false, 0.125f}};
  for (const Case& c : cases) {
    engine->step(c.frame);
    if (c.stepped) {
      before = after;
      after = x();
      ASSERT_NEAR(after - before, 0.1f, 1e-4f);
    }
    ASSERT_FLOAT_EQ(x(), after) << "the transform stays where the step put it";
    // Drawing trails the simulation by up to one step: at 0.25 the body is shown 0.025 past the
    // older position.
    const float expected = before + (after - before) * c.fraction;
    EXPECT_NEAR(body->drawnPosition().x, expected, 1e-4f) << c.frame;
    EXPECT_NEAR(body->drawnPosition().y, 0.0f, 1e-6f);
    // What the world drawer draws is the drawn position.
    ASSERT_FALSE(marker->drawnAt.empty());
    const Vec2 screen = camera->worldToScreenPoint({expected, 0.0f, 0.0f});
    EXPECT_NEAR(marker->drawnAt.back().x, screen.x, 0.05f) << c.frame;
    EXPECT_NEAR(marker->drawnAt.back().y, screen.y, 0.05f);
  }
}

TEST_F(InterpolationTest, TeleportedBodyIsDrawnWhereItWasPut) {
  frames(3);
  // Half a step gives the body a drawn offset, so the zero after the teleport means something.
  engine->step(0.01f);
  ASSERT_GT(std::abs(body->drawnOffset().x), 0.01f);
  body->setPosition({10.0f, 2.0f});
  EXPECT_EQ(body->drawnOffset().x, 0.0f);
  EXPECT_EQ(body->drawnOffset().y, 0.0f);
  EXPECT_FLOAT_EQ(body->drawnPosition().x, 10.0f);
  // Moved through its transform, and across the next step: no sweep from the old place.
  body->transform().setPosition(Vec3{-4.0f, 1.0f, 0.0f});
  EXPECT_EQ(body->drawnOffset().x, 0.0f);
  // 0.01 + 0.015 s runs one step and leaves a quarter of one, so the body is drawn at -4 + 0.025,
  // with no trace of x = 10.
  engine->step(0.015f);
  EXPECT_NEAR(body->drawnPosition().x, -4.0f + 0.1f * 0.25f, 1e-4f);
  EXPECT_NEAR(body->drawnPosition().y, 1.0f, 1e-4f);
}

TEST_F(InterpolationTest, RigidFollowCameraIsDrawnWithItsTargetSoTheTargetHoldsStillOnScreen) {
  FollowCamera* follow = GameObject::create("vcam")->add<FollowCamera>();
  // Without damping the camera keeps exactly to its target, so both must have the same drawn
  // offset.
  follow->damping = {0.0f, 0.0f};
  follow->setFollowTarget(&body->gameObject());
  frames(3);
  const Vec3 cameraAt = camera->transform().position();
  engine->step(0.01f);
  ASSERT_GT(std::abs(body->drawnOffset().x), 0.01f);
  EXPECT_NEAR(brain->drawnOffset().x, body->drawnOffset().x, 1e-5f);
  EXPECT_NEAR(brain->drawnOffset().y, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, cameraAt.x) << "the camera stays where the stepped target put it";
  const Vec2 centre{400.0f, 225.0f};
  ASSERT_FALSE(marker->drawnAt.empty());
  // Shifting the body but not the camera would make the target shake around the centre between
  // steps.
  EXPECT_NEAR(marker->drawnAt.back().x, centre.x, 0.05f);
  EXPECT_NEAR(marker->drawnAt.back().y, centre.y, 0.05f);
}

}  // namespace
