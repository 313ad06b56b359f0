#pragma once
// The on-screen stick: a background circle and a handle inside it. A press
// on the stick's area, and every drag after it, set the input from where
// the pointer is against the background's centre (each axis -1..1, the
// length held within 1, zero inside the dead zone); the handle follows. The
// release puts the input back to zero and the handle to the centre.
//
// The stick's own object is the touch area: give it an image (a clear one
// will do) so that presses find it. The background defaults to child 0 and
// the handle to the background's child 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Joystick : public Component, public PointerHandler {
 public:
  enum class AxisOptions { both, horizontal, vertical };

  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  // How far the handle travels, as a fraction of the background's radius.
  float handleRange = 1.0f;
  // Inputs shorter than this (0..1) count as none.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::both;

  Vec2 input() const { return input_; }
  float horizontal() const { return input_.x; }
  float vertical() const { return input_.y; }
  // Input to zero and the handle back to the centre.
  void resetInput();
  // Steers the stick without a pointer, as a script or a test does.
  void setInput(Vec2 v) { input_ = v; }

  // The background's anchored position that puts its pivot under a screen point.
  Vec2 screenPointToAnchoredPosition(Vec2 screen);
  // Moves the background under the screen point.
  void reanchor(Vec2 screen);

  RectTransform* backgroundRect();
  RectTransform* handleRect();

  bool handlesPress() const override { return true; }
  bool handlesDrag() const override { return true; }
  // A press counts as a drag to the pressed point.
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  void follow(Vec2 screen);
  Vec2 input_{};
};

}  // namespace engine::ui
