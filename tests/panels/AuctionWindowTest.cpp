// The auction in a window under the dummy driver, in Jade City with its
// people: the referee's yes opens the panel on the quick-bid list, the player
// ticks a lot by the keys, watches the city's cultivators bid against the
// countdown, fast-forwards to the ticked lot, bids, and finds the won lot in
// the bag, paid for. Set CULTIVATION_ART_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "panels/AuctionManager.h"
#include "support/GameWindowTest.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"
#include "world/MapManager.h"
#include "world/TaskAssets.h"
#include "world/taskAuction.h"
#include "world/worldTimer.h"

namespace {

class AuctionWindowTest : public testing_support::GameWindowTest {
 protected:
  AuctionWindowTest() : GameWindowTest(Population::whole) {}
  void SetUp() override {
    GameWindowTest::SetUp();
    if (HasFatalFailure()) return;
    quitQuestion::install(engine);
    untilTitle();
    enterThroughTitle();
    untilLoaded();
    ASSERT_TRUE(loaded());
    p = db()->getPlayer();
    ASSERT_NE(p, nullptr);
    db()->map->LoadMap(db()->map->getMap(8), -1, 0, {60.0f, 3.0f, 0.0f}, false);
    ASSERT_TRUE(untilStanding());
    step(30);
  }
  void TearDown() override {
    engine::Time::setTimeScale(1.0f);
    GameWindowTest::TearDown();
  }
  AuctionManager* panel() const {
    engine::GameObject* found =
        db()->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.get<AuctionManager>() && !o.isDestroying(); });
    return found ? found->get<AuctionManager>() : nullptr;
  }
  void seconds(float s) { step(static_cast<int>(s * 50.0f + 0.5f)); }
  int heldOf(const std::string& name) const {
    int held = 0;
    for (const auto& t : *p->stats->inventory.sortedList()) held += t && t->itemName == name ? static_cast<int>(t->amount) : 0;
    return held;
  }

  engine::ui::UiSystem ui{engine};
  PlayerControllerv4* p = nullptr;
};

TEST_F(AuctionWindowTest, TheRefereesYesOpensTheAuctionAndAWonLotIsPaidAndHeld) {
  auto auction = std::dynamic_pointer_cast<taskAuction>(db()->tasks->get("jadeauction"));
  ASSERT_NE(auction, nullptr) << "the shipped auction";
  auction->requirement = 3;
  auction->amount = -1;
  auction->talkDialog();
  p->stats->gold = 50'000'000;
  // The referee's talk may end before its yes is carried out: the calendar runs then.
  db()->WorldTime->continueTimer();
  ASSERT_TRUE(db()->WorldTime->isRunning());
  ASSERT_EQ(auction->endTaskTalkingYes(nullptr, p), (TalkOutcome{true, true}));
  step(10);
  EXPECT_FALSE(db()->WorldTime->isRunning()) << "the calendar stands still through the auction";
  db()->WorldTime->continueTimer();
  EXPECT_FALSE(db()->WorldTime->isRunning()) << "and a talk's end does not start it";
  AuctionManager* a = panel();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->quickBidOpen());
  ASSERT_GE(a->bItem.size(), 3u);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 20u);
  keep("auction-quickbid.png");
  // Tick the third lot and confirm.
  tap(engine::Key::down);
  tap(engine::Key::down);
  tap(engine::Key::space);
  step(2);
  keep("auction-ticked.png");
  tap(engine::Key::enter);
  ASSERT_EQ(a->interestedItem, (std::vector<size_t>{2}));
  seconds(4.0f);
  keep("auction-lot1.png");
  tap(engine::Key::f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 5.0f);
  step(10);
  keep("auction-fast.png");
  for (int n = 0; n < 3000 && a->currentBidItem < 2; ++n) step(1);
  ASSERT_EQ(a->currentBidItem, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the ticked lot stops the fast-forward";
  const bidItem& lot = a->bItem[2];
  if (lot.hasBidder()) tap(engine::Key::right);
  const std::int64_t offer = a->offer();
  tap(engine::Key::enter);
  step(5);
  keep("auction-confirm.png");
  tap(engine::Key::enter);
  seconds(1.5f);
  ASSERT_TRUE(lot.currentBidder.isPlayer());
  const int before = heldOf(lot.item->itemName);
  keep("auction-leading.png");
  // Outbid or not, the lot closes with a bidder.
  for (int n = 0; n < 6000 && a->currentBidItem == 2; ++n) {
    step(1);
    if (!lot.currentBidder.isPlayer() && a->bidBut->gameObject().activeSelf() && !a->pauseForPlayer) {
      tap(engine::Key::enter);
      step(3);
      tap(engine::Key::enter);
    }
  }
  ASSERT_TRUE(lot.isSold);
  EXPECT_TRUE(lot.currentBidder.isPlayer());
  EXPECT_GE(lot.currentPrice, offer);
  EXPECT_EQ(p->stats->gold, 50'000'000 - lot.currentPrice);
  EXPECT_EQ(heldOf(lot.item->itemName), before + static_cast<int>(lot.item->amount));
  step(20);
  keep("auction-won.png");
  tap(engine::Key::escape);
  step(5);
  keep("auction-leave.png");
  tap(engine::Key::enter);
  step(5);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(db()->currentGameEvent, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(db()->WorldTime->isRunning()) << "the calendar goes on after the auction";
}

}  // namespace
