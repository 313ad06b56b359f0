// The options of an NPC's talk menu, carried out against the NPC's points
// toward the player, and the self-talk that names the avenger of an NPC the
// player killed: with a resident and the player of the world and the game's
// own talk assets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "characters/PlayerStats.h"
#include "game/everythingDatabase.h"
#include "npc/NpcStats.h"
#include "npc/NpcTalkFixture.h"
#include "npc/Team.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/refBool.h"
#include "ui/canvasManager.h"
#include "world/TaskSelf.h"
#include "world/dialogChoiceWindow.h"

namespace {

using engine::Rect;
using npc_talk_test::NpcTalkTest;

// The form in which a refusal carries its numbers: the points required and the points the NPC has
// now.
std::string green(int value) { return StaticTool::coloring(std::to_string(value), StaticTool::hpcolor); }

class TaskPlayerStartTest : public NpcTalkTest {
 protected:
  void SetUp() override {
    NpcTalkTest::SetUp();
    const std::vector<NpcControllerv4*> found = residents(3, 1);
    ASSERT_EQ(found.size(), 1u);
    n = found[0];
  }
  void TearDown() override {
    // Some cases move the player into a town; the flag is put back while the fixture's world still
    // stands, before the base class takes it down.
    db->isInCity = false;
    NpcTalkTest::TearDown();
  }
  std::shared_ptr<TaskPlayerStart> option(const std::string& name) {
    return std::dynamic_pointer_cast<TaskPlayerStart>(asset(name));
  }
  // A cast to a reference, so a record of another type throws std::bad_cast here instead of giving
  // a null to be used later.
  NpcStats& npcRecord() { return dynamic_cast<NpcStats&>(record(n)); }
  // The first test guards the second: team is only followed when the NPC has one.
  bool inPlayersTeam() { return n->isInTeam() && n->team->containsPlayer(); }
  // The talk on screen ends, and a fight started by the case with it.
  void settle() {
    if (n->getpvpPressed()) {
      // Hands back the fight's own pvpForFun, so a duel ends as a duel and a killing fight as a
      // killing fight. The dialog is cleared afterwards, so that a talk opened by the ending would
      // go as well.
      NpcManager::current()->pvpEnd(n, player(), n->pvpForFun, true);
      frames(2);
    }
    dialogs().stopAllRoutines();
    dialogs().endTalking();
    dialogs().currentTask.reset();
  }

  NpcControllerv4* n = nullptr;
};

enum class Fight { none, forFun, toTheDeath };

// Each option's yes at the NPC's points toward the player (none: no record):
// the outcome pair, the NPC's reply with its values, and the fight.
TEST_F(TaskPlayerStartTest, TheOptionsAreCarriedOutAgainstTheNpcsPoints) {
  // A marker well outside the points used by the cases, which run from -10 to 90. It means that
  // befriend is not called at all, which differs from a record with 0 points.
  constexpr int kNoRecord = -1000;
  struct Case {
    const char* name;
    const char* asset;
    int points;
    // Runs once the records are built and before the option is carried out, so it may change the
    // record about the player, as the kinship cases do.
    std::function<void()> before;
    TalkOutcome outcome;
    std::string reply;  // "" for none
    TaskDict values;
    Fight fight;
    std::function<void()> after;
  };
  // Follows the record about the player without a check, so it may only be used in a case that
  // gives points and thereby has such a record.
  const auto relative = [this] { record(n).findRecordAbout(0)->relationshipType_ = relationshipType::sibling; };
  const auto town = [this] { db->isInCity = true; };
  // The pairs 19 and 20, and 59 and 60, show that the required points themselves are enough. The
  // four team cases depend on their order, because membership is not reset between cases: the NPC
  // joins at 60, is asked again while a member, and then leaves. Kin in a town gets the town's
  // answer, so the town outweighs kinship.
  const std::vector<Case> cases = {
      {"a duel with a stranger", "TASK/pvp", kNoRecord, {}, {true, false}, "refuse",
       {{"emorequire", green(20)}, {"emocurrent", green(0)}}, Fight::none,
       [this] {
         const relationship* r = record(n).findRecordAbout(0);
         ASSERT_NE(r, nullptr) << "a record was made";
         EXPECT_EQ(r->relationshipPoint, 0);
         EXPECT_EQ(r->getType(), relationshipType::friend_);
       }},
      {"a duel at 19", "TASK/pvp", 19, {}, {true, false}, "refuse", {{"emorequire", green(20)}, {"emocurrent", green(19)}},
       Fight::none, [this] { EXPECT_FALSE(npcRecord().getDonePvp()); }},
      {"a duel at 20", "TASK/pvp", 20, {}, {false, true}, "", {}, Fight::forFun,
       [this] { EXPECT_TRUE(npcRecord().getDonePvp()) << "the year's duel is marked"; }},
      {"a second duel that year", "TASK/pvp", 90, [this] { npcRecord().setDonePvp(true); }, {true, false},
       "pvpedthisyear", {}, Fight::none, {}},
      {"the team at 59", "TASK/teamup", 59, {}, {true, false}, "refuse",
       {{"emorequire", green(60)}, {"emocurrent", green(59)}}, Fight::none, [this] { EXPECT_FALSE(inPlayersTeam()); }},
      {"the team at 60", "TASK/teamup", 60, {}, {true, false}, "agree", {}, Fight::none,
       [this] { EXPECT_TRUE(inPlayersTeam()); }},
      {"the team again", "TASK/teamup", 90, {}, {true, false}, Team::kSameTeam, {}, Fight::none,
       [this] { EXPECT_TRUE(inPlayersTeam()); }},
      {"leaving the team", "TASK/removeteam", 90, {}, {true, false}, "okremoveteam", {}, Fight::none,
       [this] { EXPECT_FALSE(inPlayersTeam()); }},
      {"a killing fight with kin in a town", "TASK/pk", 10,
       [&] {
         relative();
         town();
       },
       {true, false}, "pkincity", {}, Fight::none, {}},
      {"a killing fight with kin", "TASK/pk", 10, relative, {true, false}, "pkrelative", {}, Fight::none, {}},
      {"a killing fight with a close friend", "TASK/pk", 50, {}, {true, false}, "pkrelative", {}, Fight::none, {}},
      {"a killing fight", "TASK/pk", -10, {}, {false, true}, "", {}, Fight::toTheDeath, {}},
      {"a plain talk", "talk/goodbye", 10, {}, {true, true}, "", {}, Fight::none, {}},
  };
  for (const Case& c : cases) {
    db->isInCity = false;
    // Takes back the mark left by an accepted duel; the case that needs the mark sets it itself in
    // its before step.
    npcRecord().setDonePvp(false);
    record(n).setRelationShipInfo({});
    playerRecord().setRelationShipInfo({});
    if (c.points != kNoRecord) befriend(record(n), playerRecord(), c.points);
    // Calling an empty std::function throws std::bad_function_call, so cases without a step are
    // skipped; the same holds for the after step.
    if (c.before) c.before();
    std::shared_ptr<TaskPlayerStart> t = option(c.asset);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->endTaskTalkingYes(n, player()), c.outcome) << c.name;
    if (c.reply.empty()) {
      EXPECT_FALSE(dialogs().isOnDialog) << c.name;
    } else {
      // Fatal, unlike the checks around it, because the lines below read the current task, which
      // need not exist without a dialog.
      ASSERT_TRUE(dialogs().isOnDialog) << c.name;
      EXPECT_EQ(dialogs().owner.get(), n) << c.name;
      EXPECT_EQ(firstLine(), c.reply) << c.name;
      EXPECT_EQ(dialogs().currentTask->getDict(1), c.values) << c.name;
    }
    EXPECT_EQ(n->getpvpPressed(), c.fight != Fight::none) << c.name;
    EXPECT_EQ(player()->getpvpPressed(), c.fight != Fight::none) << c.name;
    // Only looked at when a fight is expected, since without one the flag says nothing about this
    // case.
    if (c.fight != Fight::none) { EXPECT_EQ(n->pvpForFun, c.fight == Fight::forFun) << c.name; }
    // Has to come before settle, which ends the fight and the talk whose effects it may want to
    // see.
    if (c.after) c.after();
    settle();
  }
}

TEST_F(TaskPlayerStartTest, TheInnIsTheCurrentMapAndNoDoesNothing) {
  player()->stats->currentInn = 0;
  // The no comes first, while the inn is still 0, to show that it leaves the value alone; the yes
  // then moves it to the map the player is on.
  EXPECT_EQ(option("TASK/setinn")->endTaskTalkingNo(n, player()), (TalkOutcome{true, true}));
  EXPECT_EQ(player()->stats->currentInn, 0);
  EXPECT_EQ(option("TASK/setinn")->endTaskTalkingYes(n, player()), (TalkOutcome{true, true}));
  EXPECT_EQ(player()->stats->currentInn, own->index);
  EXPECT_FALSE(dialogs().isOnDialog);
  // At 90 points the NPC would accept a duel, which takes 20, so only the no can be what prevents
  // the fight.
  befriend(record(n), playerRecord(), 90);
  EXPECT_EQ(option("TASK/pvp")->endTaskTalkingNo(n, player()), (TalkOutcome{true, true}));
  EXPECT_FALSE(n->getpvpPressed());
}

TEST_F(TaskPlayerStartTest, EndingTheEventLeavesNoEventAndNoEventTask) {
  db->currentGameEvent = static_cast<std::int32_t>(PlayerEvent::hunt);
  // A real task is put in place first, so that the null found afterwards is the work of the
  // option.
  db->currentEventTask = std::make_shared<TaskEvent>();
  EXPECT_EQ(option("TASK/endevent")->endTaskTalkingYes(n, player()), (TalkOutcome{true, true}));
  EXPECT_EQ(db->currentGameEvent, 0);
  EXPECT_EQ(db->currentEventTask, nullptr);
  EXPECT_FALSE(dialogs().isOnDialog);
}

// The whole road in the game: the menu, the duel option, its question and
// the yes start the duel and leave the player busy.
TEST_F(TaskPlayerStartTest, TheMenusDuelOptionStartsADuel) {
  // Enough for the 20 points a duel requires, so the yes at the end is accepted.
  befriend(record(n), playerRecord(), 40);
  n->playerRequestInteraction(player());
  // Taps through the lines until the choice is offered, then presses it.
  auto pick = [this](const std::string& label) {
    // The action is copied out and called only after the search is over, because pressing an
    // option can replace the list being walked. If the label never turns up, nothing is pressed
    // and the caller's assertion fails.
    std::function<void()> press;
    const bool offered = until([&] {
      dialogs().SkipLine();
      for (const DialogOption& o : dialogs().options)
        if (o.labelKey == label) press = o.press;
      return press != nullptr;
    });
    if (offered) press();
    return offered;
  };
  ASSERT_TRUE(pick("duellabel"));
  // The option does not start the duel by itself: the NPC first asks, and a second choice has to
  // be made.
  EXPECT_EQ(firstLine(), "duelask0");
  ASSERT_TRUE(pick("playeryes"));
  EXPECT_TRUE(n->getpvpPressed());
  EXPECT_TRUE(n->pvpForFun);
  EXPECT_FALSE(player()->isAvailableForManager);
  EXPECT_FALSE(dialogs().isOnDialog);
  EXPECT_TRUE(npcRecord().getDonePvp());
  settle();
}

// The resident's ten choices stand in two columns of five, filled top to
// bottom, inside their frame and narrow enough to keep clear of the health
// bars and the calendar; a yes or no stands in one column.
TEST_F(TaskPlayerStartTest, ALongMenuStandsInTwoColumns) {
  befriend(record(n), playerRecord(), 40);
  n->playerRequestInteraction(player());
  ASSERT_TRUE(until([&] {
    dialogs().SkipLine();
    return dialogs().optionsShown && !dialogs().options.empty();
  }));
  auto layout = [this] {
    std::vector<Rect> buttons;
    engine::GameObject* window = db->canvas->gameObject().findChild(dialogChoiceWindow::kName);
    // Without a window the list of buttons comes back empty, so the count fails in the test
    // instead of a null being followed here. Buttons that are not found are left out and show up
    // in the count too.
    if (!window) return std::pair{Rect{}, buttons};
    for (size_t k = 0; k < dialogs().options.size(); ++k)
      if (engine::GameObject* b = window->findChild("choice" + std::to_string(k)))
        buttons.push_back(b->get<engine::ui::RectTransform>()->canvasRect());
    return std::pair{window->get<engine::ui::RectTransform>()->canvasRect(), buttons};
  };
  auto inside = [](const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  };
  const auto [frame, buttons] = layout();
  ASSERT_EQ(buttons.size(), 10u);
  EXPECT_LE(frame.w, 600.0f);
  for (size_t k = 0; k < buttons.size(); ++k) {
    EXPECT_TRUE(inside(buttons[k], frame)) << k;
    // The index is split into column and row. Button 7 is in column 1, row 2, so it must share its
    // left edge with button 5 and its top with button 2.
    const size_t column = k / 5;
    const size_t row = k % 5;
    EXPECT_FLOAT_EQ(buttons[k].x, buttons[column * 5].x) << k;
    EXPECT_FLOAT_EQ(buttons[k].y, buttons[row].y) << k;
    if (row > 0) { EXPECT_NE(buttons[k].y, buttons[k - 1].y) << k; }
  }
  EXPECT_GT(buttons[5].x, buttons[0].x + buttons[0].w) << "the second column stands to the right";
  for (const DialogOption& o : dialogs().options)
    if (o.labelKey == "duellabel") {
      // Copied before the call, since pressing can rebuild the options and destroy the one the
      // loop refers to. The break then leaves the loop without touching the list again.
      const std::function<void()> press = o.press;
      press();
      break;
    }
  // The old menu has ten options, so waiting for exactly two makes sure the yes or no is measured
  // and not the menu before it.
  ASSERT_TRUE(until([&] {
    dialogs().SkipLine();
    return dialogs().options.size() == 2;
  }));
  const auto [small, two] = layout();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[0].x, two[1].x);
  // The frame of the long menu was returned by value and can still be compared. A single column
  // wider than half of it shows that the buttons are wider when there is only one column.
  EXPECT_GT(small.w, frame.w / 2.0f) << "one column of the wide buttons";
  settle();
}

// ---- the revenge notice ----------------------------------------------------------------

// What the avenger was to the dead, by the type of the dead's record of it
// and the avenger's gender.
TEST(TaskSelfWordsTest, TheRelationWordFollowsTypeAndGender) {
  struct Case {
    relationshipType type;
    int gender;
    // The word is a key, not the text the player reads: the notice below shows "husbando" as
    // "husband" and "bff" as "close friend". A friend has the same word for both genders, and a
    // type without a word gives an empty string.
    std::string word;
  };
  const Case cases[] = {
      {relationshipType::parent, 0, "mom"},       {relationshipType::parent, 1, "dad"},
      {relationshipType::lover, 0, "wifu"},       {relationshipType::lover, 1, "husbando"},
      {relationshipType::children, 0, "daugter"}, {relationshipType::children, 1, "son"},
      {relationshipType::sibling, 0, "sister"},   {relationshipType::sibling, 1, "brother"},
      {relationshipType::friend_, 0, "bff"},      {relationshipType::friend_, 1, "bff"},
      {relationshipType::none, 0, ""},            {static_cast<relationshipType>(17), 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TaskSelf::relationWord(c.type, c.gender), c.word) << static_cast<int>(c.type) << "/" << c.gender;
}

// The values of the notice: the avenger as "Lv" + level + name in the level
// colour, the two genders, and the relation word once its flag is set.
TEST_F(TaskPlayerStartTest, TheRevengeNoticeNamesTheAvengerAndWhatItWasToTheDead) {
  CharacterStats& dead = record(n);
  CharacterStats& avenger = *NpcManager::current()->getChar(2);
  avenger.lv = 37;
  // The two genders differ on purpose, so that swapping "pronounce" and "diedpronounce" would be
  // noticed.
  avenger.appearance->gender = 1;
  dead.appearance->gender = 0;
  struct Case {
    relationshipType type;
    std::string word;
  };
  const Case cases[] = {{relationshipType::lover, "husband"}, {relationshipType::friend_, "close friend"},
                        {relationshipType::none, ""}};
  for (const Case& c : cases) {
    // Built as a notice of another type, to show that setPkLost itself turns it into a revenge
    // notice. The record passed in is the dead's view of the avenger, which is where the relation
    // word comes from.
    TaskSelf notice(selfTaskType::cantenter);
    notice.dialog = Dialog({"", "pklost"});
    notice.setPkLost(NpcManager::current()->getChar(dead.index), relationship(avenger.index, 80, c.type));
    EXPECT_EQ(notice.selfType, taskSelfType::npcrevenge);
    EXPECT_EQ(notice.lineKey(), "pklost");
    const std::vector<std::shared_ptr<refBool>> fields = notice.getDictFields();
    ASSERT_EQ(fields.size(), 1u);
    // The word arrives later than the call that asks for it, and its flag tells when, so the
    // values are read only after this wait. The flag is also set for a relation without a word.
    ASSERT_TRUE(until([&] { return fields[0]->b; }, 60)) << "the word arrives";
    const TaskDict values = notice.getDict(-1);
    EXPECT_EQ(values.at("target"),
              StaticTool::coloring("Lv37 " + avenger.characterName, StaticTool::getStringLvColor(37)));
    EXPECT_EQ(values.at("pronounce"), "1");
    EXPECT_EQ(values.at("diedpronounce"), "0");
    EXPECT_EQ(values.at("relationship"), c.word);
    std::string line;
    // The text is handed to a callback, which may come some frames later, so the test waits until
    // the line has been filled.
    notice.getLine([&line](const std::string& text) { line = text; });
    ASSERT_TRUE(until([&] { return !line.empty(); }, 60));
    EXPECT_NE(line.find(values.at("target")), std::string::npos) << line;
    EXPECT_NE(line.find("(" + c.word + ")"), std::string::npos) << line;
  }
  // A forbidden-map notice builds no revenge values.
  TaskSelf blocked(selfTaskType::cantenter);
  // The same class with other values: the level 12 arrives under "lv", and count is used for the
  // relation because at would throw on a missing key.
  blocked.initBlockMap(own, 12);
  const std::vector<std::shared_ptr<refBool>> fields = blocked.getDictFields();
  ASSERT_EQ(fields.size(), 1u);
  ASSERT_TRUE(until([&] { return fields[0]->b; }, 60));
  EXPECT_EQ(blocked.getDict(-1).at("lv"), "12");
  EXPECT_EQ(blocked.getDict(-1).count("relationship"), 0u);
}

// Killing a resident loved by another: the notice on screen waits for its
// values and types the avenger and the word.
TEST_F(TaskPlayerStartTest, TheKillerIsToldWhoWillAvengeTheDead) {
  CharacterStats& avenger = *NpcManager::current()->getChar(3);
  avenger.appearance->gender = 0;
  befriend(record(n), avenger, 90);
  // The news of the death is called directly, without a fight, so the notice depends only on the
  // record of 90 points toward character 3.
  n->gotkilledInformRelatives(player());
  ASSERT_TRUE(dialogs().isOnDialog);
  ASSERT_NE(dynamic_cast<TaskSelf*>(dialogs().currentTask.get()), nullptr);
  // The talk opens with the values still empty; the line waits for them.
  ASSERT_TRUE(until([&] {
    // The entry may be missing or still empty while the word is on its way; both count as not yet
    // arrived.
    const auto word = dialogs().dict.find("relationship");
    return word != dialogs().dict.end() && !word->second.empty();
  }));
  EXPECT_EQ(dialogs().dict.at("relationship"), "close friend");
  EXPECT_EQ(dialogs().dict.at("target"),
            StaticTool::coloring("Lv" + std::to_string(avenger.lv) + " " + avenger.characterName,
                                 StaticTool::getStringLvColor(avenger.lv)));
  // Values in the dictionary are not yet words on screen, so there is a second wait, for the
  // player's line itself to be typed.
  ASSERT_TRUE(until([&] { return !player()->lastSelfLine.empty(); }));
  EXPECT_NE(player()->lastSelfLine.find("(close friend)"), std::string::npos) << player()->lastSelfLine;
}

}  // namespace
