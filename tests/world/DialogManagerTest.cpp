#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "characters/obeliskController.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/Things.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "support/TextSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "world/DialogManagerv2.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"
#include "world/TaskSelf.h"
#include "world/taskAuction.h"
#include "world/taskv2.h"
#include "WorldFixture.h"

namespace {

// A dialog manager and a speech bubble in a headless scene, with a small
// "TASK" table, stepped at 100 frames a second.
class DialogTest : public testing_support::EngineTest {
 protected:
  // The string tables must stand before a talk opens, because dialog lines are keys into them. The
  // label is made as a child of the bubble, so hiding the bubble takes the text with it. The
  // sorting orders 5 and 6 are start values that a later test expects back once its talk has
  // closed.
  void SetUp() override {
    EngineTest::SetUp();
    // The values are picked for their length and marks: "ten" has 10 characters and "short" 6,
    // "star" carries a pause mark and "tag" a colour tag. Changing a text shifts the frame counts
    // in the typing tests.
    strings = testing_support::englishStringTables(
        folder.path(), {{"TASK", R"({"label": "Label", "ten": "abcdefghij", "short": "abcdef", "star": "ab*cdef",
                         "tag": "a<color=#FF0000>red</color>b", "empty": "emptylocal", "two": "second line",
                         "price": "{price} for {lv}", "notready": "Not ready", "lvselect": "{lv}",
                         "okupgrade": "Upgrade", "noupgrade": "Not now"})"},
                        {"stat", "{}"}});
    dialogs = scene().createObject("DialogManager")->add<DialogManagerv2>();
    engine::GameObject* bubble = scene().createObject("bubble");
    bubbleSprite = bubble->add<engine::SpriteRenderer>();
    bubbleSprite->sortingOrder = 5;
    label = engine::GameObject::create("text", bubble)->add<engine::WorldText>();
    label->sortingOrder = 6;
    // Loads the table, so that the lines of the tests are found at once.
    StaticTool::setLocalOnText("TASK", "label", [](const std::string&) {});
    frames(3);
  }
  void TearDown() override {
    strings.reset();
    EngineTest::TearDown();
  }
  // The first entry of lines is the talk's label, so talk({"label", "ten"}) speaks one line,
  // "abcdefghij".
  std::shared_ptr<taskNormal> talk(std::vector<std::string> lines, interactionType type = interactionType::normaltalk) {
    auto t = std::make_shared<taskNormal>();
    t->dialog = Dialog(std::move(lines));
    t->interactiontype = type;
    return t;
  }
  // Both actors are null, so the outcomes reached from here have to cope without a player or a
  // speaker.
  void open(const std::shared_ptr<taskv2>& task) { dialogs->DialogInitialize(task, nullptr, nullptr, label); }
  void tap() { dialogs->SkipLine(); }
  // One frame is 0.01 s, so run(11) is 0.11 s of talk time.
  void run(int n) { frames(n, 0.01f); }

  std::unique_ptr<engine::StringTables> strings;
  DialogManagerv2* dialogs = nullptr;
  engine::SpriteRenderer* bubbleSprite = nullptr;
  engine::WorldText* label = nullptr;
};

// With no spoken line there is nothing to wait for: opening and closing are both signalled inside
// open, before a single frame has run.
TEST_F(DialogTest, ALabelOnlyTalkGoesStraightToItsOutcome) {
  int opened = 0;
  int closed = 0;
  dialogs->onDialog.subscribe(this, "count", [&] { ++opened; });
  dialogs->offDialog.subscribe(this, "count", [&] { ++closed; });
  open(talk({"label"}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(dialogs->isOnDialog);
  EXPECT_EQ(label->text(), "");
}

// The key "empty" resolves to the text "emptylocal", which ends the talk instead of being typed.
// No tap is given, and "ten" after it is not shown either.
TEST_F(DialogTest, AnEmptyLocalLineHidesTheBubbleAndEnds) {
  open(talk({"label", "empty", "ten"}));
  run(20);
  EXPECT_FALSE(dialogs->isOnDialog);
  EXPECT_FALSE(bubbleSprite->gameObject().activeSelf());
  EXPECT_EQ(label->text(), "");
}

// One tap has two meanings: while a line is being typed it completes the line, and on a complete
// line it moves on. Two spoken lines therefore take four taps, the last of which closes the talk.
TEST_F(DialogTest, TypesSixtyCharactersASecondAndTapsShowThenAdvance) {
  open(talk({"label", "ten", "two"}));
  EXPECT_TRUE(dialogs->isOnDialog);
  // The talk is raised far above its resting orders, with the label still one step over the bubble
  // so that the text is not covered by it.
  EXPECT_EQ(bubbleSprite->sortingOrder, 1010);
  EXPECT_EQ(label->sortingOrder, 1011);
  run(11);  // the 0.1 s pause before the line, then the first character
  EXPECT_EQ(label->text(), "a");
  run(5);  // 1/60 s per character at 100 frames a second: about 3 in 0.05 s
  // The count is given as a range because 1/60 s does not divide evenly into frames of 0.01 s.
  EXPECT_GE(label->text().size(), 3u);
  EXPECT_LE(label->text().size(), 5u);
  tap();
  run(2);
  EXPECT_EQ(label->text(), "abcdefghij");
  // Half a second would be time for some 30 more characters, so a line that moved on by itself
  // would show here.
  run(50);
  EXPECT_EQ(label->text(), "abcdefghij") << "the whole line waits for a tap";
  tap();
  run(12);
  // Just the first letter is compared, as a second one may already have been typed after 12
  // frames.
  EXPECT_EQ(label->text().substr(0, 1), "s");
  tap();
  run(2);
  EXPECT_EQ(label->text(), "second line");
  tap();
  run(2);
  EXPECT_FALSE(dialogs->isOnDialog);
  // Closing puts back the orders from SetUp, not some fixed default.
  EXPECT_EQ(bubbleSprite->sortingOrder, 5);
  EXPECT_EQ(label->sortingOrder, 6);
}

// Marks in a line are handled during typing. A colour tag has to arrive with its closing part in
// one step, or raw markup would flash up in the bubble; a star is dropped from the text and causes
// a wait.
TEST_F(DialogTest, ATagIsShownWholeAndAStarPausesAfterTheNextCharacter) {
  open(talk({"label", "tag"}));
  run(11);
  EXPECT_EQ(label->text(), "a");
  // Two frames bring the tag, its content "red" and the closing tag together, while the final "b"
  // is still to come.
  run(2);
  EXPECT_EQ(label->text(), "a<color=#FF0000>red</color>");
  // The first tap completes the line and the second closes the talk, so the star case below starts
  // from a closed one.
  tap();
  run(3);
  tap();
  run(2);
  EXPECT_FALSE(dialogs->isOnDialog);

  open(talk({"label", "star"}));
  // Without a pause the six characters would be out after about 0.1 + 6/60 = 0.2 s. At 0.4 s the
  // text is still "abc", so typing has really stopped.
  run(40);
  EXPECT_EQ(label->text(), "abc") << "paused after the character after the star";
  // The tap ends the pause, and 20 frames later the rest of the line is there.
  tap();
  run(20);
  EXPECT_EQ(label->text(), "abcdef");
  EXPECT_EQ(label->text().find('*'), std::string::npos);
}

// The tap comes after the first character, before the star is reached. The completed line must
// have its star removed too, and the pause must not hold it back.
TEST_F(DialogTest, ATapMidLineShowsTheLineWithoutItsStars) {
  open(talk({"label", "star"}));
  run(11);
  tap();
  run(2);
  EXPECT_EQ(label->text(), "abcdef");
}

// The control appears at index 4 or at half the line's length, whichever comes first: min(4, 10/2)
// = 4 for "ten" and min(4, 6/2) = 3 for "short". The first character is out by frame 11 and a
// further one takes about 1.7 frames, so index 4 falls near frame 11 + 7 and index 3 near 11 + 5.
// Both lie between the two frame counts of their case.
TEST_F(DialogTest, TheSkipControlShowsAtIndexFourOrAtHalfAShortLine) {
  struct Case {
    const char* line;
    int framesToHidden;
    int framesToShown;
  };
  // "ten" (10 characters): shown at index 4; "short" (6): at index 3.
  for (const Case& c : {Case{"ten", 11 + 4, 11 + 8}, Case{"short", 11 + 3, 11 + 6}}) {
    open(talk({"label", c.line}));
    EXPECT_FALSE(dialogs->skipShown) << c.line;
    run(c.framesToHidden);
    EXPECT_FALSE(dialogs->skipShown) << c.line;
    // Both counts start at the opening of the talk, so what remains to be stepped is their
    // difference.
    run(c.framesToShown - c.framesToHidden);
    EXPECT_TRUE(dialogs->skipShown) << c.line;
    // The talk is finished before the next case, which expects the control to be hidden again
    // right after open.
    tap();
    run(3);
    tap();
    run(2);
    ASSERT_FALSE(dialogs->isOnDialog);
  }
}

// The first half checks the label table without opening a talk; the second half checks that an
// opened talk turns the labels into options in the right order.
TEST_F(DialogTest, YesAndNoLabelsFollowTheTaskClassNoFirst) {
  struct Case {
    std::shared_ptr<taskv2> task;
    std::string yes;
    std::string no;
  };
  // The helpers set just the fields that vary between the rows; the rest of the task keeps its
  // defaults.
  auto npc = [](npcStartTaskType type) {
    auto t = std::make_shared<TaskNpcStart>();
    t->npcstartType = type;
    return t;
  };
  auto event = [](eventStage stage, PlayerEvent type) {
    auto t = std::make_shared<TaskEvent>();
    t->currentState = stage;
    t->eventType = type;
    return t;
  };
  // A pair of empty strings means that this task has no yes and no labels of its own. The rows for
  // one class differ by its type or stage, so the class alone does not settle the answer.
  const std::vector<Case> cases = {
      {std::make_shared<TaskMission>(), "takequest", "cancelquest"},
      {npc(npcStartTaskType::intro), "gotittt", "weirdo"},
      {npc(npcStartTaskType::ask), "npcyes", "npcno"},
      {npc(npcStartTaskType::itemtask), "npcitemyes", "npcitemno"},
      {npc(npcStartTaskType::pvp), "npcpvpyes", "npcpvpno"},
      {npc(npcStartTaskType::normalTalk), "", ""},
      {npc(npcStartTaskType::pk), "", ""},
      {npc(npcStartTaskType::anwser), "", ""},
      {std::make_shared<TaskPlayerStart>(), "playeryes", "playerno"},
      {std::make_shared<TaskShop>(), "playeryes", "playerno"},
      {event(eventStage::nextround, PlayerEvent::hunt), "ready", "notready"},
      {event(eventStage::notyet, PlayerEvent::auction), "ready", "notready"},
      {event(eventStage::notyet, PlayerEvent::pvpFightTournament), "", ""},
      {std::make_shared<obeliskTask>(), "ready", "notready"},
      {std::make_shared<taskBuy>(), "okupgrade", "noupgrade"},
      {std::make_shared<taskNormal>(), "", ""},
  };
  for (const Case& c : cases) {
    const auto [yes, no] = DialogManagerv2::yesNoLabels(*c.task);
    // The class name is printed on failure because the rows have no other name.
    EXPECT_EQ(yes, c.yes) << c.task->className();
    EXPECT_EQ(no, c.no) << c.task->className();
  }

  // This talk gets three options: viewing the info comes first, then no, then yes. Code that
  // presses options by index depends on that order.
  auto ask = npc(npcStartTaskType::itemtask);
  ask->dialog = Dialog({"label"});
  ask->interactiontype = interactionType::yesnotalk;
  open(ask);
  ASSERT_EQ(dialogs->options.size(), 3u);
  EXPECT_EQ(dialogs->options[0].labelKey, "viewinfo");
  EXPECT_EQ(dialogs->options[1].labelKey, "npcitemno");
  EXPECT_EQ(dialogs->options[2].labelKey, "npcitemyes");
  // Viewing is not an answer, so the talk stays open and the yes option can still be pressed
  // afterwards.
  dialogs->options[0].press();
  EXPECT_TRUE(dialogs->charPanelOpened);
  EXPECT_TRUE(dialogs->isOnDialog) << "viewing the info keeps the talk open";
  dialogs->options[2].press();
  EXPECT_FALSE(dialogs->isOnDialog);
}

// A task whose yes answer keeps the talk open.
class keepOpenTask : public taskClone<keepOpenTask, taskNormal> {
 public:
  // With both flags false the manager leaves the talk open after a yes. The no answer is not
  // overridden and closes as usual.
  TalkOutcome endTaskTalkingYes(parentController2D*, PlayerControllerv4*) override { return {false, false}; }
};

// This talk has no info option, so index 0 is no and index 1 is yes. Yes is pressed first to show
// that the options still work after an answer that did not close the talk.
TEST_F(DialogTest, AnAnswerThatDoesNotCloseLeavesTheTalkOpen) {
  auto t = std::make_shared<keepOpenTask>();
  t->dialog = Dialog({"label"});
  t->interactiontype = interactionType::yesnotalk;
  open(t);
  ASSERT_EQ(dialogs->options.size(), 2u);
  dialogs->options[1].press();
  EXPECT_TRUE(dialogs->isOnDialog);
  dialogs->options[0].press();
  EXPECT_FALSE(dialogs->isOnDialog);
}

// A rune-stone's level choice that remembers the band asked for.
class ChoosingObelisk : public taskClone<ChoosingObelisk, obeliskTask> {
 public:
  // The call is recorded instead of carried out, so the test can read which band the pressed
  // option passed on. -1 means that no band was chosen.
  void setDificulty(int dif) override { chosen = dif; }
  int chosen = -1;
};

// Option 0 declines and the bands follow it. A cap of 139 holds six full twenties, so the bands
// start at 0, 20, 40, 60, 80 and 100, with none at 120. A cap of 19 holds no full twenty and
// leaves just the refusal.
TEST_F(DialogTest, TheObeliskLevelChoiceOffersABandPerTwentyLevels) {
  struct Case {
    int cap;
    std::vector<std::string> labels;
  };
  // Builds the expected label with the same colouring tools, so the test does not depend on the
  // colour values themselves.
  auto lv = [](int l) { return StaticTool::coloring(std::to_string(l), StaticTool::getStringLvColor(l)); };
  for (const Case& c : {Case{139, {"Not ready", lv(0), lv(20), lv(40), lv(60), lv(80), lv(100)}}, Case{19, {"Not ready"}}}) {
    dialogs->levelCap = c.cap;
    auto t = std::make_shared<ChoosingObelisk>();
    t->dialog = Dialog({"label"});
    t->interactiontype = interactionType::levelselect;
    open(t);
    ASSERT_EQ(dialogs->options.size(), c.labels.size());
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(dialogs->options[i].label, c.labels[i]);
    if (c.labels.size() > 3) {
      // Option 3 is the band from level 40. Since option 0 declines, the band number is the index
      // less one: 3 - 1 = 2, which is also 40 / 20.
      dialogs->options[3].press();
      EXPECT_EQ(t->chosen, 2);
    } else {
      dialogs->options[0].press();
    }
    EXPECT_FALSE(dialogs->isOnDialog);
  }
}

// Both of the mission's dialogs hold just a label, so open runs through the reward and into the
// follow-up without a tap. The spoken line "second line" belongs to the follow-up, which proves
// that the new talk is the one being typed.
TEST_F(DialogTest, ACompletedMainMissionIsRewardedThenContinuesIntoACopy) {
  auto next = talk({"label", "two"});
  auto mission = std::make_shared<TaskMission>();
  mission->mType = MissionType::reward;
  mission->missionMAINTYPE = 1;
  mission->dialog = Dialog({"label"});
  mission->completeDialog = Dialog({"label"});
  mission->interactiontype = interactionType::yesnotalk;
  mission->continueTask = next;
  open(mission);
  // The manager rewrites the type on the task it was given, which is why a shared task should be
  // opened through a copy.
  EXPECT_EQ(mission->interactiontype, interactionType::continueTalk);
  ASSERT_NE(dialogs->currentTask, nullptr);
  // The follow-up is a different object from the one in continueTask, so changes made while it
  // runs do not reach the task the mission points to.
  EXPECT_NE(dialogs->currentTask, next) << "a fresh copy";
  EXPECT_TRUE(dialogs->isOnDialog);
  run(11);
  EXPECT_EQ(label->text(), "s");
}

// This is the same mission as above without a continueTask. It must not turn into a continue talk,
// since that would find nothing to open.
TEST_F(DialogTest, TheLastMainMissionIsRewardedAndItsTalkEndsWithNothingToContinue) {
  auto mission = std::make_shared<TaskMission>();
  mission->mType = MissionType::reward;
  mission->missionMAINTYPE = 1;
  mission->dialog = Dialog({"label"});
  mission->completeDialog = Dialog({"label"});
  mission->interactiontype = interactionType::yesnotalk;
  // The capture has to exist before open, because the whole talk runs inside that call.
  engine::LogCapture log;
  open(mission);
  EXPECT_FALSE(dialogs->isOnDialog);
  EXPECT_NE(mission->interactiontype, interactionType::continueTalk);
  EXPECT_FALSE(log.contains("has nothing to continue with")) << "the end of the story is no fault";
}

// Here the task itself asks to continue but has no follow-up; the talk has to close, or the player
// would be left in it.
TEST_F(DialogTest, AContinueTalkWithoutAFollowUpClosesTheTalk) {
  open(talk({"label"}, interactionType::continueTalk));
  EXPECT_FALSE(dialogs->isOnDialog);
}

// These types act as soon as they are opened. No frame is stepped, so the spoken line "ten" is
// passed over.
TEST_F(DialogTest, PanelTalksOpenTheirPanelAndClose) {
  struct Case {
    interactionType type;
    int panel;
  };
  for (const Case& c : {Case{interactionType::shop, 2}, Case{interactionType::surgery, 6}, Case{interactionType::learn, 7},
                        Case{interactionType::steal, 12}, Case{interactionType::give, 11},
                        Case{interactionType::petShop, 13}}) {
    open(talk({"label", "ten"}, c.type));
    EXPECT_EQ(dialogs->openedPanel, c.panel);
    EXPECT_FALSE(dialogs->isOnDialog);
  }
  // Cleared first, so that a true value below can come from this talk alone.
  dialogs->charPanelOpened = false;
  open(talk({"label", "ten"}, interactionType::viewInfo));
  EXPECT_TRUE(dialogs->charPanelOpened);
  EXPECT_FALSE(dialogs->isOnDialog);
}

// The owner numbers 1 to 4 record the order of entry for the levels 20, 0, 20, 0. Sorting by level
// while keeping ties gives 2, 4, 1, 3; a sort that is not stable could swap 2 with 4 or 1 with 3.
TEST_F(DialogTest, TheShopListIsSortedByLevelKeepingTies) {
  auto item = [](int lv) {
    auto t = std::make_shared<Things>();
    t->reqlv = lv;
    return t;
  };
  auto shop = std::make_shared<TaskShop>();
  // The fields of an entry are given in place; the last one is the owner, which serves here as a
  // mark of the original position.
  shop->setShopItem({{false, item(20), 1}, {false, item(0), 2}, {false, item(20), 3}, {false, item(0), 4}});
  shop->interactiontype = interactionType::shop;
  open(shop);
  ASSERT_EQ(dialogs->openedShopList.size(), 4u);
  std::vector<int> owners;
  for (const shopItem& s : dialogs->openedShopList) owners.push_back(s.owner);
  EXPECT_EQ(owners, (std::vector<int>{2, 4, 1, 3}));
}

// The obelisk is not handed to the task, which has to find it in the scene. The answers follow
// towerLv at the moment of the call, so raising it is enough to switch the dialog.
TEST_F(DialogTest, TheObeliskUpgradeShowsItsPriceOrItsLastWord) {
  engine::GameObject* o = scene().createObject("OBELISK");
  auto* obelisk = o->add<obeliskController>();
  obelisk->towerLv = 12;
  taskBuy buy;
  buy.dialog = Dialog({"label", "price"});
  buy.subDialog = Dialog({"label", "ten"});
  EXPECT_EQ(buy.getDialog(), &buy.dialog);
  const TaskDict dict = buy.getDict(-1);
  // At tower level 12 the price is 70 times the gold for an enemy of level 17, while the shown
  // level is the next one, 13.
  EXPECT_EQ(dict.at("price"), StaticTool::numBeautify(static_cast<float>(70 * StaticTool::getEnemyRewardGold(17, false)), 4));
  EXPECT_EQ(dict.at("lv"), StaticTool::coloring("13", "#FF0042"));
  // At 139 there is no further upgrade to offer, so the second dialog replaces the one with the
  // price.
  obelisk->towerLv = 139;
  EXPECT_EQ(buy.getDialog(), &buy.subDialog);
}

// A talk may overwrite fields of its task, so it runs on a copy. copy also applies the set-up of
// the class, which can replace values that were set by hand.
TEST_F(DialogTest, ACopyRunsItsSetUpAndLeavesTheStoredTaskAlone) {
  auto stored = std::make_shared<TaskMission>();
  stored->mType = MissionType::reward;
  stored->dialog = Dialog({"label"});
  stored->interactiontype = interactionType::yesnotalk;
  std::shared_ptr<taskv2> copy = stored->copy();
  EXPECT_EQ(copy->tasktype, TaskType::mission) << "the set-up ran";
  open(copy);
  // Opening turned the copy into a reward talk, while the stored mission keeps its type and can be
  // opened again from the start.
  EXPECT_EQ(copy->interactiontype, interactionType::reward);
  EXPECT_EQ(stored->interactiontype, interactionType::yesnotalk);

  auto buy = std::make_shared<taskBuy>();
  buy->interactiontype = interactionType::normaltalk;
  // The set-up of this class forces a yes and no talk, whatever type was stored.
  EXPECT_EQ(buy->copy()->interactiontype, interactionType::yesnotalk);
  auto breakNo = std::make_shared<taskBreakthroughTalk>();
  breakNo->breakTalkType = breakthroughtalkType::no;
  EXPECT_EQ(breakNo->copy()->interactiontype, interactionType::action);
  // There is nothing to compare here: the call passes if it returns with both actors null.
  breakNo->action(nullptr, nullptr);
}

// ---- the task files ----------------------------------------------------------------

TEST(TaskAssetsTest, TheShippedTasksLoadWithoutFaults) {
  std::vector<std::string> faults;
  const TaskAssets assets = TaskAssets::load(engine::ContentFolder::path(), &faults);
  // The message after << is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
  for (const char* name : {"obeliskupgrade", "breakthroughinform", "breakthroughconfirm", "breakthroughno", "elderwelcome"})
    EXPECT_TRUE(assets.has(name)) << name;
  // Checks both directions for each kind of self-talk: the name leads to a loaded task, and that
  // task carries the same kind back.
  for (int k = 0; k < kSelfTaskCount; ++k) {
    auto self = std::dynamic_pointer_cast<TaskSelf>(assets.get(TaskSelf::nameOf(static_cast<selfTaskType>(k))));
    ASSERT_NE(self, nullptr) << k;
    EXPECT_EQ(static_cast<int>(self->kind), k);
  }
  auto buy = std::dynamic_pointer_cast<taskBuy>(assets.get("obeliskupgrade"));
  ASSERT_NE(buy, nullptr);
  EXPECT_GT(buy->subDialog.getSize(), 1);
  auto auction = std::dynamic_pointer_cast<taskAuction>(assets.get("jadeauction"));
  ASSERT_NE(auction, nullptr);
  EXPECT_EQ(auction->eventType, PlayerEvent::auction);
  EXPECT_EQ(auction->interactiontype, interactionType::normaltalk);
  EXPECT_EQ(auction->okDialog.getLine(0), "auctionlabel");
  auto stone = assets.get("obelisktalk");
  ASSERT_NE(stone, nullptr);
  ASSERT_EQ(stone->linkedTasks.size(), 3u);
  EXPECT_NE(dynamic_cast<const obeliskTask*>(stone->linkedTasks[1].get()), nullptr);
  auto welcome = assets.get("elderwelcome");
  EXPECT_EQ(welcome->interactiontype, interactionType::option);
  EXPECT_EQ(welcome->linkedTasks.size(), 3u);
  // The first option leads back to the welcome talk. The pointers are compared, so the link must
  // be to the stored task itself; a chain of copies would have no end.
  EXPECT_EQ(welcome->linkedTasks[0]->getContinueTask().get(), assets.stored("elderwelcome").get());
}

TEST(TaskAssetsTest, FaultsNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each entry breaks one rule. The table written below holds the single key "x", so "nokey"
  // cannot be found, and "zz" names no task. The expected texts stop early where the rest of the
  // wording does not matter.
  const std::vector<Case> cases = {
      {R"([{"name": "a", "class": "taskWizard", "dialog": ["x"]}])", "tasks/bad.json: entry 0, field \"class\""},
      {R"([{"name": "a", "class": "taskNormal", "dialog": ["x", "nokey"]}])", "tasks/bad.json: entry 0, field \"dialog\""},
      {R"([{"name": "a", "class": "taskNormal", "dialog": ["x"]}, {"name": "b", "class": "taskNormal", "dialog": ["x"], "linkedTasks": ["zz"]}])",
       "tasks/bad.json: entry 1, field \"linkedTasks\": no task named \"zz\""},
      {R"([{"name": "a", "class": "taskNormal", "dialog": ["x"], "continueTask": "zz"}])",
       "tasks/bad.json: entry 0, field \"continueTask\""},
      {R"([{"name": "a", "class": "taskAuction", "okDialog": ["", "x"], "notYetDialog": ["x"]}])",
       "tasks/bad.json: entry 0, field \"okDialog\": line 0 labels the talk"},
      {R"([{"name": "a", "class": "taskAuction", "okDialog": ["x"]}])", "tasks/bad.json: entry 0, field \"notYetDialog\""},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the files of one from being read by the next.
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "tasks");
    std::filesystem::create_directories(folder.path() / "loc" / "en");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before load reads it.
    std::ofstream(folder.path() / "loc" / "en" / "TASK.json") << R"({"x": "X"})";
    std::ofstream(folder.path() / "tasks" / "bad.json") << c.json;
    std::vector<std::string> faults;
    TaskAssets::load(folder.path(), &faults);
    // Exactly one fault is expected: a single mistake must not set off further messages.
    ASSERT_EQ(faults.size(), 1u) << c.json;
    EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
  }
}

// ---- in the game -----------------------------------------------------------------------

class SelfTalkTest : public world_test::WorldTest {};

// Walks right until the gate makes the player speak, then checks the three effects of a self-talk:
// the line in the player's own bubble, the halt in movement and the return of control after space.
TEST_F(SelfTalkTest, TheInnerSectsFlightGateIsSaidInTheBubbleAndSpaceEndsIt) {
  enterWorld();
  maps->LoadMap(maps->getMap(5), -1, 0, {66.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  ASSERT_NE(dialogs, nullptr);
  engine->input().press(engine::Key::d);
  // Stops at the frame in which the talk opens; the limit of 200 keeps the test from hanging if it
  // does not.
  for (int n = 0; n < 200 && !dialogs->isOnDialog; ++n) frames(1);
  engine->input().release(engine::Key::d);
  ASSERT_TRUE(dialogs->isOnDialog);
  PlayerControllerv4* me = player();
  const std::string line = me->lastSelfLine;
  // Leaves time to type the line in full, and shows that it then waits instead of closing by
  // itself.
  frames(200);
  ASSERT_NE(me->talkLabel.get(), nullptr);
  EXPECT_EQ(me->talkLabel->text(), line);
  EXPECT_TRUE(me->talkLabel->gameObject().parent()->activeSelf());
  const float x = me->transform().position().x;
  // The same key that walked the player here must have no effect while the talk is open.
  engine->input().press(engine::Key::d);
  frames(20);
  engine->input().release(engine::Key::d);
  EXPECT_NEAR(me->transform().position().x, x, 0.01f) << "the player stands still while it talks";
  // A key pressed this frame: scripted after the frame's events are polled.
  bool pressSpace = true;
  engine->addInputHook(0, [&] {
    // The flag limits the press to one, should the hook run again in a later frame.
    if (pressSpace) engine->input().press(engine::Key::space);
    pressSpace = false;
  });
  // The press is taken up in this frame; the two frames after the release let the talk close.
  frames(1);
  engine->input().release(engine::Key::space);
  frames(2);
  EXPECT_FALSE(dialogs->isOnDialog);
  EXPECT_FALSE(me->talkLabel->gameObject().parent()->activeSelf());
  EXPECT_TRUE(me->isAvailableForManager);
}

}  // namespace
