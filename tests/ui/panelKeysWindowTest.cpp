// The notes and panels on the keyboard alone, in a window under the dummy
// driver: the death note (both ways back, and Escape), the mission board
// (take, hand in, close) and the character menu (its buttons by number, the
// date held while it is open). Escape over each closes it and never asks to
// leave the game. Set CULTIVATION_ART_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "game/rewardAdTracking.h"
#include "model/StatsObject.h"
#include "model/Things.h"
#include "panels/keyedChoices.h"
#include "engine/ui/InputField.h"
#include "panels/InnateUI.h"
#include "panels/RebornManager.h"
#include "panels/newCharManager.h"
#include "panels/notification.h"
#include "panels/playerDieManager.h"
#include "panels/subMissionPanel.h"
#include "support/GameWindowTest.h"
#include "toolbox/StaticToolFormulas.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"
#include "world/MapManager.h"
#include "world/TaskMission.h"
#include "world/subMissionManager.h"
#include "world/worldTimer.h"
#include "support/HeldMissions.h"

namespace {

using testing_support::sideMissionsOf;


// Every test runs in the loaded town with the leave question installed, so an Escape that no panel
// uses up would open a note. That is why the tests check notesOpen() and quitRequested() after
// closing something: a zero count shows that the key went to the panel and no further.
class panelKeysWindowTest : public testing_support::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function, so without this check
    // the steps below would go on with a window that never came up.
    if (HasFatalFailure()) return;
    quitQuestion::install(engine);
    untilTitle();
    enterThroughTitle();
    untilLoaded();
    ASSERT_TRUE(loaded());
    p = db()->getPlayer();
    // p is read once, after the town has loaded, and the tests keep using it through deaths and
    // returns to the map.
    ASSERT_NE(p, nullptr);
    step(60);
  }

  canvasManager& hud() const { return *db()->canvas; }
  // A panel or note by name, wherever the interface placed it.
  engine::GameObject* shown(const char* name) const {
    // A closed panel can stay in the tree for a while, marked as being destroyed. Passing over
    // such objects lets a test expect nullptr right after the closing key.
    return hud().gameObject().findInTree([name](engine::GameObject& o) { return o.name == name && !o.isDestroying(); });
  }
  // Open notes (the leave question is one).
  int notesOpen() const {
    engine::GameObject* holder = hud().noteHolder.get();
    int count = 0;
    // The conditional covers the whole "and" expression: a child counts as 1 only if it carries a
    // notification and is not being destroyed. Without a holder the loop does not run and the
    // count is 0.
    for (int n = 0; holder && n < holder->childCount(); ++n)
      count += holder->child(n)->get<notification>() && !holder->child(n)->isDestroying() ? 1 : 0;
    return count;
  }
  // Sets health, flag and hit by hand, with no enemy involved, then steps up to 400 times until
  // the death note is there. It reports nothing when the note fails to come, so each caller checks
  // shown() afterwards.
  void die() {
    p->getStats()->setcurrenthp(0.0f);
    p->isDied = true;
    p->handleDieHit(nullptr);
    for (int n = 0; n < 400 && !shown(playerDieManager::kName); ++n) step(1);
  }
  // Gives an empty string when the panel has no "keys" object or that object has no text. A search
  // in it then finds nothing, and the expectation fails instead of the test crashing.
  static std::string keyLine(engine::GameObject& panel) {
    engine::GameObject* line = panel.findInTree([](engine::GameObject& o) { return o.name == "keys"; });
    auto* text = line ? line->get<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
  // Called after a way back was chosen: the first steps let that choice take effect before the
  // wait for a loaded map begins.
  void backOnMap() {
    step(3);
    untilLoaded();
    step(120);  // the entry's protection runs out
  }

  // Built on the fixture's engine. Members are destroyed before the base part of the object, so
  // this one is gone before the base is taken down.
  engine::ui::UiSystem ui{engine};
  PlayerControllerv4* p = nullptr;
};

// Three deaths on one set of stats. The first way costs 200 of the 1000 experience, and the 800
// left over is the mark for the later two: it must not move again, whichever way is taken.
TEST_F(panelKeysWindowTest, TheDeathNoteTakesTheArrowsEnterAndEscape) {
  PlayerStats& stats = *p->stats;
  // The fields are written directly, so nothing keeps them in step: lvupexp has to be set to fit
  // the new level by hand.
  stats.lv = 15;
  stats.lvupexp = StaticTool::getLvUpExpBasedOnLevel(15);
  stats.exp = 1000;
  stats.breakthoughable = false;
  // The advert way reaches the relay's stand-in, which shows its advert to the end.
  db()->rewardAdTrack->isOnline = [] { return true; };

  die();
  engine::GameObject* note = shown(playerDieManager::kName);
  ASSERT_NE(note, nullptr);
  auto* keys = note->get<keyedChoices>();
  ASSERT_NE(keys, nullptr);
  step(2);
  EXPECT_EQ(keys->chosen(), 0) << "the first way back is lit";
  EXPECT_NE(keyLine(*note).find("Enter"), std::string::npos) << keyLine(*note);
  tap(engine::Key::down);
  EXPECT_EQ(keys->chosen(), 1);
  keep("keys-die-second.png");
  // Checks the colour on the button itself, so the choice is proved to be visible and not just
  // counted by chosen().
  const auto* lit = keys->chosenButton()->gameObject().get<engine::ui::Image>();
  EXPECT_EQ(lit->color, keyedChoices::kLitColour);
  tap(engine::Key::down);
  tap(engine::Key::down);
  EXPECT_EQ(keys->chosen(), 3) << "the four ways stand in a column";
  // A further Down on the last choice stays at 3. The walk does not wrap round to 0, so exactly
  // three Ups lead back to the first way.
  tap(engine::Key::down);
  EXPECT_EQ(keys->chosen(), 3);
  for (int n = 0; n < 3; ++n) tap(engine::Key::up);
  EXPECT_EQ(keys->chosen(), 0);
  tap(engine::Key::enter);
  EXPECT_EQ(shown(playerDieManager::kName), nullptr);
  EXPECT_EQ(stats.exp, 800) << "the way back with the penalty";
  EXPECT_EQ(notesOpen(), 0);
  backOnMap();

  die();
  ASSERT_NE(shown(playerDieManager::kName), nullptr);
  // The note is a new one after each death and its light starts at the first way again, so one
  // Down reaches the second.
  tap(engine::Key::down);
  tap(engine::Key::enter);
  step(2);  // the advert reports at the next frame
  EXPECT_EQ(shown(playerDieManager::kName), nullptr);
  EXPECT_EQ(stats.exp, 800) << "the way back without it";
  backOnMap();

  // Too few spirit stones: a note over the screen takes the keys, Escape
  // closes it and the screen is still there.
  stats.gold1 = 0;
  die();
  ASSERT_NE(shown(playerDieManager::kName), nullptr);
  tap(engine::Key::down);
  tap(engine::Key::down);
  tap(engine::Key::enter);
  step(3);
  EXPECT_EQ(notesOpen(), 1) << "not enough spirit stones";
  keep("keys-die-short.png");
  // Two layers are open here, the short note over the death note. This Escape may close only the
  // upper one; the next one reaches the death note itself.
  tap(engine::Key::escape);
  step(2);
  EXPECT_EQ(notesOpen(), 0);
  ASSERT_NE(shown(playerDieManager::kName), nullptr) << "the screen waits for another way";
  tap(engine::Key::escape);
  step(2);
  EXPECT_EQ(shown(playerDieManager::kName), nullptr) << "Escape takes the way that costs nothing";
  EXPECT_EQ(stats.exp, 800);
  EXPECT_EQ(notesOpen(), 0) << "no leave question over the note";
  EXPECT_FALSE(engine.quitRequested());
  backOnMap();
  // With the spirit stones at 0 and the experience still 800, this shows that Escape really
  // brought the player back and did not merely hide the note.
  EXPECT_FALSE(p->isDied);
}

// The same row is visited twice, first to take its mission and then to hand it in. Between the
// visits the board is closed and the mission's progress is filled in by hand.
TEST_F(panelKeysWindowTest, TheMissionBoardIsWalkedTakenHandedInAndClosedByKeys) {
  engine::GameObject* boardObject = engine.scene().find("MissionPanel");
  ASSERT_NE(boardObject, nullptr) << "the town's board";
  subMissionManager* board = boardObject->get<subMissionManager>();
  // Stays -1 when no entry has that asset name, which the assertion after the loop catches before
  // row is used as a number of key presses.
  int row = -1;
  for (size_t n = 0; n < board->getDatabase().size(); ++n)
    if (board->getDatabase()[n]->assetName == "boardslimes") row = static_cast<int>(n);
  ASSERT_GE(row, 0);

  hud().openDependency(canvasManager::kSubMission);
  step(3);
  engine::GameObject* panelObject = shown(subMissionPanel::kName);
  ASSERT_NE(panelObject, nullptr);
  auto* keys = panelObject->get<keyedChoices>();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->chosen(), 0);
  EXPECT_NE(keyLine(*panelObject).find("Esc"), std::string::npos);
  // The light starts on row 0, so as many Downs as the row's index lead to it: for row 2, two
  // presses.
  for (int n = 0; n < row; ++n) tap(engine::Key::down);
  EXPECT_EQ(keys->chosen(), row);
  keep("keys-board.png");
  tap(engine::Key::enter);
  ASSERT_EQ(sideMissionsOf(*p->stats).size(), 1u) << "Enter takes the lit row's mission";
  // A shared pointer of its own: handing in takes the mission off the player's list, but its
  // reward is still read from here afterwards.
  const std::shared_ptr<TaskMission> held = sideMissionsOf(*p->stats)[0];
  EXPECT_NE(shown(subMissionPanel::kName), nullptr) << "and the board stays open";
  EXPECT_NE(keys->chosen(), row) << "the light moves off the row that has nothing more to do";
  tap(engine::Key::escape);
  EXPECT_EQ(shown(subMissionPanel::kName), nullptr) << "Escape closes the board";
  EXPECT_EQ(notesOpen(), 0) << "without the leave question";
  EXPECT_FALSE(hud().getUIOn());

  // Raises each part's amount to its target without a fight. getIsCompleted() then has to agree
  // before the board is opened again.
  for (auto& part : held->kpSetting.subMission) part.currentAmount = part.targetAmount;
  ASSERT_TRUE(held->getIsCompleted());
  // Both values are read before handing in. The gold is compared with the reward added, and the
  // level tells whether a level-up panel is to be expected.
  const std::int64_t gold = p->stats->getGold();
  const int level = p->stats->lv;
  hud().openDependency(canvasManager::kSubMission);
  step(3);
  // The board closed above was destroyed, so the panel and its keys are looked up afresh; the
  // earlier pointers must not be used any more.
  panelObject = shown(subMissionPanel::kName);
  ASSERT_NE(panelObject, nullptr);
  keys = panelObject->get<keyedChoices>();
  for (int n = 0; n < row; ++n) tap(engine::Key::down);
  ASSERT_EQ(keys->chosen(), row);
  tap(engine::Key::enter);
  EXPECT_TRUE(sideMissionsOf(*p->stats).empty()) << "Enter hands it in";
  EXPECT_EQ(p->stats->getGold(), gold + held->reward.gold);
  tap(engine::Key::escape);
  EXPECT_EQ(shown(subMissionPanel::kName), nullptr);
  EXPECT_EQ(notesOpen(), 0);
  EXPECT_FALSE(engine.quitRequested());
  // A level the reward brought shows its panel once the board is closed; Escape closes it.
  if (p->stats->lv > level) {
    // This branch depends on the reward. When it does bring a level, the panel has to be closed
    // here, or the last part would not start with nothing open.
    step(2);
    ASSERT_TRUE(hud().lvupGapShown()) << "the level-up panel after the board";
    tap(engine::Key::escape);
    EXPECT_FALSE(hud().lvupGapShown());
    EXPECT_EQ(notesOpen(), 0) << "Escape closed the panel, nothing else";
  }

  // With nothing open, Escape asks.
  tap(engine::Key::escape);
  EXPECT_EQ(notesOpen(), 1);
  // Escape on the leave question is an answer too: it closes the question and the game goes on.
  tap(engine::Key::escape);
  EXPECT_EQ(notesOpen(), 0);
}

// First the calendar is watched while the menu is open, then the number keys are tried on a pill,
// and last Escape takes the layers away one at a time. The day read at the start serves both ends:
// it must stand still in the menu and move on after it.
TEST_F(panelKeysWindowTest, TheMenusButtonsAnswerToTheirNumbersAndTheDateHolds) {
  const worldTimer* clock = db()->gameObject().get<worldTimer>();
  ASSERT_NE(clock, nullptr);
  tap(engine::Key::tab);
  ASSERT_EQ(hud().getCurrentPanel(), 0);
  // The day and the shown text are kept apart, since the clock could hold while the text went on
  // changing, or the other way round.
  const int day = clock->getDay();
  const std::string date = hud().timeText->text();
  step(500);  // ten seconds in the menu
  EXPECT_EQ(clock->getDay(), day) << "the calendar holds with the world";
  EXPECT_EQ(hud().timeText->text(), date);

  tap(engine::Key::e);
  tap(engine::Key::e);
  ASSERT_EQ(hud().currentTab, 2);
  // A pill of the starting bag: Use and the quick slot's Equip.
  const auto sorted = p->stats->inventory.sortedList();
  const auto at = std::find_if(sorted->begin(), sorted->end(),
                               [](const std::shared_ptr<Things>& t) { return std::dynamic_pointer_cast<bill>(t) != nullptr; });
  // Without a pill in the bag the iterator is the end, and the line after this would read past the
  // list.
  ASSERT_NE(at, sorted->end());
  const std::shared_ptr<Things> pill = *at;
  // A pill already in the quick slot would make the later check of 2 meaningless, so it is taken
  // off first.
  if (pill->equiped) {
    hud().onSpotItem = pill;
    hud().tryUnequipItem();
  }
  // One Right for each item before the pill: at index 3 that makes three presses from the first
  // entry. The assertion after it confirms that the selection ended on the pill before a number is
  // pressed.
  for (auto n = sorted->begin(); n != at; ++n) tap(engine::Key::right);
  ASSERT_EQ(hud().onSpotItem, pill);
  // Numbers count the buttons that are shown, not the places for them. With two shown, 3 has no
  // button and must change nothing.
  tap(engine::Key::alpha3);
  EXPECT_FALSE(pill->equiped) << "two buttons shown: 3 presses none";
  EXPECT_EQ(notesOpen(), 0);
  tap(engine::Key::alpha2);
  EXPECT_TRUE(pill->equiped) << "2 is the second button shown";
  tap(engine::Key::alpha1);
  EXPECT_EQ(notesOpen(), 1) << "1 is Use: how many?";
  keep("keys-menu-use.png");
  tap(engine::Key::escape);
  EXPECT_EQ(notesOpen(), 0) << "Escape closes the note on top";
  EXPECT_EQ(hud().getCurrentPanel(), 0) << "and only the note";
  tap(engine::Key::escape);
  EXPECT_EQ(hud().getCurrentPanel(), -1) << "Escape closes the menu";
  EXPECT_EQ(notesOpen(), 0) << "without the leave question";
  EXPECT_FALSE(engine.quitRequested());
  // At the fifty steps a second used above, this is a little over a second, in which the date must
  // move on by at least one day.
  step(60);
  EXPECT_GT(clock->getDay(), day) << "the calendar runs again";
}

// Two notes with opposite rules for Escape: it closes the one for an empty board, but the rebirth
// note stays, since a spent life leaves nothing to go back to. From there the test walks the
// rebirth by keys as far as creation and ends in the new life.
TEST_F(panelKeysWindowTest, TheEmptyBoardsNoteAndTheRebirthNoteTakeTheirKeys) {
  // A map whose board has no one behind it: the note says so.
  engine::GameObject* boardObject = engine.scene().find("MissionPanel");
  ASSERT_NE(boardObject, nullptr);
  boardObject->name = "ElsewhereBoard";
  // Both keys must close the note, so it is opened anew for each of them.
  for (engine::Key way : {engine::Key::enter, engine::Key::escape}) {
    hud().openDependency(canvasManager::kSubMission);
    step(3);
    engine::GameObject* empty = shown("subMissionBoard");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->get<keyedChoices>(), nullptr);
    EXPECT_NE(keyLine(*empty).find("Enter"), std::string::npos) << keyLine(*empty);
    keep("keys-board-empty.png");
    tap(way);
    step(2);
    EXPECT_EQ(shown("subMissionBoard"), nullptr);
    EXPECT_FALSE(hud().getUIOn());
    EXPECT_EQ(notesOpen(), 0) << "no leave question over it";
  }
  boardObject->name = "MissionPanel";

  // The life spent: the rebirth note, which Escape does not leave.
  p->stats->age = p->stats->getMaxAge(-1) + 1;
  // Called directly once the age is one past the limit, so the test need not wait for the calendar
  // to bring the end of the life.
  p->checkAge();
  step(2);
  engine::GameObject* rebirth = shown(RebornManager::kName);
  ASSERT_NE(rebirth, nullptr);
  EXPECT_NE(keyLine(*rebirth).find("Enter"), std::string::npos) << keyLine(*rebirth);
  tap(engine::Key::escape);
  EXPECT_NE(shown(RebornManager::kName), nullptr) << "there is no way back to the old life";
  EXPECT_EQ(notesOpen(), 0) << "and no leave question over it";
  EXPECT_FALSE(engine.quitRequested());
  keep("keys-rebirth.png");
  tap(engine::Key::enter);
  auto* manager = rebirth->get<RebornManager>();
  ASSERT_TRUE(manager->shopGroup->activeInHierarchy()) << "Enter opened the trait shop";
  EXPECT_NE(keyLine(*manager->shopGroup).find("Enter"), std::string::npos) << keyLine(*manager->shopGroup);
  // Enter chooses the first trait, Escape lets it go again.
  tap(engine::Key::enter);
  // This Enter acts on the first trait because the shop opens with the focus there. Escape then
  // only undoes the choice and leaves the note open.
  ASSERT_NE(manager->chosenUi.get(), nullptr);
  tap(engine::Key::escape);
  EXPECT_EQ(manager->chosenUi.get(), nullptr);
  EXPECT_NE(shown(RebornManager::kName), nullptr);
  keep("keys-rebirth-shop.png");
  // Down past the last row: the way on, and Enter takes it into creation.
  for (int n = 0; n < 20; ++n) tap(engine::Key::down);
  // The way on comes after the traits, so its number equals the count of slots: with six slots the
  // traits are 0 to 5 and the way on is 6. Twenty Downs are more than enough, and the focus stops
  // there.
  EXPECT_EQ(manager->focused(), static_cast<int>(manager->slots().size()));
  tap(engine::Key::enter);
  step(2);
  ASSERT_NE(manager->creationPanel.get(), nullptr);
  EXPECT_TRUE(manager->creationPanel->gameObject().activeInHierarchy());
  keep("keys-rebirth-creation.png");
  // Escape in creation comes back to the shop, Enter on the way on goes again.
  tap(engine::Key::escape);
  step(2);
  EXPECT_TRUE(manager->shopGroup->activeInHierarchy());
  // No Down is needed this time: the focus was left on the way on and is still there after the
  // return from creation.
  tap(engine::Key::enter);
  step(2);
  newCharManager* creation = manager->creationPanel.get();
  ASSERT_TRUE(creation && creation->gameObject().activeInHierarchy());
  // The names are put into the fields directly; only the way between the panels is tested by keys
  // here.
  creation->nameInputField->setText("Lin Mei");
  creation->teamInputField->setText("Jade Hall");
  // Three different traits: the offer may hold one twice.
    std::vector<int> traits;
    // Ends at three picks or when the tiles run out, and passes over missing tiles and tiles
    // without data. An offer with the indexes 4, 4, 7, 9 clicks tiles 0, 2 and 3.
    for (int tile = 0; tile < newCharManager::kOfferedTiles && traits.size() < 3; ++tile)
      if (InnateUI* t = creation->tile(tile); t && t->d && std::find(traits.begin(), traits.end(), t->d->index) == traits.end()) {
        traits.push_back(t->d->index);
        creation->innateOnclick(tile);
      }
  // Called directly in place of a button. It reads the names and traits filled in above, so it has
  // to come after them.
  creation->evaluateNewGame();
  step(2);
  EXPECT_EQ(shown(RebornManager::kName), nullptr);
  EXPECT_EQ(p->stats->lv, 1) << "creation began the new life";
  EXPECT_TRUE(p->stats->justReborn);
}

}  // namespace
