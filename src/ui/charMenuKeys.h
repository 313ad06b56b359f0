#pragma once
// The character menu on the keyboard, beside the interface on the canvas:
// Tab opens the player's menu while nothing else holds the screen and
// closes it again; in the menu Q and E step through the tabs, the arrow keys
// move the selection over the tab's entries, 1 to 3 press the detail's
// action buttons and Enter the first one shown. While a note is open the
// menu's keys wait: the note answers its own.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class canvasManager;

class charMenuKeys : public engine::Component {
 public:
  void update() override;

 private:
  canvasManager* ui() const;
  // Lights the strip's button of the open tab.
  void lightOpenTab(canvasManager& menu) const;
  // The note in front, if one is open.
  engine::GameObject* openNote(canvasManager& menu) const;
};
