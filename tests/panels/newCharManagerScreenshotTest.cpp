// Character creation in the game's window: "addchar" on an empty slot of the
// title menu opens the panel; filled in and confirmed, it enters the world
// with the new character.

#include <gtest/gtest.h>

#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/MenuManager.h"
#include "game/everythingDatabase.h"
#include "panels/InnateUI.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/newCharManager.h"
#include "support/GameWindowTest.h"
#include "support/TitleMenuSupport.h"
#include "ui/canvasManager.h"

namespace {

class newCharManagerScreenshotTest : public testing_support::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    uiSystem = std::make_unique<engine::ui::UiSystem>(engine);
  }
  std::unique_ptr<engine::ui::UiSystem> uiSystem;
};

TEST_F(newCharManagerScreenshotTest, TheFilledPanelEntersTheWorldWithTheNewCharacter) {
  untilTitle();
  const auto frame = [this] { step(1); };
  for (int n = 0; n < 100 && !testing_support::titleMenu(); ++n) step(1);
  ASSERT_NE(testing_support::titleMenu(), nullptr);
  testing_support::pressKeyOnce(engine, engine::Key::enter, frame);
  ASSERT_TRUE(testing_support::untilSlotsShown(frame));
  MenuManager* menu = testing_support::titleMenu();
  ASSERT_EQ(menu->currentSaveString, "save0");
  // An empty slot offers only "addchar"; Enter presses it.
  testing_support::pressKeyOnce(engine, engine::Key::enter, frame);
  ASSERT_NE(testing_support::shownCreation(), nullptr) << "addchar opens the creation tab";
  // Escape on the panel goes back to the slots, and the slot opens it again.
  step(2);
  testing_support::pressKeyOnce(engine, engine::Key::escape, frame);
  ASSERT_TRUE(testing_support::untilSlotsShown(frame)) << "Escape goes back to the slots";
  EXPECT_NE(testing_support::titleMenu(), nullptr) << "the menu stays";
  testing_support::pressKeyOnce(engine, engine::Key::enter, frame);
  newCharManager* panel = testing_support::shownCreation();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentSaveString, "save0");
  step(20);
  keep("creation-open.png");
  panel->nameInputField->setText("Lan Wei");
  panel->teamInputField->setText("Jade Sect");
  for (int t : {0, 3, 4}) panel->innateOnclick(t);
  step(10);
  ASSERT_NE(TooltipScreenSpaceUI::i, nullptr);
  EXPECT_TRUE(TooltipScreenSpaceUI::i->isShown());
  EXPECT_EQ(TooltipScreenSpaceUI::i->getTxt()->text(), panel->tile(4)->tooltipText());
  keep("creation-filled.png");
  const engine::Handle<newCharManager> shown(panel);
  panel->evaluateNewGame();
  step(1);
  EXPECT_FALSE(shown);
  for (int n = 0; n < 1500 && !everythingDatabase::i->enteredGame; ++n) step(1);
  ASSERT_TRUE(everythingDatabase::i->enteredGame);
  PlayerControllerv4* player = everythingDatabase::i->getPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->stats->characterName, "Lan Wei");
  EXPECT_EQ(player->stats->teamName, "Jade Sect");
  // The trait's tooltip went with the panel.
  EXPECT_FALSE(TooltipScreenSpaceUI::i->isShown());
  step(30);
  keep("creation-entered.png");
}

}  // namespace
