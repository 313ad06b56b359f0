/*
 * These tests build small scenes, advance the engine by whole steps and compare the colours that
 * come out with exact expected values. The scene tests share one fixture: its set-up opens the
 * engine and a camera, a helper places coloured squares, and a late draw pass copies the frame
 * into a buffer that is then sampled by world position. That buffer is filled only during a step,
 * so a scene must be stepped before it is sampled. One test drives the renderer directly instead,
 * and the sprite library test needs no engine at all.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawing.h"
#include "engine/render/WorldText.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// A window of 200x100 under the dummy driver; the camera sees 20x10 units,
// so one unit is 10 pixels and the world origin is the centre of the screen.
class SpriteDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 200, 100);
    engine = std::make_unique<engine::Engine>(options);
    engine->clearColor = engine::Color::black();
    auto* cameraObject = engine::GameObject::create("Main Camera");
    cameraObject->tag = "MainCamera";
    // Half the view height: 5 gives 10 units over 100 pixels, and the 2:1 window makes the width
    // 20.
    cameraObject->add<engine::Camera>()->orthographicSize = 5.0f;
    // Keeps a copy of the frame on every step, so `pixels` holds the latest one. The lambda
    // captures the fixture and writes to its member.
    engine->addDrawPass(5000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
  }

  // A 2x2 unit square, left half `left`, right half `right`.
  static engine::SpritePtr square(std::uint32_t left, std::uint32_t right) {
    // 20 pixels at 10 pixels per unit give the 2-unit side; columns 0 to 9 take `left`, 10 to 19
    // `right`.
    std::vector<std::uint32_t> rgba(20 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) rgba[static_cast<size_t>(y * 20 + x)] = x < 10 ? left : right;
    return engine::makeSprite("square", std::make_shared<engine::Texture>(20, 20, std::move(rgba)), 10.0f);
  }
  // Returns the renderer so that a test can go on to change its tint, scale or material before
  // stepping.
  engine::SpriteRenderer* place(engine::SpritePtr sprite, engine::Vec3 at, int order) {
    auto* object = engine::GameObject::create("sprite");
    object->transform().setPosition(at);
    auto* renderer = object->add<engine::SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
  }
  // The pixel at a world point, as 0xRRGGBB.
  std::uint32_t at(float x, float y) const {
    // Valid for x from -10 up to but not including 10; x = 10 would give column 200, which is the
    // start of the next row. World y points up and rows count down, hence the subtraction: (-1.5,
    // 0.5) becomes column 85, row 45, index 9085.
    const int px = static_cast<int>((x + 10.0f) * 10.0f);
    const int py = static_cast<int>((5.0f - y) * 10.0f);
    // The shift drops the alpha byte. Before the first step the buffer is empty and `at` throws.
    return pixels.at(static_cast<size_t>(py * 200 + px)) >> 8;
  }

  // Members are destroyed in reverse order, so the engine goes before the folder whose path it was
  // given.
  testing_support::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::uint32_t> pixels;
};

// Packed as 0xRRGGBBAA, all opaque; the expectations leave out the last byte because at() shifts
// it away.
constexpr std::uint32_t kRed = 0xFF0000FFu, kBlue = 0x0000FFFFu, kGreen = 0x00FF00FFu, kBlack = 0x000000FFu,
                        kWhite = 0xFFFFFFFFu;

TEST_F(SpriteDrawTest, OrderMirrorAndTintShowInThePixels) {
  // Spans x -3 to -1 and the next square -2 to 0, so x = -1.5 tests the overlap and x = -0.5 the
  // blue alone.
  place(square(kRed, kRed), {-2, 0, 0}, 5);
  place(square(kBlue, kBlue), {-1, 0, 0}, 1);  // under the red one where they overlap
  place(square(kBlue, kBlue), {-4, 3, 0}, 9);
  place(square(kRed, kRed), {-3, 3, 0}, 2);  // enabled later but a lower order: under
  engine::SpriteRenderer* mirrored = place(square(kGreen, kBlack), {5, 0, 0}, 0);
  // A negative x scale flips the square about its own centre, so it still covers x 4 to 6 with its
  // halves swapped.
  mirrored->transform().setLocalScale({-1, 1, 1});
  engine::SpriteRenderer* plain = place(square(kGreen, kBlack), {5, 3, 0}, 0);
  engine::SpriteRenderer* tinted = place(square(kWhite, kWhite), {-7, 0, 0}, 0);
  tinted->color = engine::Color(1.0f, 1.0f, 0.0f);
  engine->step(0.02f);
  // Stops here if no full frame was captured, since the lookups below assume 200-pixel rows.
  ASSERT_EQ(pixels.size(), 200u * 100u);

  EXPECT_EQ(at(-1.5f, 0.5f), 0xFF0000u) << "the higher order draws over";
  EXPECT_EQ(at(-0.5f, 0.5f), 0x0000FFu);
  EXPECT_EQ(at(-3.5f, 3.5f), 0x0000FFu) << "order beats the enable order";
  EXPECT_EQ(at(4.5f, 3.5f), 0x00FF00u) << "unmirrored: green on the left";
  EXPECT_EQ(at(5.5f, 3.5f), 0x000000u);
  EXPECT_EQ(at(4.5f, 0.5f), 0x000000u) << "mirrored: green on the right";
  EXPECT_EQ(at(5.5f, 0.5f), 0x00FF00u);
  EXPECT_EQ(at(-7.0f, 0.5f), 0xFFFF00u) << "white tinted yellow";
  EXPECT_EQ(at(0.0f, -4.0f), 0x000000u) << "the background";
  (void)plain;
}

TEST_F(SpriteDrawTest, WorldTextLabelDrawsInItsColourAboveLowerOrders) {
  place(square(kBlue, kBlue), {0, 0, 0}, 0);
  auto* labelObject = engine::GameObject::create("label");
  auto* label = labelObject->add<engine::WorldText>();
  label->setText("<color=#FF0000>Li</color> Wei");
  label->setFontSize(20.0f);  // two units tall
  label->sortingOrder = 405;
  engine->step(0.02f);
  const engine::Rect bounds = label->worldBounds();
  EXPECT_NEAR(bounds.center().x, 0.0f, 0.3f);
  EXPECT_GT(bounds.h, 1.5f);
  EXPECT_LT(bounds.h, 3.5f);
  // Glyph shapes depend on the font, so pixels of each exact colour are counted instead of
  // sampling fixed points. Blended edge pixels match neither colour, and the blue square behind
  // adds to neither count.
  int red = 0, white = 0;
  for (int py = 0; py < 100; ++py)
    for (int px = 0; px < 200; ++px) {
      const std::uint32_t c = pixels[static_cast<size_t>(py * 200 + px)] >> 8;
      red += c == 0xFF0000u;
      white += c == 0xFFFFFFu;
    }
  EXPECT_GT(red, 10) << "the coloured run";
  EXPECT_GT(white, 10) << "the plain run in the label's colour";
}

TEST_F(SpriteDrawTest, VisibilityFollowsTheCameraView) {
  engine::SpriteRenderer* renderer = place(square(kRed, kRed), {0, 0, 0}, 0);
  int shown = 0, hidden = 0;
  renderer->becameVisible.subscribe(this, "shown", [&] { ++shown; });
  renderer->becameInvisible.subscribe(this, "hidden", [&] { ++hidden; });
  engine->step(0.02f);
  EXPECT_TRUE(renderer->isVisible());
  renderer->transform().setPosition({30, 0, 0});
  engine->step(0.02f);
  EXPECT_FALSE(renderer->isVisible());
  // A further step with nothing moved: the events must fire on a change of visibility, not once
  // per frame, so both counts stay at 1.
  engine->step(0.02f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
  // Just overlapping the right edge (x 10) counts as seen.
  renderer->transform().setPosition({10.5f, 0, 0});
  // The square now spans x 9.5 to 11.5, leaving half a unit inside the view although its centre is
  // outside.
  engine->step(0.02f);
  EXPECT_TRUE(renderer->isVisible());
}

TEST_F(SpriteDrawTest, BloomColourGlowsAndLinesDrawThick) {
  engine::SpriteRenderer* sword = place(square(0x202020FFu, 0x202020FFu), {0, 0, 0}, 0);
  sword->material.setColor("_BloomColor", engine::Color(0.0f, 0.0f, 1.0f));
  auto* lineObject = engine::GameObject::create("beam");
  auto* line = lineObject->add<engine::LineRenderer>();
  line->setPositions({{-8, -3, 0}, {8, -3, 0}});
  // Width is in world units and centred on the line, so it covers y -3.5 to -2.5: -3.2 is inside,
  // -2.2 outside.
  line->startWidth = line->endWidth = 1.0f;
  line->startColor = line->endColor = engine::Color::green();
  engine->step(0.02f);
  const std::uint32_t glow = at(0.5f, 0.5f);
  // The sprite's own blue is only 0x20, so passing 0x80 needs the bloom colour's contribution.
  EXPECT_GT(glow & 0xFFu, 0x80u) << "blue added over the dark sprite";
  EXPECT_EQ(at(0.0f, -3.2f), 0x00FF00u);
  EXPECT_EQ(at(0.0f, -2.2f), 0x000000u);
}

TEST_F(SpriteDrawTest, TexturesMadeWithoutTheRendererAreCopiedOnFirstDrawAndLetGo) {
  auto& renderer = static_cast<engine::SdlRenderer&>(engine->renderer());
  auto texture = std::make_shared<engine::Texture>(2, 2, std::vector<std::uint32_t>(4, kGreen));
  renderer.beginFrame(engine::Color::black());
  // Screen pixels here, not world units: the target covers columns and rows 10 to 29, and (20, 20)
  // lies inside it.
  renderer.drawTexture(*texture, {10, 10, 20, 20}, {});
  EXPECT_EQ(renderer.readPixels().at(20 * 200 + 20) >> 8, 0x00FF00u);
  EXPECT_EQ(renderer.heldCopies(), 1u);
  renderer.drawTexture(*texture, {40, 10, 20, 20}, {});
  EXPECT_EQ(renderer.heldCopies(), 1u) << "one copy per texture";
  // Gives up the test's handle on the texture; the count is read only after another step has run.
  texture.reset();
  engine->step(0.02f);
  EXPECT_EQ(renderer.heldCopies(), 0u);
}

TEST(SpriteLibraryTest, SheetsAndFoldersByPath) {
  engine::SpriteLibrary library;
  int made = 0;
  // The counter shows when and how often the generator runs: not on registration, once on the
  // first load, and not again on the second.
  library.addGenerator("ART/Male/0cloth/body", [&made] {
    ++made;
    return engine::SpriteSheet{engine::makeSprite("0", nullptr), engine::makeSprite("1", nullptr)};
  });
  library.addSprite("ART/UI/gold", engine::makeSprite("gold", std::make_shared<engine::Texture>(2, 2, std::vector<std::uint32_t>(4))));
  library.addSprite("ART/UI/gold1", engine::makeSprite("gold1", std::make_shared<engine::Texture>(2, 2, std::vector<std::uint32_t>(4))));
  EXPECT_EQ(made, 0) << "made on first use";
  const engine::SpriteSheet body = library.loadAll("ART/Male/0cloth/body");
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[1]->frameNumber(), 1);
  library.loadAll("ART/Male/0cloth/body");
  EXPECT_EQ(made, 1);
  // No sheet was registered under this path itself, so it acts as a folder and gathers the two
  // sprites below it.
  EXPECT_EQ(library.loadAll("ART/UI").size(), 2u);
  EXPECT_EQ(library.texturesIn("ART/UI").size(), 2u);
  EXPECT_EQ(library.sprite("ART/UI/gold1")->name, "gold1");
  // An unknown sprite path gives null, while an unknown folder gives an empty sheet.
  EXPECT_EQ(library.sprite("ART/UI/none"), nullptr);
  EXPECT_TRUE(library.loadAll("ART/Nothing").empty());
}

}  // namespace
