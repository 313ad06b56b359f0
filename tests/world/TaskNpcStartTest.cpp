// The talks NPCs bring to the player: what each kind says, what a demand
// asks for, and what the player's answers do, with a resident and the
// player of the world and the game's own talk assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "npc/NpcTalkFixture.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolTables.h"
#include "ui/canvasManager.h"
#include "world/reward.h"

namespace {

using npc_talk_test::NpcTalkTest;
using StartKind = npcStartTaskType;

// Each test talks through one resident, n, to the player of the same world. Points, the city flag,
// gold and the screen's dialog are state of that world, so a test sets what its talk reads before
// preparing it, and a test that loops over cases puts this state back between them.
class TaskNpcStartTest : public NpcTalkTest {
 protected:
  void SetUp() override {
    NpcTalkTest::SetUp();
    found = residents(5, 1);
    // Checked before found[0] is read, which would be undefined on an empty list. A fatal failure
    // in SetUp also keeps gtest from running the test body, so no test meets a null n.
    ASSERT_EQ(found.size(), 1u);
    n = found[0];
  }
  // The cast gives null when the asset is not a TaskNpcStart, which the tests then see as a failed
  // ASSERT_NE.
  std::shared_ptr<TaskNpcStart> talk(const std::string& name) {
    return std::dynamic_pointer_cast<TaskNpcStart>(asset(name));
  }
  // The points and hostility the talk depends on are read here, through the NPC's record about
  // character 0, the player. Relations must therefore be in place before this call; a later change
  // needs a newly prepared talk.
  std::shared_ptr<TaskNpcStart> prepared(const std::string& name) {
    std::shared_ptr<TaskNpcStart> t = talk(name);
    if (t) t->npcStartInit(record(n), playerRecord(), record(n).findRecordAbout(0));
    return t;
  }
  CharacterStats& other(int index) { return *NpcManager::current()->getChar(index); }
  // The defaults, rank 0 and not equipped, describe a thing that a demand may ask for; a case
  // overrides one of them to make the thing unfit.
  static std::shared_ptr<Things> thing(std::int64_t amount, int rank = 0, bool equipped = false) {
    auto t = std::make_shared<MaterialItem>();
    t->amount = amount;
    t->rank = rank;
    t->equiped = equipped;
    return t;
  }

  std::vector<NpcControllerv4*> found;
  NpcControllerv4* n = nullptr;
};

TEST_F(TaskNpcStartTest, AnIntroductionNamesTheSpeakerAndTakesTheNextOfItsLines) {
  // Starting at 21 makes three talks cross the end of the list: 21, then 22, then back to 0.
  db->askIntroPos = 21;
  std::vector<std::string> lines;
  for (int k = 0; k < 3; ++k) {
    std::shared_ptr<TaskNpcStart> t = prepared("npcstart/intro");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->dialog.getSize(), 2);
    EXPECT_EQ(t->dialog.getLine(0), "");
    lines.push_back(t->dialog.getLine(1));
    EXPECT_EQ(t->getDict(1).at("target"), StaticTool::coloring(record(n).characterName, StaticTool::atkColor));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"intro21", "intro22", "intro0"}));
  // The position kept is the next one to use: after 21, 22 and 0 have been spoken it is 1.
  EXPECT_EQ(StaticTool::loadPlayPref("askintroindex", -1), 1) << "kept under its key";
  EXPECT_EQ(talk("npcstart/intro")->dialog.getLine(1), "intro0") << "the stored template is left as it was";
}

// The subject of a question is the first character (not the player) whose
// points lie beyond a drawn bound of 10 to 49 either way; with none beyond,
// any of them; with none at all, the NPC introduces itself instead.
TEST_F(TaskNpcStartTest, AQuestionIsAboutTheFirstStrongFeeling) {
  struct Case {
    const char* name;
    // Records are added in this order, and the order decides which strong feeling is first. Strong
    // cases use points beyond 49 and mild ones stay below 10, so the drawn bound cannot change the
    // result. In the first case 99 belongs to the player and is passed over, 5 is too mild, and
    // -60 wins before 70 is reached.
    std::vector<std::pair<int, int>> relations;  // index, points
    std::set<std::string> prefixes;
    std::set<int> subjects;
  };
  const Case cases[] = {
      {"a strong dislike after a mild one", {{0, 99}, {2, 5}, {3, -60}, {4, 70}}, {"emotionaskn"}, {3}},
      {"a strong liking first", {{2, 95}, {3, -60}}, {"emotionaskp"}, {2}},
      {"only mild feelings", {{2, 3}, {3, -4}}, {"emotionaskp", "emotionaskn"}, {2, 3}},
      {"no one but the player", {{0, 80}}, {"intro"}, {}},
  };
  for (const Case& c : cases) {
    // The same resident serves all cases, so the records of the case before have to go first.
    record(n).setRelationShipInfo({});
    for (const auto& [index, p] : c.relations)
      record(n).addRelationshipWith(index == 0 ? &playerRecord() : &other(index), p, relationshipType::friend_,
                                    relationshipType::friend_);
    std::set<std::string> seenPrefixes;
    std::set<int> seenSubjects;
    // Both the bound and the pick among mild feelings are drawn, so one talk proves little. The
    // repeats let both subjects of the mild case turn up, and the sets collected are compared
    // whole, so an unexpected subject or prefix fails too.
    for (int k = 0; k < 40; ++k) {
      std::shared_ptr<TaskNpcStart> t = prepared("npcstart/ask");
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->dialog.getSize(), 2) << c.name;
      const std::string line = t->dialog.getLine(1);
      // Cuts the line number off the key, so that "emotionaskp" followed by any number counts as
      // one prefix. A key without digits is kept whole, since substr accepts npos as a length.
      const std::string prefix = line.substr(0, line.find_first_of("0123456789"));
      seenPrefixes.insert(prefix);
      // The fallback changes the type of the talk as well as its line. Its target is the speaker,
      // so the search for a subject below does not apply.
      if (prefix == "intro") {
        EXPECT_EQ(t->npcstartType, StartKind::intro) << c.name;
        continue;
      }
      // The subject is recognised by its coloured name in the values. Character 4 is searched for
      // as well, so that choosing the later feeling of 70 would show up in the set.
      for (int index : {2, 3, 4})
        if (t->getDict(1).at("target") == StaticTool::coloring(other(index).characterName, StaticTool::atkColor)) {
          seenSubjects.insert(index);
          EXPECT_EQ(t->getDict(1).at("pronounce"), std::to_string(other(index).getGender()));
          // The sign of the points picks the wording even for mild feelings: 3 gives "emotionaskp"
          // and -4 gives "emotionaskn".
          const int p = record(n).findRecordAbout(index)->relationshipPoint;
          EXPECT_EQ(prefix, p > 0 ? "emotionaskp" : "emotionaskn") << c.name;
        }
    }
    EXPECT_EQ(seenPrefixes, c.prefixes) << c.name;
    EXPECT_EQ(seenSubjects, c.subjects) << c.name;
  }
}

TEST_F(TaskNpcStartTest, AKillerNamesTheRelativeThePlayerKilled) {
  befriend(record(n), playerRecord(), -90);
  std::shared_ptr<TaskNpcStart> plain = prepared("npcstart/pk");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->dialog.getList(), (std::vector<std::string>{"", "npcstartpk10"}));
  // This puts a grievance over character 3, as a lover, into the NPC's record about the player.
  // The lines are chosen during preparation, so a second talk is prepared to see the single line
  // give way to the four of the avenger.
  record(n).findRecordAbout(0)->setHostile(relationshipType::lover, 3, -10, false);
  std::shared_ptr<TaskNpcStart> avenging = prepared("npcstart/pk");
  EXPECT_EQ(avenging->dialog.getList(),
            (std::vector<std::string>{"", "npcstartpk01", "npcstartpk02", "npcstartpk03", "npcstartpk04"}));
  // Here the target is the player, unlike in an introduction, where it is the speaker; the slain
  // relative comes under "name", and "pronounce" follows the relative's gender.
  const TaskDict values = avenging->getDict(1);
  EXPECT_EQ(values.at("target"), StaticTool::coloring(playerRecord().characterName, StaticTool::atkColor));
  EXPECT_EQ(values.at("name"), StaticTool::coloring(other(3).characterName, StaticTool::atkColor));
  EXPECT_EQ(values.at("pronounce"), std::to_string(other(3).getGender()));
  EXPECT_EQ(values.at("lover"), "1");
}

TEST_F(TaskNpcStartTest, ADemandAsksForHalfOfAnUnequippedLowRankThingOrATenthOfTheGold) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Things>> things;
    std::int64_t gold;
    bool item;
    // Checked against the talk's gold field, which holds a count of pieces when a thing is asked
    // for and a sum of gold otherwise. Both divisions round down: 7 pieces give 3 and 99 gold
    // gives 9, while a single piece is still chosen although its half is 0.
    std::int64_t asked;
  };
  const Case cases[] = {
      {"a single piece", {thing(1)}, 500, true, 0},
      {"seven pieces", {thing(7)}, 500, true, 3},
      {"nothing, 9 gold", {}, 9, false, 0},
      {"nothing, 99 gold", {}, 99, false, 9},
      {"only equipped or rank 2", {thing(6, 0, true), thing(6, 2)}, 250, false, 25},
  };
  PlayerStats& stats = *player()->stats;
  for (const Case& c : cases) {
    // A fresh list for each case, or the things of earlier cases would still be there to be
    // chosen.
    stats.inventory = sortableList<Things>();
    for (const auto& t : c.things) stats.inventory.Add(t);
    stats.gold = c.gold;
    std::shared_ptr<TaskNpcStart> t = talk("npcstart/foritem");
    t->getItemAskData(record(n), stats);
    EXPECT_EQ(t->targetItem != nullptr, c.item) << c.name;
    if (c.item) {
      // Compares pointers: the demand refers to the very object in the inventory, not to an equal
      // copy.
      EXPECT_EQ(t->targetItem, c.things[0]) << c.name;
    }
    EXPECT_EQ(t->gold, c.asked) << c.name;
  }
}

// The answers, with the NPC at the given points toward the player: the
// outcome pair, the change of points and what the NPC does next.
TEST_F(TaskNpcStartTest, TheAnswersCarryOutTheirKind) {
  struct Case {
    const char* name;
    const char* asset;
    bool yes;
    int points;
    bool town;
    // In these cases the first value is false just where a fight starts or is threatened, and the
    // second is true just where the NPC brings no further talk.
    TalkOutcome outcome;
    // The change has to be one of the listed values, so a case that should leave the points alone
    // lists 0. The two cases at -29 and -30 mark where a refused demand turns from a warning into
    // a threat.
    std::set<int> changes;      // points gained (or lost) toward the player
    std::string replyPrefix;    // the first line of the NPC's next talk, "" for none
    bool fight;
  };
  const Case cases[] = {
      {"intro yes", "npcstart/intro", true, 0, false, {true, true}, {2, 4}, "", false},
      {"intro no", "npcstart/intro", false, 0, false, {true, true}, {-2, -4}, "", false},
      {"ask yes", "npcstart/ask", true, 0, false, {true, false}, {2, 4}, "askyes", false},
      {"ask no", "npcstart/ask", false, 0, false, {true, false}, {-2, -4}, "askno", false},
      {"item yes", "npcstart/foritem", true, -40, false, {true, false}, {10}, "itemAskAccepted", false},
      {"item no at -29", "npcstart/foritem", false, -29, false, {true, false}, {0}, "itemAskRefusedWarn0", false},
      {"item no at -30", "npcstart/foritem", false, -30, false, {false, false}, {0}, "itemAskRefusedKill0", false},
      {"pvp yes", "npcstart/pvp", true, 30, false, {false, true}, {0}, "", true},
      {"pvp no", "npcstart/pvp", false, 30, false, {true, false}, {0}, "pvpGotRefused", false},
  };
  player()->stats->gold = 1000;
  for (const Case& c : cases) {
    db->isInCity = c.town;
    record(n).setRelationShipInfo({});
    befriend(record(n), playerRecord(), c.points);
    // Someone to ask about.
    befriend(record(n), other(2), 80);
    // Prepared only after the relations are set: without the feeling of 80 toward character 2, the
    // question would find nobody to ask about and turn into an introduction.
    std::shared_ptr<TaskNpcStart> t = prepared(c.asset);
    ASSERT_NE(t, nullptr) << c.name;
    // Replaces whatever demand the preparation chose by 50 gold and no thing, so that "item yes"
    // takes a known sum from the purse: 1000 becomes 950.
    t->gold = 50;
    t->targetItem = nullptr;
    const std::int64_t goldBefore = player()->stats->gold;
    const TalkOutcome outcome = c.yes ? t->endTaskTalkingYes(n, player()) : t->endTaskTalkingNo(n, player());
    EXPECT_EQ(outcome, c.outcome) << c.name;
    const int change = pointsOf(record(n), playerRecord()) - c.points;
    EXPECT_TRUE(c.changes.count(change)) << c.name << ": " << change;
    if (c.replyPrefix.empty()) {
      // The talk was only prepared, not put on screen, so an open dialog at this point can only be
      // the NPC's reply.
      EXPECT_FALSE(dialogs().isOnDialog) << c.name;
    } else {
      EXPECT_TRUE(dialogs().isOnDialog) << c.name;
      EXPECT_EQ(firstLine().rfind(c.replyPrefix, 0), 0u) << c.name << ": " << firstLine();
      EXPECT_EQ(dialogs().owner.get(), n) << c.name;
    }
    if (std::string(c.name) == "item yes") {
      EXPECT_EQ(player()->stats->gold, goldBefore - 50) << "paid";
    }
    EXPECT_EQ(n->getpvpPressed(), c.fight) << c.name;
    EXPECT_EQ(player()->getpvpPressed(), c.fight) << c.name;
    if (c.fight) {
      EXPECT_TRUE(n->pvpForFun) << c.name;
      // The fight is ended before the next case, which expects neither side to be fighting.
      NpcManager::current()->pvpEnd(n, player(), true, true);
      frames(2);
    }
    // Clears the reply from the screen; otherwise a following case without a reply would find the
    // dialog still open.
    dialogs().stopAllRoutines();
    dialogs().endTalking();
    dialogs().currentTask.reset();
  }
}

TEST_F(TaskNpcStartTest, AKillerInATownWalksAwayAndElsewhereFights) {
  befriend(record(n), playerRecord(), -90);
  std::shared_ptr<TaskNpcStart> t = prepared("npcstart/pk");
  db->isInCity = true;
  // The town is looked up when the talk is forced, not when it is prepared, so the same talk gives
  // both results as the flag changes.
  EXPECT_EQ(t->forceTalk(n, player()), (TalkOutcome{true, false}));
  EXPECT_EQ(firstLine(), "pkincity");
  EXPECT_FALSE(n->getpvpPressed());
  dialogs().endTalking();
  db->isInCity = false;
  EXPECT_EQ(t->forceTalk(n, player()), (TalkOutcome{false, true}));
  EXPECT_TRUE(n->getpvpPressed());
  EXPECT_FALSE(n->pvpForFun) << "a fight to the death";
  // An introduction has nothing to force: it reports neither value and starts no fight of its own.
  EXPECT_EQ(talk("npcstart/intro")->forceTalk(n, player()), (TalkOutcome{false, false}));
}

// The refused demand's killing answer leads to the fight it threatens.
TEST_F(TaskNpcStartTest, TheKillingAnswerToARefusalEndsInAFight) {
  std::shared_ptr<taskv2> answer = db->getNpcStartTask(static_cast<int>(npcInteractStartType::itemAskRefusedKill));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->interactiontype, interactionType::force);
  // Works on a copy, so the answer stored in the database is not the object that is carried out.
  EXPECT_EQ(answer->copy()->forceTalk(n, player()), (TalkOutcome{false, true}));
  EXPECT_TRUE(player()->getpvpPressed());
}

TEST_F(TaskNpcStartTest, AOneLineReplySaysItsKey) {
  TaskNpcStart reply;
  reply.setUpResponse("pvpGotRefused");
  EXPECT_EQ(reply.interactiontype, interactionType::normaltalk);
  EXPECT_EQ(reply.dialog.getList(), (std::vector<std::string>{"", "pvpGotRefused"}));
  EXPECT_TRUE(n->GetInteraction()->npcStartDialogInform(*player(), "pkincity", {{"x", "y"}}));
  EXPECT_EQ(firstLine(), "pkincity");
  EXPECT_EQ(dialogs().currentTask->getDict(1).at("x"), "y");
}

// Every talk the NPCs need is in the game's data, as the Parts of the talk
// menu and the answers expect.
TEST_F(TaskNpcStartTest, TheGamesTalksAreAllThere) {
  ASSERT_EQ(db->npcStartTaskDatabase.size(), 6u);
  // The order is part of the check: a talk's position in the database must match its kind here,
  // with the introduction at 0 and the plain talk at 5.
  const StartKind kinds[] = {StartKind::intro,    StartKind::ask, StartKind::pvp,
                             StartKind::itemtask, StartKind::pk,  StartKind::normalTalk};
  for (size_t k = 0; k < 6; ++k) {
    ASSERT_NE(db->npcStartTaskDatabase[k], nullptr) << k;
    EXPECT_EQ(db->npcStartTaskDatabase[k]->npcstartType, kinds[k]) << k;
  }
  ASSERT_EQ(db->npcStartAnswerTaskDatabase.size(), 5u);
  for (const auto& answer : db->npcStartAnswerTaskDatabase) EXPECT_NE(answer, nullptr);
  EXPECT_TRUE(db->loadNpcTalks(engine::ContentFolder::path()).empty());
}

// Talks that lead to a panel open it: the speaker's character menu for a
// look at it, the give panel for a give talk.
TEST_F(TaskNpcStartTest, PanelTalksOpenTheirPanels) {
  canvasManager& ui = *db->canvas;
  auto look = std::make_shared<TaskPlayerStart>();
  look->interactiontype = interactionType::viewInfo;
  look->dialog = Dialog({"viewinfolabel"});
  ASSERT_TRUE(n->GetInteraction()->playerStartDialog(player(), false, look));
  EXPECT_TRUE(ui.charUIOpen());
  EXPECT_FALSE(dialogs().isOnDialog);
  // The character menu is closed and given two frames before the second talk, so the give panel is
  // not tested on top of it.
  ui.closeCharUI();
  frames(2);
  auto give = std::make_shared<TaskPlayerStart>();
  give->interactiontype = interactionType::give;
  give->dialog = Dialog({"viewinfolabel"});
  ASSERT_TRUE(n->GetInteraction()->playerStartDialog(player(), false, give));
  EXPECT_EQ(dialogs().openedPanel, canvasManager::kGive);
  EXPECT_NE(std::find(ui.dependencyOpenArray.begin(), ui.dependencyOpenArray.end(), canvasManager::kGive),
            ui.dependencyOpenArray.end());
  EXPECT_FALSE(dialogs().isOnDialog);
}

}  // namespace
