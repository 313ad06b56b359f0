#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The HUD as a player meets it: the real renderer under the dummy driver,
// with the interface drawn, a new character entered into the world.
class HudLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(testing_support::softwareWindowOptions(folder.path(), kWidth, kHeight));
    ui = std::make_unique<engine::ui::UiSystem>(*engine);
    registerScenes(engine->scene());
    ASSERT_TRUE(engine->scene().loadNow(kBeginScene));
    engine->addDrawPass(9000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
    ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
    step(160);  // the opening veil has cleared
    db = everythingDatabase::i;
    db->enterScene();
    for (int n = 0; n < 400 && !(db->mapLoaded && !db->map->isLoading()); ++n) step(1);
    ASSERT_TRUE(db->mapLoaded);
    step(3);
  }
  void TearDown() override {
    ui.reset();
    engine.reset();
  }
  void step(int n) {
    for (int k = 0; k < n; ++k) engine->step(1.0f / 50.0f);
  }
  engine::ui::Text* text(const char* name) const {
    engine::GameObject* o = db->canvas->gameObject().findInTree([name](engine::GameObject& g) { return g.name == name; });
    return o ? o->get<engine::ui::Text>() : nullptr;
  }
  // Pixels of the label's pale gold inside a window rectangle.
  int goldPixels(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const engine::Color c = testing_support::colorAt(pixels, kWidth, x, y);
        if (c.r > 0.78f && c.g > 0.72f && c.b < 0.7f && c.b < c.r - 0.15f) ++count;
      }
    return count;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::ui::UiSystem> ui;
  std::vector<std::uint32_t> pixels;
  everythingDatabase* db = nullptr;
};

// The level label sits under the two bars (canvas units 24..344 across,
// 74..98 down, at half scale in this window) and reads from the first frame
// of the world on, as do the bars' texts.
TEST_F(HudLabelTest, TheLevelLabelAndTheBarTextsShowFromTheFirstFrames) {
  ASSERT_NE(text("ExpHolder"), nullptr);
  EXPECT_EQ(text("ExpHolder")->text(), "Lv 1+ 0%");
  EXPECT_NE(text("HP")->text().find("/ "), std::string::npos);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
  EXPECT_GT(goldPixels(12, 36, 172, 50), 15) << "the label is drawn";
  EXPECT_EQ(goldPixels(180, 36, 320, 50), 0) << "and nothing of its colour beside it";
}

}  // namespace
