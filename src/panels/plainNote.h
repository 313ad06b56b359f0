#pragma once
// A plain note over the HUD: the world dimmed behind a box with a text and a
// row of buttons. Presses anywhere on the screen stop at the note, so the
// game behind it takes none. The death note and the rebirth note are built
// on it.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace plainNote {

struct choice {
  // The label's key in the table "UI".
  std::string labelKey;
  std::function<void()> action;
};

struct built {
  engine::GameObject* root = nullptr;
  engine::ui::Text* text = nullptr;
  std::vector<engine::ui::Button*> buttons;
};

// How the buttons stand under the text.
enum class layout { row, column };

// The note, named `name`, under `canvas`: its text empty until filled, one
// button per choice in a row (or a column) under it, drawn above the rest of
// the HUD. A column makes the box as tall as its buttons need.
built make(engine::GameObject& canvas, const std::string& name, const std::vector<choice>& choices,
           layout buttons = layout::row);

}  // namespace plainNote
