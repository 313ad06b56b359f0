#pragma once
// The shop: the player buys a shopkeeper's goods and sells from the bag, for
// gold. Here it holds the goods, the open tab and the two trades the detail
// view's "buy" and "sell" buttons start; its list and tab strip are not in
// the game yet.

#include <cstdint>
#include <memory>
#include <vector>

#include "panels/canvasDependance.h"
#include "world/taskv2.h"

class ShopManager : public canvasDependance {
 public:
  static ShopManager* i;

  void awake() override;
  void onDestroy() override;
  // Becomes the shop in front and keeps the goods; no tab shows yet.
  void openDependency(const std::vector<shopItem>& shop) override;

  // The item on the detail view: a note asks how many (1 to 99), then buy.
  void trybuy();
  // Pays amount × the unit price and takes a fresh copy; false (with a note)
  // when the gold does not reach.
  bool buy(std::int64_t amount);
  // The sell selection: a note asks, then sell.
  void trysell();
  // Every chosen stack leaves the bag for its sell price × amount.
  void sell();

  std::vector<shopItem> shopList;
  // -1 before a tab shows, 0 buying, 1 selling.
  std::int32_t currentShopTab = -1;
};
