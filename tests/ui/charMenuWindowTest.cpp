// The character menu in a window under the dummy driver, on the keyboard:
// Tab opens it over the town, E steps to the bag, the arrow keys walk the
// grid to a sword found on the way, Enter equips it and the cultivator
// carries the new sword once Tab has closed the menu. Set
// CULTIVATION_ART_DIR to keep the pictures (a swing before and one after).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Input.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "support/GameWindowTest.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

class charMenuWindowTest : public testing_support::GameWindowTest {
 protected:
  // A picture in the middle of a swing, the sword out.
  void swing(const char* picture) {
    engine.input().press(engine::Key::space);
    step(9);
    keep(picture);
    engine.input().release(engine::Key::space);
    step(40);
  }
};

TEST_F(charMenuWindowTest, AFoundSwordEquippedFromTheBagIsTheOneTheCultivatorCarries) {
  untilTitle();
  enterThroughTitle();
  untilLoaded();
  ASSERT_TRUE(loaded());
  PlayerControllerv4* player = db()->getPlayer();
  canvasManager* ui = db()->canvas.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(ui, nullptr);
  // A cultivator of level 20 that has found a sword of that band.
  PlayerStats& stats = *player->stats;
  stats.lv = 20;
  std::shared_ptr<Things> found =
      player->takeItem(ItemDatabase::current()->getItem(equipmentIdentity(ThingType::equipment, 4, equipmentType::Weapon)));
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->reqlv, 20);
  step(30);
  swing("charmenu-before.png");
  const engine::SpriteSheet before = player->Sword;

  tap(engine::Key::tab);
  ASSERT_EQ(ui->getCurrentPanel(), 0);
  tap(engine::Key::e);
  tap(engine::Key::e);
  ASSERT_EQ(ui->currentTab, 2);
  const auto sorted = stats.inventory.sortedList();
  const auto at = std::find(sorted->begin(), sorted->end(), found);
  ASSERT_NE(at, sorted->end());
  for (auto n = sorted->begin(); n != at; ++n) tap(engine::Key::right);
  ASSERT_EQ(ui->onSpotItem, found);
  tap(engine::Key::enter);
  EXPECT_EQ(stats.equipment[0], found);
  tap(engine::Key::tab);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  step(30);
  swing("charmenu-after.png");
  EXPECT_NE(player->Sword, before) << "the figure carries the sword of the new band";
}

}  // namespace
