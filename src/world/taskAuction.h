#pragma once
// The yearly auction: the referee's yes-or-no talk that, in the auction's
// year, builds a random stock and opens the auction panel on it. The
// auction has no map and no rounds; it is recorded as held the moment it
// opens, so for the rest of the year the referee gives its not-yet lines.
// The same stock builder, asked for the yearly variant, adds two pet nets.

#include <memory>
#include <vector>

#include "world/taskv2.h"

namespace engine {
class Random;
}
class ItemDatabase;

class taskAuction : public taskClone<taskAuction, TaskEvent> {
 public:
  // How many of each kind the stock takes.
  static constexpr int kMostBills = 2, kMostFoods = 2, kMidBooks = 2, kTopBooks = 1, kNets = 2;
  // Skill books by the level their skill asks: above 40 and below 80, and 80.
  static constexpr int kBookFloor = 40, kTopBookLv = 80;
  // The most pieces of a consumable lot.
  static constexpr int kMostPieces = 4;

  std::string className() const override { return "taskAuction"; }
  // Only the auction's own fields: the task type stays as the asset gives it.
  void setUp() override;
  // Open (the yes-or-no offer) while the auction is due, else its not-yet lines.
  const Dialog* talkDialog() override;
  // open for registration: the offer with yes and no; not yet: a plain talk.
  // No stage ends a running event.
  void changeStage(eventStage stage) override;
  // Still due: the auction panel opens with a fresh stock and the auction
  // becomes the running event, held for this year. No longer due (the talk
  // stood open over the year's end, or the auction was held meanwhile): the
  // referee says "auctionnotyet" and the talk goes on with that (false, false).
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;

  // A fresh stock from the central item database, sorted; kept in shopList.
  std::vector<shopItem> getShopList(bool isAnual);

  // The stock drawn from these templates (see the .cpp), by required level,
  // equal levels keeping their order. Templates are never changed: each lot
  // is a copy.
  static std::vector<shopItem> buildStock(const std::vector<std::shared_ptr<Things>>& equipment,
                                          const std::vector<std::shared_ptr<Things>>& bills,
                                          const std::vector<std::shared_ptr<Things>>& foods,
                                          const std::vector<std::shared_ptr<Things>>& books,
                                          const std::vector<std::shared_ptr<Things>>& nets, bool isAnual,
                                          engine::Random& random);

  std::vector<shopItem> shopList;
};
