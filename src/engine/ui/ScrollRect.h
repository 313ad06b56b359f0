#pragma once
// A scroll view: a content rectangle moved inside a viewport (which masks it)
// by dragging and by the wheel, clamped to the content's extent.
//
// Normalized position: x 0 at the left end, 1 at the right; y 1 at the top,
// 0 at the bottom. Content anchored at the top-left starts at (0, 1).

#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the object's own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  // Canvas units per wheel step.
  float scrollSensitivity = 30.0f;
  Listeners<Vec2> onValueChanged;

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

 private:
  RectTransform* viewRect() const;
  // Moves the content by canvas units, clamped; reports a change.
  void moveContent(Vec2 delta);
  void clampContent();
  Vec2 lastPosition_{-1.0f, -1.0f};
  bool dragging_ = false;
};

}  // namespace engine::ui
