#pragma once
// The HUD's team orders, quick items and the test panel on the keyboard,
// beside the interface on the canvas. Y opens and closes the team-command
// panel while the Team button shows; with the panel open, 1 to 4 give its
// four orders and Escape closes it (and nothing else); with it closed and no
// panel open, 1 to 4 use the skill bar's four quick items, as a click would. In builds with the test panel,
// F1 opens and closes it and F2 to F5 press its buttons while it is open.
// Nothing here answers while a note, the character menu or a talk holds
// the screen, and the test panel's keys rest while any panel holds it.

#include "engine/core/Component.h"

class canvasManager;
class PlayerControllerv4;
namespace engine {
class GameObject;
}

class hudKeys : public engine::Component {
 public:
  static constexpr int kOrderCount = 4;
  void update() override;

 private:
  canvasManager* ui() const;
  // The team-command panel's keys; true when they took the frame's key.
  bool teamPanelKeys(PlayerControllerv4& player);
  // The quick items' keys; true when one was pressed.
  bool itemKeys(canvasManager& menu);
  void testPanelKeys();
  // The test panel, looked for in the scene until found (not every frame after).
  engine::GameObject* cheatPanel();
  engine::Handle<engine::GameObject> cheat_;
};
