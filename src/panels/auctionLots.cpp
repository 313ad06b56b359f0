/*
 * Turns a lot's value into an opening price and a bid step, then carries the NPC bidders through
 * its countdown. startLot fixes which NPCs take part and draws their first moment and their cap,
 * npcTurn changes lot, bidder and clock together when that moment comes, and afterLot settles the
 * same NPCs. The interested list holds positions in the bidder vector, so that vector must keep
 * its order from startLot to afterLot.
 */
#include "panels/auctionLots.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "model/Things.h"
#include "toolbox/StaticToolCollections.h"
#include "toolbox/StaticToolFormat.h"
#include "world/taskv2.h"

namespace {

std::int32_t digitCount(std::int64_t n) {
  std::int32_t digits = 1;
  for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++digits;
  return digits;
}

std::int64_t powerOfTen(std::int32_t digits) {
  std::int64_t unit = 1;
  for (std::int32_t k = 0; k < digits; ++k) unit *= 10;
  return unit;
}

}  // namespace

// A value of 1234 gives 123, so a step of 130, three digits, a unit of 1000 and an opening price
// of 1000. A value of 50 gives a step of 10, a unit of 100 and an opening price of 0.
lotPrice priceOfLot(std::int64_t value) {
  lotPrice p;
  // A tenth of the value, rounded half to even in single precision, cut to
  // a multiple of ten, and ten more.
  const float tenth = static_cast<float>(value) * 0.1f;
  const auto rounded = static_cast<std::int64_t>(std::nearbyint(tenth));
  p.eachBid = rounded / 10 * 10 + 10;
  p.digits = digitCount(p.eachBid);
  p.roundUnit = powerOfTen(p.digits);
  p.reserve = value / p.roundUnit * p.roundUnit;
  return p;
}

bidItem::bidItem(const shopItem& lot)
    : bidItem(lot.item, lot.item ? lot.item->buyprice * lot.item->amount : 0) {}

bidItem::bidItem(std::shared_ptr<Things> thing, std::int64_t value) : item(std::move(thing)) {
  const lotPrice p = priceOfLot(value);
  eachBid = p.eachBid;
  reservePrice = p.reserve;
  currentPrice = reservePrice;
}

void bidItem::bid(const auctionBidder& bidder, std::int64_t n) {
  currentBidder = bidder;
  currentPrice += n * eachBid;
  newlyBidded = true;
}

bidMap::bidMap(auctionBidder who, std::int64_t startBudget, engine::Random& random)
    : control(std::move(who)), budget(startBudget), maxAttempt(random.rangeInclusive(1, kMostAttempts)) {}

bool bidMap::interestIn(const bidItem& lot) const {
  if (gone || currentAttempt >= maxAttempt) return false;
  // A budget above the next price is enough whatever the level; otherwise the level gap must be
  // under 20, and a lot without an item counts as level 0.
  if (lot.getNextPrice() >= budget) {
    const std::int32_t reqlv = lot.item ? lot.item->reqlv : 0;
    return std::abs(control.lv - reqlv) < kLevelReach;
  }
  return true;
}

void bidMap::toNewItem(const bidItem& lot, engine::Random& random) {
  if (lot.hasBidder()) budget = std::max<std::int64_t>(0, budget - lot.currentPrice);
  currentAttempt = 0;
  maxAttempt = random.rangeInclusive(1, kMostAttempts);
}

std::int64_t auctionBudget(std::int32_t npcLevel, const std::vector<bidItem>& lots) {
  const int itemLv = StaticTool::getItemLv(npcLevel);
  std::vector<std::int64_t> prices;
  for (const bidItem& lot : lots)
    if (lot.item && lot.item->reqlv == itemLv) prices.push_back(lot.currentPrice);
  const size_t matching = prices.size();
  if (matching > 3) prices = StaticTool::GetRandomElements(prices, matching <= 5 ? 2 : 3);
  // With no lot at this item level the budget is 0, which leaves interestIn to decide on level.
  std::int64_t sum = 0;
  for (const std::int64_t p : prices) sum += p;
  return sum;
}

lotClock startLot(const bidItem& lot, const std::vector<bidMap>& bidders, engine::Random& random) {
  lotClock clock;
  clock.countdown = lotClock::kLotSeconds;
  for (size_t k = 0; k < bidders.size(); ++k)
    if (bidders[k].interestIn(lot)) clock.interested.push_back(k);
  clock.moment = random.rangeInclusive(5, 14);
  clock.cap = random.rangeInclusive(1, 4);
  return clock;
}

int npcTurn(bidItem& lot, std::vector<bidMap>& bidders, lotClock& clock, engine::Random& random) {
  if (clock.countdown != clock.moment || clock.interested.empty() || clock.npcBids >= clock.cap) return -1;
  std::vector<size_t> candidates;
  // Interest is not asked again here: budget and attempts were weighed in startLot, so within the
  // lot the cap is what limits the bids. Leaving out the leader keeps an NPC from outbidding
  // itself.
  for (const size_t k : clock.interested)
    if (k < bidders.size() && !bidders[k].gone && !(bidders[k].control == lot.currentBidder)) candidates.push_back(k);
  if (candidates.empty()) return -1;
  const size_t chosen = candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
  bidMap& who = bidders[chosen];
  who.bid();
  lot.bid(who.control, 1);
  ++clock.npcBids;
  // Below kAfterBid, so a countdown set back to 16 still has this moment ahead; setting it back is
  // left to the caller.
  clock.moment = random.rangeInclusive(3, 12);
  return static_cast<int>(chosen);
}

void afterLot(const bidItem& lot, std::vector<bidMap>& bidders, const lotClock& clock, engine::Random& random) {
  for (const size_t k : clock.interested)
    if (k < bidders.size() && !bidders[k].gone) bidders[k].toNewItem(lot, random);
}
