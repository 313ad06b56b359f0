#pragma once
// The HUD's skill bar: a slot for each equipped active skill (Q, E, R, T),
// then one for each equipped usable item (1 to 4). A slot shows the icon, a cooldown
// overlay that shrinks as the cooldown runs out with the seconds left, the
// amount for an item, and a frame that lights while a toggled skill is on. A
// press on a slot fires the skill or uses one of the item.
//
// Slot layout (the bar's children are the slots, skills first): child 0 the
// plate with the key's label, 1 the icon (an item icon holds its amount text
// as child 0), 2 the cooldown overlay, 3 the countdown text, 4 the frame,
// which is also the button.
//
// While a talk, a menu or a map event covers the HUD (`onD`), the countdowns
// keep the state they had.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class Item;
class PlayerControllerv4;
class activeSkill;
class atk;
class canvasManager;
class sequenceSkill;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class equipedUIBar : public engine::Component {
 public:
  static constexpr float kTick = 0.1f;
  static constexpr const char* kName = "SkillBar";
  static constexpr const char* kFrameSprite = "MAINSPRITESHEET/Official/UI/slotframe";
  static constexpr const char* kLitFrameSprite = "MAINSPRITESHEET/Official/UI/slotframelit";

  // The bar under the HUD's canvas, along the bottom: the skill slots with
  // their key labels, then the item slots.
  static equipedUIBar* build(engine::GameObject& canvas);

  engine::Handle<PlayerControllerv4> player;
  std::vector<std::shared_ptr<activeSkill>> atk;
  std::vector<std::shared_ptr<Item>> item;
  std::vector<engine::Handle<engine::GameObject>> coolDownPanelL;
  std::vector<engine::Handle<engine::ui::Text>> textML;
  engine::Handle<canvasManager> cM;
  engine::SpritePtr dSprite;
  engine::Color cSprite = engine::Color::white();
  bool onD = false;
  engine::RoutineHandle coolDownCo;

  void init(PlayerControllerv4* p, canvasManager* cm);
  void updatePlayer();
  // Rebuilds every slot from the equipped skills and items.
  void resetUIBar(const std::vector<std::shared_ptr<::atk>>& newAtk, const std::vector<std::shared_ptr<Item>>& itemL);
  // Hides every overlay and countdown text.
  void initState();
  // The slot of the toggled skill lights while it is on.
  void sequencePressed(const sequenceSkill& s);
  void onDialog();
  // Lets the countdowns run again, unless a menu, a talk or a map event
  // still covers the HUD.
  void offDialog();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The slot's object, or null.
  engine::GameObject* slot(int index) const;
  // Presses item slot `n` (0 to 3) as a click would; false when it holds nothing.
  bool pressItem(int n);
  int skillSlotCount() const;

 private:
  engine::Routine waitForDialogManager();
  engine::Routine coolDown();
  void listen(bool on);
  void drawFrame(int slotIndex, bool lit);
  void clearSlot(int slotIndex);
  bool listening_ = false;
};
