/*
 * Draws a small scene in software, reads the finished frames back and compares pixels to show that
 * pooled digits and lines move upwards over time. Small helpers build the scene from one tinted
 * white sprite and search a frame by colour. A draw pass copies each frame into one shared vector,
 * and the test keeps an early and a late copy of it. The pools can be used only after buildPools
 * has run on the engine's scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "panels/dmgPopUp.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "game/PoolSettings.h"
#include "game/PoolTemplates.h"
#include "toolbox/SwordHit.h"
#include "toolbox/UIObjectPool.h"
#include "game/objectPool.h"

namespace {

constexpr int kPoolWidth = 640;
constexpr int kPoolHeight = 360;

using engine::Color;

// Four pixels at four pixels per unit make the sprite exactly one unit wide, so the scale given in
// block is the size in world units. The texture is white so that the tint alone sets the colour.
engine::SpritePtr plainSprite(engine::Renderer& renderer) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "plain";
  sprite->texture = renderer.createTexture(4, 4, std::vector<std::uint32_t>(16, engine::packRgba(255, 255, 255, 255)));
  sprite->rect = {0, 0, 4, 4};
  sprite->pixelsPerUnit = 4.0f;
  return sprite;
}

void block(const engine::SpritePtr& sprite, engine::Vec3 at, engine::Vec2 size, Color color, int order) {
  engine::GameObject* object = engine::GameObject::create("block");
  object->transform().setPosition(at);
  object->transform().setLocalScale({size.x, size.y, 1.0f});
  auto* renderer = object->add<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->color = color;
  renderer->sortingOrder = order;
}

Color poolColorAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
  return testing_support::colorAt(pixels, kPoolWidth, x, y);
}

// The top-most row (screen y) holding a pixel that passes, within the columns; -1 when none.
template <class Pass>
int topRow(const std::vector<std::uint32_t>& pixels, int x0, int x1, Pass pass) {
  // Rows count downwards from the top, so a text that has risen gives a smaller number. The column
  // x1 itself is not searched.
  for (int y = 0; y < kPoolHeight; ++y)
    for (int x = x0; x < x1; ++x)
      if (pass(poolColorAt(pixels, x, y))) return y;
  return -1;
}

// The upper bound on blue keeps the white lines out, and lineWhite needs blue above 0.85, so no
// colour passes both.
bool digitYellow(Color c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.7f; }
bool lineWhite(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

TEST(PoolScreenshotTest, DigitsAndLinesRiseOverAScene) {
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), kPoolWidth, kPoolHeight);
  engine::Engine engine(options);
  ASSERT_FALSE(engine.headless());
  engine::ui::UiSystem ui(engine);

  engine::GameObject* cameraObject = engine::GameObject::create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->add<engine::Camera>();
  camera->orthographicSize = 3.0f;
  camera->backgroundColor = Color::fromBytes(34, 48, 72);
  engine.clearColor = camera->backgroundColor;

  const engine::SpritePtr sprite = plainSprite(engine.renderer());
  block(sprite, {0.0f, -2.4f, 0.0f}, {12.0f, 1.2f}, Color::fromBytes(62, 96, 52), 0);    // ground
  block(sprite, {-2.5f, -1.2f, 0.0f}, {0.6f, 1.2f}, Color::fromBytes(150, 60, 60), 1);  // a fighter
  block(sprite, {2.5f, -1.2f, 0.0f}, {0.6f, 1.2f}, Color::fromBytes(70, 80, 160), 1);   // another

  buildPools(engine.scene());
  objectPool* pools = objectPool::sharedI;
  UIObjectPool* lines = UIObjectPool::sharedI;
  ASSERT_NE(pools, nullptr);
  ASSERT_NE(lines, nullptr);

  std::vector<std::uint32_t> pixels;
  // Every step overwrites pixels, so a frame needed later has to be copied first, as early and
  // late are.
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });

  pools->setDigitObjectInpool("1280", {-2.5f, -0.2f, 0.0f}, static_cast<int>(digitType::dmg), 0.8f);
  pools->setDigitObjectInpool("Sword Rain", {2.5f, -0.2f, 0.0f}, static_cast<int>(digitType::skillname), 0.8f);
  lines->addUILine("+120 gold", {0.0f, 0.0f, 0.0f}, "none");
  engine.step(0.02f);  // notices are served at the end of the frame
  engine.step(0.02f);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kPoolWidth * kPoolHeight));
  const std::vector<std::uint32_t> early = pixels;
  // The digit stands at x -2.5 in the left half and the skill name at x 2.5 in the right half.
  // Both may pass digitYellow, so the column range keeps them apart.
  const int digitEarly = topRow(early, 0, kPoolWidth / 2, digitYellow);
  const int lineEarly = topRow(early, kPoolWidth / 4, kPoolWidth * 3 / 4, lineWhite);

  for (int n = 0; n < 4; ++n) engine.step(0.02f);
  SwordHit* hit = pools->getSwordHitObject(1);
  ASSERT_NE(hit, nullptr);
  hit->startAnim(nullptr, -1.0f, {2.5f, -1.0f, 0.0f});
  for (int n = 0; n < 2; ++n) engine.step(0.02f);
  // This line starts 1.2 units lower than the first one, so the top-most white row still belongs
  // to the first.
  lines->addUILine("Ki +35", {0.0f, -1.2f, 0.0f}, "none");
  engine.step(0.02f);
  engine.step(0.02f);
  const std::vector<std::uint32_t> late = pixels;
  // The picture goes to the system's temporary directory under a fixed name, so a new run replaces
  // it. A failed save is reported, but the pixel checks still run.
  EXPECT_TRUE(testing_support::savePng(late, kPoolWidth, kPoolHeight, std::filesystem::temp_directory_path() / "cultivation-pools-rising.png"))
      << IMG_GetError();

  const int digitLate = topRow(late, 0, kPoolWidth / 2, digitYellow);
  const int lineLate = topRow(late, kPoolWidth / 4, kPoolWidth * 3 / 4, lineWhite);
  ASSERT_GE(digitEarly, 0) << "the damage digit shows";
  ASSERT_GE(lineEarly, 0) << "the centre line shows";
  // Eight steps of 0.02 s lie between the two frames, and the rise has to be more than 10 rows.
  EXPECT_LT(digitLate, digitEarly - 10) << "the digit rose";
  EXPECT_LT(lineLate, lineEarly - 10) << "the line rose";
  EXPECT_GE(topRow(late, kPoolWidth / 2, kPoolWidth, digitYellow), 0) << "the skill name shows";
  int sparks = 0;
  // The view is 6 units high on 360 rows, so one unit is 60 pixels. The hit at (2.5, -1) lands at
  // about x 320 + 150 = 470 and y 180 + 60 = 240, inside this window.
  for (int y = 160; y < 300; ++y)
    for (int x = 400; x < 540; ++x)
      if (const Color c = poolColorAt(late, x, y); c.r > 0.8f && c.g > 0.45f) ++sparks;
  EXPECT_GT(sparks, 5) << "the fire hit's sparks show";
  // The sky and the ground stay as drawn away from the texts.
  const Color sky = poolColorAt(late, 20, 20);
  EXPECT_NEAR(sky.b, 72.0f / 255.0f, 0.03f);
  const Color ground = poolColorAt(late, kPoolWidth / 2, kPoolHeight - 10);
  EXPECT_NEAR(ground.g, 96.0f / 255.0f, 0.03f);
}

}  // namespace
