// Parallax layers in a real window under the dummy driver, drawn in
// software, so the world drawer tells each layer when it comes into and
// goes out of the camera's view.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "world/ParalaxEffect.h"

namespace {

// Half the height of the view: 7 makes it 14 units tall, and the 640 x 360 window makes it 14 x
// 640 / 360 = 24.9 wide, the width the expected tile counts rest on.
constexpr float kOrthographicSize = 7.0f;

class ParallaxTest : public ::testing::Test {
 protected:
  // With the camera at y 7 the view spans y 0 to 14, so a layer 2 units tall standing at y 2 lies
  // inside it.
  void SetUp() override {
    engine::GameObject* eye = engine::GameObject::create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({0.0f, 7.0f, -10.0f});
    camera = eye->add<engine::Camera>();
    camera->orthographicSize = kOrthographicSize;
  }

  void step(int frames = 1) {
    for (int n = 0; n < frames; ++n) engine.step(engine::Time::fixedDeltaTime());
  }

  // A layer of tiles `tileWidth` world units wide (16 pixels a unit), its
  // bottom at y 2, fitted to the view.
  ParalaxEffect* layer(float tileWidth, float parallax) {
    const int w = static_cast<int>(tileWidth * 16.0f);
    auto texture = std::make_shared<engine::Texture>(w, 32, std::vector<std::uint32_t>(static_cast<size_t>(w) * 32, 0xFF8060A0u));
    engine::GameObject* object = engine::GameObject::create("layer");
    object->transform().setPosition({0.0f, 2.0f, 0.0f});
    auto* renderer = object->add<engine::SpriteRenderer>();
    renderer->sprite = engine::makeSprite("tile", texture, 16.0f, {0.5f, 0.0f});
    renderer->color = engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
    auto* effect = object->add<ParalaxEffect>();
    effect->offset = {parallax, 0.0f};
    // Fits the layer at once, so its widths can be read before a single frame has run.
    effect->resetCam(false);
    return effect;
  }

  void moveCamera(float dx) {
    const engine::Vec3 at = camera->transform().position();
    camera->transform().setPosition({at.x + dx, at.y, at.z});
  }
  float cameraX() const { return camera->transform().position().x; }
  static float x(const ParalaxEffect* l) { return l->transform().position().x; }

  testing_support::TempFolder folder;
  // Takes the folder's path, so the folder has to be declared before it; the engine is also up
  // before SetUp creates the camera.
  engine::Engine engine{testing_support::softwareWindowOptions(folder.path(), 640, 360)};
  engine::Camera* camera = nullptr;
};

// The count is 37.3 / tile rounded up, but at least 3: a tile of 10 gives 3.73 and so 4, a tile of
// 4 gives 9.33 and so 10, while 16 gives 2.33 and 64 gives 0.58, both 3.
TEST_F(ParallaxTest, ALayerIsDrawnOneAndAHalfViewsWideInWholeTilesAndNeverUnderThree) {
  // The view is 14 x 24.9 units: 1.5 views are 37.3.
  const std::pair<float, int> cases[] = {{64.0f, 3}, {30.0f, 3}, {16.0f, 3}, {10.0f, 4}, {4.0f, 10}};
  for (const auto& [tile, tiles] : cases) {
    SCOPED_TRACE("tile " + std::to_string(tile));
    ParalaxEffect* l = layer(tile, 10.0f);
    EXPECT_FLOAT_EQ(l->textureSize, tile);
    EXPECT_FLOAT_EQ(l->drawnWidth(), tile * static_cast<float>(tiles));
    EXPECT_EQ(l->sprite->drawMode, engine::SpriteRenderer::DrawMode::tiled);
    EXPECT_FLOAT_EQ(l->compareV, tile * static_cast<float>(tiles) / 6.5f);
    // For a tile of 4, compareV is 40 / 6.5 = 6.15, and 6.15 / 4 rounds up to a jump of 2 tiles;
    // for 16 it is 7.38 and a jump of 1.
    EXPECT_FLOAT_EQ(l->jumpNum, std::ceil(l->compareV / tile));
    engine::GameObject::destroy(&l->gameObject());
  }
}

TEST_F(ParallaxTest, AStillCameraLeavesEveryLayerWhereItIs) {
  std::vector<ParalaxEffect*> layers = {layer(16.0f, 0.0f), layer(10.0f, 25.0f), layer(30.0f, 45.0f)};
  step(3);
  std::vector<float> before;
  for (ParalaxEffect* l : layers) {
    ASSERT_TRUE(l->isVisible);
    before.push_back(x(l));
  }
  step(50);
  for (size_t n = 0; n < layers.size(); ++n) EXPECT_FLOAT_EQ(x(layers[n]), before[n]);
}

TEST_F(ParallaxTest, ACameraStepMovesALayerByTheStepTimesItsFactorTimesThePhysicsStep) {
  struct Case {
    float parallax, d;
  };
  // The camera isn't put back between cases; it ends at 1.9, within the 7.38 units of reach of a
  // 16-unit tile, so no jump mixes with the measured move.
  for (const Case c : {Case{0.0f, 0.5f}, Case{10.0f, 0.5f}, Case{40.0f, -0.3f}, Case{25.0f, 1.2f}}) {
    SCOPED_TRACE("parallax " + std::to_string(c.parallax) + " step " + std::to_string(c.d));
    ParalaxEffect* l = layer(16.0f, c.parallax);
    step(3);
    ASSERT_TRUE(l->isVisible);
    const float before = x(l);
    moveCamera(c.d);
    step(1);
    EXPECT_NEAR(x(l) - before, c.d * c.parallax * engine::Time::fixedDeltaTime(), 1e-4f);
    // The layer has to remember the camera's new position, or the same movement would count again
    // in the next step.
    EXPECT_FLOAT_EQ(l->camprevioupos.x, cameraX());
    engine::GameObject::destroy(&l->gameObject());
    step(1);
  }
}

TEST_F(ParallaxTest, MovingRightPastASixPointFifthOfTheDrawnWidthMakesTheLayerJumpWholeTiles) {
  for (const float tile : {16.0f, 4.0f}) {
    SCOPED_TRACE("tile " + std::to_string(tile));
    // A factor of 0 leaves jumps as the one thing that moves the layer, so an unchanged x means no
    // jump.
    ParalaxEffect* l = layer(tile, 0.0f);
    step(3);
    ASSERT_TRUE(l->isVisible);
    const float start = x(l);
    int jumps = 0;
    for (int n = 0; n < 200; ++n) {
      const float before = x(l);
      moveCamera(0.25f);
      step(1);
      if (x(l) == before) {
        EXPECT_LE(cameraX() - x(l), l->compareV + 1e-4f) << "no jump while within reach";
        continue;
      }
      ++jumps;
      // A 16-unit tile jumps when the camera is 7.5 past it and lands 8.5 ahead. That is more than
      // compareV on the other side, yet it must not jump back while the camera still moves right.
      EXPECT_FLOAT_EQ(x(l) - before, l->jumpNum * tile) << "jumpNum whole tiles to the right";
      EXPECT_GT(cameraX() - before, l->compareV);
    }
    EXPECT_GT(jumps, 0);
    EXPECT_NEAR(x(l) - start, l->jumpNum * tile * static_cast<float>(jumps), 1e-3f);
    EXPECT_TRUE(l->isVisible) << "the layer still covers the view";
    // And back to the left.
    const float right = x(l);
    for (int n = 0; n < 200; ++n) {
      moveCamera(-0.25f);
      step(1);
    }
    EXPECT_LT(x(l), right);
    EXPECT_LE(x(l) - cameraX(), l->compareV + 1e-4f);
    engine::GameObject::destroy(&l->gameObject());
    camera->transform().setPosition({0.0f, 7.0f, -10.0f});
    step(1);
  }
}

TEST_F(ParallaxTest, AnUnseenLayerTurnsTransparentFollowsTheCameraAndGetsItsColourBackWhenSeen) {
  ParalaxEffect* l = layer(16.0f, 10.0f);
  step(3);
  ASSERT_TRUE(l->isVisible);
  const engine::Color colour = l->sprite->color;
  EXPECT_EQ(colour, engine::Color(0.9f, 0.8f, 0.7f, 1.0f));
  // At y 60 the layer is far above the view's top at 14, while its x stays put.
  l->transform().setPosition({0.0f, 60.0f, 0.0f});
  step(2);
  EXPECT_FALSE(l->isVisible);
  EXPECT_FLOAT_EQ(l->sprite->color.a, 0.0f);
  moveCamera(3.0f);
  step(2);
  EXPECT_FLOAT_EQ(x(l), cameraX()) << "out of view it keeps to the camera";
  l->transform().setPosition({x(l), 2.0f, 0.0f});
  step(2);
  EXPECT_TRUE(l->isVisible);
  EXPECT_EQ(l->sprite->color, colour);
}

// 50 units is far beyond both the reach of 7.38 and one jump of 16, so the layer has to land on
// the camera's x within a single step.
TEST_F(ParallaxTest, ALeapOfTheCameraTakesTheLayerAlong) {
  ParalaxEffect* l = layer(16.0f, 10.0f);
  step(3);
  moveCamera(50.0f);
  step(1);
  EXPECT_FLOAT_EQ(x(l), cameraX());
  step(2);
  EXPECT_TRUE(l->isVisible);
}

}  // namespace
