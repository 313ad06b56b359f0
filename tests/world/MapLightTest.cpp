// The map's day and night light in a window under the dummy driver: the day
// warms the picture, the night darkens it towards blue, and neither makes the
// renderer stretch a picture far past the screen (SDL's software renderer
// scales such a picture whole into a temporary copy every frame).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "support/GameWindowTest.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/weatherState.h"

namespace {

class MapLightTest : public testing_support::GameWindowTest {
 protected:
  struct Mean {
    double r = 0, g = 0, b = 0;
  };
  // The frame's mean colour after the weather is set, lights on or off.
  Mean frameUnder(weatherState weather, bool lightOn) {
    everythingDatabase* db = everythingDatabase::i;
    db->lightOn = lightOn;
    db->changeWeather(static_cast<int>(weather), 3);
    step(3);
    Mean m;
    for (const std::uint32_t p : pixels) {
      m.r += (p >> 24) & 0xFFu;
      m.g += (p >> 16) & 0xFFu;
      m.b += (p >> 8) & 0xFFu;
    }
    const double n = static_cast<double>(pixels.size());
    return {m.r / n, m.g / n, m.b / n};
  }
  // The largest screen area (pixels) of a picture drawn whole in the
  // camera's view (the tile map draws its chunks, the wash its rows).
  static double largestDrawn() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0.0;
    const double ppu = kWindowHeight / camera->viewHeight();
    double largest = 0.0;
    for (const engine::Drawable* d : engine::Drawable::all()) {
      const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(d);
      if (!d->isVisible() || !sprite || sprite->drawMode != engine::SpriteRenderer::DrawMode::simple) continue;
      const engine::Rect b = d->worldBounds();
      largest = std::max(largest, static_cast<double>(b.w) * b.h * ppu * ppu);
    }
    return largest;
  }
};

TEST_F(MapLightTest, TheDayWarmsTheValleyTheNightDarkensItAndNothingIsStretchedPastTheScreen) {
  step(2);
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  db->enterScene();
  untilLoaded(300);
  db->map->LoadMap(db->map->getMap(0), -1, 0, {20.0f, 3.0f, 0.0f}, false);
  step(2);
  untilLoaded(300);
  ASSERT_EQ(engine.scene().name(), "map0");
  ASSERT_NE(MapEventManager::i, nullptr);
  ASSERT_NE(MapEventManager::i->day.get(), nullptr) << "map 0 has its lights";

  const Mean sunOnly = frameUnder(weatherState::sun, false);
  const Mean day = frameUnder(weatherState::sun, true);
  EXPECT_TRUE(MapEventManager::i->day->activeSelf());
  keep("daylight.png");
  EXPECT_GT(day.r, sunOnly.r + 2.0) << "a warm glow over the valley";
  EXPECT_LT(day.b - sunOnly.b, day.r - sunOnly.r) << "warm: more red than blue";
  const double screen = static_cast<double>(kWindowWidth) * kWindowHeight;
  EXPECT_LE(largestDrawn(), 4.0 * screen) << "a picture drawn over four screens' worth";

  const Mean nightOnly = frameUnder(weatherState::night, false);
  const Mean night = frameUnder(weatherState::night, true);
  EXPECT_TRUE(MapEventManager::i->night->activeSelf());
  keep("nightlight.png");
  EXPECT_LT(night.r, nightOnly.r - 10.0) << "a veil of night";
  EXPECT_LT(night.g, nightOnly.g - 10.0);
  EXPECT_GT(night.b / nightOnly.b, night.r / nightOnly.r) << "towards blue: blue keeps more of itself";
  EXPECT_LE(largestDrawn(), 4.0 * screen);
}

}  // namespace
