/*
 * Sizes and places UI rectangles in two recursive passes over a tree. layoutTree first runs
 * fitTree, children before parents, where an enabled content size fitter resizes its own rectangle
 * from preferredSizeOf; then arrangeTree, parents before children, lets enabled groups write their
 * children's anchors, sizes and positions. A linear group's preferredSize and preferredSizeOf call
 * each other, so nested groups are measured from the leaves up. The passes share their results
 * through the RectTransform fields, so the second reads the sizes the first one left.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Reads the anchor as an index into a 3 by 3 table, row by row: value 5 is column 2, so the factor
// is 1 and all spare width goes to the left. Reordering TextAnchor would break this and
// verticalFactor.
float horizontalFactor(TextAnchor a) {
  const int column = static_cast<int>(a) % 3;
  return column * 0.5f;
}

float verticalFactor(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return row * 0.5f;  // 0 top, 0.5 middle, 1 bottom
}

// Anchors a child at the parent's top-left and places its rectangle at (x, y)
// below the parent's top edge, with the given size.
void placeChild(RectTransform& child, float x, float y, Vec2 size) {
  // Both anchors on one point make the span between them zero, so sizeDelta is the size itself
  // whatever the parent measures.
  child.anchorMin = {0.0f, 1.0f};
  child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = size;
  // The position is that of the pivot, with y running up from the top-left anchor. For x 10, y 20,
  // size 100 by 40 and a centred pivot it becomes (60, -40).
  child.anchoredPosition = {x + size.x * child.pivot.x, -y - size.y * (1.0f - child.pivot.y)};
}

// Each axis is settled on its own: a preferred (120, -1) over a current 80 by 30 gives 120 by 30.
Vec2 sizeOrCurrent(RectTransform& child) {
  const Vec2 preferred = preferredSizeOf(child.gameObject());
  const Vec2 current = child.size();
  return {preferred.x >= 0.0f ? preferred.x : current.x, preferred.y >= 0.0f ? preferred.y : current.y};
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  const RectTransform& self = rectOf(gameObject());
  for (int i = 0; i < self.childCount(); ++i) {
    RectTransform* rect = self.childRect(i);
    if (!rect || !rect->gameObject().activeSelf()) continue;
    // The ignoreLayout flag counts only while its element is enabled.
    if (const LayoutElement* e = rect->parts().element; e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rect);
  }
  return out;
}

// A setting left out here could change without changing the record, and the tree would keep its
// old layout. The overrides call this one first so that padding and alignment are recorded too.
void LayoutGroup::recordInputs(LayoutInputs& out) const {
  out.add(padding.left);
  out.add(padding.right);
  out.add(padding.top);
  out.add(padding.bottom);
  out.add(static_cast<int>(childAlignment));
}

void LinearLayoutGroup::recordInputs(LayoutInputs& out) const {
  LayoutGroup::recordInputs(out);
  out.add(vertical_);
  out.add(spacing);
  out.add(childControlWidth);
  out.add(childControlHeight);
  out.add(childForceExpandWidth);
  out.add(childForceExpandHeight);
}

void GridLayoutGroup::recordInputs(LayoutInputs& out) const {
  LayoutGroup::recordInputs(out);
  out.add(cellSize.x);
  out.add(cellSize.y);
  out.add(spacing.x);
  out.add(spacing.y);
  out.add(static_cast<int>(constraint));
  out.add(constraintCount);
}

// An axis without its control flag keeps the current size. Growth along the group's own axis is
// left to arrange, which must know the total of these sizes first.
Vec2 LinearLayoutGroup::childSize(RectTransform& child, Vec2 inner, int count) const {
  const Vec2 current = child.size();
  const Vec2 wanted = sizeOrCurrent(child);
  Vec2 size = current;
  if (childControlWidth) size.x = wanted.x;
  if (childControlHeight) size.y = wanted.y;
  // The cross axis fills the inside when expanding.
  if (vertical_ && childControlWidth && childForceExpandWidth) size.x = inner.x;
  if (!vertical_ && childControlHeight && childForceExpandHeight) size.y = inner.y;
  (void)count;
  return size;
}

// Sums the sizes along the axis and takes the largest across it, leaving expansion out. Three
// children 20 high in a vertical group, with spacing 5 and padding 10 above and below, ask for 60
// + 10 + 20 = 90.
Vec2 LinearLayoutGroup::preferredSize() {
  const auto children = layoutChildren();
  float along = 0.0f, across = 0.0f;
  for (RectTransform* child : children) {
    Vec2 size = child->size();
    const Vec2 wanted = sizeOrCurrent(*child);
    if (childControlWidth) size.x = wanted.x;
    if (childControlHeight) size.y = wanted.y;
    along += vertical_ ? size.y : size.x;
    across = std::max(across, vertical_ ? size.x : size.y);
  }
  // The test keeps the unsigned size() - 1 from wrapping round for an empty group, which asks for
  // its padding alone.
  if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
  if (vertical_) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
  return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LinearLayoutGroup::arrange() {
  const auto children = layoutChildren();
  if (children.empty()) return;
  const Vec2 full = rectOf(gameObject()).size();
  const Vec2 inner{full.x - padding.left - padding.right, full.y - padding.top - padding.bottom};
  std::vector<Vec2> sizes;
  float total = 0.0f;
  for (RectTransform* child : children) {
    sizes.push_back(childSize(*child, inner, static_cast<int>(children.size())));
    total += vertical_ ? sizes.back().y : sizes.back().x;
  }
  // The early return for no children makes size() - 1 at least zero here.
  total += spacing * static_cast<float>(children.size() - 1);
  // Spread the free space over the children when expanding along the axis.
  const float free = (vertical_ ? inner.y : inner.x) - total;
  // Expanding changes the children's sizes, so it needs the control flag of that axis as well.
  const bool expand = vertical_ ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
  // With 300 inside and a total of 240, three children get 20 more each. A shortage is not taken
  // back from them: they keep their sizes and run past the inside.
  if (expand && free > 0.0f) {
    const float share = free / static_cast<float>(children.size());
    for (Vec2& s : sizes) (vertical_ ? s.y : s.x) += share;
    // Brings the total up to the inner length, so that no lead is left beyond rounding.
    total += free;
  }
  // Clamped at zero, so children too long for the inside start at the padding and overflow at the
  // far end only.
  const float lead = std::max(0.0f, (vertical_ ? inner.y : inner.x) - total) *
                     (vertical_ ? verticalFactor(childAlignment) : horizontalFactor(childAlignment));
  float cursor = lead;
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    if (vertical_) {
      // Not clamped across the axis: a centred child wider than the inside sticks out of it
      // equally on both sides.
      const float x = padding.left + (inner.x - s.x) * horizontalFactor(childAlignment);
      placeChild(*children[i], x, padding.top + cursor, s);
      cursor += s.y + spacing;
    } else {
      const float y = padding.top + (inner.y - s.y) * verticalFactor(childAlignment);
      placeChild(*children[i], padding.left + cursor, y, s);
      cursor += s.x + spacing;
    }
  }
}

// The result is at least 1 on each path, so the callers can divide by it.
int GridLayoutGroup::columnCount(int childCount) const {
  const int n = std::max(childCount, 1);
  switch (constraint) {
    case Constraint::fixedColumnCount: return std::max(constraintCount, 1);
    case Constraint::fixedRowCount: {
      const int rows = std::max(constraintCount, 1);
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::flexible: break;
  }
  const float width = rectOf(const_cast<GameObject&>(gameObject())).size().x - padding.left - padding.right;
  const float step = cellSize.x + spacing.x;
  // A row of k cells has k - 1 gaps, so one spacing is added to the width before dividing: width
  // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small addend keeps rounding just
  // below a whole number from costing a column.
  const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : 1;
  return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::preferredSize() {
  const int n = static_cast<int>(layoutChildren().size());
  const int columns = columnCount(n);
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  // A fixed column count can exceed the number of children, so just the columns in use are
  // measured. An empty grid still asks for one column's width, but for no rows.
  const int shownColumns = std::min(columns, std::max(n, 1));
  const float w = padding.left + padding.right + shownColumns * cellSize.x + std::max(0, shownColumns - 1) * spacing.x;
  const float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w, h};
}

void GridLayoutGroup::arrange() {
  const auto children = layoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int columns = columnCount(n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 full = rectOf(gameObject()).size();
  const float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The block of cells is aligned as a whole, and one too large for the inside stays at the left
  // and top padding.
  const float left = padding.left + std::max(0.0f, full.x - padding.left - padding.right - blockW) * horizontalFactor(childAlignment);
  const float top = padding.top + std::max(0.0f, full.y - padding.top - padding.bottom - blockH) * verticalFactor(childAlignment);
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1. The cell size replaces whatever size the
    // child had.
    const int column = i % columns, row = i / columns;
    placeChild(*children[static_cast<size_t>(i)], left + column * (cellSize.x + spacing.x), top + row * (cellSize.y + spacing.y), cellSize);
  }
}

Vec2 preferredSizeOf(GameObject& object) {
  Vec2 size{-1.0f, -1.0f};
  const UiParts* parts = partsOf(object);
  if (!parts) return size;
  // A disabled component is passed over, and the next kind gets its turn.
  if (LayoutGroup* group = parts->layoutGroup; group && group->enabled()) {
    size = group->preferredSize();
  } else if (Text* text = parts->text; text && text->enabled()) {
    size = {text->preferredWidth(), text->preferredHeight()};
  } else if (Image* image = parts->image; image && image->enabled() && image->sprite) {
    size = image->nativeSize();
  }
  if (const LayoutElement* e = parts->element; e && e->enabled()) {
    if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
    // A minimum applies even when nothing else asked: max(-1, 50) gives 50.
    if (e->minWidth >= 0.0f) size.x = std::max(size.x, e->minWidth);
    if (e->minHeight >= 0.0f) size.y = std::max(size.y, e->minHeight);
  }
  return size;
}

namespace {

void fit(RectTransform& rect) {
  const ContentSizeFitter* fitter = rect.parts().fitter;
  if (!fitter || !fitter->enabled()) return;
  GameObject& object = rect.gameObject();
  const bool fitWidth = fitter->horizontalFit != ContentSizeFitter::Fit::unconstrained;
  const bool fitHeight = fitter->verticalFit != ContentSizeFitter::Fit::unconstrained;
  Vec2 size = rect.size();
  const Vec2 wanted = preferredSizeOf(object);
  if (fitWidth && wanted.x >= 0.0f) {
    size.x = wanted.x;
    rect.setSize(size);  // text then wraps at the width just fitted
  }
  if (fitHeight) {
    // Measured again because height can depend on the width just set: narrower text takes more
    // lines, and a flexible grid may get another column count.
    const Vec2 again = preferredSizeOf(object);
    if (again.y >= 0.0f) size.y = again.y;
  }
  rect.setSize(size);
}

// Children first: a parent's size may come from theirs.
void fitTree(RectTransform& rect) {
  // An inactive object ends the descent, so its whole subtree keeps its old sizes.
  if (!rect.gameObject().activeSelf()) return;
  for (int i = 0; i < rect.childCount(); ++i)
    if (RectTransform* child = rect.childRect(i)) fitTree(*child);
  fit(rect);
}

// Parents first: a child's place comes from its parent's group.
void arrangeTree(RectTransform& rect) {
  if (!rect.gameObject().activeSelf()) return;
  // Must come before the descent: the sizes written here are the space that nested groups then
  // fill.
  if (LayoutGroup* group = rect.parts().layoutGroup; group && group->enabled()) group->arrange();
  for (int i = 0; i < rect.childCount(); ++i)
    if (RectTransform* child = rect.childRect(i)) arrangeTree(*child);
}

}  // namespace

void layoutTree(GameObject& object) {
  RectTransform* rect = object.get<RectTransform>();
  if (!rect) return;
  // Fitting comes first because arranging reads the children's sizes; the other way round they
  // would be placed by sizes about to change.
  fitTree(*rect);
  arrangeTree(*rect);
}

}  // namespace engine::ui
