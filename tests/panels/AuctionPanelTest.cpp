// The auction panel in the game: the referee's yes opens it on a fresh
// stock, and closing it ends the year's auction.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "panels/AuctionManager.h"
#include "support/KeyTap.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"
#include "world/taskAuction.h"

namespace {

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
  AuctionManager* panel() {
    engine::GameObject* found = db->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.get<AuctionManager>() != nullptr; });
    return found ? found->get<AuctionManager>() : nullptr;
  }
  std::shared_ptr<taskAuction> auction;
};

TEST_F(AuctionPanelTest, TheYesOpensTheListOfLotsAndEscapeEndsTheAuction) {
  auction->talkDialog();
  EXPECT_EQ(auction->endTaskTalkingYes(nullptr, player()), (TalkOutcome{true, true}));
  frames(5);
  AuctionManager* shown = panel();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(db->canvas->getCurrentPanel(), canvasManager::kAuction);
  EXPECT_EQ(db->currentGameEvent, static_cast<int>(PlayerEvent::auction));
  ASSERT_FALSE(shown->lots().empty()) << "the shipped items make a stock";
  EXPECT_EQ(shown->lots().size(), auction->shopList.size());
  int gear = 0;
  for (const shopItem& lot : shown->lots()) gear += dynamic_cast<const Equipment*>(lot.item.get()) ? 1 : 0;
  EXPECT_GT(gear, 0);
  const std::string text = shown->listText();
  size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, shown->lots().size());
  EXPECT_NE(text.find("Lv"), std::string::npos);
  EXPECT_NE(text.find("×1"), std::string::npos);
  for (const shopItem& lot : shown->lots()) EXPECT_EQ(text.find(lot.item->itemName), std::string::npos) << "names are looked up";

  testing_support::tapKey(*engine, engine::Key::escape);
  frames(3);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(db->currentGameEvent, 0) << "closing the panel ends the auction";
  EXPECT_FALSE(db->isEventActivatable(static_cast<int>(PlayerEvent::auction))) << "held for the year";
  EXPECT_EQ(auction->talkDialog()->getLine(1), "auctionwait0");
}

}  // namespace
