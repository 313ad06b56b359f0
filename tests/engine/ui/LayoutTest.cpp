/*
 * Builds small lists, rows, grids and labels, runs the layout once and compares the children's
 * canvas rectangles with sums done by hand. Layout is started with ui->layoutAll() instead of
 * running frames, so each check sees the result of one pass. Canvas y runs upward, so a child's
 * top edge is y + h, and distances from the top are measured down from the parent's y + h.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

class LayoutTest : public ui_test::UiTest {};

TEST_F(LayoutTest, VerticalGroupStacksItemsWithSpacing) {
  GameObject* list = box("List", canvasObject, {0, 0}, {200, 300});
  auto* group = list->add<VerticalLayoutGroup>();
  group->spacing = 10;
  // The sides go left, right, top, bottom, as the checks below show: 5 on the left, 8 above the
  // first item, and 5 + 100 + 5 = 110 wide.
  group->padding = {5, 5, 8, 0};
  for (int i = 0; i < 3; ++i) imageBox("Item" + std::to_string(i), list, {0, 0}, {100, 40});
  ui->layoutAll();

  const Rect parent = rectOf(*list).canvasRect();
  for (int i = 0; i < 3; ++i) {
    const Rect r = rectOf(*list->child(i)).canvasRect();
    EXPECT_FLOAT_EQ(r.x, parent.x + 5) << i;
    // Each item starts 40 + 10 = 50 units below the one before it.
    EXPECT_FLOAT_EQ(r.y + r.h, parent.y + parent.h - 8 - i * 50.0f) << i;
    EXPECT_FLOAT_EQ(r.h, 40) << i;
  }
  // The height is 8 + 120 + 20 = 148. Spacing counts only between items, hence two gaps for three
  // of them.
  EXPECT_EQ(group->preferredSize(), (Vec2{110, 8 + 3 * 40 + 2 * 10}));

  list->child(1)->setActive(false);  // inactive children take no room
  ui->layoutAll();
  // The third item moves up into the second slot, so it sits one step of 50 below the first
  // instead of two.
  EXPECT_FLOAT_EQ(rectOf(*list->child(2)).canvasRect().y + 40, parent.y + parent.h - 8 - 50.0f);
}

TEST_F(LayoutTest, HorizontalGroupControlsAndExpands) {
  GameObject* row = box("Row", canvasObject, {0, 0}, {300, 50});
  auto* group = row->add<HorizontalLayoutGroup>();
  group->spacing = 10;
  // Control lets the group set the sizes and expansion shares out the spare room, so the cells'
  // own 10 x 10 no longer matters. Two gaps of 10 leave 280 of the 300 units, about 93.3 for each
  // cell, and the height fills the row's 50.
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = group->childForceExpandHeight = true;
  for (int i = 0; i < 3; ++i) imageBox("Cell", row, {0, 0}, {10, 10});
  ui->layoutAll();
  const Rect parent = rectOf(*row).canvasRect();
  for (int i = 0; i < 3; ++i) {
    const Rect r = rectOf(*row->child(i)).canvasRect();
    EXPECT_FLOAT_EQ(r.w, (300 - 20) / 3.0f);
    EXPECT_FLOAT_EQ(r.h, 50);
    EXPECT_NEAR(r.x, parent.x + i * ((300 - 20) / 3.0f + 10), 1e-3);
  }
}

TEST_F(LayoutTest, GridWrapsAtItsWidth) {
  GameObject* grid = box("Grid", canvasObject, {0, 0}, {230, 400});
  auto* group = grid->add<GridLayoutGroup>();
  group->cellSize = {70, 30};
  group->spacing = {10, 5};
  for (int i = 0; i < 7; ++i) imageBox("Cell", grid, {0, 0}, {1, 1});
  ui->layoutAll();
  // (230 + 10) / 80 = 3 columns.
  EXPECT_EQ(group->columnCount(7), 3);
  const Rect parent = rectOf(*grid).canvasRect();
  const float top = parent.y + parent.h;
  struct Case { int index; float x; float top; };
  // A column step is 70 + 10 = 80 and a row step is 30 + 5 = 35. Index 2 ends the first row at x =
  // 160, index 3 wraps to the second row, and index 6 stands alone in the third at 70.
  for (const Case c : {Case{0, 0, 0}, Case{2, 160, 0}, Case{3, 0, 35}, Case{6, 0, 70}}) {
    const Rect r = rectOf(*grid->child(c.index)).canvasRect();
    EXPECT_FLOAT_EQ(r.x - parent.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(top - (r.y + r.h), c.top) << c.index;
    // The cell size replaces the 1 x 1 that the children were made with.
    EXPECT_EQ(r.w, 70);
  }
  EXPECT_EQ(group->preferredSize(), (Vec2{230, 3 * 30 + 2 * 5}));

  group->constraint = GridLayoutGroup::Constraint::fixedColumnCount;
  group->constraintCount = 2;
  ui->layoutAll();
  // With two columns, index 2 opens the second row. Under three it was still in the first, so this
  // shows that the fixed count wins over what the width allows.
  EXPECT_FLOAT_EQ(top - (rectOf(*grid->child(2)).canvasRect().y + 30), 35);
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheGroupsHeight) {
  GameObject* content = box("Content", canvasObject, {0, 0}, {200, 10});
  auto* group = content->add<VerticalLayoutGroup>();
  group->spacing = 4;
  auto* fitter = content->add<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::Fit::preferredSize;
  for (int i = 0; i < 5; ++i) imageBox("Row", content, {0, 0}, {200, 20});
  ui->layoutAll();
  // Five rows and four gaps give 100 + 16 = 116. Only the vertical fit is set, so the width keeps
  // its 200.
  EXPECT_FLOAT_EQ(rectOf(*content).size().y, 5 * 20 + 4 * 4);
  EXPECT_FLOAT_EQ(rectOf(*content).size().x, 200);
}

TEST_F(LayoutTest, FitterSizesATextToWhatItShows) {
  GameObject* label = box("Label", canvasObject, {0, 0}, {10, 10});
  auto* text = label->add<Text>();
  // Without wrapping, the preferred width is that of the whole line and does not depend on the
  // box's starting width of 10.
  text->wrap = false;
  text->setText("Hello there");
  auto* fitter = label->add<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::Fit::preferredSize;
  ui->layoutAll();
  const Vec2 short_ = rectOf(*label).size();
  EXPECT_GT(short_.x, 50);
  EXPECT_GT(short_.y, 10);
  text->setText("Hello there, a much longer line");
  ui->layoutAll();
  // The fitter has to measure again after the text changes, not keep the size it found first.
  EXPECT_GT(rectOf(*label).size().x, short_.x);
}
