/*
 * Drives a real camera through its brain and follow cameras for a number of engine frames, then
 * compares where the camera ended up with where its target, bounds or shake should put it. SetUp
 * fixes the screen size and zoom so that the view is 16 by 9 units, which the expected positions
 * rely on. A default frame lasts 0.02 s, so the runs of 100 frames give damping 2 s to settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/core/GameObject.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class CameraRigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::setScreenSizeOverride({1600.0f, 900.0f});
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().setPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->add<Camera>();
    camera->orthographicSize = 4.5f;  // 16 x 9 units
    brain = cameraObject->add<CameraBrain>();
    player = GameObject::create("player");
    player->transform().setPosition({10.0f, 5.0f});
    main = GameObject::create("vcamMain")->add<FollowCamera>();
    main->setFollowTarget(player);
  }
  void TearDown() override {
    // The override is static and would outlast this fixture, so it is set back for the tests that
    // follow.
    Camera::setScreenSizeOverride({0.0f, 0.0f});
    EngineTest::TearDown();
  }
  Vec2 cameraAt() const { return camera->transform().position().xy(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  GameObject* player = nullptr;
  FollowCamera* main = nullptr;
};

TEST_F(CameraRigTest, SnapsToTheTargetFirstThenFollowsWithDampingUntilTransitIsDone) {
  frames(1);
  EXPECT_EQ(cameraAt(), (Vec2{10.0f, 5.0f}));
  EXPECT_EQ(camera->transform().position().z, -10.0f);  // depth kept
  player->transform().setPosition({20.0f, 5.0f});
  frames(1);
  EXPECT_GT(cameraAt().x, 10.0f);
  // Damping must cover less than half of the 10 unit gap in one frame.
  EXPECT_LT(cameraAt().x, 15.0f);
  EXPECT_FALSE(brain->transitDone());
  frames(100);
  EXPECT_NEAR(cameraAt().x, 20.0f, 1e-3f);
  EXPECT_TRUE(brain->transitDone());
  EXPECT_TRUE(main->transitDone());
}

TEST_F(CameraRigTest, ConfinedViewNeverShowsOutsideTheBoundsEvenWhileShaking) {
  main->setConfiner({{0.0f, 0.0f}, {48.0f, 0.0f}, {48.0f, 20.0f}, {0.0f, 20.0f}});
  // Without damping the camera goes straight to the edge, where a shake is most likely to push the
  // view out.
  main->damping = {0.0f, 0.0f};
  // With a 16 by 9 view in 48 by 20 bounds, the camera centre has to stay within x 8 to 40 and y
  // 4.5 to 15.5. All four targets lie outside that range on both axes.
  const Vec2 corners[] = {{-5.0f, -5.0f}, {60.0f, 30.0f}, {1.0f, 19.0f}, {47.0f, 2.0f}};
  for (Vec2 corner : corners) {
    player->transform().setPosition(corner);
    main->shake(30.0f, 0.5f);
    // Thirty frames are 0.6 s, so the 0.5 s shake is watched through its end.
    for (int n = 0; n < 30; ++n) {
      frames(1);
      const Vec3 low = camera->viewportToWorldPoint({0.0f, 0.0f});
      const Vec3 high = camera->viewportToWorldPoint({1.0f, 1.0f});
      ASSERT_GE(low.x, -1e-4f);
      ASSERT_GE(low.y, -1e-4f);
      ASSERT_LE(high.x, 48.0f + 1e-4f);
      ASSERT_LE(high.y, 20.0f + 1e-4f);
    }
  }
  // A view wider than the bounds centres on them.
  main->setConfiner({{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 4.0f}, {0.0f, 4.0f}});
  frames(30);
  EXPECT_NEAR(cameraAt().x, 5.0f, 1e-4f);
  EXPECT_NEAR(cameraAt().y, 2.0f, 1e-4f);
}

TEST_F(CameraRigTest, ShakeDecaysLinearlyToZero) {
  frames(1);
  main->shake(3.0f, 1.0f);
  auto* noise = main->gameObject().get<CameraNoise>();
  ASSERT_NE(noise, nullptr);
  frames(25);  // 0.5 s
  // Half of the 1 s has gone, leaving half of 3. One frame lowers the gain by 0.06, so the
  // tolerance allows for being a frame out.
  EXPECT_NEAR(noise->amplitudeGain, 1.5f, 0.07f);
  float largest = 0.0f;
  // The largest offset over ten frames is taken because the noise may pass close to zero in a
  // single one.
  for (int n = 0; n < 10; ++n) {
    frames(1);
    largest = std::max(largest, (cameraAt() - Vec2{10.0f, 5.0f}).length());
  }
  EXPECT_GT(largest, 0.0f);
  // Brings the total to 55 frames, 1.1 s, just past the shake's end; the gain must then be exactly
  // zero.
  frames(20);
  EXPECT_EQ(noise->amplitudeGain, 0.0f);
  EXPECT_FALSE(noise->shaking());
  frames(1);
  EXPECT_NEAR((cameraAt() - Vec2{10.0f, 5.0f}).length(), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, HigherPriorityCameraTakesOverFromTheCurrentViewAndHandsBack) {
  frames(1);
  GameObject* npc = GameObject::create("npc");
  npc->transform().setPosition({30.0f, 5.0f});
  auto* other = GameObject::create("vcamNpc")->add<FollowCamera>();
  // Enough to outrank main, which keeps its default priority.
  other->priority = 20;
  other->setFollowTarget(npc);
  frames(1);
  EXPECT_EQ(brain->liveCamera(), other);
  EXPECT_GT(cameraAt().x, 10.0f);
  EXPECT_LT(cameraAt().x, 30.0f);  // it travels rather than jumps
  frames(100);
  EXPECT_NEAR(cameraAt().x, 30.0f, 1e-3f);
  // Deactivating the object takes its camera out of the running, and the brain goes back to main
  // without main being touched.
  other->gameObject().setActive(false);
  frames(100);
  EXPECT_EQ(brain->liveCamera(), main);
  EXPECT_NEAR(cameraAt().x, 10.0f, 1e-3f);
}

TEST_F(CameraRigTest, RetargetSnapAndPinnedHeight) {
  frames(1);
  GameObject* soul = GameObject::create("soul");
  soul->transform().setPosition({-20.0f, 8.0f});
  main->setFollowTarget(soul);
  // Asks for the next frame to land exactly on the target, so the position can be compared without
  // a tolerance or a wait for damping.
  main->snap();
  frames(1);
  EXPECT_EQ(cameraAt(), (Vec2{-20.0f, 8.0f}));
  // Replaces the height only: x still follows the target at -20, while its y of 8 is ignored.
  main->pinnedY = -10.0f;
  main->snap();
  frames(1);
  EXPECT_EQ(cameraAt(), (Vec2{-20.0f, -10.0f}));
  GameObject::destroy(soul);
  frames(2);
  EXPECT_EQ(main->followTarget(), nullptr);  // a target that went leaves the camera where it is
  EXPECT_EQ(cameraAt(), (Vec2{-20.0f, -10.0f}));
  // Screen to world through the followed camera: the centre of the screen is the camera.
  const Vec3 centre = camera->screenToWorldPoint({800.0f, 450.0f});
  EXPECT_NEAR(centre.x, -20.0f, 1e-4f);
  EXPECT_NEAR(centre.y, -10.0f, 1e-4f);
}

}  // namespace
