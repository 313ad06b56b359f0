#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColourWash.h"
#include "engine/render/Renderer.h"
#include "engine/core/Engine.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;
using engine::ColourWash;

TEST(ColourWashRows, EachScreenRowFallsInTheBandOverItAndOnlyRowsOnTheScreenAreGiven) {
  ColourWash wash;
  wash.bands = {Color::red(), Color::green(), Color::green(), Color::blue()};
  struct Case {
    float top, bottom;
    int screenHeight;
    std::vector<ColourWash::Rows> rows;
  };
  const Case cases[] = {
      {0, 400, 400, {{0, 100, 0}, {100, 300, 1}, {300, 400, 3}}},  // like greens merge
      {-150, 250, 100, {{0, 100, 1}}},                               // the greens, the red above the screen
      {-350, 50, 100, {{0, 50, 3}}},                                // the last band, then nothing below it
      {-10000, -9000, 100, {}},                                     // above the screen
      {200, 600, 100, {}},                                          // below it
      {0, 0, 100, {}},                                              // no height
      {-1.0e9f, 1.0e9f, 100, {{0, 100, 2}}},                        // a wash a world tall: one fill
  };
  for (const Case& c : cases) {
    const std::vector<ColourWash::Rows> got = wash.rowsOnScreen(c.top, c.bottom, c.screenHeight);
    ASSERT_EQ(got.size(), c.rows.size()) << c.top << " to " << c.bottom;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].from, c.rows[k].from) << c.top << " row run " << k;
      EXPECT_EQ(got[k].to, c.rows[k].to) << c.top << " row run " << k;
      EXPECT_EQ(got[k].band, c.rows[k].band) << c.top << " row run " << k;
    }
  }
}

// A window of 200x100 under the dummy driver; the camera sees 20x10 units.
TEST(ColourWashDraw, AMapSizedWashBlendsItsBandsOverTheScreenInAFewFills) {
  testing_support::TempFolder folder;
  engine::Engine engine(testing_support::softwareWindowOptions(folder.path(), 200, 100));
  engine.clearColor = Color::fromBytes(0, 0, 0);
  auto* cameraObject = engine::GameObject::create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->add<engine::Camera>()->orthographicSize = 5.0f;
  std::vector<std::uint32_t> pixels;
  int calls = 0;
  engine.addDrawPass(5000, [&](engine::Renderer& r) {
    calls = r.drawCalls();
    pixels = r.readPixels();
  });
  // 10,000 units across, 40 down, in four bands of 10: the screen (y from
  // 5 to -5) sees the second band over its top half, the third below.
  auto* object = engine::GameObject::create("wash");
  auto* wash = object->add<ColourWash>();
  wash->bands = {Color::white(), Color::fromBytes(255, 0, 0, 255), Color::fromBytes(0, 0, 255, 128),
                 Color::white()};
  wash->size = {10000.0f, 40.0f};
  engine.step(0.02f);
  ASSERT_EQ(pixels.size(), 200u * 100u);
  const auto rgb = [&](int x, int y) { return pixels[static_cast<size_t>(y * 200 + x)] >> 8; };
  EXPECT_EQ(rgb(0, 0), 0xFF0000u);
  EXPECT_EQ(rgb(199, 49), 0xFF0000u);
  const std::uint32_t half = rgb(100, 50);
  EXPECT_EQ(half >> 8, 0u) << std::hex << half;
  EXPECT_LE(std::abs(static_cast<int>(half & 0xFFu) - 128), 1) << "blue at half strength over black";
  EXPECT_EQ(rgb(0, 99), half);
  EXPECT_EQ(calls, 2) << "one fill a band on the screen";
}

}  // namespace
