/*
 * Drives the character creation panel in a game window, with a recorder in place of the step that
 * enters the world. Tests either call the panel's methods directly or queue key presses that an
 * input hook feeds in, one per frame. The panel collects looks, names and three traits in a
 * playerInitData, and evaluateNewGame checks these and hands them to enterAction. Tile choices,
 * the list of final traits and the attribute modifiers have to stay in step, and many tests
 * compare them. Two plain tests cover the rank and validation rules without a window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/playerInitData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "panels/InnateUI.h"
#include "panels/canvasNonDependency.h"
#include "panels/newCharManager.h"
#include "support/GameWindowTest.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

// What enterAction was given. The count of calls shows both that a refused character enters
// nothing and that an accepted one enters just once.
struct Entered {
  int calls = 0;
  std::string slot;
  std::shared_ptr<playerInitData> data;
  bool rebirth = false;
};

std::string uiText(const std::string& table, const std::string& key) {
  std::string text;
  // The callback writes into a local variable by reference, so the lookup has to answer before
  // this function returns.
  StaticTool::setLocalOnText(table, key, [&text](const std::string& t) { text = t; });
  return text;
}

// Counts line breaks, so a last line without one at its end is left out.
int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text)
    if (c == '\n') ++lines;
  return lines;
}

class newCharManagerTest : public testing_support::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    uiSystem = std::make_unique<engine::ui::UiSystem>(engine);
    // The title has to be reached first: the canvas is taken from the central object, which must
    // exist by then.
    untilTitle();
    ui = everythingDatabase::i->canvas.get();
    ASSERT_NE(ui, nullptr);
    // A stand-in for the title menu: the panel sits two levels under it.
    title = engine::GameObject::create("title", ui->nonDependenceParent.get());
    engine::ui::rectOf(*title).stretchToParent();
    title->add<canvasNonDependency>()->nonDependencyType = canvasManager::kTitle;
    engine::GameObject* tab = engine::GameObject::create("tab4", title);
    engine::ui::rectOf(*tab).stretchToParent();
    panel = newCharManager::build(*tab);
    // Replaces the real entry into the world, so a confirmed character ends here and the test can
    // read what was handed over.
    panel->enterAction = [this](const std::string& slot, std::shared_ptr<playerInitData> d, bool rebirth) {
      ++entered.calls;
      entered.slot = slot;
      entered.data = std::move(d);
      entered.rebirth = rebirth;
    };
    panel->setNewChar("save1", true);
    // Plays at most one queued event per frame, which keeps a press and its release in different
    // frames. The event is copied out before it is erased, since erasing destroys the stored
    // function.
    engine.addInputHook(-100, [this] {
      if (pending.empty()) return;
      const std::function<void(engine::Input&)> next = pending.front();
      pending.erase(pending.begin());
      next(engine.input());
    });
    step(2);
  }

  // One frame with the key pressed, one with it let go.
  void tap(engine::Key key) {
    // The key is captured by value, because the event runs in a later frame, after this call's
    // arguments may be gone.
    pending.push_back([key](engine::Input& in) { in.press(key); });
    step(1);
    // Without the release the key would stay down, and a second tap of it would not be a new
    // press.
    pending.push_back([key](engine::Input& in) { in.release(key); });
    step(1);
  }
  void type(const std::string& text) {
    pending.push_back([text](engine::Input& in) { in.typeText(text); });
    step(1);
  }

  // Clicks in the order given, which matters: the panel keeps that order and drops the oldest
  // choice when there are too many.
  void chooseTiles(const std::vector<int>& tiles) {
    for (int t : tiles) panel->innateOnclick(t);
    step(2);
  }
  // Writes the text straight into the fields, without focus or keys.
  void nameBoth(const std::string& name, const std::string& team) {
    panel->nameInputField->setText(name);
    panel->teamInputField->setText(team);
  }

  std::unique_ptr<engine::ui::UiSystem> uiSystem;
  canvasManager* ui = nullptr;
  engine::GameObject* title = nullptr;
  newCharManager* panel = nullptr;
  Entered entered;
  std::vector<std::function<void(engine::Input&)>> pending;
};

TEST_F(newCharManagerTest, ItStartsMaleWithEveryPartAtItsFirstEntryAndThePreviewSelected) {
  EXPECT_EQ(panel->currentGender, 1);
  EXPECT_EQ(panel->currentEyes, 0);
  EXPECT_EQ(panel->currentHair, 0);
  EXPECT_EQ(panel->currentAsse, 0);
  // The screen counts from 1 where the indices count from 0.
  for (engine::ui::Text* number : {panel->eyesNum.get(), panel->hairNum.get(), panel->AsseNum.get()})
    EXPECT_EQ(number->text(), "1");
  EXPECT_EQ(panel->genderNum->text(), uiText("UI", "male"));
  EXPECT_EQ(panel->eyes.size(), 5u);
  const charForShow& preview = *panel->newChar;
  EXPECT_EQ(preview.shownGender(), 1);
  // The background in the selected colour is what marks the preview as chosen.
  EXPECT_EQ(preview.backGround->color, preview.onSelectColor);
  EXPECT_TRUE(preview.allSet);
}

TEST_F(newCharManagerTest, SwitchingGenderResetsTheFacePartsAndDressesGradeZeroOfThatGender) {
  // The first argument is the part: 0 eyes, 1 hair, 2 accessory. The second is the direction, and
  // -1 as the third leaves the gender alone.
  panel->nextAppearanceEntry(0, 1, -1);
  panel->nextAppearanceEntry(1, 1, -1);
  panel->nextAppearanceEntry(1, 1, -1);
  panel->nextAppearanceEntry(2, -1, -1);
  // Makes sure that the parts have really moved, or the zeros after the switch would prove
  // nothing.
  ASSERT_EQ(panel->currentHair, 2);
  // With -1 as the part the third argument turns the gender. It is a step and not the new value: 1
  // goes in, and the gender goes from 1 to 0.
  panel->nextAppearanceEntry(-1, 0, 1);
  EXPECT_EQ(panel->currentGender, 0);
  EXPECT_EQ(panel->currentEyes, 0);
  EXPECT_EQ(panel->currentHair, 0);
  EXPECT_EQ(panel->currentAsse, 0);
  for (engine::ui::Text* number : {panel->eyesNum.get(), panel->hairNum.get(), panel->AsseNum.get()})
    EXPECT_EQ(number->text(), "1");
  const charForShow& preview = *panel->newChar;
  EXPECT_EQ(preview.shownGender(), 0);
  ASSERT_FALSE(preview.Body.empty());
  // Body, hair and head are compared by their first sprite with the sets of the new gender, as the
  // indices alone would not show that the preview was dressed again.
  EXPECT_EQ(preview.Body.front(), everythingDatabase::getDressed(0, false, 0).front());
  EXPECT_EQ(preview.Hair.front(), everythingDatabase::getFace(0, false, 1).front());
  EXPECT_EQ(preview.Head.front(), everythingDatabase::getHead(false).front());
}

TEST_F(newCharManagerTest, PreviousFromTheFirstEntryWrapsToTheLastAndThePreviewTakesThatSet) {
  panel->nextAppearanceEntry(0, -1, -1);
  // There are five sets of eyes: one back from 0 gives 4, shown as "5".
  EXPECT_EQ(panel->currentEyes, 4);
  EXPECT_EQ(panel->eyesNum->text(), "5");
  const auto set = engine::SpriteLibrary::shared().loadAll("MAINSPRITESHEET/Official/Male/Head/Eyes/" + panel->eyes.back());
  ASSERT_FALSE(set.empty());
  EXPECT_EQ(panel->newChar->Eyes.front(), set.front());
  // One forward from the last, 4, leads round to 0 again.
  panel->nextAppearanceEntry(0, 1, -1);
  EXPECT_EQ(panel->currentEyes, 0);
  // The preview shows the chosen face once the animation has keyed a frame.
  step(3);
  ASSERT_NE(panel->newChar->eyes->sprite, nullptr);
}

TEST_F(newCharManagerTest, ARollDrawsSixAttributesFromFiveToTwentyAndOffersSixOfTheFirstThirtyTraits) {
  // The draws are random, so several rolls are checked; a single one could keep the limits by
  // luck.
  for (int roll = 0; roll < 5; ++roll) {
    panel->resetNewCharStats();
    const playerInitData& data = *panel->newCharData;
    ASSERT_EQ(data.attri.categories().size(), 6u);
    float sum = 0.0f;
    for (attributeCate c : data.attri.categories()) {
      const float v = data.attri.getAttributeBaseValue(c);
      EXPECT_GE(v, 5.0f);
      EXPECT_LE(v, 20.0f);
      sum += v;
    }
    // The list holds six traits, one for each tile, whatever its name says.
    ASSERT_EQ(data.innateRandomFive.size(), 6u);
    for (const innateTrait& t : data.innateRandomFive) EXPECT_LT(t.index, 30);
    // The rank comes from the base values alone, before any trait adds to them. Six values from 5
    // to 20 give a sum from 30 to 120.
    EXPECT_EQ(data.innate, newCharManager::innateRankOfSum(sum));
    EXPECT_TRUE(panel->selectedInnateChildIndex.empty());
    // Tile and list share their index, so tile 2 shows entry 2 of the roll.
    for (int n = 0; n < 6; ++n) EXPECT_EQ(panel->tile(n)->d->index, data.innateRandomFive[static_cast<size_t>(n)].index);
  }
  // Reads the rank of the last roll, the one the text on the panel belongs to.
  const int rank = panel->newCharData->innate;
  EXPECT_EQ(panel->baseRanktxt->text(), uiText("stat", "innateBase") + "(" +
                                            StaticTool::coloring(uiText("stat", "t" + std::to_string(rank)),
                                                                 StaticTool::getStringRankColor(rank)) +
                                            ")");
}

TEST(newCharManagerRank, TheInnateRankFollowsTheSumOfTheAttributes) {
  struct Case {
    float sum;
    int rank;
  };
  // 47 and 48 stand on both sides of the first limit, 101 and 102 on both sides of the last. 120
  // is the highest sum a roll can reach, 6 * 20.
  for (const Case& c : std::vector<Case>{{0, 0}, {30, 0}, {47, 0}, {48, 1}, {66, 2}, {101, 3}, {102, 4}, {120, 4}})
    EXPECT_EQ(newCharManager::innateRankOfSum(c.sum), c.rank) << c.sum;
}

TEST_F(newCharManagerTest, AFourthChoiceUnselectsTheFirstOneChosen) {
  chooseTiles({2, 0, 4});
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{2, 0, 4}));
  chooseTiles({5});
  // Tile 2 was chosen first and makes room: {2, 0, 4} becomes {0, 4, 5}.
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{0, 4, 5}));
  EXPECT_FALSE(panel->tile(2)->isSelected);
  EXPECT_TRUE(panel->tile(5)->isSelected);
  ASSERT_EQ(panel->newCharData->finalInnate.size(), 3u);
  // The final traits follow the order of the chosen tiles, so the last entry belongs to tile 5.
  EXPECT_EQ(panel->newCharData->finalInnate[2].index, panel->tile(5)->d->index);
}

TEST_F(newCharManagerTest, ATraitOfferedTwiceIsChosenOnceAndCountsOnce) {
  // The same trait (3 endurance) on tiles 1 and 3.
  const innateTrait sturdy = *everythingDatabase::i->getInnate(0);
  panel->tile(1)->setInnateUINewChar(*panel, sturdy, 1);
  panel->tile(3)->setInnateUINewChar(*panel, sturdy, 3);
  // Tiles 0 and 2 get two other known traits, so among the tiles clicked here only 1 and 3 share
  // one.
  for (int t : {0, 2}) {
    const innateTrait other = *everythingDatabase::i->getInnate(t == 0 ? 1 : 2);
    panel->tile(t)->setInnateUINewChar(*panel, other, t);
  }
  playerInitData& data = *panel->newCharData;
  const float base = data.attri.getAttributeBaseValue(attributeCate::endurance);
  // Tile 3 offers what tile 1 has already given, so tile 1 is let go and the list ends as {0, 3}
  // with two traits.
  chooseTiles({0, 1, 3});
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{0, 3})) << "the second tile takes the choice over";
  EXPECT_FALSE(panel->tile(1)->isSelected);
  EXPECT_TRUE(panel->tile(3)->isSelected);
  ASSERT_EQ(data.finalInnate.size(), 2u);
  EXPECT_EQ(std::count_if(data.finalInnate.begin(), data.finalInnate.end(),
                          [&sturdy](const innateTrait& t) { return t.index == sturdy.index; }),
            1);
  // If both tiles counted, the sum would be base + 6.
  EXPECT_FLOAT_EQ(data.attri.getAttribute(attributeCate::endurance), base + 3.0f) << "counted once";
  // The same again in the other direction: tile 1 takes the trait back from tile 3.
  chooseTiles({1});
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{0, 1}));
  EXPECT_FALSE(panel->tile(3)->isSelected);
  // A third, different trait fits in without pushing out another, since the doubled one takes up a
  // single place.
  chooseTiles({2});
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(data.attri.getAttribute(attributeCate::endurance), base + 3.0f);
}

TEST_F(newCharManagerTest, ATileWithoutATraitIgnoresClicks) {
  panel->tile(3)->clearTrait();
  // The tile itself refuses the click, and the call below shows that the panel also leaves its
  // list and data untouched.
  EXPECT_FALSE(panel->tile(3)->gotClick());
  panel->innateOnclick(3);
  EXPECT_TRUE(panel->selectedInnateChildIndex.empty());
  EXPECT_FALSE(panel->tile(3)->isSelected);
  EXPECT_TRUE(panel->newCharData->finalInnate.empty());
}

TEST_F(newCharManagerTest, UnselectingRemovesTheTraitAndItsModifiersAndTheDisplayShowsTheExtra) {
  // Tile 0 offers the trait that adds 3 endurance.
  const innateTrait sturdy = *everythingDatabase::i->getInnate(0);
  panel->tile(0)->setInnateUINewChar(*panel, sturdy, 0);
  playerInitData& data = *panel->newCharData;
  const float base = data.attri.getAttributeBaseValue(attributeCate::endurance);
  panel->innateOnclick(0);
  // The texts are redrawn in a later frame, while the attribute itself has already changed.
  step(3);
  EXPECT_FLOAT_EQ(data.attri.getAttribute(attributeCate::endurance), base + 3.0f);
  ASSERT_TRUE(panel->attributesShown());
  const std::string first = panel->newCharDes->text();
  const std::string second = panel->newCharDes2->text();
  // The six attributes are split evenly over two texts, three lines in each.
  EXPECT_EQ(lineCount(first), 3);
  EXPECT_EQ(lineCount(second), 3);
  // Only what the traits add is shown in brackets and in colour, here "+3".
  const std::string extra = "(" + StaticTool::coloring("+3", StaticTool::hpcolor) + ")";
  EXPECT_NE(first.find(uiText("stat", "endurance") + " "), std::string::npos);
  EXPECT_NE(first.find(extra), std::string::npos) << first;
  // Endurance is in the first text, so the second must have no coloured extra at all.
  EXPECT_EQ(second.find(StaticTool::hpcolor), std::string::npos);

  // A second click on the same tile takes the choice back, together with its modifier.
  panel->innateOnclick(0);
  step(3);
  EXPECT_TRUE(data.finalInnate.empty());
  EXPECT_FLOAT_EQ(data.attri.getAttribute(attributeCate::endurance), base);
  EXPECT_EQ(panel->newCharDes->text().find(StaticTool::hpcolor), std::string::npos);
}

TEST(newCharManagerChecks, TheFirstFailingCheckNamesTheFault) {
  struct Case {
    std::string name, team;
    int traits;
    std::string fault;
  };
  const std::string twelve = "abcdefghijkl";
  // The checks run in a fixed order: empty name, empty team, number of traits, length of the name,
  // length of the team. "Li" with 2 traits breaks two rules, and the earlier one is named. Exactly
  // 3 traits pass, since 4 fail as 2 do. Names and teams need 3 to 12 characters.
  const std::vector<Case> cases = {
      {"", "", 0, "emptyname"},
      {"Lan", "", 0, "emptyteamname"},
      {"Li", "Jade", 2, "needmoreinnate"},
      {"Li", "Jade", 4, "needmoreinnate"},
      {"Li", "Jade", 3, "wronglengthname"},
      {twelve + "m", "Jade", 3, "wronglengthname"},
      {"Lan", "Ja", 3, "wronglengthteam"},
      {"Lan", "Jad", 3, ""},
      {twelve, twelve, 3, ""},
      // Characters, not bytes: four two-byte letters make four.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "Jade", 3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(newCharManager::validationFault(c.name, c.team, c.traits), c.fault) << c.name << "/" << c.team;
}

TEST_F(newCharManagerTest, AThirteenthTypedCharacterIsCut) {
  panel->nameInputField->setText("abcdefghijklm");
  // The field cuts at the same limit of 12 that the check uses, so a typed name cannot be too
  // long. Spaces count as well.
  EXPECT_EQ(panel->nameInputField->text(), "abcdefghijkl");
  panel->teamInputField->setText("Jade Mountain Sect");
  EXPECT_EQ(panel->teamInputField->text(), "Jade Mountai");
}

TEST_F(newCharManagerTest, AFaultShowsItsNoteAndEntersNothing) {
  nameBoth("Lan", "Jade");
  // Both names are valid, which leaves the missing third trait as the only fault.
  chooseTiles({0, 1});
  panel->evaluateNewGame();
  EXPECT_EQ(panel->lastFault(), "needmoreinnate");
  EXPECT_EQ(entered.calls, 0);
  step(3);
  EXPECT_EQ(ui->noteHolder->childCount(), 1);
  // The menu has to stay open so that the player can correct the entry.
  EXPECT_FALSE(title->isDestroying());
}

TEST_F(newCharManagerTest, AFirstLifeEntersWithTheBasisAndTheTitleMenuGoes) {
  panel->nextAppearanceEntry(0, 1, -1);
  // One step back from the first hair leads round to the last, index 4.
  panel->nextAppearanceEntry(1, -1, -1);
  panel->nextAppearanceEntry(2, 1, -1);
  panel->nextAppearanceEntry(2, 1, -1);
  nameBoth("Lan Wei", "Jade");
  chooseTiles({1, 3, 5});
  panel->evaluateNewGame();
  ASSERT_EQ(entered.calls, 1);
  EXPECT_EQ(entered.slot, "save1");
  EXPECT_FALSE(entered.rebirth);
  const playerInitData& d = *entered.data;
  EXPECT_EQ(d.characterName, "Lan Wei");
  EXPECT_EQ(d.characterTeamName, "Jade");
  // The looks set above: eyes 0 + 1 = 1, hair from 0 back to 4, accessory 0 + 2 = 2, and the
  // gender still at its start value 1.
  bodyTraits expected;
  expected.gender = 1;
  expected.eyes = 1;
  expected.hair = 4;
  expected.acces = 2;
  EXPECT_EQ(d.clothIndex, expected);
  EXPECT_FALSE(d.reborn);
  EXPECT_EQ(d.finalInnate.size(), 3u);
  EXPECT_TRUE(ui->transitionShown());
  // Text and bar show the same progress: 10% and a scale of 0.1.
  EXPECT_EQ(ui->transitionText(), "10%");
  EXPECT_FLOAT_EQ(ui->transitionScale(), 0.1f);
  // The controls may be absent, and then there is nothing to check.
  if (engine::GameObject* controls = ui->UIController.get()) {
    EXPECT_TRUE(controls->activeSelf());
  }
  // The whole title object goes, not just the tab that holds the panel.
  EXPECT_TRUE(title->isDestroying());
}

TEST_F(newCharManagerTest, ARebirthEntersWithThePicksThenEveryBoughtTraitAndClosesOnlyItsContainer) {
  engine::GameObject* rebirthPanel = engine::GameObject::create("rebirth", ui->nonDependenceParent.get());
  engine::ui::rectOf(*rebirthPanel).stretchToParent();
  engine::GameObject* container = engine::GameObject::create("container", rebirthPanel);
  engine::ui::rectOf(*container).stretchToParent();
  newCharManager* again = newCharManager::build(*container);
  // Shares the recorder of the first panel, so both report to the same record.
  again->enterAction = panel->enterAction;
  // Indices 38 and 39 lie outside the thirty traits a roll draws from, so they cannot be mistaken
  // for picks from the tiles.
  std::vector<innateTrait> bought = {*everythingDatabase::i->getInnate(38), *everythingDatabase::i->getInnate(39)};
  RebornData kept;
  kept.merittotal = 900;
  kept.reincarnationKi = 12;
  again->setNewChar("save2", false, bought, kept);
  step(2);
  EXPECT_TRUE(again->rebornParent->activeSelf());
  EXPECT_FALSE(again->ButtonPanel->activeSelf());
  EXPECT_EQ(again->rebornCurrentInnateContent->childCount(), 2);
  again->nameInputField->setText("Lan Wei");
  again->teamInputField->setText("Jade");
  for (int t : {4, 2, 0}) again->innateOnclick(t);
  // The picks are noted before the confirmation, because it closes the container with the tiles in
  // it.
  std::vector<int> picks;
  for (int t : {4, 2, 0}) picks.push_back(again->tile(t)->d->index);
  again->evaluateNewGame();
  ASSERT_EQ(entered.calls, 1);
  EXPECT_TRUE(entered.rebirth);
  EXPECT_EQ(entered.slot, "save2");
  const playerInitData& d = *entered.data;
  EXPECT_TRUE(d.reborn);
  // Three picks and two bought traits make five. The limit of three concerns the tiles alone.
  ASSERT_EQ(d.finalInnate.size(), 5u);
  // The order is fixed: the picks as they were clicked, 4, 2, 0, and then the bought traits as
  // they were given.
  for (size_t n = 0; n < 3; ++n) EXPECT_EQ(d.finalInnate[n].index, picks[n]);
  EXPECT_EQ(d.finalInnate[3].index, 38);
  EXPECT_EQ(d.finalInnate[4].index, 39);
  EXPECT_EQ(d.rData.merittotal, 900);
  EXPECT_EQ(d.rData.reincarnationKi, 12);
  EXPECT_TRUE(container->isDestroying());
  // The surrounding panel stays: in a rebirth just the object given to build is closed.
  EXPECT_FALSE(rebirthPanel->isDestroying());
}

TEST_F(newCharManagerTest, UpAndDownWalkTheTilesByRowsAndLeftAndRightAlongThem) {
  using f = newCharManager::field;
  // Needs the six tile fields to follow each other in the enum, beginning with tile0.
  const auto tileField = [](int n) { return static_cast<int>(f::tile0) + n; };
  // From the first field, five steps lead over eyes, hair, accessory and name to the team.
  for (int n = 0; n < 5; ++n) tap(engine::Key::down);
  ASSERT_EQ(panel->focused(), static_cast<int>(f::team));
  // The tiles form three rows of two: down adds 2 and right adds 1, so from tile 1 down leads to
  // 3. Below the last row the column decides, with tile 4 leading to the enter button and tile 5
  // to the reset button.
  const struct {
    engine::Key key;
    int focus;
  } walk[] = {
      {engine::Key::down, tileField(0)},  {engine::Key::right, tileField(1)},
      {engine::Key::down, tileField(3)},  {engine::Key::down, tileField(5)},
      {engine::Key::down, static_cast<int>(f::resetButton)},  // the bottom row's right column
      {engine::Key::up, tileField(5)},    {engine::Key::left, tileField(4)},
      {engine::Key::down, static_cast<int>(f::enterButton)},  // the left column
      {engine::Key::up, tileField(4)},    {engine::Key::up, tileField(2)},
      {engine::Key::up, tileField(0)},    {engine::Key::up, static_cast<int>(f::team)},
  };
  // This counter hides the fixture's method of the same name for the rest of the body, so frames
  // pass here only through tap.
  int step = 0;
  for (const auto& move : walk) {
    tap(move.key);
    EXPECT_EQ(panel->focused(), move.focus) << "after step " << step;
    ++step;
  }
}

TEST_F(newCharManagerTest, TheKeysWalkTheFieldsChangeTheFaceAndTypeTheNames) {
  tap(engine::Key::down);  // eyes
  tap(engine::Key::right);
  EXPECT_EQ(panel->currentEyes, 1);
  tap(engine::Key::left);
  // Two steps back from 1: first to 0, then round to 4.
  tap(engine::Key::left);
  EXPECT_EQ(panel->currentEyes, 4);
  for (int n = 0; n < 3; ++n) tap(engine::Key::down);  // the name
  EXPECT_EQ(panel->focused(), static_cast<int>(newCharManager::field::name));
  tap(engine::Key::enter);
  step(1);
  // Enter moves from choosing the field to typing in it; until the next Enter the text goes into
  // the name.
  EXPECT_TRUE(panel->nameInputField->isFocused());
  type("Lan");
  EXPECT_TRUE(panel->nameInputField->isFocused());
  tap(engine::Key::enter);
  EXPECT_FALSE(panel->nameInputField->isFocused());
  EXPECT_EQ(panel->nameInputField->text(), "Lan");
  // Leaving the input keeps the place in the walk, so the next arrow starts from the name again.
  EXPECT_EQ(panel->focused(), static_cast<int>(newCharManager::field::name));
  tap(engine::Key::down);
  tap(engine::Key::down);  // the first tile
  tap(engine::Key::enter);
  tap(engine::Key::right);
  tap(engine::Key::enter);
  EXPECT_EQ(panel->selectedInnateChildIndex, (std::vector<int>{0, 1}));
  // Enter on "enterplay" without a team name: the note comes, Enter closes
  // it, and that Enter does not press the button again.
  tap(engine::Key::up);  // the team name, from the top row of tiles
  ASSERT_EQ(panel->focused(), static_cast<int>(newCharManager::field::team));
  for (int n = 0; n < 4; ++n) tap(engine::Key::down);  // three rows of tiles, then the button
  ASSERT_EQ(panel->focused(), static_cast<int>(newCharManager::field::enterButton));
  tap(engine::Key::enter);
  step(3);
  // Only two traits are chosen as well, but the team name is checked first.
  EXPECT_EQ(panel->lastFault(), "emptyteamname");
  EXPECT_EQ(ui->noteHolder->childCount(), 1);
  tap(engine::Key::enter);
  step(3);
  // Had the closing Enter also pressed the button, the same fault would have put up a new note.
  EXPECT_EQ(ui->noteHolder->childCount(), 0);
  bool wentBack = false;
  // Replaces the way back to the slots, so that Escape can be seen without a real title menu.
  panel->backAction = [&wentBack] { wentBack = true; };
  tap(engine::Key::escape);
  EXPECT_TRUE(wentBack);
}

}  // namespace
