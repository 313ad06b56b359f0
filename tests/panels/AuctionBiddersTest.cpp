// The auction's bidders in a real map: the NPCs present (not the static ones,
// not the player) bid within budgets drawn from the lots of their level; one
// that leaves the map or is destroyed takes no further part, and a lot it
// leads at its close stays unsold.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "panels/AuctionManager.h"
#include "world/PopulationFixture.h"
#include "world/taskAuction.h"

namespace world_test {
namespace {

class AuctionBiddersTest : public PopulationTest {
 protected:
  static constexpr std::int64_t kPurse = 300'000;
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
    makePopulation(4, {4});
    // The array is indexed by NPC id. Ids start at 1, so entry 0 only fills the place. Levels are
    // written before the map is loaded, so the characters are created with them in the database.
    const int levels[] = {0, 45, 25, 47, 45};
    for (int n = 1; n <= 4; ++n) {
      NpcManager::current()->npcDatabase[static_cast<size_t>(n)]->lv = levels[n];
    }
    auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20, 30}) + "," + points("ALLY", {}) + "," +
                        points("NPC", {40}, {"keeper"}));
    // Ids 1 to 3 are placed as allies and 4 as the static NPC, which is why the tests expect
    // exactly 1, 2 and 3 among the bidders.
    map->setAllyList({1, 2, 3});
    map->npcAlly = {4};
    load(map);
    ASSERT_TRUE(untilPopulated());
    // Purses can be filled only once the characters exist, hence after untilPopulated. Equal
    // purses let a test read what a bidder paid as kPurse minus its gold.
    for (const auto& h : NpcManager::current()->allInMapNpc)
      if (h && h->getAttachedStats()) h->getAttachedStats()->gold = kPurse;
    auction = std::make_shared<taskAuction>();
    auction->setUp();
  }
  void TearDown() override {
    // The time scale is global to the engine, so it is put back to 1 before the next test can
    // inherit it.
    engine::Time::setTimeScale(1.0f);
    PopulationTest::TearDown();
  }
  // Lots of the shipped stock re-priced: value and item level as given.
  std::vector<shopItem> lotsOf(const std::vector<std::pair<int, std::int64_t>>& wanted) {
    std::vector<shopItem> stock;
    for (const shopItem& s : auction->getShopList(false))
      if (s.item && !dynamic_cast<const Equipment*>(s.item.get())) stock.push_back(s);
    std::vector<shopItem> lots;
    // The stock is reused in a cycle when more lots are wanted than it has items. An empty stock
    // ends the loop before the modulo could divide by zero and gives an empty list.
    for (size_t k = 0; k < wanted.size() && !stock.empty(); ++k) {
      // Level, amount and price are changed on a clone, so the item in the shop's stock keeps its
      // own.
      std::shared_ptr<Things> copy = stock[k % stock.size()].item->cloneObject();
      copy->reqlv = wanted[k].first;
      copy->amount = 1;
      copy->buyprice = wanted[k].second;
      lots.emplace_back(false, copy, -1);
    }
    return lots;
  }
  AuctionManager* open(const std::vector<shopItem>& lots) {
    // The lots are handed to the canvas before the event that opens the auction, and the panel is
    // searched for a few frames later. The result is null if no panel is found, so callers assert
    // on it first.
    db->canvas->openDependency(canvasManager::kAuction, lots);
    db->SetUpEvent(-1, auction, static_cast<int>(PlayerEvent::auction));
    frames(3);
    engine::GameObject* found = db->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.get<AuctionManager>() != nullptr; });
    return found ? found->get<AuctionManager>() : nullptr;
  }
  // Steps of 0.1 s make 1.5 s into 15 frames; the added 0.5 rounds to the nearest frame, because
  // the cast alone would cut off a product that falls just short.
  void seconds(float s) { frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
  // The pointer leads into npcBidMap and is good only until that vector changes, so it is fetched
  // anew where needed.
  const bidMap* bidderOf(const AuctionManager& a, int id) {
    for (const bidMap& b : a.npcBidMap)
      if (b.control.id == id) return &b;
    return nullptr;
  }
  CharacterControllerv1* npc(int id) {
    for (const auto& h : NpcManager::current()->allInMapNpc)
      if (h && h->getAttachedStats() && h->getAttachedStats()->index == id) return h.get();
    return nullptr;
  }

  std::shared_ptr<taskAuction> auction;
};

TEST_F(AuctionBiddersTest, TheMapsNpcsBidWithBudgetsOfTheirLevelsLots) {
  // Seeding comes before opening, since the bidders' attempts are drawn when they are set up.
  engine::Random::shared().seed(5);
  // Level 40: reserves 1000 and 2000; level 20: 10000.
  AuctionManager* a = open(lotsOf({{40, 1234}, {40, 2345}, {20, 12345}}));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->npcBidMap.size(), 3u) << "the three NPCs, not the static one, not the player";
  std::set<int> ids;
  for (const bidMap& b : a->npcBidMap) {
    ids.insert(b.control.id);
    EXPECT_GE(b.maxAttempt, 1);
    EXPECT_LE(b.maxAttempt, 4);
    EXPECT_EQ(b.currentAttempt, 0);
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(bidderOf(*a, 1)->budget, 3000) << "level 45 buys at item level 40: both lots";
  EXPECT_EQ(bidderOf(*a, 3)->budget, 3000);
  EXPECT_EQ(bidderOf(*a, 2)->budget, 10000) << "level 25 buys at item level 20";
  EXPECT_TRUE(a->quickBidOpen());
  a->closeQuickBid();
  // Lot 1 (level 40): the two level-4x NPCs are in; the level-25 one only
  // while the price stays below its budget.
  ASSERT_EQ(a->currentBidItem, 0);
  // The lot's countdown starts again after bids, so the time is generous and the check below
  // accepts a later lot as well.
  seconds(40.0f);
  ASSERT_GE(a->currentBidItem, 1);
  const bidItem& first = a->bItem[0];
  ASSERT_TRUE(first.isSold) << "with this seed the NPCs bid";
  EXPECT_NE(first.currentBidder.id, 0);
  // The step for a value of 1234 is 130, so a sold first lot costs from 1130 to 1520, and a winner
  // at 1130 is left with 298870.
  EXPECT_GT(first.currentPrice, first.reservePrice);
  EXPECT_LE(first.currentPrice, first.reservePrice + 4 * first.eachBid) << "at most four NPC bids a lot";
  EXPECT_EQ(npc(first.currentBidder.id)->getAttachedStats()->gold, kPurse - first.currentPrice) << "the winner pays";
  int held = 0;
  for (const auto& t : *npc(first.currentBidder.id)->getAttachedStats()->inventory.sortedList())
    held += t && t->itemName == first.item->itemName ? 1 : 0;
  EXPECT_EQ(held, 1) << "the winner holds a copy";
  EXPECT_NE(a->history.find("Sold to " + first.currentBidder.name), std::string::npos);
  EXPECT_NE(a->history.find(first.currentBidder.name + " Bid: "), std::string::npos);
}

TEST_F(AuctionBiddersTest, ABidderGoneFromTheMapLeavesTheAuctionAndItsLeadStaysUnsold) {
  engine::Random::shared().seed(9);
  AuctionManager* a = open(lotsOf({{40, 1234}, {40, 2345}, {20, 12345}}));
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->npcBidMap.size(), 3u);
  a->closeQuickBid();
  // With nobody interested, the bid placed by hand below remains the only one, and NPC 1 still
  // leads when the lot closes.
  a->clock.interested.clear();  // no NPC bids on this lot
  CharacterControllerv1* leaver = npc(1);
  ASSERT_NE(leaver, nullptr);
  a->bItem[0].bid(bidderOf(*a, 1)->control, 1);
  seconds(1.5f);
  // Two ways of going are covered: the leaver is taken off the map but its object lives on, so its
  // gold can be read later; the other is destroyed and its pointer must not be used again.
  NpcManager::current()->removePlayerFromMap(*leaver);
  CharacterControllerv1* destroyed = npc(3);
  ASSERT_NE(destroyed, nullptr);
  engine::GameObject::destroy(&destroyed->gameObject());
  // Together with the 1.5 s above this lets the first lot close, but not the second.
  seconds(17.0f);
  ASSERT_EQ(a->currentBidItem, 1);
  EXPECT_FALSE(a->bItem[0].isSold) << "its highest bidder has left";
  EXPECT_EQ(leaver->getAttachedStats()->gold, kPurse) << "nobody pays";
  ASSERT_EQ(a->npcBidMap.size(), 1u) << "the one gone and the one destroyed are out";
  EXPECT_EQ(a->npcBidMap[0].control.id, 2);
}

}  // namespace
}  // namespace world_test
