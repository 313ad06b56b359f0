/*
 * Checks where the shared tooltip box stands, how large it is and when it goes away, on a real
 * canvas in a software-drawn window. The tests place the pointer or a rectangle, show a text, and
 * read back boxSize and anchoredPosition, both in canvas units from the centre with y upwards.
 * Three ways of placing are covered: at the pointer, pinned to a rectangle, and beside a place
 * within a frame. Checks on following, hiding and re-reading a text function need a step after the
 * change, since that work is done per frame.
 */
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
    // A test raises a flag and this hook turns it into input during the next step. Clearing both
    // flags afterwards makes one flag give one press, not one per frame.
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
    // Mouse positions count from the window's top left with y downwards, so y is flipped around
    // the centre: {600, 100} becomes {1240, 260}.
    engine.input().setMousePosition({640.0f + fromCentre.x, 360.0f - fromCentre.y});
  }

  // Declared before the engine because the engine's options use its path. Members are destroyed in
  // reverse order, so the folder also outlives the engine.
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
  // The static calls act on the instance that initToolTip made the shared one.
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
  // Shows that the text really was measured; otherwise a width of 0 plus 15 would satisfy the next
  // check.
  EXPECT_GT(text.preferredWidth(), 20.0f);
  EXPECT_FLOAT_EQ(size.x, text.preferredWidth() + 15.0f);
  EXPECT_FLOAT_EQ(size.y, text.preferredHeight() + 3.0f);
  // The box's lower-left corner is what sits at the pointer.
  EXPECT_EQ(tooltip->anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(TooltipTest, ABoxWiderThanTheRoomRightOfThePointerMeetsTheRightEdge) {
  pointerAt({600.0f, 100.0f});
  tooltip->ShowTooltip("A rather long line of text that will not fit", nullptr);
  const engine::Vec2 size = tooltip->boxSize();
  // The canvas ends at x = 640, which leaves 40 units right of the pointer. The box has to be
  // wider than that for the shift to be needed; one 240 wide would start at 400.
  ASSERT_GT(size.x, 40.0f);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().x, 640.0f - size.x);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().y, 100.0f);
  // Near the top the box comes down to meet the upper edge.
  pointerAt({-200.0f, 355.0f});
  // At y = 355 there are 5 units left below the upper edge at 360, so the box is lowered until its
  // top meets that edge, while x stays at the pointer.
  tooltip->ShowTooltip("Top", nullptr);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().y, 360.0f - tooltip->boxSize().y);
  EXPECT_FLOAT_EQ(tooltip->anchoredPosition().x, -200.0f);
}

TEST_F(TooltipTest, APinnedTooltipKeepsItsPlaceWhateverThePointerDoes) {
  engine::GameObject* pin = engine::GameObject::create("pin", canvasObject);
  engine::ui::RectTransform& pinRect = engine::ui::rectOf(*pin);
  pinRect.sizeDelta = {10.0f, 10.0f};
  pinRect.anchoredPosition = {-300.0f, -120.0f};
  // The pointer is kept far from the pin, so a box placed by the pointer would miss the expected
  // point clearly.
  pointerAt({400.0f, 200.0f});
  tooltip->ShowTooltip("Pinned", &pinRect);
  const engine::Vec2 pinned = tooltip->anchoredPosition();
  EXPECT_NEAR(pinned.x, -300.0f, 0.01f);
  EXPECT_NEAR(pinned.y, -120.0f, 0.01f);
  pointerAt({-500.0f, -300.0f});
  step(3);
  // Showing it again with the pointer elsewhere makes the tooltip work out its place anew, and the
  // pin must still decide it.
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
  // The button is released and a step is run before the second half, so that a held mouse button
  // cannot be what hides the box there.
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
  // Comparing with the final count shows that the newest result is on display, not an earlier one.
  EXPECT_EQ(tooltip->getTxt()->text(), "call " + std::to_string(calls));
}

// A rectangle on the canvas by its lower-left corner from the canvas centre.
engine::ui::RectTransform& fromCentre(engine::GameObject& object, engine::Vec2 lowerLeft, engine::Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  // With both anchors at the centre and the pivot at the lower-left corner, anchoredPosition is
  // that corner measured from the canvas centre, and sizeDelta is the plain size.
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.pivot = {0.0f, 0.0f};
  rect.sizeDelta = size;
  rect.anchoredPosition = lowerLeft;
  return rect;
}

// Beside a place the box stands over it from its left edge, under it when
// the frame leaves too little room above, against the frame's right edge
// when it is wider than the room right of the place, and pushed into the
// frame when neither side has room; never outside the frame.
TEST_F(TooltipTest, BesideAPlaceTheBoxStandsOverOrUnderItInsideTheFrame) {
  // The frame spans -300 to 300 across and -200 to 200 upwards; the expected values below come
  // from these edges.
  engine::ui::RectTransform& frame =
      fromCentre(*engine::GameObject::create("frame", canvasObject), {-300.0f, -200.0f}, {600.0f, 400.0f});
  engine::GameObject* placeObject = engine::GameObject::create("place", canvasObject);
  enum class side { over, under, frameTop };
  // In the second case the place's top is at 150 + 40 = 190, and the 10 units up to 200 are too
  // few for the box, so it goes under. In the last case the place covers the frame, neither side
  // has room, and the box's top meets 200.
  const struct {
    const char* what;
    engine::Vec2 at, size;
    side expected;
    bool rightEdge;
  } cases[] = {
      {"room above", {-250.0f, -150.0f}, {100.0f, 40.0f}, side::over, false},
      {"at the frame's top", {-250.0f, 150.0f}, {100.0f, 40.0f}, side::under, false},
      {"at the frame's right edge", {260.0f, -50.0f}, {40.0f, 40.0f}, side::over, true},
      {"at the top right", {260.0f, 150.0f}, {40.0f, 40.0f}, side::under, true},
      {"filling the frame", {-300.0f, -200.0f}, {600.0f, 400.0f}, side::frameTop, false},
  };
  const float gap = TooltipScreenSpaceUI::kBesideGap;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ui::RectTransform& place = fromCentre(*placeObject, c.at, c.size);
    // Outside the frame, so a box that went by the pointer would fail the checks.
    pointerAt({500.0f, 300.0f});
    tooltip->ShowTooltipBeside("Strength+ 3\nSpeed+ 2", place, frame);
    ASSERT_TRUE(tooltip->isShown());
    const engine::Vec2 box = tooltip->boxSize();
    const engine::Vec2 got = tooltip->anchoredPosition();
    // The right-edge cases leave 300 - 260 = 40 units, so a narrower box would not need to move to
    // the edge.
    ASSERT_GT(box.x, 40.0f);
    EXPECT_NEAR(got.x, c.rightEdge ? 300.0f - box.x : c.at.x, 0.01f);
    const float y = c.expected == side::over    ? c.at.y + c.size.y + gap
                    : c.expected == side::under ? c.at.y - gap - box.y
                                                : 200.0f - box.y;
    EXPECT_NEAR(got.y, y, 0.01f);
    EXPECT_GE(got.x, -300.0f);
    EXPECT_LE(got.x + box.x, 300.01f);
    EXPECT_GE(got.y, -200.0f);
    EXPECT_LE(got.y + box.y, 200.01f);
  }
}

// The box follows its place (a list that scrolls) until another tooltip
// takes the shared box.
TEST_F(TooltipTest, ABoxBesideAPlaceFollowsItUntilShownElsewhere) {
  engine::ui::RectTransform& frame =
      fromCentre(*engine::GameObject::create("frame", canvasObject), {-300.0f, -200.0f}, {600.0f, 400.0f});
  engine::ui::RectTransform& place =
      fromCentre(*engine::GameObject::create("place", canvasObject), {-200.0f, -100.0f}, {100.0f, 40.0f});
  tooltip->ShowTooltipBeside("Beside", place, frame);
  // The place's top is at -100 + 40 = -60; after the move below it is at -20 + 40 = 20.
  EXPECT_NEAR(tooltip->anchoredPosition().y, -60.0f + TooltipScreenSpaceUI::kBesideGap, 0.01f);
  place.anchoredPosition = {-200.0f, -20.0f};
  step(1);
  EXPECT_NEAR(tooltip->anchoredPosition().x, -200.0f, 0.01f);
  EXPECT_NEAR(tooltip->anchoredPosition().y, 20.0f + TooltipScreenSpaceUI::kBesideGap, 0.01f);
  pointerAt({100.0f, 50.0f});
  tooltip->ShowTooltip("At the pointer", nullptr);
  // If the box were still tied to the place, this step would pull it back there from the pointer.
  step(1);
  EXPECT_NEAR(tooltip->anchoredPosition().x, 100.0f, 0.01f);
  EXPECT_NEAR(tooltip->anchoredPosition().y, 50.0f, 0.01f);
}

}  // namespace
