#pragma once
// The lots and the bidders of the yearly auction, and the rules that run
// them: a lot's price and step, an NPC's budget and interest, the NPCs' bids
// within a lot's countdown and what a closed lot does to their budgets. The
// panel (AuctionManager) drives these on its countdown and shows them.
//
// A bidder is known by its index in the NPC database (the player is 0) and
// reached through a safe handle: an NPC that is destroyed or leaves the map
// takes no further part, and a lot it leads when it closes is not sold.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class CharacterControllerv1;
class Things;
struct shopItem;
namespace engine {
class Random;
}

// Who bids: the character, its index (0 the player, -1 nobody), its level
// and name as they were when it joined.
struct auctionBidder {
  engine::Handle<CharacterControllerv1> control;
  std::int32_t id = -1;
  std::int32_t lv = 0;
  std::string name;

  bool isSomeone() const { return id >= 0; }
  bool isPlayer() const { return id == 0; }
  bool operator==(const auctionBidder& other) const { return id == other.id; }
};

// A lot's opening price and bid step for its value (buy price × amount).
struct lotPrice {
  std::int64_t eachBid = 0;
  std::int64_t reserve = 0;
  std::int32_t digits = 0;       // decimal digits of the step
  std::int64_t roundUnit = 0;    // 10 to the power of digits
};
lotPrice priceOfLot(std::int64_t value);

// One lot.
class bidItem {
 public:
  explicit bidItem(const shopItem& lot);
  bidItem(std::shared_ptr<Things> thing, std::int64_t value);

  std::shared_ptr<Things> item;
  std::int64_t reservePrice = 0;
  std::int64_t eachBid = 0;
  std::int64_t currentPrice = 0;
  bool isSold = false;
  auctionBidder currentBidder;
  bool newlyBidded = false;

  std::int64_t getNextPrice() const { return currentPrice + eachBid; }
  std::int64_t getPriceOnRatio(std::int64_t n) const { return currentPrice + n * eachBid; }
  // The bidder leads, the price rises by n steps.
  void bid(const auctionBidder& bidder, std::int64_t n);
  bool hasBidder() const { return currentBidder.isSomeone(); }
};

// One NPC bidder.
class bidMap {
 public:
  bidMap(auctionBidder who, std::int64_t startBudget, engine::Random& random);

  auctionBidder control;
  std::int64_t budget = 0;
  std::int32_t maxAttempt = 1;
  std::int32_t currentAttempt = 0;
  // Destroyed or gone from the map: no more bids, no more interest.
  bool gone = false;

  bool interestIn(const bidItem& lot) const;
  void bid() { ++currentAttempt; }
  // After a lot it was interested in: a sale lowers the budget by the
  // price (not below 0); the attempts start again with a fresh limit.
  void toNewItem(const bidItem& lot, engine::Random& random);

  static constexpr std::int32_t kMostAttempts = 4;
  // How close in level a lot must be for an NPC to bid past its budget.
  static constexpr std::int32_t kLevelReach = 20;
};

// An NPC's budget: the prices of the lots of its item level, all of them up
// to three, two of them for four or five, three for more.
std::int64_t auctionBudget(std::int32_t npcLevel, const std::vector<bidItem>& lots);

// The countdown of the lot under the hammer and its NPC bids.
struct lotClock {
  std::int32_t countdown = 0;
  std::int32_t moment = 0;      // the countdown value of the next NPC bid
  std::int32_t cap = 0;         // the most NPC bids on this lot
  std::int32_t npcBids = 0;
  std::vector<size_t> interested;  // positions in the bidder list

  static constexpr std::int32_t kLotSeconds = 15;
  // A bid sets the countdown here: one is taken at once, 15 s remain.
  static constexpr std::int32_t kAfterBid = 16;
};

// The lot starts: the countdown, the NPCs interested in it, the moment and
// the cap of their bids.
lotClock startLot(const bidItem& lot, const std::vector<bidMap>& bidders, engine::Random& random);
// The NPCs' part of one tick: when the countdown stands at the moment, an
// interested NPC other than the leader (and not gone) bids one step. The
// position of the NPC that bid, or -1.
int npcTurn(bidItem& lot, std::vector<bidMap>& bidders, lotClock& clock, engine::Random& random);
// The lot closed: every NPC that was interested in it moves on.
void afterLot(const bidItem& lot, std::vector<bidMap>& bidders, const lotClock& clock, engine::Random& random);
