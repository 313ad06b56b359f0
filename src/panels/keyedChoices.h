#pragma once
// The keyboard of a panel with a row or a column of buttons: while the panel
// is open it holds the keys (the game and the leave question see none), the
// arrows walk the buttons shown, the chosen one is lit, Enter presses it and
// Escape runs the panel's way out. A note opened over the panel takes the
// keys until it closes. `addKeyLine` writes the panel's key line.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class keyedChoices : public engine::Component {
 public:
  // The lit button's colour.
  static constexpr engine::Color kLitColour{0.86f, 0.64f, 0.24f, 0.98f};

  // The arrows that walk the buttons: left and right for a row, up and down for a column.
  bool vertical = false;
  // Run by Escape.
  std::function<void()> onEscape;

  // The buttons in the order shown; the first shown is lit.
  void setButtons(const std::vector<engine::ui::Button*>& buttons);
  // Lights the button at `index` (a hidden one gives way to the next shown).
  void choose(int index);
  // The lit button's index, or -1 when none is shown.
  int chosen() const { return chosen_; }
  engine::ui::Button* chosenButton() const;
  // Presses the lit button; whether one was pressed.
  bool pressChosen();

  // A line of the keys ("UI" text `key`) along the bottom of `box`.
  static engine::ui::Text* addKeyLine(engine::GameObject& box, const std::string& key);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool shown(int index) const;
  // The next shown button from `index` in the direction (+1 or -1), or -1.
  int nextShown(int index, int direction) const;
  void relight();

  std::vector<engine::Handle<engine::ui::Button>> buttons_;
  std::vector<engine::Color> normal_;
  int chosen_ = -1;
  int openedFrame_ = -1;
};
