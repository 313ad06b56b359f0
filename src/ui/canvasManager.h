#pragma once
// The main interface. Here: the map-transition screen, a dark screen with a
// progress bar and its percentage, shown while a map loads.

#include <string>

#include "engine/core/Component.h"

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

 private:
  int pass_ = 0;
  std::string text_;
  float scale_ = 0.0f;
};
