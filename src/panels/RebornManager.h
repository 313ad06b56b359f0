#pragma once
// The rebirth panel. The spent life's summary (age, name, the life's merit)
// turns the merit of all lives into a budget; the trait shop sells innate
// traits for it, each once; then character creation opens for the next life
// with the traits bought and the rebirth's data, and ends in the save
// system's rebirth path.
//
// Keys: on the summary Enter goes to the shop (Escape leads nowhere: the old
// life is over). In the shop the arrows walk the traits and, below the last
// row, the button to the new life; Enter chooses a trait, Enter on the
// chosen trait buys it, Escape drops the choice. In creation Escape comes
// back to the shop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "model/RebornData.h"
#include "model/innateTrait.h"
#include "panels/canvasNonDependency.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PlayerControllerv4;
class newCharManager;
class rebornShopSlotUI;

class RebornManager : public canvasNonDependency {
 public:
  static constexpr const char* kName = "rebornNote";
  static constexpr int kShopColumns = 4;

  // Opens the panel for the player under the canvas (once); the panel, or
  // null without a player.
  static RebornManager* open(engine::GameObject& canvas, PlayerControllerv4* player);

  engine::Handle<engine::GameObject> noteGroup, shopGroup, slotParent, buttonGroup;
  engine::Handle<engine::ui::Text> summary, meritTxt;
  engine::Handle<engine::ui::Button> confirmButton, buyButton, doneButton;
  engine::Handle<newCharManager> creationPanel;
  RebornData rData;
  // The traits bought, in buying order.
  std::vector<innateTrait> bougth;
  std::optional<innateTrait> chosen;
  engine::Handle<rebornShopSlotUI> chosenUi;

  // The shop: a slot per trait of the game, highest rank first (equal
  // ranks in list order).
  void enterRebornShop();
  // A click on a slot: nothing for a trait bought; otherwise the slot is
  // the choice (the one before gives it up) and the buy button shows while
  // it is selected.
  void chooseOne(const innateTrait& trait, rebornShopSlotUI& slot);
  // The note that asks to buy the trait.
  void tryBuy(const innateTrait& trait);
  // The note's confirm: pays for the chosen trait; false (and a note) when
  // the merit does not reach.
  bool buy(std::int64_t amount);
  // "notenoughmerit" when the budget is short, else "none" with the price paid.
  std::string takeMerit(std::int64_t price);
  void updateMeritTxt();
  void chooseNull();
  // The done button: the shop goes, creation opens for the slot in use.
  void reborn();
  // Back from creation to the shop.
  void getBackToShop();

  // The shop's slots in the order shown.
  std::vector<rebornShopSlotUI*> slots() const;
  // The keyboard's place: a slot index, or slots().size() for the done button.
  int focused() const { return focus_; }
  void moveFocus(int dx, int dy);
  void pressFocused();

  const RebornData& data() const { return rData; }
  const std::string& shownText() const { return shown_; }
  const std::string& meritShown() const { return meritShown_; }

  void onDisable() override;
  void update() override;

 private:
  void placeFocus();
  std::string shown_;
  std::string meritShown_;
  int focus_ = 0;
  bool holdingKeys_ = false;
  int shopOpenedFrame_ = -1;
  engine::Handle<engine::GameObject> focusFrame_;
};
