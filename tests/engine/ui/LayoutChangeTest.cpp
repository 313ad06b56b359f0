// The UI lays a tree out again only when something it reads changed, and hit
// tests a still pointer again only when the UI under it changed: after any
// change the result must be what a full layout pass gives, and
// `isPointerOverUi()` must follow a panel that opens or moves under the mouse.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A column that counts its passes.
class CountingColumn : public VerticalLayoutGroup {
 public:
  int arranged = 0;
  // Counts and then does the real work, so the layout is that of a plain column.
  void arrange() override {
    ++arranged;
    VerticalLayoutGroup::arrange();
  }
  // Without this override a cloned object would carry whatever the base class makes, and not a
  // counting column.
  std::unique_ptr<Component> clone() const override { return std::make_unique<CountingColumn>(*this); }
};

// Every rectangle of the tree on the canvas, in tree order.
void collect(const RectTransform& rect, std::vector<Rect>& out) {
  // A parent comes before its children, so two lists from the same tree can be compared entry by
  // entry. A child without a rectangle is left out together with everything below it.
  out.push_back(rect.canvasRect());
  for (int i = 0; i < rect.childCount(); ++i)
    if (const RectTransform* child = rect.childRect(i)) collect(*child, out);
}

// Exact on purpose: a tolerance could hide a small move that a skipped layout pass left out. Lists
// of different length, as after adding a child, also count as different.
bool same(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
  return true;
}

}  // namespace

class LayoutChangeTest : public ui_test::UiTest {
 protected:
  // Builds a tree in which many kinds of change can show: a column that sets its children's
  // heights, a fitter that sizes the panel to the column, and three rows that get their height
  // from a LayoutElement, a text, and a grid with a fitter of its own. A change deep in the grid
  // therefore has to travel up through two fitters.
  void SetUp() override {
    UiTest::SetUp();
    panel = box("Panel", canvasObject, {0, 0}, {300, 100});
    column = panel->add<CountingColumn>();
    column->spacing = 4;
    column->childControlHeight = true;
    fitter = panel->add<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::Fit::preferredSize;
    first = box("First", panel, {0, 0}, {300, 20});
    element = first->add<LayoutElement>();
    element->preferredHeight = 30;
    GameObject* second = box("Second", panel, {0, 0}, {300, 20});
    label = second->add<Text>();
    label->setText("A line");
    GameObject* third = box("Third", panel, {0, 0}, {80, 40});
    grid = third->add<GridLayoutGroup>();
    grid->cellSize = {20, 20};
    third->add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::preferredSize;
    for (int i = 0; i < 5; ++i) imageBox("Cell", third, {0, 0}, {10, 10});
    // Only the sprite's rectangle matters here, as a source of preferred size. Nothing is drawn
    // from it, so it has no texture.
    sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 16, 24};
  }
  void TearDown() override {
    // The override is set through a static call in the "screen" case and would carry over into the
    // next case or test.
    Camera::setScreenSizeOverride({0, 0});
    UiTest::TearDown();
  }
  // Starts at the canvas itself, so a change of the canvas size shows as well.
  std::vector<Rect> rects() const {
    std::vector<Rect> out;
    collect(rectOf(*canvasObject), out);
    return out;
  }

  GameObject* panel = nullptr;
  CountingColumn* column = nullptr;
  ContentSizeFitter* fitter = nullptr;
  GameObject* first = nullptr;
  LayoutElement* element = nullptr;
  Text* label = nullptr;
  GridLayoutGroup* grid = nullptr;
  std::shared_ptr<Sprite> sprite;
};

TEST_F(LayoutChangeTest, ASettledTreeIsNotLaidOutAgainUntilSomethingChanges) {
  // A few frames let the nested fitters settle before the count is taken.
  frames(3);
  const int settled = column->arranged;
  frames(5);
  EXPECT_EQ(column->arranged, settled);
  element->preferredHeight = 50;
  frames(1);
  EXPECT_GT(column->arranged, settled);
  const int again = column->arranged;
  frames(5);
  EXPECT_LE(column->arranged, again + 2);  // one more pass finds nothing to change, then none
}

// Each case makes one change, runs a single frame and notes the rectangles. A full pass is then
// forced: if it moves anything, the frame had missed part of the change. A new property that
// layout reads needs a row in this table.
TEST_F(LayoutChangeTest, EveryChangeIsLaidOutAsAFullPassWouldLayItOut) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Switching a component off leaves the rectangles as they were last arranged, so those cases
  // also write a size that the component would have overridden. A preferredHeight of -1 hands the
  // row's height over to the image's sprite. The last two cases first stretch the panel across the
  // canvas, so that its width follows the canvas size. Cases that call frames(3) let their
  // preparation settle, which leaves the last write as the only change to notice.
  const Case cases[] = {
      {"element height", [this] { element->preferredHeight = 60; }},
      {"element ignored", [this] { element->ignoreLayout = true; }},
      {"element disabled", [this] { element->setEnabled(false); rectOf(*first).sizeDelta.y = 5; }},
      {"text", [this] { label->setText("A line\nand another\nand a third"); }},
      {"text appended", [this] { label->appendText("\nmore"); }},
      {"font size", [this] { label->fontSize = 40; }},
      {"spacing", [this] { column->spacing = 25; }},
      {"padding", [this] { column->padding.top = 17; }},
      {"alignment", [this] { column->childAlignment = TextAnchor::lowerRight; }},
      {"control off", [this] { column->childControlHeight = false; rectOf(*first).sizeDelta.y = 5; }},
      {"group disabled", [this] { column->setEnabled(false); rectOf(*first).sizeDelta.y = 5; }},
      {"fitter off", [this] { fitter->verticalFit = ContentSizeFitter::Fit::unconstrained; panel->get<RectTransform>()->sizeDelta.y = 7; }},
      {"child hidden", [this] { first->setActive(false); }},
      {"child added", [this] { box("Fourth", panel, {0, 0}, {300, 33}); }},
      {"children swapped", [this] { first->setSiblingIndex(2); }},
      {"child size", [this] { rectOf(*panel->child(2)).sizeDelta.x = 45; }},
      {"grid cells", [this] { grid->cellSize = {40, 25}; }},
      {"grid columns", [this] { grid->constraint = GridLayoutGroup::Constraint::fixedColumnCount; grid->constraintCount = 1; }},
      {"cell hidden", [this] { panel->child(2)->child(4)->setActive(false); }},
      {"image sprite", [this] { first->add<Image>()->sprite = sprite; element->preferredHeight = -1; }},
      {"sprite size", [this] { first->add<Image>()->sprite = sprite; element->preferredHeight = -1; frames(3); sprite->rect.h = 70; }},
      {"anchors", [this] { rectOf(*panel).anchorMin = {0, 0}; rectOf(*panel).anchorMax = {1, 0}; }},
      {"screen", [this] { rectOf(*panel).anchorMin = {0, 0}; rectOf(*panel).anchorMax = {1, 0}; frames(3); Camera::setScreenSizeOverride({640, 720}); }},
      {"reference", [this] { rectOf(*panel).anchorMin = {0, 0}; rectOf(*panel).anchorMax = {1, 0}; frames(3); canvas->referenceResolution = {640, 360}; canvas->matchWidthOrHeight = 0; }},
  };
  for (const Case& c : cases) {
    // Rebuilding by hand gives each case an untouched tree. The calls stay paired, because the
    // test framework made the first SetUp and will make the last TearDown. The changes reach the
    // new objects because they capture `this` and read the members only when called.
    TearDown();
    SetUp();
    frames(3);
    const std::vector<Rect> before = rects();
    c.change();
    frames(1);
    const std::vector<Rect> after = rects();
    // Guards the table itself: a change that moves nothing would pass the comparison below without
    // testing anything.
    EXPECT_FALSE(same(before, after)) << c.name << ": the change moves something";
    layoutTree(*canvasObject);  // a full pass, as every frame made before
    EXPECT_TRUE(same(after, rects())) << c.name;
  }
}

TEST_F(LayoutChangeTest, ThePointerFollowsTheUiChangingUnderAStillMouse) {
  Button* ok = button("Ok", canvasObject, {0, 0}, {120, 40});
  // The panel lies at the centre too. Hidden, it leaves the button as the only thing under the
  // pointer.
  panel->setActive(false);
  // The mouse is placed once and does not move again, so every later change of the answer must
  // come from the UI.
  script.push_back([](Input& in) { in.setMousePosition({640, 360}); });
  struct Case {
    const char* name;
    std::function<void()> away;  // the pointer no longer over the button
    std::function<void()> back;
  };
  RectTransform& rect = rectOf(ok->gameObject());
  Image* image = ok->gameObject().get<Image>();
  CanvasGroup* group = ok->gameObject().add<CanvasGroup>();
  // Each pair takes the button away from the pointer and brings it back. "resized" also shifts the
  // button, since a 10 x 10 one at the centre would still lie under the pointer: at -100 it spans
  // only -105 to -95.
  const Case cases[] = {
      {"hidden", [&] { ok->gameObject().setActive(false); }, [&] { ok->gameObject().setActive(true); }},
      {"moved", [&] { rect.anchoredPosition = {300, 0}; }, [&] { rect.anchoredPosition = {}; }},
      {"resized", [&] { rect.sizeDelta = {10, 10}; rect.anchoredPosition = {-100, 0}; }, [&] { rect.sizeDelta = {120, 40}; rect.anchoredPosition = {}; }},
            // Scaled about its lower-left corner, which stays left of and below the pointer.
      {"scaled",
       [&] {
         // At full size the button spans -50 to 70 and -15 to 25 around the canvas centre, so it
         // still covers the pointer. At a tenth it ends at -38 and -11. Scale alone decides, and
         // `back` can leave the pivot and position as they are for the cases that follow.
         rect.pivot = {0, 0};
         rect.anchoredPosition = {-50, -15};
         ok->transform().setLocalScale({0.1f, 0.1f, 1});
       },
       [&] { ok->transform().setLocalScale({1, 1, 1}); }},
      {"no hits", [&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; }},
      {"image off", [&] { image->setEnabled(false); }, [&] { image->setEnabled(true); }},
      {"group passes", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
      {"canvas off", [&] { canvas->setEnabled(false); }, [&] { canvas->setEnabled(true); }},
  };
  frames(2);
  ASSERT_TRUE(ui->isPointerOverUi());
  for (const Case& c : cases) {
    c.away();
    frames(1);
    EXPECT_FALSE(ui->isPointerOverUi()) << c.name;
    // The first check catches a change that goes unnoticed; this one catches an answer that is
    // right at first and then falls back once the UI is still again.
    frames(2);
    EXPECT_FALSE(ui->isPointerOverUi()) << c.name;
    c.back();
    frames(1);
    EXPECT_TRUE(ui->isPointerOverUi()) << c.name;
  }
}

TEST_F(LayoutChangeTest, ALayoutPushingAButtonFromUnderAStillMouseIsSeen) {
  // The panel's column puts the button under the first row.
  Button* ok = button("Ok", panel, {0, 0}, {120, 40});
  // The column has to place the button before its screen rectangle is worth reading.
  frames(3);
  const Rect at = rectOf(ok->gameObject()).screenRect();
  script.push_back([at](Input& in) { in.setMousePosition({at.x + at.w / 2, at.y + at.h / 2}); });
  frames(2);
  ASSERT_TRUE(ui->isPointerOverUi());
  // Nothing writes to the button's own rectangle here. It moves only as a result of the layout, so
  // the pointer test has to take in what the same frame's layout moved.
  element->preferredHeight = 200;  // pushes everything under the first row down
  frames(1);
  EXPECT_FALSE(ui->isPointerOverUi());
  element->preferredHeight = 30;
  frames(1);
  EXPECT_TRUE(ui->isPointerOverUi());
}
