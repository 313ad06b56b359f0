#pragma once
// Automatic layout: vertical, horizontal and grid groups place the active
// children of their object from the top-left inside a padding; a content size
// fitter sizes its object to what it holds; a layout element overrides a
// child's sizes. Children placed by a group are anchored at the top-left.
// The UI system lays every canvas out before hit testing and before drawing,
// skipping trees whose layout inputs are as a pass that changed nothing left them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class LayoutInputs;
class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Sizes an object asks for; negative means "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  std::unique_ptr<Component> clone() const override { return std::make_unique<LayoutElement>(*this); }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::upperLeft;

  // The size that holds every child with the padding and spacing.
  virtual Vec2 preferredSize() = 0;
  // Places the children inside the object's rectangle.
  virtual void arrange() = 0;
  // Writes out every setting the two above read.
  virtual void recordInputs(LayoutInputs& out) const;

 protected:
  // The active children that take part, in order.
  std::vector<RectTransform*> layoutChildren() const;
};

// One row or one column.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  // Set the children's sizes from their preferred sizes (or the full cross size when expanding).
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 preferredSize() override;
  void arrange() override;
  void recordInputs(LayoutInputs& out) const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  Vec2 childSize(RectTransform& child, Vec2 inner, int count) const;
  bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
  std::unique_ptr<Component> clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
  std::unique_ptr<Component> clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

// Cells of one size, filled row by row from the top-left; rows wrap at the width.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { flexible, fixedColumnCount, fixedRowCount };

  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{};
  Constraint constraint = Constraint::flexible;
  int constraintCount = 2;

  int columnCount(int childCount) const;
  std::unique_ptr<Component> clone() const override { return std::make_unique<GridLayoutGroup>(*this); }
  Vec2 preferredSize() override;
  void arrange() override;
  void recordInputs(LayoutInputs& out) const override;
};

class ContentSizeFitter : public Component {
 public:
  enum class Fit { unconstrained, minSize, preferredSize };
  Fit horizontalFit = Fit::unconstrained;
  Fit verticalFit = Fit::unconstrained;
  std::unique_ptr<Component> clone() const override { return std::make_unique<ContentSizeFitter>(*this); }
};

// What the object asks for in canvas units: a layout element's preferred size,
// else its layout group's, else its text's, else its image sprite's; -1 when
// nothing asks (the current size is kept then).
Vec2 preferredSizeOf(GameObject& object);
// Fits, arranges and descends, from the object down.
void layoutTree(GameObject& object);

}  // namespace engine::ui
