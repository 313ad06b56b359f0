/*
 * Runs the shop's two trades, each in two steps: trybuy and trysell put up a note, and the note's
 * confirm calls buy or sell. What is traded is not kept here but read from the canvas (onSpotItem,
 * sellObjectList), once for the note and again on confirm. The callbacks hold a Handle to the
 * shop, so a confirm that comes after the shop is gone does nothing.
 */
#include "panels/ShopManager.h"

#include <string>
#include <utility>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

ShopManager* ShopManager::i = nullptr;

namespace {

constexpr int kBuyKind = 0;

}  // namespace

void ShopManager::awake() { i = this; }

// Clears the static only while it still points here: another shop may have taken it over in awake
// or openDependency.
void ShopManager::onDestroy() {
  if (i == this) i = nullptr;
  canvasDependance::onDestroy();
}

void ShopManager::openDependency(const std::vector<shopItem>& shop) {
  i = this;
  shopList = shop;
  currentShopTab = -1;
}

void ShopManager::trybuy() {
  canvasManager* ui = canvas.get();
  std::shared_ptr<Things> item = ui ? ui->onSpotItem : nullptr;
  if (!ui || !item) return;
  const engine::Handle<ShopManager> self(this);
  ui->setNote([self, item](notification& n) {
    n.setAmountNote(item, 1, [self](std::int64_t amount) {
      ShopManager* shop = self.get();
      return shop && shop->buy(amount);
    }, kBuyKind, "buyconfirm", "gold");
  });
}

// All checks come before the first change, so a false return leaves gold and bag as they were. 3
// pieces at a buyprice of 20 need 60 gold and end in takeGold(-60): a negative amount pays, a
// positive one, as in sell, earns.
bool ShopManager::buy(std::int64_t amount) {
  canvasManager* ui = canvas.get();
  PlayerControllerv4* buyer = player.get();
  std::shared_ptr<Things> item = ui ? ui->onSpotItem : nullptr;
  if (!ui || !buyer || !buyer->stats || !item || amount <= 0) return false;
  const std::int64_t cost = amount * item->buyprice;
  if (!buyer->stats->checkEnoughGold(cost)) {
    ui->setNote([](notification& n) { n.setInform("moneynotenough"); });
    return false;
  }
  buyer->takeGold(-cost, true, 0);
  std::shared_ptr<Things> bought = item->cloneObject();
  // Amount, equiped flag and random attributes are written to the clone, not to the item on the
  // detail view.
  bought->amount = amount;
  bought->equiped = false;
  if (auto* piece = dynamic_cast<Equipment*>(bought.get())) piece->setRandomAttributes(0.0f);
  buyer->takeItem(std::move(bought));
  return true;
}

void ShopManager::trysell() {
  canvasManager* ui = canvas.get();
  if (!ui) return;
  std::int64_t total = 0;
  for (const canvasManager::sellEntry& e : ui->sellObjectList)
    if (e.item) total += e.item->sellprice * e.item->amount;
  // "num" counts stacks, not pieces: 5 pieces at 10 and 1 piece at 30 read as 2 stacks for 80
  // gold.
  const engine::TextArguments values{
      {"num", StaticTool::coloring(std::to_string(ui->sellObjectList.size()), StaticTool::dmgColor)},
      {"price", StaticTool::coloring(StaticTool::numBeautify(static_cast<float>(total), 4), StaticTool::goldColor) +
                    StaticTool::getTextSprite("gold")}};
  const engine::Handle<ShopManager> self(this);
  ui->setNote([self, values](notification& n) {
    n.SetLocalYesNo("sellconfirm", [self] {
      if (ShopManager* shop = self.get()) shop->sell();
    }, {}, values);
  });
}

void ShopManager::sell() {
  canvasManager* ui = canvas.get();
  PlayerControllerv4* seller = player.get();
  if (!ui || !seller) return;
  // Selling changes the bag the selection points into: walk a copy.
  const std::vector<canvasManager::sellEntry> chosen = ui->sellObjectList;
  for (const canvasManager::sellEntry& e : chosen) {
    if (!e.item) continue;
    seller->takeGold(e.item->sellprice * e.item->amount, true, 0);
    seller->removeItem(e.item, e.item->amount, false);
  }
  ui->resetSellList();
}
