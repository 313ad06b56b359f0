// Character creation in the game's window: the panel over the title, filled
// in and confirmed, enters the world with the new character.

#include <gtest/gtest.h>

#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/TitleBanner.h"
#include "game/everythingDatabase.h"
#include "panels/InnateUI.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/newCharManager.h"
#include "support/GameWindowTest.h"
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
  canvasManager* ui = everythingDatabase::i->canvas.get();
  ASSERT_NE(ui, nullptr);
  // The title banner stands in for the menu; the panel takes its place.
  step(400);  // past the intro
  if (engine::GameObject* title = ui->gameObject().findInTree([](engine::GameObject& o) { return o.name == TitleBanner::kName; }))
    engine::GameObject::destroy(title);
  newCharManager* panel = newCharManager::build(*ui->nonDependenceParent);
  panel->setNewChar("save0", true);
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
