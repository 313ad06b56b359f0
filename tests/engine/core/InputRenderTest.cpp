/*
 * Checks per-frame input state, the camera's conversions, and text drawing and measuring. The
 * input tests feed presses in directly or as SDL events, with beginFrame marking the border
 * between frames. The tests that need an Engine declare its temporary folder first, so the folder
 * is destroyed after the engine that uses it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

TEST(InputTest, PressedHeldAndReleasedPerFrame) {
  engine::Input input;
  input.beginFrame();
  input.press(engine::Key::space);
  EXPECT_TRUE(input.getKeyDown(engine::Key::space));
  EXPECT_TRUE(input.getKey(engine::Key::space));
  // A new frame ends the "down" edge but keeps the key held; without this call getKeyDown would go
  // on reporting the same press.
  input.beginFrame();
  EXPECT_FALSE(input.getKeyDown(engine::Key::space));
  EXPECT_TRUE(input.getKey(engine::Key::space));
  input.release(engine::Key::space);
  EXPECT_TRUE(input.getKeyUp(engine::Key::space));
  EXPECT_FALSE(input.getKey(engine::Key::space));
  input.beginFrame();
  EXPECT_FALSE(input.getKeyUp(engine::Key::space));
}

TEST(InputTest, AxesFromArrowsAndLetters) {
  struct Case {
    std::vector<engine::Key> held;
    float horizontal;
    float vertical;
  };
  // Arrows and letters feed the same axes and can be mixed, as in up with d giving 1, 1. Opposite
  // keys cancel to 0.
  const Case cases[] = {
      {{}, 0, 0},
      {{engine::Key::right}, 1, 0},
      {{engine::Key::a}, -1, 0},
      {{engine::Key::left, engine::Key::right}, 0, 0},
      {{engine::Key::up, engine::Key::d}, 1, 1},
      {{engine::Key::s}, 0, -1},
  };
  for (const Case& c : cases) {
    engine::Input input;
    for (engine::Key k : c.held) input.press(k);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.getAxisRaw("Vertical"), c.vertical);
  }
}

TEST(InputTest, SdlKeyEventsAndAPressTheUiTakes) {
  engine::Input input;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_q;
  input.handleEvent(event);
  EXPECT_TRUE(input.getKeyDown(engine::Key::q));
  input.beginFrame();
  input.pressMouse(0);
  // Claiming hides the press from getMouseButtonDown, while the raw query still reports it.
  input.claimPointer();
  EXPECT_TRUE(input.rawMouseButtonDown(0));
  EXPECT_FALSE(input.getMouseButtonDown(0));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(input.handleEvent(quit));
}

TEST(CameraTest, WorldAndScreenPointsRoundTrip) {
  testing_support::TempFolder folder;
  engine::EngineOptions options;
  options.dataFolder = folder.path();
  options.logToFile = false;
  engine::Engine engine(options);
  auto* object = engine::GameObject::create("camera");
  object->tag = "MainCamera";
  auto* camera = object->add<engine::Camera>();
  camera->orthographicSize = 5.0f;
  object->transform().setPosition({10, 0, -10});
  EXPECT_EQ(engine::Camera::main(), camera);
  // The orthographic size is half the view's height, so 5 shows 10 world units.
  EXPECT_FLOAT_EQ(camera->viewHeight(), 10.0f);
  const engine::Vec2 centre = camera->worldToScreenPoint({10, 0, 0});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_FLOAT_EQ(centre.y, 360.0f);
  // On a 720-pixel height a unit is 72 pixels, and screen y runs down: 360 - 5 * 72 = 0.
  const engine::Vec2 top = camera->worldToScreenPoint({10, 5, 0});
  EXPECT_FLOAT_EQ(top.y, 0.0f);
  const engine::Vec3 back = camera->screenToWorldPoint({100, 200});
  const engine::Vec2 again = camera->worldToScreenPoint(back);
  EXPECT_NEAR(again.x, 100.0f, 1e-3f);
  EXPECT_NEAR(again.y, 200.0f, 1e-3f);
}

TEST(RenderTest, TheWindowDrawsTextUnderTheDummyDriver) {
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 320, 120);
  engine::Engine engine(options);
  ASSERT_FALSE(engine.headless());
  engine::Renderer& renderer = engine.renderer();
  renderer.beginFrame(engine::Color::black());
  renderer.drawText("Cultivation", {10, 10}, 32, engine::Color::white());
  renderer.fillRect({200, 80, 20, 20}, engine::Color::red());
  // The pixels are read before present, because SDL does not promise the back buffer's contents
  // afterwards.
  const auto pixels = renderer.readPixels();
  ASSERT_EQ(pixels.size(), 320u * 120u);
  int bright = 0;
  // The scanned area stops at x 190, short of the square at 200. The top byte of a pixel is red,
  // which is high for white text and 0 for the black background.
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 190; ++x)
      if ((pixels[static_cast<size_t>(y * 320 + x)] >> 24) > 128) ++bright;
  EXPECT_GT(bright, 100) << "the text left white pixels";
  // The point (210, 90) lies inside the 20 by 20 square; the mask leaves the lowest byte, alpha,
  // out of the comparison.
  EXPECT_EQ(pixels[static_cast<size_t>(90 * 320 + 210)] & 0xFFFFFF00u, 0xFF000000u);
  renderer.present();
}

TEST(RenderTest, TextIsMeasuredWithoutAWindow) {
  auto& fonts = engine::FontLibrary::shared();
  ASSERT_FALSE(engine::FontLibrary::defaultFontPath().empty());
  // Sizes are only compared with each other, so the test holds for whichever default font is
  // found.
  const engine::Vec2 small = fonts.measure("abc", 20);
  const engine::Vec2 longer = fonts.measure("abcdef", 20);
  const engine::Vec2 bigger = fonts.measure("abc", 40);
  EXPECT_GT(small.x, 0.0f);
  EXPECT_GT(longer.x, small.x);
  EXPECT_GT(bigger.y, small.y);
}

}  // namespace
