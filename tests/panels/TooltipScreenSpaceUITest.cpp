#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// A window of 1280 x 720 (the canvas's own size), a canvas and the tooltip on it.
class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObject = engine.scene().createObject("Canvas");
    canvasObject->add<engine::ui::Canvas>();
    tooltip = TooltipScreenSpaceUI::build(*canvasObject);
    tooltip->initToolTip();
    engine.addInputHook(-100, [this] {
      if (press) engine.input().pressMouse(0);
      if (touch) engine.input().touchDown(1, {100.0f, 100.0f});
      press = touch = false;
    });
    step(1);
  }
  void step(int frames) {
    for (int n = 0; n < frames; ++n) engine.step(1.0f / 50.0f);
  }
  // The pointer at a canvas point measured from the canvas centre.
  void pointerAt(engine::Vec2 fromCentre) {
    engine.input().setMousePosition({640.0f + fromCentre.x, 360.0f - fromCentre.y});
  }

  testing_support::TempFolder folder;
  engine::Engine engine{testing_support::softwareWindowOptions(folder.path(), 1280, 720)};
  engine::GameObject* canvasObject = nullptr;
  TooltipScreenSpaceUI* tooltip = nullptr;
  bool press = false;
  bool touch = false;
};

TEST_F(TooltipTest, InitialisingMakesItTheSharedOneAndHidesIt) {
  EXPECT_EQ(TooltipScreenSpaceUI::i, tooltip);
  EXPECT_FALSE(tooltip->isShown());
  TooltipScreenSpaceUI::ShowTooltip_Static("Shared");
  EXPECT_TRUE(tooltip->isShown());
  TooltipScreenSpaceUI::HideTooltip_Static();
  EXPECT_FALSE(tooltip->isShown());
}

TEST_F(TooltipTest, TheBoxIsTheTextsSizeAndFifteenByThreeMore) {
  pointerAt({0.0f, 0.0f});
  tooltip->ShowTooltip("Strength+ 3\nSpeed+ 2", nullptr);
  engine::ui::Text& text = *tooltip->getTxt();
  const engine::Vec2 size = tooltip->boxSize();
  EXPECT_GT(text.preferredWidth(), 20.0f);
  EXPECT_FLOAT_EQ(size.x, text.preferredWidth() + 15.0f);
  EXPECT_FLOAT_EQ(size.y, text.preferredHeight() + 3.0f);
  EXPECT_EQ(tooltip->anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(TooltipTest, ABoxWiderThanTheRoomRightOfThePointerMeetsTheRightEdge) {
  pointerAt({600.0f, 100.0f});
  tooltip->ShowTooltip("A rather long line of text that will not fit", nullptr);
  const engine::Vec2 size = tooltip->boxSize();
  ASSERT_GT(size.x, 40.0f);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().x, 640.0f - size.x);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().y, 100.0f);
  // Near the top the box comes down to meet the upper edge.
  pointerAt({-200.0f, 355.0f});
  tooltip->ShowTooltip("Top", nullptr);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().y, 360.0f - tooltip->boxSize().y);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().x, -200.0f);
}

TEST_F(TooltipTest, APinnedTooltipKeepsItsPlaceWhateverThePointerDoes) {
  engine::GameObject* pin = engine::GameObject::create("pin", canvasObject);
  engine::ui::RectTransform& pinRect = engine::ui::rectOf(*pin);
  pinRect.sizeDelta = {10.0f, 10.0f};
  pinRect.anchoredPosition = {-300.0f, -120.0f};
  pointerAt({400.0f, 200.0f});
  tooltip->ShowTooltip("Pinned", &pinRect);
  const engine::Vec2 pinned = tooltip->anchoredPosition();
  EXPECT_NEAR(pinned.x, -300.0f, 0.01f);
  EXPECT_NEAR(pinned.y, -120.0f, 0.01f);
  pointerAt({-500.0f, -300.0f});
  step(3);
  tooltip->ShowTooltip("Pinned again", &pinRect);
  EXPECT_NEAR(tooltip->anchoredPosition().x, pinned.x, 0.01f);
  EXPECT_NEAR(tooltip->anchoredPosition().y, pinned.y, 0.01f);
}

TEST_F(TooltipTest, AMousePressOrAnyTouchHidesIt) {
  tooltip->ShowTooltip("Shown", nullptr);
  step(2);
  EXPECT_TRUE(tooltip->isShown());
  press = true;
  step(1);
  EXPECT_FALSE(tooltip->isShown());
  engine.input().releaseMouse(0);
  step(1);
  tooltip->ShowTooltip("Shown", nullptr);
  step(1);
  EXPECT_TRUE(tooltip->isShown());
  touch = true;
  step(1);
  EXPECT_FALSE(tooltip->isShown());
}

TEST_F(TooltipTest, ATextFunctionIsReadAgainEveryFrame) {
  int calls = 0;
  tooltip->ShowTooltip([&calls] { return "call " + std::to_string(++calls); });
  step(3);
  EXPECT_GE(calls, 3);
  EXPECT_EQ(tooltip->getTxt()->text(), "call " + std::to_string(calls));
}

}  // namespace
