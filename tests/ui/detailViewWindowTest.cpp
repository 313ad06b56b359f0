// The detail view in a window under the dummy driver: the bag is opened on
// the keyboard, a rolled sword is chosen and its full text shows beside the
// grid with its attributes and their coloured tiers, and an "Equip" button.
// Set CULTIVATION_ART_DIR to keep the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "support/GameWindowTest.h"
#include "toolbox/StaticToolFormat.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

class detailViewWindowTest : public testing_support::GameWindowTest {
 protected:
  // The interface is drawn (and routed) as in the game; the population stays out.
  engine::ui::UiSystem ui{engine};
};

TEST_F(detailViewWindowTest, ARolledSwordChosenInTheBagShowsItsAttributesAndTiers) {
  untilTitle();
  enterThroughTitle();
  for (int n = 0; n < 400 && !loaded(); ++n) step(1);
  ASSERT_TRUE(loaded());
  PlayerControllerv4* player = db()->getPlayer();
  canvasManager* menu = db()->canvas.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(menu, nullptr);
  // A rare sword of the first band, rolled as a drop is.
  auto sword = std::dynamic_pointer_cast<Equipment>(
      ItemDatabase::current()->getItem(equipmentIdentity(ThingType::equipment, 2, equipmentType::Weapon)));
  ASSERT_NE(sword, nullptr);
  ASSERT_FALSE(sword->attributeRange.empty());
  // Rolled until it has a few attributes to show.
  for (int roll = 0; roll < 50 && sword->statsModifier.size() < 4; ++roll) sword->setRandomAttributes(0.0f);
  ASSERT_FALSE(sword->isNotSetUp());
  std::shared_ptr<Things> found = player->takeItem(sword);
  step(10);

  tap(engine::Key::tab);
  ASSERT_EQ(menu->getCurrentPanel(), 0);
  tap(engine::Key::e);
  tap(engine::Key::e);
  ASSERT_EQ(menu->currentTab, 2);
  const auto sorted = player->stats->inventory.sortedList();
  const auto at = std::find(sorted->begin(), sorted->end(), found);
  ASSERT_NE(at, sorted->end());
  tap(engine::Key::left);
  for (auto n = sorted->begin(); n != at; ++n) tap(engine::Key::right);
  ASSERT_EQ(menu->onSpotItem, found);
  step(10);
  keep("detail-sword.png");

  const std::string text = menu->invInfoText->text();
  EXPECT_NE(text.find("Attributes\n"), std::string::npos) << text;
  // One line per rolled attribute, each ending in its tier.
  int tiers = 0;
  for (const char* colour : StaticTool::rankColor) {
    const std::string tag = std::string("<color=") + colour + ">(";
    for (size_t from = text.find(tag); from != std::string::npos; from = text.find(tag, from + 1)) ++tiers;
  }
  EXPECT_EQ(tiers, static_cast<int>(sword->statsModifier.size())) << text;
  engine::GameObject* first = menu->CurrentAllButton->child(canvasManager::kDetailOffset);
  ASSERT_TRUE(first->activeSelf());
  EXPECT_EQ(first->child(0)->get<engine::ui::Text>()->text(), "Equip");
}

}  // namespace
