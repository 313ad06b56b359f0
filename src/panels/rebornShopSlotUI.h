#pragma once
// A tile of the rebirth shop: an innate trait with its merit price, two
// lines: "(<rank>)<name>" and "<price>: <amount> <merit>". A bought tile
// shows its mark and takes no more clicks.

#include <cstdint>
#include <string>

#include "panels/InnateUI.h"

class rebornShopSlotUI : public InnateUI {
 public:
  static rebornShopSlotUI* build(engine::GameObject& parent, const std::string& name, engine::Vec2 size);

  // The merit the trait costs (the toolbox's price of its rank).
  std::int64_t price = 0;
  engine::Handle<engine::GameObject> boughtMark;

  void setInnateUIGeneral(const innateTrait& trait) override;
  // The click goes to `a`.
  void onChosen(std::function<void()> a) { clickAction_ = std::move(a); }
  void showBought();
  bool bought() const;

  // The two lines of a trait at a price.
  static engine::Routine shopLabelOf(innateTrait trait, std::int64_t price, std::string* into);

 protected:
  engine::Routine writeLabel() override;
};
