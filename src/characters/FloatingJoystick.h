#pragma once
// The game's on-screen stick, in one of two control layouts (the stored
// setting "controllert"): 0, a floating stick that jumps to where the finger
// goes down and shows at half alpha; 1, the direction pad, where the stick
// still steers but is drawn invisible (the pad shows the pressed direction).
// The background shows only while pressed.

#include "engine/ui/Joystick.h"

namespace engine {
class GameObject;
}

class FloatingJoystick : public engine::ui::Joystick {
 public:
  static constexpr int kFloating = 0;
  static constexpr int kDirectionPad = 1;
  static constexpr const char* kHolderName = "joystick";

  // The HUD's stick under a canvas: a holder "joystick" whose child 0 is the
  // stick's touch area (the lower-left part of the screen), with the
  // background and its handle. Returns the stick.
  static FloatingJoystick* build(engine::GameObject& canvas);

  // The control layout: kFloating or kDirectionPad.
  int update = kFloating;

  void start() override;
  void onDestroy() override;
  // Reads the layout and draws the background and handle for it.
  void updateControllerType();
  void resetJoyStick() { resetInput(); }

  void onPointerDown(const engine::ui::PointerEvent& e) override;
  void onPointerUp(const engine::ui::PointerEvent& e) override;

 private:
  void showBackground(bool shown);
};
