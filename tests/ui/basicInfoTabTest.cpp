// The basic-info tab in the real town: the free points' step and buttons by
// table, the plan that only "save" makes the character's, the preview on the
// stat sheet, and the character's and a pet's sheets in the English tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "model/allAttributes.h"
#include "model/attribute.h"
#include "model/attributeModifier.h"
#include "model/petData.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "support/EnglishText.h"
#include "support/KeyTap.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"
#include "ui/canvasManager.h"

namespace {

using testing_support::en;
using testing_support::c;

using InfoLabels = std::array<std::string, 4>;

// Opens the character menu on the player and works through the canvasManager's own calls. The
// helpers read what is drawn, that is button labels, value texts and the sheet, so they run some
// frames first where the text needs redrawing.
class basicInfoTabTest : public testing_support::CharMenuTest {
 protected:
  void SetUp() override {
    CharMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ui->openCharUI(p);
    frames(2);
    // Shares the stats object that the menu displays, so a change made through `shown` is what the
    // next redraw reads.
    shown = ui->stats;
    ASSERT_NE(shown, nullptr);
  }
  // Opens tab 0 again with `free` points.
  void openWith(int free) {
    // The points go in before the tab is opened, because opening it takes the count afresh and
    // drops a plan left from before. A test can therefore call this repeatedly to start over.
    shown->freePoint = free;
    ui->setCharPanel(0, true);
    frames(3);
  }
  // Returns the texts of the four detail buttons by slot: save, reset, plus, minus. A missing or
  // hidden button leaves an empty string, so the tests read "empty" as "not shown".
  InfoLabels labels() {
    InfoLabels out;
    engine::GameObject* row = ui->CurrentAllButton.get();
    for (int slot = 0; slot < 4; ++slot) {
      engine::GameObject* b = row ? row->child(canvasManager::kDetailOffset + slot) : nullptr;
      if (b && b->activeSelf()) out[static_cast<size_t>(slot)] = b->child(0)->get<engine::ui::Text>()->text();
    }
    return out;
  }
  // The step control sits in the same parent as the attribute entries, directly after the last of
  // them.
  engine::GameObject* step() const { return ui->baseAttributeParent->child(canvasManager::kBaseAttributes); }
  std::string valueText(int entry) const {
    return ui->baseAttributeParent->child(entry)->child(1)->get<engine::ui::Text>()->text();
  }
  void choose(int entry) { ui->baseAttributeParent->child(entry)->get<engine::ui::Button>()->press(); }
  // Waits for the redraw before reading, so callers can change the stats and ask for the sheet at
  // once.
  std::string sheet() {
    frames(4);
    return ui->fulloverralstats->text();
  }
  // The sheet's line that starts with the attribute's name.
  std::string sheetLine(attributeCate cate) {
    // The search includes the newline before the name, so a name in the middle of another line
    // does not match; for the same reason the sheet's first line cannot be found. On a last line
    // without a newline `end` is npos, and substr then runs to the end of the text.
    const std::string all = sheet();
    const std::string start = en("stat", std::string(attributeCateName(cate))) + ": ";
    const size_t at = all.find("\n" + start);
    if (at == std::string::npos) return "<none>";
    const size_t end = all.find('\n', at + 1);
    return all.substr(at + 1, end - at - 1);
  }
  // Pushes the attribute's value to `target` (clamped at its limit) with a flat modifier.
  void pushTo(attributeCate cate, float target) {
    // Adds only the difference: a value of 5 with a target of 100 gets a modifier of 95. The
    // source "test" is the handle by which the caller can take the modifier off again.
    const float now = shown->allStats.getAttribute(cate);
    shown->allStats.addModifier(
        std::make_shared<attributeModifier>(target - now, cate, modifierType::flat, modifierSource::text("test")));
  }

  void tap(engine::Key key) { testing_support::tapKey(*engine, key); }

  std::shared_ptr<CharacterStats> shown;
};

// ---- Free points ------------------------------------------------------------------------

struct stepCase {
  const char* what;
  int free;
  int pending;      // placed on strength a step of 1 at a time
  int stepPresses;  // presses of the step button afterwards
  int offset;
  bool plus, minus, stepShown;
};

// Uses WithParamInterface and not TestWithParam, because basicInfoTabTest already derives from
// testing::Test and a second such base would be ambiguous.
class freePointStepTest : public basicInfoTabTest, public ::testing::WithParamInterface<stepCase> {};

TEST_P(freePointStepTest, TheButtonsAndTheStepFollowThePointsLeft) {
  const stepCase k = GetParam();
  openWith(k.free);
  // No attribute has been chosen, so the presses go to the one selected on opening, strength. They
  // come before the step presses, while the step is still 1, so `pending` presses place exactly
  // that many points.
  for (int n = 0; n < k.pending; ++n) ui->plusPressed();
  for (int n = 0; n < k.stepPresses; ++n) ui->offsetPressed(true);
  EXPECT_EQ(ui->offset, k.offset) << k.what;
  const InfoLabels shownLabels = labels();
  EXPECT_EQ(!shownLabels[2].empty(), k.plus) << k.what;
  EXPECT_EQ(!shownLabels[3].empty(), k.minus) << k.what;
  // Save depends on the plan alone: it shows once a point is pending, even when no free points are
  // left.
  EXPECT_EQ(!shownLabels[0].empty(), k.pending > 0) << k.what << ": save comes with a plan";
  EXPECT_EQ(step()->activeSelf(), k.stepShown) << k.what;
  if (k.stepShown) { EXPECT_EQ(step()->child(1)->get<engine::ui::Text>()->text(), "x" + std::to_string(k.offset)); }
}

// The step cycles through 1, 10 and 100 and skips what the points left cannot pay for. With 7
// points a press stays at 1; with 35 it goes to 10 and then back to 1, since 100 is too much; with
// 120 two presses reach 100. With all 4 points placed, plus and the step control go and minus
// stays.
INSTANTIATE_TEST_SUITE_P(
    Points, freePointStepTest,
    ::testing::Values(stepCase{"none", 0, 0, 0, 1, false, false, false},
                      stepCase{"seven", 7, 0, 1, 1, true, false, true},
                      stepCase{"thirty-five once", 35, 0, 1, 10, true, false, true},
                      stepCase{"thirty-five twice", 35, 0, 2, 1, true, false, true},
                      stepCase{"all placed", 4, 4, 0, 1, false, true, false},
                      stepCase{"hundred and twenty", 120, 0, 2, 100, true, false, true}),
    [](const ::testing::TestParamInfo<stepCase>& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so
      // "thirty-five once" becomes "thirty_five_once". Two cases that differ only in these
      // characters would clash.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST_F(basicInfoTabTest, ABigStepShrinksWhenThePointsLeftDoAndMinusNeedsAFullStep) {
  openWith(35);
  ui->offsetPressed(true);
  ASSERT_EQ(ui->offset, 10);
  // Three presses at a step of 10 take the points left from 35 to 25, 15 and 5. The last leaves
  // less than one step.
  for (int n = 0; n < 3; ++n) ui->plusPressed();
  EXPECT_EQ(ui->plusPoint, 30);
  EXPECT_EQ(ui->offset, 1) << "5 left: the step clamps to 1";
  // 5 pending with a step of 10: minus does nothing.
  openWith(50);
  // Places 5 one at a time, which leaves 45 and so allows the step of 10 that follows. Minus would
  // now have to take back 10 from a plan of 5, and it must not go below zero or take a part of the
  // step.
  for (int n = 0; n < 5; ++n) ui->plusPressed();
  ui->offsetPressed(true);
  ASSERT_EQ(ui->offset, 10);
  ui->minusPressed();
  EXPECT_EQ(ui->plusPoint, 5);
  EXPECT_FLOAT_EQ(ui->pendingOf(attributeCate::strength), 5.0f);
  // The text keeps the full 50 and shows the 5 pending beside it; the points are not subtracted
  // until they are saved.
  EXPECT_EQ(ui->freepointtxt->text(), c("50", StaticTool::hpcolor) + "-" + c("5", StaticTool::atkColor));
  const auto strength = static_cast<long long>(shown->allStats.getAttribute(attributeCate::strength));
  // Only the entry with pending points gets the coloured addition; speed, at entry 1, shows its
  // bare value.
  EXPECT_EQ(valueText(0), std::to_string(strength) + "+" + c("5", StaticTool::hpcolor));
  EXPECT_EQ(valueText(1), std::to_string(static_cast<long long>(shown->allStats.getAttribute(attributeCate::speed))));
}

TEST_F(basicInfoTabTest, SavingMakesThePlanTheCharactersAndOnlySavingDoes) {
  openWith(10);
  // Compares base values, since saving raises the base itself, while getAttribute() also takes
  // modifiers in.
  const float strength = shown->allStats.getAttributeBaseValue(attributeCate::strength);
  const float spirit = shown->allStats.getAttributeBaseValue(attributeCate::spirit);
  // Selects the entry first, because plus adds to the selected attribute. Entry 0 is strength and
  // entry 5 spirit.
  auto place = [this](int entry, int times) {
    choose(entry);
    for (int n = 0; n < times; ++n) ui->plusPressed();
  };
  // Reset, another tab and opening the menu again drop the plan.
  place(0, 3);
  ui->resetButtonPressed();
  EXPECT_EQ(ui->plusPoint, 0);
  place(5, 2);
  // Opening tab 0 again is enough to clear the plan, so going to another tab and back loses it.
  ui->setCharPanel(1, true);
  ui->setCharPanel(0, true);
  EXPECT_EQ(ui->plusPoint, 0);
  place(2, 4);
  ui->closeCharUI();
  ui->openCharUI(p);
  frames(2);
  EXPECT_EQ(ui->plusPoint, 0);
  // The free points stayed at 10 through all three dropped plans, so placing points does not spend
  // them.
  EXPECT_EQ(shown->freePoint, 10);
  EXPECT_FLOAT_EQ(shown->allStats.getAttributeBaseValue(attributeCate::strength), strength);

  place(0, 3);
  place(5, 2);
  EXPECT_EQ(labels()[0], en("UI", "saveattribute"));
  EXPECT_EQ(labels()[1], en("UI", "resetattribute"));
  // Saving adds 3 to strength and 2 to spirit and takes the 5 from the 10 free points, then opens
  // the tab again with the remaining 5 and an empty plan.
  ASSERT_TRUE(ui->pressDetailButton(0)) << "save is the first button shown";
  EXPECT_FLOAT_EQ(shown->allStats.getAttributeBaseValue(attributeCate::strength), strength + 3.0f);
  EXPECT_FLOAT_EQ(shown->allStats.getAttributeBaseValue(attributeCate::spirit), spirit + 2.0f);
  EXPECT_EQ(shown->freePoint, 5);
  EXPECT_EQ(ui->currentfreepoint, 5) << "the tab opened again with what is left";
  EXPECT_EQ(ui->plusPoint, 0);
}

TEST_F(basicInfoTabTest, ThePlanShowsOnTheSheetThroughTheDerivedPreview) {
  openWith(10);
  for (int n = 0; n < 3; ++n) ui->plusPressed();
  const std::string atk = sheetLine(attributeCate::atk);
  // Attack is not raised directly: 3 points on strength preview as 3 times strToAtk on the attack
  // line. The expected text goes through printAttribute() so that its number format matches the
  // sheet's.
  const std::string preview = StaticTool::printAttribute(attributeCate::atk, 3.0f * StaticTool::strToAtk);
  EXPECT_NE(atk.find(c("+" + preview, StaticTool::hpcolor)), std::string::npos) << atk;
  // Nothing pending on Ki: no mark.
  EXPECT_EQ(sheetLine(attributeCate::ki).find("+"), std::string::npos);
}

TEST_F(basicInfoTabTest, TheKeysChooseAnAttributeStepAndSaveThePoints) {
  ui->closeCharUI();
  // Set while the menu is closed, so that opening it with the tab key picks the 35 points up.
  shown->freePoint = 35;
  const float speed = shown->allStats.getAttributeBaseValue(attributeCate::speed);
  tap(engine::Key::tab);
  ASSERT_EQ(ui->currentTab, 0);
  tap(engine::Key::down);
  EXPECT_EQ(ui->currentSelectedAttribute, 1);
  tap(engine::Key::alpha2);  // plus is the first shown, the step control the second
  EXPECT_EQ(ui->offset, 10);
  // Each press adds a step of 10 to speed, which leaves 5 points and drops the step back to 1. The
  // left key then takes back a single point, giving 29.
  tap(engine::Key::right);
  tap(engine::Key::right);
  tap(engine::Key::right);
  EXPECT_EQ(ui->plusPoint, 30);
  tap(engine::Key::left);
  EXPECT_EQ(ui->plusPoint, 29) << "five left: the step fell back to 1";
  // The number keys count the buttons shown. With a plan pending, save comes first, while at the
  // start the same key stood for plus. It spends 29 of the 35 points and leaves 6.
  tap(engine::Key::alpha1);
  EXPECT_FLOAT_EQ(shown->allStats.getAttributeBaseValue(attributeCate::speed), speed + 29.0f);
  EXPECT_EQ(shown->freePoint, 6);
  tap(engine::Key::escape);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
}

// ---- The character's sheet ------------------------------------------------------------------

TEST_F(basicInfoTabTest, TheHeaderLinesComeInOrderAndRebirthOnlyForTheReborn) {
  // Fixes each value that the header prints, so the expected text does not depend on the player's
  // starting stats.
  shown->characterName = "Lin";
  shown->lv = 25;
  shown->innate = 2;
  shown->age = 30;
  shown->exp = 1234567;
  shown->lvupexp = 2500000;
  shown->rebornKi = 0;
  shown->rebornNum = 0;
  shown->breakthoughable = false;
  openWith(0);
  const std::string rebirths = StaticTool::getStringRankColor(4);
  const std::string head =
      "Name: Lin- rebirths " + c("0", rebirths) + "\n" + "Age: 30/" + std::to_string(shown->getMaxAge(-1)) + "\n" +
      en("stat", "innateBase") + ": " + c(en("stat", "t2"), StaticTool::getStringRankColor(2)) + "- 150%\n" +
      "LV: 25\n" + "Stage: " + c("Condensing", "#00FF00") + "- " + c("Middle", StaticTool::getSubLvColorString(25)) +
      "\n" + "Experience: " + StaticTool::numBeautify(1234567.0f, 2) + "/" + StaticTool::numBeautify(2500000.0f, 2) +
      "\n";
  const std::string text = sheet();
  // Compares only the beginning, because the attribute lines follow the header.
  EXPECT_EQ(text.substr(0, head.size()), head);
  const size_t attributeLines = shown->allStats.print(0).size();
  // Six header lines, each ending in a newline, and one newline for each attribute line. A rebirth
  // line printed for a character who was never reborn would raise the count.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), 6 + attributeLines);

  shown->rebornKi = 5;
  shown->rebornNum = 2;
  // Percentage modifiers hold fractions: 0.1 prints as 10.00% and 0.25 as 25.00%, in the order of
  // the list.
  shown->rebornModifier = {std::make_shared<attributeModifier>(0.1f, attributeCate::atk, modifierType::per, modifierSource{}),
                           std::make_shared<attributeModifier>(0.25f, attributeCate::hp, modifierType::per, modifierSource{})};
  shown->breakthoughable = true;
  openWith(0);
  const std::string reborn = sheet();
  const std::string lines = "Name: Lin- rebirths " + c("2", rebirths) + "\n" + en("stat", "rebornkichardes") + " " +
                            c("5", StaticTool::expColor) + "\n" + c("Attack+ 10.00% Health+ 25.00%", rebirths) + "\n";
  // After a rebirth two lines come between the name and the age, one for rebornKi and one for the
  // modifiers.
  EXPECT_EQ(reborn.substr(0, lines.size()), lines);
  // The breakthrough note belongs to the level line, with no separator before it and the newline
  // after it.
  EXPECT_NE(reborn.find("LV: 25" + c(en("stat", "canbreakthrough"), StaticTool::atkColor) + "\n"), std::string::npos);
}

TEST_F(basicInfoTabTest, HealthAndKiReadCurrentOverMaximumAndPercentsGetTheSign) {
  openWith(0);
  shown->currentHp = 12.0f;
  // Draws the sheet again in place, so the new health is read without opening the tab again.
  ui->setGeneralInfo();
  const std::string hp = sheetLine(attributeCate::hp);
  EXPECT_EQ(hp, "Health: " + StaticTool::printAttribute(attributeCate::hp, 12.0f, shown.get()) + "/" +
                    StaticTool::printAttribute(attributeCate::hp, shown->allStats.getAttribute(attributeCate::hp), shown.get()));
  const std::string crit = sheetLine(attributeCate::critrate);
  EXPECT_EQ(crit.substr(crit.size() - 1), "%") << crit;
  const std::string def = sheetLine(attributeCate::def);
  EXPECT_NE(def.back(), '%') << def;
}

struct markCase {
  const char* what;
  attributeCate cate;
  float belowLimit;  // how far under its limit the value is put; -1 leaves it
  float pending;
  std::string mark;  // expected after the value
};

// The mark shows the smaller of the pending points and the room up to the limit. With 2 of room, 5
// pending read "+2%"; with 20 of room they read "+5%". With no room it is "(MAX)", whether or not
// points are pending, and an attribute without a limit shows the full amount.
TEST_F(basicInfoTabTest, TheMarkComparesThePendingPointsWithTheRoomLeft) {
  const std::string percent = "%";
  const std::vector<markCase> cases = {
      {"at the limit, nothing pending", attributeCate::critrate, 0.0f, 0.0f, c("(MAX)", StaticTool::atkColor)},
      {"at the limit, points pending", attributeCate::critrate, 0.0f, 5.0f, c("(MAX)", StaticTool::atkColor)},
      {"more pending than room", attributeCate::critrate, 2.0f, 5.0f, c("+2%", StaticTool::hpcolor)},
      {"less pending than room", attributeCate::critrate, 20.0f, 5.0f, c("+5%", StaticTool::hpcolor)},
      {"room, nothing pending", attributeCate::critrate, 20.0f, 0.0f, ""},
      {"no limit, nothing pending", attributeCate::atk, -1.0f, 0.0f, ""},
      {"no limit, points pending", attributeCate::atk, -1.0f, 7.0f, c("+7", StaticTool::hpcolor)},
  };
  for (const markCase& k : cases) {
    // Opening the tab again clears the pending value that the case before wrote.
    openWith(0);
    attribute* a = shown->allStats.getAttributeLit(k.cate);
    ASSERT_NE(a, nullptr);
    // A case with -1 must skip this, since its attribute has no limit to count down from.
    if (k.belowLimit >= 0.0f) pushTo(k.cate, a->getLimit() - k.belowLimit);
    // Written straight into the plan and not through the buttons, which lets a case put points on
    // any attribute and needs no free points. The sheet is then drawn again by hand, as no button
    // did it.
    ui->currentPlusPoint[static_cast<size_t>(k.cate)]->value = k.pending;
    ui->setGeneralInfo();
    const std::string line = sheetLine(k.cate);
    const std::string value =
        StaticTool::printAttribute(k.cate, shown->allStats.getAttribute(k.cate), shown.get()) + StaticTool::getAttributeSign(k.cate);
    EXPECT_EQ(line, en("stat", std::string(attributeCateName(k.cate))) + ": " + value + k.mark) << k.what;
    // The cases share one stats object, so a modifier left on would shift the value the next case
    // starts from.
    shown->allStats.removeAllFromSource(modifierSource::text("test"));
  }
}

// ---- The pet's sheet --------------------------------------------------------------------------

TEST_F(basicInfoTabTest, APetsSheetNamesItsSpeciesAndMarksItsBaseAttributes) {
  auto pet = std::make_shared<PetStats>();
  pet->INIT(petData{});
  // An empty name is the condition for showing the species in its place.
  pet->characterName.clear();
  ui->setCharPanel(2, true);
  ASSERT_TRUE(ui->printTargetableINFO(pet, nullptr, canvasManager::SelectedSpriteType::square, true));
  frames(5);
  const std::string text = ui->currentInfoText->text();
  const std::string firstLine = text.substr(0, text.find('\n'));
  EXPECT_NE(firstLine, "Name: ") << "a nameless pet shows its species";
  // rfind with position 0 can match only at the start, so this is a prefix test. Together with the
  // check above, something must follow "Name: ".
  EXPECT_EQ(firstLine.rfind("Name: ", 0), 0u) << firstLine;
  // Base attributes such as strength have their names coloured on a pet's sheet; attack is not one
  // of them and must stay plain.
  EXPECT_NE(text.find(c(en("stat", "strength"), StaticTool::atkColor) + ": "), std::string::npos);
  EXPECT_EQ(text.find(c(en("stat", "atk"), StaticTool::atkColor)), std::string::npos);
  EXPECT_EQ(text.find("(MAX)"), std::string::npos) << "nothing is at its limit yet";
  // A pet's header takes five lines, and the attribute lines come from print(2) here, not from
  // print(0) as on the character's sheet.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), 5 + pet->allStats.print(2).size());

  pet->characterName = "Ember";
  attribute* crit = pet->allStats.getAttributeLit(attributeCate::critrate);
  ASSERT_NE(crit, nullptr);
  // 1000 is meant to lie far above the limit, so the value is held at the limit and the mark
  // appears.
  pet->allStats.addModifier(std::make_shared<attributeModifier>(1000.0f, attributeCate::critrate, modifierType::flat,
                                                                modifierSource::text("test")));
  ASSERT_TRUE(ui->printTargetableINFO(pet, nullptr, canvasManager::SelectedSpriteType::square, true));
  frames(5);
  const std::string capped = ui->currentInfoText->text();
  EXPECT_EQ(capped.rfind("Name: Ember\n", 0), 0u);
  EXPECT_NE(capped.find(c("(MAX)", StaticTool::atkColor)), std::string::npos);
  // The first and the last find agree only if the mark occurs once.
  EXPECT_EQ(capped.find("(MAX)"), capped.rfind("(MAX)")) << "only the capped attribute";
}

}  // namespace
