#pragma once
// The game's on-screen stick, in one of two control layouts (the stored
// setting "controllert"): 0, a floating stick that jumps to where the finger
// goes down and shows at half alpha; 1, the direction pad, where the stick
// still steers but is drawn invisible (the pad shows the pressed direction).
// The background shows only while pressed.

#include "engine/ui/Joystick.h"

class FloatingJoystick : public engine::ui::Joystick {
 public:
  static constexpr int kFloating = 0;
  static constexpr int kDirectionPad = 1;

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
