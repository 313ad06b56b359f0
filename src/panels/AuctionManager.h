#pragma once
// The auction panel (panel 3): for now a plain list of the lots on offer,
// each with its level, its name in its rank's colour and how many pieces it
// holds; the bidding is not in the game yet. Closing the panel (its button,
// Enter or Escape) ends the auction, which stays held for the year.

#include <string>
#include <vector>

#include "panels/canvasDependance.h"
#include "world/taskv2.h"

class AuctionManager : public canvasDependance {
 public:
  // Shows the lots, in the order given.
  void openDependency(const std::vector<shopItem>& shop) override;
  // The auction is over: the running event ends, then the panel goes.
  void closeDependency() override;

  // The template at the auction address.
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  // A lot's line before its name is looked up: "Lv" + level, the name's key
  // and " ×" + amount.
  static std::string lotLine(const shopItem& lot, const std::string& name);
  const std::vector<shopItem>& lots() const { return shopList; }
  std::string listText() const;

  void update() override;
  void onDisable() override { releaseKeys(); }

  std::vector<shopItem> shopList;

 private:
  void showLines();
  std::vector<std::string> names_;
  bool ended_ = false;
};
