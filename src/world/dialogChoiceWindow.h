#pragma once
// The choice window of a talk: the choices the dialog manager offers (yes
// and no, further talks, levels), as a column of buttons at the top of the
// screen; more than five stand in two columns, filled top to bottom. Up and
// Down walk them in that order, Enter or Space presses the lit one and
// Escape takes the talk's way out (a refusal, or leaving the talk). While it
// is open it holds the keys, so the key that picks never reaches the game.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class DialogManagerv2;

class dialogChoiceWindow : public engine::Component {
 public:
  static constexpr const char* kName = "dialogChoices";
  static constexpr float kButtonWidth = 400.0f;
  static constexpr float kButtonHeight = 38.0f;
  static constexpr float kGap = 6.0f;

  // A fresh window of the manager's choices under `parent` (an earlier one goes).
  static dialogChoiceWindow* open(engine::GameObject& parent, DialogManagerv2& dialogs);
  // Takes the window under `parent` away, if there is one.
  static void close(engine::GameObject& parent);

  void update() override;

 private:
  engine::Handle<DialogManagerv2> dialogs_;
  std::vector<engine::Handle<engine::ui::Text>> labels_;
  int openedFrame_ = -1;
};
