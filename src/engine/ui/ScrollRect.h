#pragma once
// A scroll view: a content rectangle moved inside a viewport (which masks it)
// by dragging and by the wheel, clamped to the content's extent.
//
// Normalized position: x 0 at the left end, 1 at the right; y 1 at the top,
// 0 at the bottom. Content anchored at the top-left starts at (0, 1).

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

// A bar with a handle whose length shows how much of the content is in view;
// dragging or pressing it sets the value (0 at the start, 1 at the end).
// A vertical bar runs bottom to top, so its value matches the scroll view's y.
class Scrollbar : public Selectable {
 public:
  bool vertical = true;
  Handle<RectTransform> handleRect;
  Listeners<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The handle's length as a fraction of the bar.
  float size() const { return size_; }
  void setSize(float s);

  bool handlesDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  void apply(float v, bool notify);
  void setFromPointer(Vec2 screen);
  void updateHandle();
  float value_ = 0.0f;
  float size_ = 0.2f;
};

class ScrollRect : public Component, public PointerHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the object's own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  // Canvas units per wheel step.
  float scrollSensitivity = 30.0f;
  Listeners<Vec2> onValueChanged;

  // Keeps a bar and the view in step both ways.
  void setVerticalScrollbar(Scrollbar* bar);
  void setHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }
  Scrollbar* horizontalScrollbar() const { return horizontalBar_.get(); }

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x);
  void setVerticalNormalizedPosition(float y);
  // Back to the origin: the content's anchored position becomes (0, 0).
  void resetPosition();
  // Stops any drag in progress.
  void stopMovement() { dragging_ = false; }

  bool handlesDrag() const override { return true; }
  bool handlesScroll() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent&) override { dragging_ = false; }
  void onScroll(const PointerEvent& e) override;
  void lateUpdate() override { syncBars(); }

 private:
  void syncBars();
  void changed();
  Handle<Scrollbar> verticalBar_;
  Handle<Scrollbar> horizontalBar_;
  RectTransform* viewRect() const;
  // Moves the content by canvas units, clamped; reports a change.
  void moveContent(Vec2 delta);
  void clampContent();
  Vec2 lastPosition_{-1.0f, -1.0f};
  bool dragging_ = false;
};

}  // namespace engine::ui
