#pragma once
// The character menu's automation tab: eat food by itself, drink health
// pills below a health threshold and Ki pills below a Ki threshold. The
// settings are stored preferences shared by every save slot ("autohp" and
// "autoki" in whole percent, "enablefoodauto", "enablehpauto" and
// "enablekiauto" as 1 or 0); a change goes to the player's controller, a
// load does not. It lives beside the interface on the canvas.
//
// The keyboard: up and down light a row, left and right move a lit slider
// by a twentieth, Enter flips a lit switch.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class canvasManager;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class automationTab : public engine::Component {
 public:
  static constexpr float kKeyStep = 0.05f;

  // The one beside the interface (made on first use).
  static automationTab& of(canvasManager& ui);

  engine::Handle<engine::ui::Slider> autoHp, autoKi;
  engine::Handle<engine::ui::Text> hpAutoBelowText, kiAutoBelowText;
  // Each switch's child 0 is its tick.
  engine::Handle<engine::GameObject> enableFoodAutoBut, enableHpAutoBut, enableKiAutoBut;
  bool enableFoodAuto = false, enableHpAuto = false, enableKiAuto = false;

  // The tab's page: the five rows.
  void buildPage(engine::GameObject& page);
  // Fills the tab: the sliders' and switches' handlers, then the stored values.
  void setAUTO();
  // The stored values into the sliders, texts and switches (the controller is not told).
  void loadAutomation();
  // The sliders and the switches into the stored preferences (nothing
  // before the stored values were first shown).
  void saveAutomation();
  // Whether the tab's page is shown; the menu saves when it leaves it.
  bool shown() const { return shown_; }
  void left() { shown_ = false; }
  static void setTick(engine::GameObject* tick, bool value);
  // A switch was pressed: 0 food, 1 health pills, 2 Ki pills.
  void flip(int which);

  // The keyboard.
  void move(int dx, int dy);
  void pressLit();
  int litRow() const { return lit_; }
  // The rows in the order the keyboard walks them: the two sliders, then the three switches.
  std::vector<engine::GameObject*> rows() const;

  // "36%" for 0.357.
  static std::string percentText(float value);

 private:
  canvasManager* ui() const;
  void light(int row);
  std::vector<engine::Handle<engine::GameObject>> rows_;
  int lit_ = 0;
  bool shown_ = false;
  bool loaded_ = false;
};
