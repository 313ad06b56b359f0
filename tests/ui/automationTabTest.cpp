// The character menu's automation tab on the real stored preferences: the
// percentage a slider shows and the whole percent it stores, a fresh
// install, a switch that stores its key and tells the controller only its
// own flag, a load that tells the controller nothing, and leaving the tab.
#include <gtest/gtest.h>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "toolbox/StaticToolHelpers.h"
#include "ui/CharMenuFixture.h"
#include "ui/automationTab.h"
#include "ui/canvasManager.h"

namespace {

// Index of the tab in setCharPanel and currentTab; the tests step onto it from 5 and off it to 7.
constexpr int kAutomationTab = 6;

class automationTabTest : public testing_support::CharMenuTest {
 protected:
  // A failed ASSERT in the base SetUp returns from that function alone, so the check for a fatal
  // failure keeps this one from using a menu or player that was not set up.
  void SetUp() override {
    CharMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ui->openCharUI(p);
    ui->setCharPanel(kAutomationTab, true);
    frames(2);
  }
  automationTab& tab() { return automationTab::of(*ui); }
  // A switch shows its state by its first child, the tick, being active or not.
  bool ticked(const engine::Handle<engine::GameObject>& s) { return s->child(0)->activeSelf(); }
};

TEST_F(automationTabTest, AFreshInstallShowsNothingOn) {
  EXPECT_EQ(tab().hpAutoBelowText->text(), "0%");
  EXPECT_EQ(tab().kiAutoBelowText->text(), "0%");
  EXPECT_FALSE(ticked(tab().enableFoodAutoBut));
  EXPECT_FALSE(ticked(tab().enableHpAutoBut));
  EXPECT_FALSE(ticked(tab().enableKiAutoBut));
}

// Display and storage treat the fraction differently: 0.357 is 35.7 percent, which the text rounds
// to 36 while the stored preference drops the fraction and holds 35. The controller gets the
// unrounded 0.357.
TEST_F(automationTabTest, ASliderShowsTheRoundedPercentAndStoresTheWholeOne) {
  struct sliderCase {
    engine::ui::Slider* slider;
    engine::ui::Text* text;
    const char* key;
  };
  for (const sliderCase& k : {sliderCase{tab().autoHp.get(), tab().hpAutoBelowText.get(), "autohp"},
                              sliderCase{tab().autoKi.get(), tab().kiAutoBelowText.get(), "autoki"}}) {
    k.slider->setValue(0.357f);
    EXPECT_EQ(k.text->text(), "36%") << k.key;
    // The default of -1 tells a key that was not stored from a stored 0.
    EXPECT_EQ(StaticTool::loadPlayPref(k.key, -1), 35) << k.key;
  }
  EXPECT_NEAR(p->autoHp, 0.357f, 1e-6f) << "the controller holds the threshold";
  EXPECT_NEAR(p->autoKi, 0.357f, 1e-6f);
}

TEST_F(automationTabTest, ASwitchStoresItsKeyAndTellsOnlyItsFlag) {
  // Sets a controller flag that the tab's own switch does not have. If a press sent all the
  // switches, autoUseHp would fall back to false and the check below would catch it.
  p->autoUseHp = true;
  p->autoUseKi = false;
  tab().enableFoodAutoBut->get<engine::ui::Button>()->press();
  EXPECT_TRUE(ticked(tab().enableFoodAutoBut));
  EXPECT_EQ(StaticTool::loadPlayPref("enablefoodauto", -1), 1);
  EXPECT_TRUE(p->autoUseFood);
  EXPECT_TRUE(p->autoUseHp) << "the other switches stay as the controller had them";
  EXPECT_FALSE(p->autoUseKi);
  tab().enableFoodAutoBut->get<engine::ui::Button>()->press();
  EXPECT_EQ(StaticTool::loadPlayPref("enablefoodauto", -1), 0);
  EXPECT_FALSE(p->autoUseFood);
}

TEST_F(automationTabTest, LoadingTellsTheControllerNothingAndLeavingTheTabSavesAllFive) {
  StaticTool::savePlayPref("autohp", 40);
  StaticTool::savePlayPref("enablekiauto", 1);
  // The controller is given values that differ from the stored ones, so a load that passed them on
  // would show.
  p->autoUseKi = false;
  p->autoHp = 0.1f;
  tab().loadAutomation();
  EXPECT_EQ(tab().hpAutoBelowText->text(), "40%");
  EXPECT_TRUE(ticked(tab().enableKiAutoBut));
  EXPECT_FALSE(p->autoUseKi);
  EXPECT_FLOAT_EQ(p->autoHp, 0.1f);

  // Setting the slider without notifying and the flag directly bypasses the handlers, so the
  // values can reach the preferences only through the save on leaving the tab.
  tab().autoKi->setValueWithoutNotify(0.72f);
  tab().enableHpAuto = true;
  // The nines are marks that saving must overwrite: they become 72, 1 and 0. Without them an
  // untouched key could pass for a saved one.
  for (const char* key : {"autoki", "enablehpauto", "enablefoodauto"}) StaticTool::savePlayPref(key, 9);
  ui->setCharPanel(7, true);
  EXPECT_EQ(StaticTool::loadPlayPref("autohp", -1), 40);
  EXPECT_EQ(StaticTool::loadPlayPref("autoki", -1), 72);
  EXPECT_EQ(StaticTool::loadPlayPref("enablefoodauto", -1), 0);
  EXPECT_EQ(StaticTool::loadPlayPref("enablehpauto", -1), 1);
  EXPECT_EQ(StaticTool::loadPlayPref("enablekiauto", -1), 1);
}

// The tab steps change the open tab before they draw it: stepping onto the
// tab keeps what was stored, stepping off it or closing the menu saves.
TEST_F(automationTabTest, SteppingOntoTheTabKeepsTheStoredValuesAndSteppingOffSaves) {
  // The menu is closed before the preferences are written, because closing it on this tab saves
  // the tab's values and would overwrite them.
  ui->closeCharUI();
  StaticTool::savePlayPref("autohp", 30);
  StaticTool::savePlayPref("enablehpauto", 1);
  ui->openCharUI(p);
  ui->setCharPanel(5, true);
  // The step changes currentTab from 5 to 6 before drawing. A save triggered by the new index
  // alone would write the tab's old values over 30 and 1.
  ui->nextTab();
  ASSERT_EQ(ui->currentTab, kAutomationTab);
  EXPECT_EQ(StaticTool::loadPlayPref("autohp", -1), 30);
  EXPECT_EQ(StaticTool::loadPlayPref("enablehpauto", -1), 1);
  EXPECT_EQ(tab().hpAutoBelowText->text(), "30%");
  tab().autoKi->setValueWithoutNotify(0.5f);
  ui->nextTab();
  EXPECT_EQ(StaticTool::loadPlayPref("autoki", -1), 50) << "stepping off saves";
  // Goes back from tab 7 to 6, so that the close below happens with this tab open.
  ui->previousTab();
  tab().autoKi->setValueWithoutNotify(0.25f);
  ui->closeCharUI();
  EXPECT_EQ(StaticTool::loadPlayPref("autoki", -1), 25) << "closing the menu on the tab saves";
  EXPECT_EQ(StaticTool::loadPlayPref("autohp", -1), 30);
}

TEST_F(automationTabTest, TheKeysLightARowMoveItsSliderAndFlipItsSwitch) {
  // A vertical move changes the lit row and a horizontal one changes the slider in it, here from
  // 0% to 5%. Two more vertical moves go from row 1 to row 3, where pressLit() flips the health
  // switch.
  ui->moveMenuSelection(0, 1);
  EXPECT_EQ(tab().litRow(), 1);
  ui->moveMenuSelection(1, 0);
  EXPECT_EQ(tab().kiAutoBelowText->text(), "5%");
  EXPECT_EQ(ui->selectedObject.get(), tab().rows()[1]);
  ui->moveMenuSelection(0, 1);
  ui->moveMenuSelection(0, 1);
  tab().pressLit();
  EXPECT_TRUE(tab().enableHpAuto);
  EXPECT_TRUE(p->autoUseHp);
}

}  // namespace
