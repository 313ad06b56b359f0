// The character menu's mission tab in the real town: its slots for a list
// longer or shorter than the slots there are, the kind line, title and mark
// of each, the detail texts of every kind of mission in the English tables,
// the buttons of a held mission and giving one up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/playercontrolStats.h"
#include "support/EnglishText.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/CharMenuFixture.h"
#include "ui/canvasManager.h"
#include "ui/missionTab.h"
#include "world/TaskMission.h"

namespace {

using testing_support::c;
using testing_support::en;
using Shape = canvasManager::SelectedSpriteType;
// The index handed to setCharPanel, in SetUp and again wherever a test changes the player's
// missions and needs the tab drawn from them.
constexpr int kMissionTab = 7;

// Builds a kill mission from {current, target} pairs, one objective per pair. The dialog holds the
// title key first and then one "needfly" line per objective, so hunt(3, {{3, 10}, {0, 4}}) gives
// two objectives and the lines bat, needfly, needfly. Completion is never set here: it follows
// from the amounts, as with {5, 5}.
std::shared_ptr<TaskMission> hunt(int level, std::vector<std::pair<int, int>> counts, const std::string& title = "bat") {
  auto t = std::make_shared<TaskMission>();
  t->mType = MissionType::killpick;
  t->level = level;
  t->index = level;
  std::vector<std::string> lines{title};
  for (const auto& [current, target] : counts) {
    killpickSubMission s;
    s.subMType = killpickSubType::killEnemy;
    s.targetAmount = target;
    s.currentAmount = current;
    t->kpSetting.subMission.push_back(s);
    lines.push_back("needfly");
  }
  t->missionDialogStartLine = 1;
  t->dialog = Dialog(lines);
  return t;
}

// Each test starts with the character menu open on the mission tab. The helpers read slots and
// buttons by child position, so a change to the slot's layout has to be followed here.
class missionTabTest : public testing_support::CharMenuTest {
 protected:
  void SetUp() override {
    CharMenuTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function; without this check the lines
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    ui->openCharUI(p);
    ui->setCharPanel(kMissionTab, true);
    frames(2);
  }
  missionTab& tab() { return missionTab::of(*ui); }
  engine::GameObject* slot(int n) { return tab().charTaskContainer->child(n); }
  // Child 1 of a slot is the kind line and child 2 the title.
  std::string textOf(int n, int child) {
    engine::GameObject* s = slot(n);
    return s->child(child)->get<engine::ui::Text>()->text();
  }
  // Child 4 is the box around the mark. A hidden box reads as "", so "no mark" can be compared
  // like any other text.
  std::string mark(int n) {
    engine::GameObject* box = slot(n)->child(4);
    return box->activeSelf() ? box->child(0)->get<engine::ui::Text>()->text() : "";
  }
  // Steps six frames before reading, so it moves the engine on as well as returning the detail
  // text. Call it after the change whose text is wanted.
  std::string shown() {
    frames(6);
    return ui->currentInfoText->text();
  }
  // Buttons count from kDetailOffset among the children of CurrentAllButton. A missing button and
  // a hidden one both give "".
  std::string detailLabel(int button) {
    engine::GameObject* b = ui->CurrentAllButton->child(canvasManager::kDetailOffset + button);
    return b && b->activeSelf() ? b->child(0)->get<engine::ui::Text>()->text() : "";
  }
  // "Mission: <title>\nDetails:\n", then the kind's lines, then the rewards.
  std::string head(const std::string& title) {
    // The title must come already translated, and coloured where the tab colours it.
    return en("TASK", "mission") + ": " + title + "\n" + en("TASK", "detail") + ":\n";
  }
  std::string rewards(const std::string& parts) { return en("TASK", "reward") + ": " + parts; }
  std::string closing() { return "\n" + en("TASK", "giantruan"); }
};

TEST_F(missionTabTest, TwoMissionsOverFiveSlotsLeaveTheRestEmptyAndShowTheFirst) {
  // Five missions first, so that the next list is shorter than the slots already there.
  tab().setTaskListAndDetail(missionTab::kSlotKind, {hunt(1, {{0, 1}}), hunt(2, {{0, 1}}), hunt(3, {{0, 1}}),
                                                      hunt(4, {{0, 1}}), hunt(5, {{0, 1}})});
  frames(2);
  ASSERT_EQ(tab().charTaskContainer->childCount(), 5);
  const auto first = hunt(7, {{3, 10}}, "alphawolf");
  tab().setTaskListAndDetail(missionTab::kSlotKind, {first, hunt(8, {{0, 4}})});
  const std::string text = shown();
  ASSERT_EQ(tab().charTaskContainer->childCount(), 5) << "slots left over stay as empty slots";
  for (int n = 2; n < 5; ++n) {
    EXPECT_EQ(textOf(n, 1), "---");
    EXPECT_EQ(textOf(n, 2), "-------");
    EXPECT_EQ(mark(n), "");
  }
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this head. A hunt's title carries "Lv7 " and the level's colour.
  EXPECT_EQ(text.rfind(head(c("Lv7 " + en("enemy", "alphawolf"), StaticTool::getStringLvColor(7))), 0), 0u)
      << "the first mission's detail, once: " << text;
  // Slots showing the placeholders are not counted as filled.
  EXPECT_EQ(tab().filledSlots().size(), 2u);
}

TEST_F(missionTabTest, AnEmptyListEmptiesEverySlotAndAsksToChoose) {
  tab().setTaskListAndDetail(missionTab::kSlotKind, {hunt(1, {{0, 1}}), hunt(2, {{0, 1}})});
  frames(2);
  // The empty list must also clear what the two missions wrote: both their slots go back to the
  // placeholder, and the detail text to the prompt.
  tab().setTaskListAndDetail(missionTab::kSlotKind, {});
  EXPECT_EQ(shown(), en("chooseone"));
  for (int n = 0; n < 2; ++n) EXPECT_EQ(textOf(n, 1), "---");
  EXPECT_TRUE(tab().filledSlots().empty());
}

TEST_F(missionTabTest, SlotsTellTheKindTheTitleAndTheMark) {
  auto story = std::make_shared<TaskMission>();
  story->missionMAINTYPE = 1;
  story->mType = MissionType::smain;
  story->dialog = Dialog({"selftalk"});
  auto pick = hunt(4, {{0, 2}}, "bamboobracers");
  // Only the objective's kind changes, the mission stays a killpick. That alone moves the title
  // lookup from the enemy table to the item table.
  pick->kpSetting.subMission.front().subMType = killpickSubType::pick;
  // 5 of 5 is enough for the "complete" mark; no flag is set.
  auto done = hunt(6, {{5, 5}});
  auto held = hunt(9, {{1, 5}});
  held->taken = true;
  tab().setTaskListAndDetail(missionTab::kSlotKind, {story, pick, done, held});
  frames(4);
  EXPECT_EQ(textOf(0, 1), en("TASK", "main"));
  EXPECT_EQ(textOf(0, 2), en("TASK", "selftalk"));
  EXPECT_EQ(textOf(1, 1), en("TASK", "side") + "\nLevel: 4");
  EXPECT_EQ(textOf(1, 2), en("Item", "bamboobracers")) << "a pick is titled from the items";
  EXPECT_EQ(textOf(2, 2), en("enemy", "bat")) << "a hunt from the monsters";
  EXPECT_EQ(mark(2), en("complete"));
  EXPECT_EQ(mark(3), "") << "taken shows on the board only";

  // The same slots are now shown as the board's, by setting the panel type and the container by
  // hand. The list is the same as before, so the new "taken" mark comes from the panel alone.
  ui->setPanelType(canvasManager::kSubMission);
  ui->currentContainer = tab().charTaskContainer;
  tab().setTaskListAndDetail(missionTab::kSlotKind, {story, pick, done, held});
  frames(2);
  EXPECT_EQ(mark(2), en("complete"));
  EXPECT_EQ(mark(3), en("taken"));
  EXPECT_EQ(mark(1), "");
  ui->setPanelType(-1);
}

TEST_F(missionTabTest, DetailTextsOfEachKind) {
  const std::string boards = c(en("submissionpanel"), StaticTool::dmgColor);
  // Both lists are searched for in the whole detail text, so a `lacks` entry also rules out a
  // match in the title or the closing line.
  struct detailCase {
    std::string name;
    std::shared_ptr<TaskMission> mission;
    std::vector<std::string> contains;
    std::vector<std::string> lacks;
  };
  auto twoHunts = hunt(3, {{3, 10}, {0, 4}});
  twoHunts->reward.gold = 1200;
  twoHunts->reward.exp = 40;
  auto lv = std::make_shared<TaskMission>();
  lv->mType = MissionType::lv;
  lv->level = 25;
  lv->targetLv = 25;
  lv->dialog = Dialog({"bat"});
  lv->reward.exp = 500;
  const std::string realm = en("stat", StaticTool::getLvString(25));
  const std::string stage = en("stat", StaticTool::getSubLvString(25));
  const std::string lvArg = "(25)" + c(realm, StaticTool::getStringLvColor(25)) + "- " +
                            c(stage, StaticTool::getSubLvColorString(25));
  // The 4 is the length of "{lv}". If the table's line lost its placeholder, find would give npos
  // and replace would throw.
  std::string lvLine = en("TASK", "lvdes");
  lvLine.replace(lvLine.find("{lv}"), 4, lvArg);
  auto obelisk = std::make_shared<TaskMission>();
  obelisk->mType = MissionType::obelisk;
  obelisk->targetLv = 12;
  obelisk->level = 12;
  obelisk->dialog = Dialog({"bat"});
  std::string round = en("TASK", "obeliskbrief");
  round.replace(round.find("{round}"), 7, c("12", StaticTool::atkColor));
  auto done = hunt(2, {{5, 5}});
  const std::string expWord = en("stat", "exp");
  // Gold comes before experience, joined by ", ". The level mission pays experience only, so
  // neither a comma nor a zero amount of gold may appear. An unfinished hunt must not show the
  // start of the "findgiver" line, while the finished one shows it up to "{name}", with the
  // boards' name in its place.
  const std::vector<detailCase> cases = {
      {"two objectives",
       twoHunts,
       {"\n" + en("TASK", "progress") + ": 3/10\n", "\n" + en("TASK", "progress") + ": 0/4\n",
        rewards(StaticTool::getTextSprite("gold") + "x" + c(StaticTool::numBeautify(1200, 4), StaticTool::goldColor) +
                ", " + expWord + "x" + c("40", StaticTool::expColor))},
       {"{target}", en("TASK", "findgiver").substr(0, 8)}},
      {"a level", lv, {lvLine + "\n", rewards(expWord + "x" + c("500", StaticTool::expColor)) + closing()}, {", ", "x" + c("0", StaticTool::goldColor)}},
      {"an obelisk", obelisk, {round + "\n"}, {}},
      {"completed", done, {"\n" + en("TASK", "findgiver").substr(0, en("TASK", "findgiver").find("{name}")) + boards}, {}},
  };
  for (const detailCase& k : cases) {
    ASSERT_TRUE(ui->printINFO(k.mission, nullptr, Shape::field, true)) << k.name;
    const std::string text = shown();
    EXPECT_EQ(text.rfind(en("TASK", "mission") + ": ", 0), 0u) << k.name << ": " << text;
    for (const std::string& part : k.contains) EXPECT_NE(text.find(part), std::string::npos) << k.name << ": " << text;
    for (const std::string& part : k.lacks) EXPECT_EQ(text.find(part), std::string::npos) << k.name << ": " << text;
    EXPECT_EQ(text.size() >= closing().size() && text.compare(text.size() - closing().size(), closing().size(), closing()),
              0) << k.name << " ends with the closing line";
  }
}

TEST_F(missionTabTest, AMainMissionTellsTheLessonOfItsNextStep) {
  struct lessonCase {
    playercontrolStats unlock;
    std::string key;
  };
  playercontrolStats fly, jump, water;
  fly.canfly = true;
  jump.jcout = 2;
  water.canWalkOnWater = true;
  const int jumps = p->jumpCount();
  // The lesson's key follows the jumps the player has now, not the 2 in the reward: one jump gives
  // levi0, two give levi1, any other count levi2.
  const std::string levi = "levi" + std::to_string(jumps == 1 ? 0 : jumps == 2 ? 1 : 2);
  for (const lessonCase& k : {lessonCase{fly, "canfly"}, lessonCase{jump, levi}, lessonCase{water, "canwalkonwater"}}) {
    auto story = std::make_shared<TaskMission>();
    story->missionMAINTYPE = 1;
    story->mType = MissionType::smain;
    story->dialog = Dialog({"selftalk"});
    // The unlock sits on the following mission, linked through continueTask; the story mission
    // shown has no such reward of its own.
    auto next = std::make_shared<TaskMission>();
    next->missionMAINTYPE = 1;
    next->mType = MissionType::reward;
    next->reward.controllerReward = k.unlock;
    story->continueTask = next;
    ASSERT_TRUE(ui->printINFO(story, nullptr, Shape::field, true));
    const std::string text = shown();
    EXPECT_EQ(text.rfind(head(en("TASK", "selftalk")), 0), 0u) << text;
    EXPECT_NE(text.find("\n" + en("learn") + " " + c(en(k.key), StaticTool::dmgColor)), std::string::npos)
        << k.key << ": " << text;
  }
}

TEST_F(missionTabTest, AHeldMissionCanBeGivenUpOnlyWhenApproved) {
  auto held = hunt(3, {{1, 5}});
  held->taken = true;
  p->takeTask(held);
  ASSERT_NE(std::find(p->stats->taskinv.begin(), p->stats->taskinv.end(), held), p->stats->taskinv.end());
  // Set again so that the tab draws the mission just taken.
  ui->setCharPanel(kMissionTab, true);
  frames(2);
  ASSERT_TRUE(ui->printINFO(held, nullptr, Shape::field, true));
  frames(1);
  EXPECT_EQ(detailLabel(3), en("abandon"));
  EXPECT_EQ(detailLabel(1), en("showway"));
  const size_t slots = tab().filledSlots().size();

  // The second argument asks for confirmation and the third is the approval. With neither, the
  // mission stays with the player.
  tab().abandonTask(held, false, false);
  EXPECT_NE(std::find(p->stats->taskinv.begin(), p->stats->taskinv.end(), held), p->stats->taskinv.end());

  tab().abandonTask(held, true, false);
  EXPECT_NE(openNote(), nullptr) << "asks first";
  EXPECT_NE(std::find(p->stats->taskinv.begin(), p->stats->taskinv.end(), held), p->stats->taskinv.end());

  // Approval removes it without another question. The slot count from before shows that the tab
  // followed.
  tab().abandonTask(held, false, true);
  frames(2);
  EXPECT_EQ(std::find(p->stats->taskinv.begin(), p->stats->taskinv.end(), held), p->stats->taskinv.end());
  EXPECT_EQ(tab().filledSlots().size(), slots - 1) << "the tab is drawn again";

  // This mission is never given to the player; its buttons come from its own amounts and taken
  // flag.
  auto finished = hunt(4, {{5, 5}});
  finished->taken = true;
  ASSERT_TRUE(ui->printINFO(finished, nullptr, Shape::field, true));
  frames(1);
  EXPECT_EQ(detailLabel(3), "") << "a finished mission is handed in, not given up";
  EXPECT_EQ(detailLabel(1), en("showway"));
}

TEST_F(missionTabTest, TheKeysWalkTheHeldMissions) {
  p->takeTask(hunt(3, {{1, 5}}));
  p->takeTask(hunt(4, {{1, 5}}));
  ui->setCharPanel(kMissionTab, true);
  frames(2);
  const std::vector<engine::GameObject*> slots = tab().filledSlots();
  // At least two, as slots[1] is read below; the player may hold other missions too.
  ASSERT_GE(slots.size(), 2u);
  // One step down from the first slot lands on the second. The entries match the filled slots in
  // number, so the keys do not stop on empty ones.
  ui->moveMenuSelection(0, 1);
  frames(1);
  EXPECT_EQ(ui->selectedObject.get(), slots[1]);
  EXPECT_EQ(ui->menuEntries().size(), slots.size());
}

}  // namespace
