#pragma once
// The main interface. Here: the map-transition screen, a dark screen with a
// progress bar and its percentage, shown while a map loads, and the HUD's
// on-screen stick.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class FloatingJoystick;

class canvasManager : public engine::Component {
 public:
  void onDisable() override;

  // Shows the transition screen, empty.
  void setupTrasition();
  // The progress text ("45%") and the bar's fill, 0 to 1.
  void updateTransition(const std::string& text, float scale);
  // Hides the transition screen.
  void releaseTransition();

  bool transitionShown() const { return pass_ != 0; }
  const std::string& transitionText() const { return text_; }
  float transitionScale() const { return scale_; }

  // The HUD over the world, made once when the player enters it: a canvas
  // on this object with the on-screen stick.
  void showHud();

  engine::Handle<FloatingJoystick> UIJoystick;

  // A panel is open; actors hold still meanwhile. Raised when one opens and
  // when the last one closes.
  bool onUIBool = false;
  engine::Event<> onUI;
  engine::Event<> offUI;

 private:
  int pass_ = 0;
  std::string text_;
  float scale_ = 0.0f;
};
