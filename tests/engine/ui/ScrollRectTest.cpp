/*
 * Drives a masked vertical scroll view through its setters, the wheel, a drag and a scrollbar, and
 * checks its position, the values it reports and the row clicks. The fixture stacks ten rows of 30
 * with gaps of 10 in a view 100 high, so the content is 390 high and can travel 290. The
 * normalized position is 1 at the top and 0 at the end, while the content's anchored y runs from 0
 * to 290.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Layout.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

class ScrollRectTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* view = imageBox("Scroll View", canvasObject, {0, 0}, {200, 100}, Color::black());
    scroll = view->gameObject().add<ScrollRect>();
    scroll->horizontal = false;
    view->gameObject().add<Mask>();
    GameObject* contentObject = box("Content", &view->gameObject(), {0, 0}, {0, 0});
    content = &rectOf(*contentObject);
    // Anchored to the view's top edge, with the pivot there too, so the content grows downwards
    // and its anchored y is the distance scrolled.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* list = contentObject->add<VerticalLayoutGroup>();
    list->spacing = 10;
    contentObject->add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::preferredSize;
    for (int i = 0; i < 10; ++i) {
      Button* row = button("Row" + std::to_string(i), contentObject, {0, 0}, {200, 30});
      row->onClick.addListener([this, i] { clicked.push_back(i); });
    }
    scroll->content = content;
    scroll->onValueChanged.addListener([this](Vec2 v) { reported.push_back(v); });
    // The content's height comes from the layout group and the fitter, so a layout pass has to run
    // before a test reads sizes or scrolls.
    ui->layoutAll();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> reported;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, EndReportsZeroAndResetReturnsToOne) {
  EXPECT_FLOAT_EQ(content->size().y, 10 * 30 + 9 * 10);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->setVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 390 - 100);
  ASSERT_FALSE(reported.empty());
  EXPECT_FLOAT_EQ(reported.back().y, 0.0f);
  scroll->resetPosition();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(content->anchoredPosition, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(reported.back().y, 1.0f);
}

TEST_F(ScrollRectTest, WheelScrollsAndStopsAtTheEnds) {
  // The pointer must be over the view for the wheel to reach it, and it stays there for the later
  // steps. Two notches move 60 units, 30 each.
  script.push_back([](Input& in) { in.setMousePosition({640, 360}); in.scrollWheel(-2); });
  frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 60);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 60.0f / 290.0f, 1e-4);
  // Twenty notches ask for 600 units with only 230 left, so the position has to stop at the end.
  for (int i = 0; i < 20; ++i) script.push_back([](Input& in) { in.scrollWheel(-1); });
  frames(20);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  script.push_back([](Input& in) { in.scrollWheel(100); });
  frames(1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DragOnARowScrollsInsteadOfClicking) {
  const Vec2 at{640, 330};  // on the first row
  script.push_back([&](Input& in) { in.setMousePosition(at); in.pressMouse(0); });
  script.push_back([&](Input& in) { in.setMousePosition({at.x, at.y - 40}); });  // up the screen
  script.push_back([&](Input& in) { in.releaseMouse(0); });
  frames(3);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 40);
  EXPECT_TRUE(clicked.empty());
  // Screen y 330 is 20 below the view's top at 310. With 40 scrolled that is 60 into the content,
  // inside the second row's span of 40 to 70.
  click({640, 330});
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], 1);  // scrolled 40: the second row is under the pointer now
}

TEST_F(ScrollRectTest, RowsOutsideTheMaskTakeNoPress) {
  // This is 130 below the top of the content, within the fourth row's span of 120 to 150, but past
  // the view's bottom edge at 410.
  click({640, 360 + 80});  // below the view, where row 4 would be
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheViewAndMovesIt) {
  auto* track = imageBox("Scrollbar", canvasObject, {110, 0}, {10, 100});
  auto* bar = track->gameObject().add<Scrollbar>();
  GameObject* handle = box("Handle", &track->gameObject(), {0, 0}, {0, 0});
  bar->handleRect = &rectOf(*handle);
  scroll->setVerticalScrollbar(bar);
  // The handle's share is view height over content height. The handle is placed by its anchors:
  // the top one is 1 at value 1, the bottom one 0 at value 0.
  EXPECT_NEAR(bar->size(), 100.0f / 390.0f, 1e-4);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_FLOAT_EQ(rectOf(*handle).anchorMax.y, 1.0f);

  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  bar->setValue(0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(rectOf(*handle).anchorMin.y, 0.0f);
}
