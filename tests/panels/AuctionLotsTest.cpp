// The auction's rules: a lot's step and reserve, an NPC's budget and
// interest, the NPCs' bids within a lot and what a closed lot does to them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "model/Things.h"
#include "panels/auctionLots.h"

namespace {

std::shared_ptr<Things> lotThing(int reqlv) {
  auto t = std::make_shared<Things>();
  t->itemName = "lotthing";
  t->reqlv = reqlv;
  t->amount = 1;
  return t;
}

bidItem lotAt(int reqlv, std::int64_t value) { return bidItem(lotThing(reqlv), value); }

// The first member is left empty: these rules are tested without a character in a world.
auctionBidder npcOf(int id, int lv) { return {{}, id, lv, "npc" + std::to_string(id)}; }

bidMap bidderOf(int id, int lv, std::int64_t budget, int maxAttempt) {
  bidMap b(npcOf(id, lv), budget, engine::Random::shared());
  // The constructor draws maxAttempt at random; the fixed value replaces it so that a test
  // controls the limit. The draw still advances the shared generator.
  b.maxAttempt = maxAttempt;
  return b;
}

TEST(AuctionPriceTest, StepAndReserveFollowTheValue) {
  struct Case {
    std::int64_t value, step, reserve;
  };
  // The rows fit one rule. A tenth of the value, rounded, goes up to the next multiple of ten: 950
  // gives 95 and 100, 99500 gives 9950 and 9960, since an exact multiple also moves on. The
  // reserve is the value cut down to a multiple of the power of ten with as many zeros as the step
  // has digits: 1240 has four, so 12345 becomes 10000. For 950 the step 100 has three, and 950 cut
  // to thousands is 0.
  for (const Case& c : {Case{12345, 1240, 10000}, Case{99500, 9960, 90000}, Case{1234, 130, 1000},
                        Case{894, 90, 800}, Case{950, 100, 0}, Case{999, 110, 0}, Case{895, 100, 0},
                        Case{9895, 1000, 0}, Case{99, 20, 0}, Case{50, 10, 0}, Case{0, 10, 0}, Case{100, 20, 100}}) {
    const lotPrice p = priceOfLot(c.value);
    EXPECT_EQ(p.eachBid, c.step) << c.value;
    EXPECT_EQ(p.reserve, c.reserve) << c.value;
    const bidItem lot = lotAt(0, c.value);
    EXPECT_EQ(lot.currentPrice, c.reserve) << "a lot opens at its reserve";
    EXPECT_EQ(lot.getNextPrice(), c.reserve + c.step);
    EXPECT_EQ(lot.getPriceOnRatio(3), c.reserve + 3 * c.step);
  }
  // A step is at least 10 and so has two digits, which leaves nothing of a value below 100.
  for (std::int64_t v = 0; v < 100; ++v) EXPECT_EQ(priceOfLot(v).reserve, 0) << v;
}

TEST(AuctionPriceTest, ABidLeadsAndRaisesByItsSteps) {
  bidItem lot = lotAt(20, 1234);
  EXPECT_FALSE(lot.hasBidder());
  lot.bid(npcOf(3, 20), 2);
  EXPECT_TRUE(lot.hasBidder());
  EXPECT_TRUE(lot.newlyBidded);
  EXPECT_EQ(lot.currentPrice, 1000 + 2 * 130);
  EXPECT_EQ(lot.currentBidder.id, 3);
}

TEST(AuctionBudgetTest, TheLotsOfTheNpcsItemLevelMakeItsBudget) {
  // Reserves at item level 40: 1000, 2000, ... ; one lot at level 20.
  const auto lots = [](int count) {
    // Round thousands are their own reserve, so a budget shows directly which lots were added up.
    // The lot at level 20 would show up as an extra 7000 if it were counted for the wrong NPC.
    std::vector<bidItem> out{lotAt(20, 7000)};
    for (int k = 1; k <= count; ++k) out.push_back(lotAt(40, 1000 * k));
    return out;
  };
  EXPECT_EQ(auctionBudget(45, lots(0)), 0) << "none of its level";
  EXPECT_EQ(auctionBudget(45, lots(1)), 1000);
  EXPECT_EQ(auctionBudget(59, lots(3)), 6000) << "all of up to three";
  EXPECT_EQ(auctionBudget(25, lots(3)), 7000) << "level 25 buys at item level 20";
  for (int seed = 1; seed <= 60; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    for (const int count : {4, 5, 6, 9}) {
      const std::int64_t b = auctionBudget(40, lots(count));
      // Up to three lots are all counted, four and five give two picks, six and nine give three.
      const int picks = count <= 5 ? 2 : 3;
      // Distinct picks of 1000·k: between the smallest and the largest sums.
      std::int64_t least = 0, most = 0;
      // With four lots the sum lies between 1000 + 2000 = 3000 and 4000 + 3000 = 7000; with nine,
      // between 6000 and 24000.
      for (int k = 1; k <= picks; ++k) {
        least += 1000 * k;
        most += 1000 * (count + 1 - k);
      }
      EXPECT_GE(b, least) << count;
      EXPECT_LE(b, most) << count;
      EXPECT_EQ(b % 1000, 0);
    }
  }
  std::set<std::int64_t> seen;
  for (int seed = 1; seed <= 40; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    seen.insert(auctionBudget(40, lots(4)));
  }
  EXPECT_GT(seen.size(), 2u) << "the two are drawn at random";
  // A set is sorted, so its first element is the smallest budget seen. Picking the same lot twice
  // could give 2000.
  EXPECT_EQ(*seen.begin(), 3000) << "two distinct lots: 1000 + 2000 at least";
}

TEST(AuctionBudgetTest, AttemptsAreDrawnFromOneToFour) {
  std::set<int> seen;
  for (int seed = 1; seed <= 80; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    const bidMap b(npcOf(1, 10), 0, engine::Random::shared());
    EXPECT_GE(b.maxAttempt, 1);
    EXPECT_LE(b.maxAttempt, 4);
    EXPECT_EQ(b.currentAttempt, 0);
    seen.insert(b.maxAttempt);
  }
  // The seeds are fixed, so the draws repeat on each run, and both ends of the range must turn up.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST(AuctionInterestTest, AttemptsBudgetAndLevelDecide) {
  struct Case {
    int npcLv, reqlv;
    std::int64_t budget;
    int attempts, maxAttempt;
    bool interested;
  };
  // The lot: value 1234, reserve 1000, step 130, next price 1130.
  for (const Case& c : {Case{40, 40, 5000, 0, 2, true}, Case{40, 40, 5000, 2, 2, false},
                        Case{80, 40, 1131, 0, 1, true}, Case{80, 40, 1130, 0, 1, false},
                        Case{59, 40, 0, 0, 1, true}, Case{60, 40, 0, 0, 1, false}, Case{21, 40, 0, 0, 1, true},
                        Case{20, 40, 0, 0, 1, false}, Case{40, 40, 0, 1, 1, false}}) {
    bidMap b = bidderOf(1, c.npcLv, c.budget, c.maxAttempt);
    b.currentAttempt = c.attempts;
    EXPECT_EQ(b.interestIn(lotAt(c.reqlv, 1234)), c.interested)
        << "lv " << c.npcLv << " budget " << c.budget << " attempts " << c.attempts;
  }
  // This bidder has the level, the budget and the attempts, so gone alone decides.
  bidMap gone = bidderOf(1, 40, 5000, 4);
  gone.gone = true;
  EXPECT_FALSE(gone.interestIn(lotAt(40, 1234))) << "an NPC gone from the map is out";
}

TEST(AuctionNpcBidTest, MomentsCapsAndNeverAgainstItself) {
  for (int seed = 1; seed <= 200; ++seed) {
    engine::Random& random = engine::Random::shared();
    random.seed(static_cast<std::uint64_t>(seed));
    // The budgets are far above any price reached here and each bidder has four attempts, so only
    // the lot's cap can end the bidding.
    std::vector<bidMap> bidders{bidderOf(1, 40, 1000000, 4), bidderOf(2, 40, 1000000, 4), bidderOf(3, 40, 1000000, 4)};
    bidItem lot = lotAt(40, 1234);
    lotClock clock = startLot(lot, bidders, random);
    ASSERT_EQ(clock.interested.size(), 3u);
    ASSERT_EQ(clock.countdown, lotClock::kLotSeconds);
    ASSERT_GE(clock.moment, 5);
    ASSERT_LE(clock.moment, 14);
    ASSERT_GE(clock.cap, 1);
    ASSERT_LE(clock.cap, 4);
    int bids = 0, last = -1;
    // The countdown is raised after each bid, so the limit of 200 ticks keeps a faulty run from
    // looping on.
    for (int ticks = 0; ticks < 200 && clock.countdown >= 1; ++ticks) {
      // The result is the bidder's position in the vector, not its id, or -1 when nobody bids in
      // this tick.
      const int who = npcTurn(lot, bidders, clock, random);
      if (who >= 0) {
        ++bids;
        EXPECT_NE(who, last) << "a leader never outbids itself";
        last = who;
        EXPECT_GE(clock.moment, 3);
        EXPECT_LE(clock.moment, 12);
        EXPECT_EQ(lot.currentBidder.id, bidders[static_cast<size_t>(who)].control.id);
        // The test does the caller's part here: it takes note of the new bid and restarts the
        // countdown, so that the newly drawn moment can come.
        lot.newlyBidded = false;
        clock.countdown = lotClock::kAfterBid;
      }
      --clock.countdown;
    }
    EXPECT_EQ(bids, clock.cap) << "with rich bidders every allowed bid comes";
    EXPECT_EQ(clock.npcBids, clock.cap);
    // An NPC raises by one step at a time, so three bids end at 1390.
    EXPECT_EQ(lot.currentPrice, 1000 + 130 * bids);
  }
}

TEST(AuctionNpcBidTest, TheOnlyInterestedLeaderDoesNotBidAgain) {
  engine::Random& random = engine::Random::shared();
  random.seed(7);
  std::vector<bidMap> bidders{bidderOf(1, 40, 1000000, 4)};
  bidItem lot = lotAt(40, 1234);
  lotClock clock = startLot(lot, bidders, random);
  // The drawn cap may be 1, which would stop the second bid by itself. At 4, only the rule against
  // outbidding oneself is left to do so.
  clock.cap = 4;
  // Setting the countdown to the moment makes the NPC's turn due at once, without ticking down to
  // it.
  clock.countdown = clock.moment;
  EXPECT_EQ(npcTurn(lot, bidders, clock, random), 0);
  clock.countdown = clock.moment;
  EXPECT_EQ(npcTurn(lot, bidders, clock, random), -1);
  EXPECT_EQ(lot.currentPrice, 1130);
  EXPECT_EQ(bidders[0].currentAttempt, 1);
  bidders[0].gone = true;
  // The player takes the lead, so the NPC would no longer be bidding against itself; being gone is
  // what holds it back.
  lot.bid({{}, 0, 10, "player"}, 1);
  clock.countdown = clock.moment;
  EXPECT_EQ(npcTurn(lot, bidders, clock, random), -1) << "an NPC gone from the map bids no more";
}

TEST(AuctionNpcBidTest, AClosedLotLowersTheInterestedBudgetsOnly) {
  engine::Random& random = engine::Random::shared();
  random.seed(11);
  std::vector<bidMap> bidders{bidderOf(1, 40, 5000, 4), bidderOf(2, 40, 500, 4), bidderOf(3, 40, 9000, 1)};
  // This must be set before startLot, which chooses the interested bidders once for the lot.
  bidders[2].currentAttempt = 1;  // used up: not interested
  bidItem lot = lotAt(40, 1234);
  lotClock clock = startLot(lot, bidders, random);
  ASSERT_EQ(clock.interested, (std::vector<size_t>{0, 1})) << "the second within 19 levels despite its budget";
  lot.bid(npcOf(1, 40), 2);
  bidders[0].currentAttempt = 1;
  // Two steps brought the price to 1000 + 260 = 1260. It is taken from the winner's budget,
  // leaving 3740, and also from the second bidder's, who did not win: 500 - 1260 stops at 0.
  afterLot(lot, bidders, clock, random);
  EXPECT_EQ(bidders[0].budget, 5000 - 1260);
  EXPECT_EQ(bidders[1].budget, 0) << "not below 0";
  EXPECT_EQ(bidders[2].budget, 9000) << "not interested: kept";
  EXPECT_EQ(bidders[2].currentAttempt, 1);
  EXPECT_EQ(bidders[2].maxAttempt, 1);
  // The interested bidders start the next lot with no attempts used and a newly drawn limit,
  // within the same range as at the start.
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(bidders[k].currentAttempt, 0);
    EXPECT_GE(bidders[k].maxAttempt, 1);
    EXPECT_LE(bidders[k].maxAttempt, 4);
  }
  // An unsold lot leaves the budgets.
  bidItem unsold = lotAt(40, 1234);
  // Nobody bids between the start and the close, so there is no sale and the 3740 stays.
  const lotClock again = startLot(unsold, bidders, random);
  afterLot(unsold, bidders, again, random);
  EXPECT_EQ(bidders[0].budget, 5000 - 1260);
}

}  // namespace
