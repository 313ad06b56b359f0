#pragma once
// The main interface. Here: the map-transition screen, a dark screen with a
// progress bar and its percentage, shown while a map loads, and the HUD's
// on-screen stick and date.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class FloatingJoystick;
namespace engine::ui {
class Text;
}

class canvasManager : public engine::Component {
 public:
  void onDisable() override;
  void onDestroy() override;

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
  // on this object with the on-screen stick and the date.
  void showHud();
  // Writes the calendar's date into the HUD: "Year 1", "Month 1", "Day 1" on
  // three lines, the words from the table "Time". The calendar's end of a
  // day, month and year and a change of language call it.
  void updateTimeUI();

  // The weather changed (a weatherState): the date takes the weather's
  // colour, dark under the sun, blue under clouds, white in rain and at night.
  void changeWeather(int weather);
  int shownWeather() const { return weather_; }

  engine::Handle<FloatingJoystick> UIJoystick;
  engine::Handle<engine::ui::Text> timeText;

  // A panel is open; actors hold still meanwhile. Raised when one opens and
  // when the last one closes.
  bool onUIBool = false;
  engine::Event<> onUI;
  engine::Event<> offUI;

 private:
  void listenToCalendar(bool listen);

  void colourDate();

  int pass_ = 0;
  int weather_ = 0;
  std::string text_;
  float scale_ = 0.0f;
};
