/*
 * Checks the geometry of UI rectangles: where anchors, pivot, position and size put a rect, what
 * copying and scale do to it, and how points pass between world, screen and canvas. The fixture
 * adds nothing to the shared UI test base. That base gives a root canvas of 1280 x 720 units, so
 * expected numbers can be worked out by hand from its centre at (640, 360). Canvas y grows
 * upwards, while screen points passed in grow downwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

class RectTransformTest : public ui_test::UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsets) {
  GameObject* panel = box("Panel", canvasObject, {0, 0}, {400, 200});
  GameObject* child = GameObject::create("Child", panel);
  RectTransform& r = rectOf(*child);
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // in the panel's frame; the panel spans 440..840 x 260..460
  };
  // Anchors are fractions of the panel, and sizeDelta adds to the span between them. Third case:
  // the top-left anchor is (440, 460), the position moves it to (450, 440), and a pivot on the top
  // edge puts the bottom at 440 - 50 = 390. Fourth case: the span of 400 x 200 shrinks by 20 each
  // way to 380 x 180.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {450, 280, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {450, 390, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {450, 270, 380, 180}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {440, 265, 400, 30}},
  };
  for (const Case& c : cases) {
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(r.rect(), c.expected);
  }
  // Once stretched, the offsets run from the parent's corners: left 440 + 10, bottom 260 + 20,
  // right 840 - 30, top 460 - 40, which leaves 360 x 140.
  r.stretchToParent();
  r.setOffsetMin({10, 20});
  r.setOffsetMax({-30, -40});
  EXPECT_EQ(r.rect(), (Rect{450, 280, 360, 140}));
  EXPECT_EQ(r.offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(r.offsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, CopyAndScaleAboutThePivot) {
  GameObject* a = box("A", canvasObject, {30, 40}, {100, 20});
  rectOf(*a).pivot = {0, 0.5f};
  rectOf(*a).anchorMin = {0.1f, 0.2f};
  GameObject* b = box("B", canvasObject, {0, 0}, {1, 1});
  rectOf(*b).copyFrom(rectOf(*a));
  EXPECT_EQ(rectOf(*b).rect(), rectOf(*a).rect());

  // A bar at half its x scale keeps its left edge (the pivot).
  a->transform().setLocalScale({0.5f, 1, 1});
  // rect() leaves out the object's own scale and canvasRect() includes it, so the width drops from
  // 100 to 50.
  const Rect full = rectOf(*a).rect();
  const Rect half = rectOf(*a).canvasRect();
  EXPECT_FLOAT_EQ(half.x, full.x);
  EXPECT_FLOAT_EQ(half.w, full.w * 0.5f);
  // Children scale with it.
  GameObject* c = box("C", a, {0, 0}, {40, 10});
  EXPECT_FLOAT_EQ(rectOf(*c).canvasRect().w, 20);
}

TEST_F(RectTransformTest, ScreenAndLocalPointsFollowTheCanvasScale) {
  Camera::setScreenSizeOverride({640, 360});  // half the reference: scale 0.5
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->size(), (Vec2{1280, 720}));
  GameObject* panel = box("Panel", canvasObject, {100, 0}, {200, 100});
  const Rect s = rectOf(*panel).screenRect();
  EXPECT_EQ(s, (Rect{320 - 50 + 50, 180 - 25, 100, 50}));
  Vec2 local;
  // Screen y counts down: 155 is 25 pixels above the panel's centre at 180, and 25 / 0.5 = 50
  // units. Along x, (420 - 370) / 0.5 = 100.
  ASSERT_TRUE(rect_utility::screenPointToLocalPointInRectangle(rectOf(*panel), {420, 155}, local));
  EXPECT_EQ(local, (Vec2{100, 50}));  // the top-right corner, from the pivot
  EXPECT_TRUE(rect_utility::rectangleContainsScreenPoint(rectOf(*panel), {330, 170}));
  EXPECT_FALSE(rect_utility::rectangleContainsScreenPoint(rectOf(*panel), {200, 170}));
  Camera::setScreenSizeOverride({0, 0});
}

TEST_F(RectTransformTest, WorldPointToCanvasThroughTheCamera) {
  GameObject* cameraObject = GameObject::create("Camera");
  auto* camera = cameraObject->add<Camera>();
  cameraObject->tag = "MainCamera";
  const Vec2 atCentre = rect_utility::worldToScreenPoint(camera, {0, 0, 0});
  EXPECT_NEAR(atCentre.x, 640, 0.5f);
  EXPECT_NEAR(atCentre.y, 360, 0.5f);
  Vec2 local;
  ASSERT_TRUE(rect_utility::screenPointToLocalPointInRectangle(rectOf(*canvasObject), atCentre, local));
  EXPECT_NEAR(local.x, 0, 0.5f);  // the root canvas pivot is its centre
  EXPECT_NEAR(local.y, 0, 0.5f);
}

TEST_F(RectTransformTest, CanvasPositionOfThePivotUnderScaledParents) {
  GameObject* panel = box("Panel", canvasObject, {100, 50}, {400, 200});
  panel->transform().setLocalScale({2, 2, 1});
  GameObject* child = box("Child", panel, {10, 0}, {20, 20});
  EXPECT_EQ(rectOf(*panel).position(), (Vec2{740, 410}));
  EXPECT_EQ(rectOf(*child).position(), (Vec2{760, 410}));  // 10 along, doubled
  // The new point lies (-40, -10) from the panel's pivot on the canvas; the panel's scale of 2
  // halves that to the anchored position expected below.
  rectOf(*child).setPosition({700, 400});
  EXPECT_EQ(rectOf(*child).position(), (Vec2{700, 400}));
  EXPECT_EQ(rectOf(*child).anchoredPosition, (Vec2{-20, -5}));
}
