#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "support/GameWindowTest.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

constexpr int kHudWidth = 640;
constexpr int kHudHeight = 360;

// The HUD as a player meets it: the real renderer under the dummy driver,
// with the interface drawn, a new character entered into the world.
class HudLabelTest : public testing_support::InterfaceWindowTest {
 protected:
  void SetUp() override {
    InterfaceWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
    step(160);  // the opening veil has cleared
    ASSERT_TRUE(enterTheWorld());
    step(3);
  }
  engine::ui::Text* text(const char* name) const {
    engine::GameObject* o = db()->canvas->gameObject().findInTree([name](engine::GameObject& g) { return g.name == name; });
    return o ? o->get<engine::ui::Text>() : nullptr;
  }
  // Pixels of the label's pale gold inside a window rectangle.
  int goldPixels(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const engine::Color c = testing_support::colorAt(pixels, kHudWidth, x, y);
        if (c.r > 0.78f && c.g > 0.72f && c.b < 0.7f && c.b < c.r - 0.15f) ++count;
      }
    return count;
  }
};

// The level label sits under the two bars (canvas units 24..344 across,
// 74..98 down, at half scale in this window) and reads from the first frame
// of the world on, as do the bars' texts.
TEST_F(HudLabelTest, TheLevelLabelAndTheBarTextsShowFromTheFirstFrames) {
  ASSERT_NE(text("ExpHolder"), nullptr);
  EXPECT_EQ(text("ExpHolder")->text(), "Lv 1+ 0%");
  EXPECT_NE(text("HP")->text().find("/ "), std::string::npos);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kHudWidth * kHudHeight));
  EXPECT_GT(goldPixels(12, 36, 172, 50), 15) << "the label is drawn";
  EXPECT_EQ(goldPixels(180, 36, 320, 50), 0) << "and nothing of its colour beside it";
}

}  // namespace
