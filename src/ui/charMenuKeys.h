#pragma once
// The character menu on the keyboard, beside the interface on the canvas:
// Tab opens the player's menu while nothing else holds the screen and
// closes it again; in the menu Q and E step through the tabs, the arrow keys
// move the selection over the tab's entries, 1 to 5 press the action
// buttons in the order shown (the detail's, then the tab's own: the step of
// the basic-info tab, the learn button of the worn skills) and Enter the
// first one shown; F steps the skill list's filter. While a note is open
// the menu's keys wait: the note answers its own.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class canvasManager;

class charMenuKeys : public engine::Component {
 public:
  static constexpr int kActionKeys = 5;
  void update() override;

 private:
  canvasManager* ui() const;
  // Lights the strip's button of the open tab.
  void lightOpenTab(canvasManager& menu) const;
  // The note in front, if one is open.
  engine::GameObject* openNote(canvasManager& menu) const;
};
