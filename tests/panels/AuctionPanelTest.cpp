// The auction panel in the game: the referee's yes opens it on a fresh
// stock with the quick-bid list first; the lots run on their countdown of
// game time, the player ticks, bids, fast-forwards and leaves; every way out
// ends the year's auction and puts the time scale back to 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "panels/AuctionManager.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "support/KeyTap.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"
#include "world/taskAuction.h"

namespace {

// Gives each test an entered world and its own taskAuction. Tests open the panel either through
// the talk, as the first one does, or with a short fixed list through openWith, then drive it with
// key taps and steps of game time.
class AuctionPanelTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    auction = std::make_shared<taskAuction>();
    auction->requirement = 3;
    auction->amount = -1;
    auction->okDialog = Dialog({"auctionlabel", "auction0"});
    auction->notYetDialog = Dialog({"auctionlabel", "auctionwait0"});
    auction->setUp();
  }
  // The time scale is static engine state, so a test that fails during a fast-forward would
  // otherwise hand its 5x speed to the next test.
  void TearDown() override {
    engine::Time::setTimeScale(1.0f);
    WorldTest::TearDown();
  }
  // Searches the canvas tree anew on each call and gives null when there is no panel, so it both
  // fetches the panel and proves that it has closed. A pointer fetched earlier must not be used
  // after leaving.
  AuctionManager* panel() {
    engine::GameObject* found = db->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.get<AuctionManager>() != nullptr; });
    return found ? found->get<AuctionManager>() : nullptr;
  }
  notification* note() {
    engine::GameObject* found = db->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.get<notification>() != nullptr; });
    return found ? found->get<notification>() : nullptr;
  }
  // Two lots of the shipped stock that are no equipment, valued over 1000.
  std::vector<shopItem> twoLots(size_t count = 2) {
    // May come back with fewer lots than asked for when the stock has too few that pass the
    // filter, so each caller asserts the size before going on.
    std::vector<shopItem> lots;
    for (const shopItem& lot : auction->getShopList(false))
      if (lots.size() < count && lot.item && !dynamic_cast<const Equipment*>(lot.item.get()) &&
          lot.item->buyprice * lot.item->amount >= 1000)
        lots.push_back(lot);
    return lots;
  }
  // Hands the lots over before the event starts, so the test knows exactly which rows the panel
  // holds. The result can be null, which callers check with ASSERT_NE.
  AuctionManager* openWith(const std::vector<shopItem>& lots) {
    db->canvas->openDependency(canvasManager::kAuction, lots);
    db->SetUpEvent(-1, auction, static_cast<int>(PlayerEvent::auction));
    frames(3);
    return panel();
  }
  void tap(engine::Key key) { testing_support::tapKey(*engine, key); }
  // Game time in steps of a tenth of a second.
  void seconds(float s) { frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
  // An unset handle reads as an empty string, so a missing text fails the comparison instead of
  // crashing the test.
  static std::string shown(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : std::string(); }
  int heldOf(const std::string& name) {
    int held = 0;
    // The condition covers both the null check and the name, and each matching entry adds its
    // whole amount, so the total is right whether the item lies in one stack or several.
    for (const auto& t : *player()->stats->inventory.sortedList()) held += t && t->itemName == name ? static_cast<int>(t->amount) : 0;
    return held;
  }

  std::shared_ptr<taskAuction> auction;
};

TEST_F(AuctionPanelTest, TheYesOpensTheQuickBidListFirstWithTheCountdownHeld) {
  auction->talkDialog();
  EXPECT_EQ(auction->endTaskTalkingYes(nullptr, player()), (TalkOutcome{true, true}));
  frames(5);
  AuctionManager* shown_ = panel();
  ASSERT_NE(shown_, nullptr);
  EXPECT_EQ(db->canvas->getCurrentPanel(), canvasManager::kAuction);
  EXPECT_EQ(db->currentGameEvent, static_cast<int>(PlayerEvent::auction));
  ASSERT_FALSE(shown_->bItem.empty()) << "the shipped items make a stock";
  EXPECT_EQ(shown_->bItem.size(), auction->shopList.size());
  EXPECT_TRUE(shown_->quickBidOpen());
  EXPECT_TRUE(shown_->pauseForPlayer);
  ASSERT_NE(shown_->quickRows.get(), nullptr);
  EXPECT_EQ(shown_->quickRows->childCount(), static_cast<int>(shown_->bItem.size()));
  EXPECT_EQ(shown(shown_->progressTxt), "Lot 1/" + std::to_string(shown_->bItem.size()));
  EXPECT_TRUE(shown_->npcBidMap.empty()) << "the population is kept out: no NPC bids";
  // Longer than a lot's 15 seconds, so a countdown that was not held would have closed the first
  // lot by now.
  seconds(20.0f);
  EXPECT_EQ(shown_->clock.countdown, 15) << "held while the list is open";
  tap(engine::Key::escape);
  EXPECT_FALSE(shown_->quickBidOpen()) << "Escape closes the list first";
  EXPECT_FALSE(shown_->pauseForPlayer);
  EXPECT_NE(panel(), nullptr);
  // Captures from here on, before the leaving starts, so the count below covers the whole way out
  // and would show an event ended twice.
  engine::LogCapture log;
  // With the list gone the same key now reaches the panel itself, which asks first because the
  // auction has not ended.
  tap(engine::Key::escape);
  frames(2);
  notification* ask = note();
  ASSERT_NE(ask, nullptr) << "leaving before the end asks";
  EXPECT_NE(ask->shownText().find("Leave the auction?"), std::string::npos);
  tap(engine::Key::enter);
  frames(3);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(db->currentGameEvent, 0) << "closing the panel ends the auction";
  EXPECT_EQ(log.count("The map event 8 ends"), 1) << "the event ends once";
  EXPECT_FALSE(db->isEventActivatable(static_cast<int>(PlayerEvent::auction))) << "held for the year";
  EXPECT_EQ(auction->talkDialog()->getLine(1), "auctionwait0");
}

TEST_F(AuctionPanelTest, UnbidLotsCloseUnsoldAfterFifteenSecondsAndTheEndLeavesThePanelOpen) {
  const std::vector<shopItem> lots = twoLots();
  ASSERT_EQ(lots.size(), 2u);
  AuctionManager* a = openWith(lots);
  ASSERT_NE(a, nullptr);
  const std::int64_t gold = player()->stats->gold;
  tap(engine::Key::escape);
  ASSERT_FALSE(a->quickBidOpen());
  EXPECT_EQ(shown(a->progressTxt), "Lot 1/2");
  EXPECT_NE(shown(a->priceTxt).find("Price: "), std::string::npos);
  EXPECT_EQ(shown(a->bidderTxt), "Highest bidder: --");
  // 14.5 s and then 1 s more put the checks half a second on either side of the 15 s close, so
  // rounding in the summed 0.1 s steps cannot tip them.
  seconds(14.5f);
  EXPECT_EQ(a->currentBidItem, 0);
  seconds(1.0f);
  EXPECT_EQ(shown(a->progressTxt), "Lot 2/2");
  EXPECT_FALSE(a->bItem[0].isSold);
  // Nothing ticked: the fast-forward stops at the start of the next lot.
  tap(engine::Key::f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.0f);
  // Enough to close the last lot even at normal speed. There is no further lot to stop at, so it
  // is the end of the auction that must clear skipping and restore the time scale.
  seconds(15.5f);
  EXPECT_TRUE(a->endAuction);
  EXPECT_FALSE(a->skipping);
  a->setSkipAuction(true);
  EXPECT_FALSE(a->skipping) << "after the end the fast-forward does nothing";
  EXPECT_FALSE(a->bItem[1].isSold);
  EXPECT_EQ(player()->stats->gold, gold) << "nobody pays for an unsold lot";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_NE(panel(), nullptr) << "the panel stays open after the last lot";
  EXPECT_NE(a->history.find("\n"), std::string::npos);
  tap(engine::Key::escape);
  frames(3);
  EXPECT_EQ(note(), nullptr) << "after the end Escape leaves at once";
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(db->currentGameEvent, 0);
}

// Follows one lot through its whole course: ticked, reached by fast-forward, bid on, led and won.
// The steps build on each other, so an early failure makes the later checks meaningless.
TEST_F(AuctionPanelTest, TheTickedLotStopsTheFastForwardAndTheWonLotIsPaidAndHeld) {
  const std::vector<shopItem> lots = twoLots();
  ASSERT_EQ(lots.size(), 2u);
  // Far above the offer, so the bid is not refused for lack of gold and the exact price can be
  // subtracted at the end.
  player()->stats->gold = 10'000'000;
  AuctionManager* a = openWith(lots);
  ASSERT_NE(a, nullptr);
  // Tick the second lot, confirm.
  tap(engine::Key::down);
  EXPECT_EQ(a->quickCursor(), 1);
  tap(engine::Key::space);
  EXPECT_TRUE(a->ticked(1));
  EXPECT_FALSE(a->ticked(0));
  tap(engine::Key::enter);
  EXPECT_FALSE(a->quickBidOpen());
  // The entries are zero-based indexes into bItem, so the second row appears as 1.
  EXPECT_EQ(a->interestedItem, (std::vector<size_t>{1}));
  // Fast-forward runs to the ticked lot, then stops.
  tap(engine::Key::f);
  EXPECT_TRUE(a->skipping);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.0f);
  ASSERT_NE(a->skipOverlay.get(), nullptr);
  EXPECT_TRUE(a->skipOverlay->activeSelf());
  // 400 steps of 0.02 s make 8 s. At 5x the first lot's 15 s pass in about 3 s, and the remaining
  // 5 s at normal speed are too short to close the second lot. Without the fast-forward the first
  // lot would still be open.
  frames(400, 0.02f);
  EXPECT_EQ(a->currentBidItem, 1);
  EXPECT_FALSE(a->skipping);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(a->skipOverlay->activeSelf());
  // The offer: 0 steps at the reserve with no bidder, never below.
  tap(engine::Key::left);
  EXPECT_EQ(a->playerBidRatio, 0);
  tap(engine::Key::right);
  tap(engine::Key::right);
  // A reference, not a copy: the later checks on price, bidder and isSold read the lot as the
  // auction changes it. It holds only while bItem keeps its elements in place.
  const bidItem& lot = a->bItem[1];
  EXPECT_EQ(a->offer(), lot.reservePrice + 2 * lot.eachBid);
  // Kept before the bid is placed, because the same figure is compared later with the lot's price
  // and with the gold paid.
  const std::int64_t price = a->offer();
  tap(engine::Key::enter);
  frames(2);
  notification* ask = note();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(a->pauseForPlayer) << "the question freezes the countdown";
  const int held = a->clock.countdown;
  seconds(5.0f);
  EXPECT_EQ(a->clock.countdown, held);
  tap(engine::Key::enter);
  frames(2);
  EXPECT_FALSE(a->pauseForPlayer);
  seconds(1.0f);
  EXPECT_EQ(lot.currentPrice, price);
  EXPECT_TRUE(lot.currentBidder.isPlayer());
  EXPECT_EQ(a->clock.countdown, 15) << "a bid gives the lot 15 s more";
  EXPECT_FALSE(a->bidBut->gameObject().activeSelf()) << "the leader sees no bid button";
  EXPECT_FALSE(a->skipBut->gameObject().activeSelf());
  EXPECT_EQ(a->playerBidRatio, 2);
  // From 2, three steps down would reach -1. The lower limit is 1 now that the lot has a bidder,
  // where it was 0 before the first bid.
  tap(engine::Key::left);
  tap(engine::Key::left);
  tap(engine::Key::left);
  EXPECT_EQ(a->playerBidRatio, 1) << "with a bidder at least one step";
  // Counted before the lot closes, since the player may already hold items of the same name; only
  // the increase belongs to the auction.
  const int before = heldOf(lot.item->itemName);
  seconds(15.5f);
  EXPECT_TRUE(a->endAuction);
  EXPECT_TRUE(lot.isSold);
  EXPECT_EQ(player()->stats->gold, 10'000'000 - price);
  EXPECT_EQ(heldOf(lot.item->itemName), before + static_cast<int>(lot.item->amount)) << "a copy of the lot";
  EXPECT_NE(a->history.find("Sold to " + player()->stats->characterName), std::string::npos);
  EXPECT_NE(shown(a->goldTxt).find("Your gold: "), std::string::npos);
}

// The counterpart of the accepted bid: the notification here only informs, so unlike the confirm
// question it must not set pauseForPlayer.
TEST_F(AuctionPanelTest, GoldBelowTheOfferIsRefusedAndTheCountdownRunsOn) {
  const std::vector<shopItem> lots = twoLots();
  ASSERT_EQ(lots.size(), 2u);
  player()->stats->gold = 0;
  AuctionManager* a = openWith(lots);
  ASSERT_NE(a, nullptr);
  tap(engine::Key::escape);
  tap(engine::Key::right);
  tap(engine::Key::enter);
  frames(2);
  notification* refused = note();
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(refused->shownText().find("Not enough gold"), std::string::npos);
  EXPECT_FALSE(a->pauseForPlayer);
  // Compared with a reading taken now rather than a fixed number, because the countdown has been
  // running since the list was closed.
  const int before = a->clock.countdown;
  seconds(3.0f);
  EXPECT_LT(a->clock.countdown, before) << "the countdown runs on";
  EXPECT_FALSE(a->bItem[0].hasBidder());
}

TEST_F(AuctionPanelTest, LeavingDuringFastForwardPutsTheTimeScaleBackAndTheOpenLotStaysUnsold) {
  const std::vector<shopItem> lots = twoLots();
  ASSERT_EQ(lots.size(), 2u);
  player()->stats->gold = 10'000'000;
  AuctionManager* a = openWith(lots);
  ASSERT_NE(a, nullptr);
  tap(engine::Key::escape);
  // Calls the panel's methods directly instead of tapping keys; the Enter that follows answers the
  // question tryBid raises.
  a->modifyPlayerBidRatio(1);
  a->tryBid();
  frames(2);
  tap(engine::Key::enter);
  seconds(1.0f);
  ASSERT_TRUE(a->bItem[0].currentBidder.isPlayer());
  // Read once the player is already leading, so the later comparison shows only what leaving does
  // to the gold.
  const std::int64_t gold = player()->stats->gold;
  engine::LogCapture log;
  // The fast-forward is switched on just before leaving, so the exit itself has to put the time
  // scale back.
  a->setSkipAuction(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.0f);
  a->exitAuctionWarn();
  frames(2);
  ASSERT_NE(note(), nullptr);
  tap(engine::Key::enter);
  frames(3);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "every way out ends the fast-forward";
  EXPECT_EQ(player()->stats->gold, gold) << "the open lot is not sold";
  EXPECT_EQ(db->currentGameEvent, 0);
  EXPECT_EQ(log.count("The map event 8 ends"), 1) << "the event ends once";
}

// Three lots are needed: the first is sold to take its tick away, and the other two are ticked in
// reverse to show that confirming sorts them.
TEST_F(AuctionPanelTest, ASoldLotLosesItsTickAndConfirmKeepsTheTicksInRowOrder) {
  const std::vector<shopItem> lots = twoLots(3);
  ASSERT_EQ(lots.size(), 3u);
  player()->stats->gold = 10'000'000;
  AuctionManager* a = openWith(lots);
  ASSERT_NE(a, nullptr);
  // Rows are read by child index: 1 is the brief text, 2 the tick holder and 3 the sold marker.
  // Reordering a row's children breaks these checks.
  engine::GameObject* firstBrief = a->quickRows->child(0)->child(1);
  EXPECT_NE(firstBrief->get<engine::ui::Text>()->text().find("\nReserve: "), std::string::npos);
  tap(engine::Key::escape);
  // No step is added first, so this offers the lot at its reserve; the second Enter confirms the
  // question.
  tap(engine::Key::enter);
  frames(2);
  tap(engine::Key::enter);
  // The bid sets the lot back to 15 s, so 17 s carry it past its close and only a little way into
  // the second lot.
  seconds(17.0f);
  ASSERT_EQ(a->currentBidItem, 1);
  ASSERT_TRUE(a->bItem[0].isSold);
  tap(engine::Key::q);
  ASSERT_TRUE(a->quickBidOpen());
  EXPECT_TRUE(a->pauseForPlayer);
  engine::GameObject* sold = a->quickRows->child(0);
  EXPECT_FALSE(sold->child(2)->activeSelf()) << "a sold lot has no tick holder";
  EXPECT_TRUE(sold->child(3)->activeSelf()) << "the sold marker";
  EXPECT_FALSE(a->flipTick(0));
  frames(2);
  EXPECT_NE(sold->child(1)->get<engine::ui::Text>()->text().find("\nSold for: "), std::string::npos);
  // Two steps down from row 0 tick row 2, then one step up ticks row 1. The ticks are made in the
  // order 2, 1, yet the confirmed list must read 1, 2.
  tap(engine::Key::down);
  tap(engine::Key::down);
  tap(engine::Key::space);
  tap(engine::Key::up);
  tap(engine::Key::space);
  tap(engine::Key::enter);
  EXPECT_EQ(a->interestedItem, (std::vector<size_t>{1, 2})) << "in row order";
  EXPECT_FALSE(a->pauseForPlayer);
}

// briefText is static and needs neither world nor panel. The expected strings go through the same
// StaticTool helpers, so the test fixes the layout of the line and not the colour codes.
TEST(AuctionBriefTest, EachKindOfLotHasItsLine) {
  Equipment piece;
  piece.reqlv = 40;
  piece.rank = 3;
  const std::string lv40 = StaticTool::getStringLvColor(40);
  EXPECT_EQ(AuctionManager::briefText(piece, "Jade Sword", "Heaven", false, 12000, "Sold for", "Reserve"),
            StaticTool::coloring("Lv 40 Jade Sword", lv40) + "(" +
                StaticTool::coloring("Heaven", StaticTool::getStringRankColor(3)) + ")\nReserve: 12000");
  SkillBook book;
  book.reqlv = 60;
  // A sold lot takes the first label and passes its price through numBeautify, while the unsold
  // lots show plain digits such as 12000. With an empty rank name no brackets appear.
  EXPECT_EQ(AuctionManager::briefText(book, "Manual: Cloud Palm", "", true, 250000, "Sold for", "Reserve"),
            StaticTool::coloring("Lv 60 Manual: Cloud Palm", StaticTool::getStringLvColor(60)) + "\nSold for: " +
                StaticTool::numBeautify(250000.0f, 4));
  // A plain Things falls through to the simplest line, and a price of 0 is still written out.
  Things other;
  other.reqlv = 20;
  EXPECT_EQ(AuctionManager::briefText(other, "Moon Pill", "", false, 0, "Sold for", "Reserve"),
            StaticTool::coloring("Lv 20 Moon Pill", StaticTool::getStringLvColor(20)) + "\nReserve: 0");
}

}  // namespace
