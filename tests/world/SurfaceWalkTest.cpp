#include <gtest/gtest.h>

#include "actors/CharacterController2D.h"
#include "characters/EnemyControllerv3.h"
#include "engine/core/Input.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

// The player walking the shipped maps' ice and swamp in the real physics
// world: ice keeps a walker sliding once the key is let go, a swamp takes
// the walker in and halves its pace.
class SurfaceWalkTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
  }
  void standAt(int map, engine::Vec3 at) {
    maps->LoadMap(maps->getMap(map), -1, 0, at, false);
    ASSERT_TRUE(untilLoaded());
    // The map's monsters kept out of the way: nothing pushes the walker.
    frames(5);
    for (EnemyControllerv3* e : scene().findObjectsOfType<EnemyControllerv3>()) e->gameObject().setActive(false);
    frames(50);
  }
  // Frames until the player's ground state is `s` (at most 100).
  void untilOn(PlatformState s) {
    for (int n = 0; n < 100 && player()->currentPlatformState != s; ++n) frames(1);
  }
  // How far the player goes while the key is held for `held` frames.
  float walked(engine::Key key, int held) {
    const float from = feet().x;
    engine->input().press(key);
    frames(held);
    engine->input().release(key);
    return feet().x - from;
  }
  // How far the player goes on after the key is let go.
  float slid(int frames_) {
    const float from = feet().x;
    frames(frames_);
    return feet().x - from;
  }
};

TEST_F(SurfaceWalkTest, FrostLakesIceKeepsAWalkerSlidingAfterTheKeyIsLetGo) {
  // Flat ground first, clear of the lake.
  standAt(10, {34.0f, 3.0f, 0.0f});
  EXPECT_EQ(player()->currentPlatformState, PlatformState::outOfAnyPlat);
  ASSERT_GT(walked(engine::Key::d, 20), 1.0f);
  const float onGround = slid(30);
  EXPECT_LT(onGround, 0.6f) << "on ground the walker stops";

  // On the ice of the lake's east half.
  standAt(10, {45.0f, 4.0f, 0.0f});
  untilOn(PlatformState::onIce);
  EXPECT_EQ(player()->currentPlatformState, PlatformState::onIce);
  ASSERT_GT(walked(engine::Key::d, 20), 1.0f);
  const float onIce = slid(30);
  EXPECT_GT(onIce, 1.0f) << "on ice the walker slides on";
  EXPECT_GT(onIce, 3.0f * onGround);
}

TEST_F(SurfaceWalkTest, MistHollowsSwampTakesAWalkerInAndHalvesItsPace) {
  standAt(2, {8.0f, 3.0f, 0.0f});
  const float onGround = walked(engine::Key::d, 20);
  ASSERT_GT(onGround, 1.0f);

  standAt(2, {26.5f, 3.5f, 0.0f});
  untilOn(PlatformState::onSwamp);
  EXPECT_EQ(player()->currentPlatformState, PlatformState::onSwamp);
  EXPECT_LT(feet().y, 2.0f) << "the walker sinks into the muck";
  const float inSwamp = walked(engine::Key::d, 20);
  EXPECT_GT(inSwamp, 0.2f);
  EXPECT_NEAR(inSwamp / onGround, 0.5f, 0.15f) << "half the pace";
}

}  // namespace
