// An NPC's talk: the player's request, the talk menu and its team options,
// an NPC walking up to the player with a talk, the killer's friends, the
// revenge on a killer, the breakthrough talk of a team member and the talk
// of two NPCs that meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/NpcTalkFixture.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/TaskSelf.h"

namespace {

using npc_talk_test::NpcTalkTest;
using Action = NpcControllerv4::meetAction;

// Lists the asset names of the talk's linked tasks in menu order, so a test can compare the whole
// menu at once. A null entry gives an empty name and keeps its place, so it shows up as a mismatch
// in the list.
std::vector<std::string> optionNames(const NpcInteraction& talk) {
  std::vector<std::string> names;
  for (const auto& t : talk.task->linkedTasks) names.push_back(t ? t->assetName : "");
  return names;
}

// Distance along x only; a difference in height does not count. The order of the two transforms
// makes no difference.
float apart(const engine::Transform& a, const engine::Transform& b) {
  return std::fabs(a.position().x - b.position().x);
}

// Follows one request from a working resident to its open menu: the job ends, the talk opens under
// the resident's name with its own bubble, and the options arrive in a set order.
TEST_F(NpcTalkTest, AskingAFarmingResidentStopsItsJobAndOpensItsMenu) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  ASSERT_NE(n->GetInteraction(), nullptr);
  EXPECT_EQ(n->GetInteraction()->task->assetName, NpcInteraction::kResidentTalk);
  // The resident gets a farm job without a target. The assert after it matters: without a running
  // job, finding no job after the request would prove nothing.
  n->setPureFarm(nullptr);
  ASSERT_EQ(n->currentJob, NpcJobType::farm);
  n->playerRequestInteraction(player());
  EXPECT_EQ(n->currentJob, NpcJobType::none) << "its job was cut short";
  ASSERT_TRUE(dialogs().isOnDialog);
  EXPECT_EQ(dialogs().owner.get(), n);
  EXPECT_EQ(dialogs().currentTask->assetName, NpcInteraction::kResidentTalk);
  EXPECT_EQ(dialogs().currentDialogTxt.get(), n->GetInteraction()->comment.get());
  // The greeting is typed; two taps show it whole and go on to the choices.
  ASSERT_TRUE(until([&] {
    // The condition acts as well as tests: each round taps once and then looks for the choices,
    // with a frame between rounds. The test therefore does not depend on an exact number of taps.
    dialogs().SkipLine();
    return dialogs().optionsShown;
  }));
  std::vector<std::string> labels;
  for (const DialogOption& o : dialogs().options) labels.push_back(o.labelKey);
  // The vectors are compared as a whole, so a label that is moved, added or dropped fails as
  // surely as a wrong one.
  EXPECT_EQ(labels, (std::vector<std::string>{"teamuplabel", "viewinfolabel", "duellabel", "killlabel", "givelabel",
                                              "steallabel", "learnlabel", "innlabel", "endeventlabel", "goodbyelabel"}));
  // While the menu is open a second request opens nothing more.
  const std::shared_ptr<taskv2> open = dialogs().currentTask;
  // The comparison is between pointers, so a different task object would fail here even if it
  // carried the same asset name.
  n->playerRequestInteraction(player());
  EXPECT_EQ(dialogs().currentTask, open);
}

TEST_F(NpcTalkTest, AResidentTalksOnlyOutsideDuelsEventMapsAndTalksUnlessForced) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  struct Case {
    const char* name;
    bool duel;
    bool eventMap;
    bool talking;
    bool force;
    bool talks;
  };
  // Force overrides one obstacle only, a talk already running: that row turns from false to true.
  // The duel and the event map refuse both with and without force.
  const Case cases[] = {
      {"free", false, false, false, false, true},   {"in a talk", false, false, true, false, false},
      {"in a talk, forced", false, false, true, true, true}, {"in a duel", true, false, false, false, false},
      {"in a duel, forced", true, false, false, true, false}, {"on an event map", false, true, false, false, false},
      {"on an event map, forced", false, true, false, true, false},
  };
  for (const Case& c : cases) {
    // Each row writes all three conditions, also those that are off, so nothing is carried over
    // from the row before.
    n->setpvpPressed(c.duel);
    db->inEventMap = c.eventMap;
    db->currentGameEvent = c.eventMap ? 1 : 0;
    n->currentState = c.talking ? controlState::dialog : controlState::idle;
    EXPECT_EQ(n->isInteractable(c.force), c.talks) << c.name;
  }
  n->setpvpPressed(false);
  db->inEventMap = false;
  db->currentGameEvent = 0;
}

// The menu of a member of the player's team offers leaving the team and the
// team orders, and one breakthrough option when the member can break
// through; outside the team the menu is the ordinary one again.
TEST_F(NpcTalkTest, TheMenuFollowsThePlaceInThePlayersTeam) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  NpcInteraction& talk = *n->GetInteraction();
  struct Case {
    bool member;
    bool canBreak;
    std::vector<std::string> options;
  };
  // The eight options that end both menus. Only the two in front of them change with the team, so
  // each expected list is two names, these eight, and perhaps the breakthrough option last.
  const std::vector<std::string> rest = {"TASK/pvp", "TASK/pk", "TASK/give", "TASK/steal", "TASK/learn",
                                         "TASK/setinn", "TASK/endevent", "talk/goodbye"};
  // Takes its list by value and returns the longer copy, so the literals passed in can be reused
  // freely. Two names in front of the eight make a menu of ten; the helper below makes it eleven.
  auto after = [&rest](std::vector<std::string> first) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  };
  const std::vector<std::string> member = after({NpcInteraction::kRemoveTeam, NpcInteraction::kTeamManage});
  const std::vector<std::string> outsider = after({NpcInteraction::kTeamUp, NpcInteraction::kViewInfo});
  auto with = [](std::vector<std::string> options) {
    options.push_back(NpcInteraction::kCanBreakthrough);
    return options;
  };
  // The rows form one sequence on a single resident and a single menu, so their order matters:
  // each starts from the options the previous one left. The third row, for instance, checks that
  // the option added for a member survives leaving the team.
  const Case cases[] = {
      {true, true, with(member)},     // appended once
      {true, true, with(member)},     // and only once
      {false, true, with(outsider)},  // kept outside while it can
      {false, false, outsider},       // gone when it cannot
      {true, false, member},
      {true, true, with(member)},
  };
  for (const Case& c : cases) {
    // isInTeam comes first so that the team pointer is followed only for a resident that has a
    // team.
    const bool isMember = n->isInTeam() && n->team->containsPlayer();
    if (c.member && !isMember) {
      ASSERT_EQ(player()->setTeamupJoin(*player(), *n, false), Team::kPassed);
    }
    // Joining and leaving happen only when the place really changes. Over the six rows the
    // resident joins in the first, leaves in the third and joins again in the fifth; the others
    // keep the membership they find.
    if (!c.member && isMember) player()->removeTeamMember(*n);
    record(n).breakthoughable = c.canBreak;
    // The breakthrough talk of a member is not the subject here.
    n->didInform = true;
    // The menu is adjusted by a direct call and read from the task's links; no talk has to be
    // opened for it.
    talk.adjustOptions();
    EXPECT_EQ(optionNames(talk), c.options) << (c.member ? "member" : "outsider") << (c.canBreak ? ", can break" : "");
  }
  // A second breakthrough option (a copy in the menu) is taken away again.
  talk.task->linkedTasks.push_back(asset(NpcInteraction::kCanBreakthrough));
  // The last row left one breakthrough option in the menu and the line above adds another, so a
  // single call has to bring two down to one.
  talk.adjustOptions();
  const std::vector<std::string> names = optionNames(talk);
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string(NpcInteraction::kCanBreakthrough)), 1);
}

TEST_F(NpcTalkTest, AResidentWalksUpToTheFreePlayerAndOpensItsTalk) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  const float start = apart(n->transform(), player()->transform());
  // The start has to be far enough away for the later check to mean something: that one asks for
  // an approach of more than 3 units.
  ASSERT_GT(start, 8.0f);
  std::shared_ptr<taskv2> talk = asset("npcstart/pvp");
  // The player is reserved at once, before the resident has taken a step, so the two checks that
  // follow need no frames in between.
  n->meetWithPlayer(talk, *player());
  EXPECT_FALSE(player()->isAvailableForManager);
  EXPECT_EQ(n->currentJob, NpcJobType::meetup);
  // The limit is 1500 frames instead of the usual 900 because the resident first has to cover the
  // distance on foot.
  ASSERT_TRUE(until([&] { return dialogs().isOnDialog; }, 1500)) << "it never came";
  EXPECT_EQ(dialogs().currentTask, talk);
  EXPECT_EQ(dialogs().owner.get(), n);
  EXPECT_LT(apart(n->transform(), player()->transform()), start - 3.0f) << "it walked up first";
  // The resident's own state is read two frames after the talk has opened, not in the same frame.
  frames(2);
  EXPECT_EQ(n->currentBrainState, BrainState::idle);
  EXPECT_EQ(n->currentJob, NpcJobType::none);
}

TEST_F(NpcTalkTest, AResidentFindingThePlayerBusyLeavesItFree) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  // The player is made busy before the meeting starts, so the resident sets out but finds nobody
  // to talk to.
  player()->setpvpPressed(true);
  n->meetWithPlayer(asset("npcstart/intro"), *player());
  ASSERT_FALSE(player()->isAvailableForManager);
  // Two waits are needed. Without the first, the second would be met at once, while the brain has
  // not yet entered the meetup state, and the checks below would run before any walk took place.
  ASSERT_TRUE(until([&] { return n->currentBrainState == BrainState::meetup; }, 60));
  ASSERT_TRUE(until([&] { return n->currentBrainState != BrainState::meetup; }, 1500));
  EXPECT_FALSE(dialogs().isOnDialog);
  // meetWithPlayer reserved the player; a meeting that comes to nothing has to give that
  // reservation back, or the player would stay unavailable.
  EXPECT_TRUE(player()->isAvailableForManager);
  EXPECT_EQ(n->currentJob, NpcJobType::none);
  player()->setpvpPressed(false);
}

// A killer brings its close friends (above 60 points, not the player, at
// most four) as a team, and speaks once the player can listen.
TEST_F(NpcTalkTest, AKillerComesWithItsCloseFriends) {
  // Six records exist but only the first resident stands on the map. The friends are therefore
  // reached through the manager by index, and they can join the team without being on the map.
  const std::vector<NpcControllerv4*> found = residents(6, 1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  NpcManager* manager = NpcManager::current();
  CharacterStats& own = record(n);
  // Indexed by character number. Characters 2 to 5 get 61, 60, 95 and 70 points: 61 is just above
  // the limit and comes along, 60 is just on it and stays away, which leaves 2, 4 and 5.
  const int pointsBy[] = {0, 0, 61, 60, 95, 70, 0};
  for (int k = 2; k <= 5; ++k) befriend(own, *manager->getChar(k), pointsBy[k]);
  // This call makes sure that both sides have a record of each other, which the next line relies
  // on when it follows the pointer. That line then raises only the killer's side to 99; the
  // player's side stays at -90.
  befriend(own, playerRecord(), -90);
  own.findRecordAbout(0)->relationshipPoint = 99;  // the player is never one of the friends
  std::shared_ptr<TaskNpcStart> talk = std::dynamic_pointer_cast<TaskNpcStart>(asset("npcstart/pk"));
  ASSERT_NE(talk, nullptr);
  talk->npcStartInit(own, playerRecord(), own.findRecordAbout(0));
  player()->setpvpPressed(true);
  n->meetWithPlayer(talk, *player());
  // The team is there as soon as meetWithPlayer returns; no frame has run yet.
  ASSERT_TRUE(n->isInTeam());
  std::vector<int> members;
  n->team->forEach([&](Controller2D& c) {
    if (auto* m = dynamic_cast<CharacterControllerv1*>(&c); m && m != n) members.push_back(m->getAttachedStats()->index);
  });
  // Sorted because the test asks who came, not in which order they joined.
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(n->currentJob, NpcJobType::none) << "a killer takes no job";
  frames(10);
  EXPECT_FALSE(dialogs().isOnDialog) << "it waits while the player is busy";
  player()->setpvpPressed(false);
  // Five frames at most: the talk has to open almost as soon as the player is free, with no new
  // request from the test.
  ASSERT_TRUE(until([&] { return dialogs().isOnDialog; }, 5));
  EXPECT_EQ(dialogs().currentTask, talk);
  EXPECT_EQ(firstLine(), "npcstartpk10");
}

// Those who loved the dead NPC (above 50 points) turn on its killer, the
// killer itself excepted; a killing player hears who of them, the highest in
// level, will come for it.
TEST_F(NpcTalkTest, RevengeFallsOnTheKiller) {
  // Records 1 to 5 exist and the first two stand on the map: the dead NPC and its killer, number
  // 2. Characters 3, 4 and 5 take part through their records alone.
  const std::vector<NpcControllerv4*> found = residents(5, 2);
  ASSERT_EQ(found.size(), 2u);
  NpcControllerv4* dead = found[0];
  NpcControllerv4* killerNpc = found[1];
  NpcManager* manager = NpcManager::current();
  CharacterStats& own = record(dead);
  struct Friend {
    int index;
    int points;
    int lv;
  };
  // Each row tests something different. Number 3 is just above the limit with 51 points; number 4,
  // with exactly 50, is left out although its level of 90 is the highest; number 5 has 80 points
  // and, at level 30 against 10, becomes the avenger.
  const Friend friends[] = {{3, 51, 10}, {4, 50, 90}, {5, 80, 30}};
  for (const Friend& f : friends) {
    befriend(own, *manager->getChar(f.index), f.points);
    manager->getChar(f.index)->lv = f.lv;
  }
  struct Case {
    const char* name;
    CharacterControllerv1* killer;
    std::vector<int> hostile;
  };
  // The killer NPC and the player are both above 50 points with the dead one. In each case one of
  // them is the killer and is passed over, while the other counts among the mourners: 0 in the
  // first case, 2 in the second.
  befriend(own, record(killerNpc), 90);
  befriend(own, playerRecord(), 60);
  const Case cases[] = {{"an NPC kills", killerNpc, {3, 5, 0}}, {"the player kills", player(), {3, 5, 2}}};
  for (const Case& c : cases) {
    CharacterStats& killer = *c.killer->getAttachedStats();
    // Brings the points between each friend and this killer to 0 in both directions, so the case
    // does not start from whatever they happened to be.
    for (const Friend& f : friends) befriend(*manager->getChar(f.index), killer, 0);
    dead->gotkilledInformRelatives(c.killer);
    for (int index : {3, 4, 5, 0, 2}) {
      if (index == killer.index) continue;
      // The player, index 0, is read from its own record and the others through the manager. A
      // missing record counts as not hostile in the comparison below.
      const relationship* r = index == 0 ? playerRecord().findRecordAbout(killer.index)
                                          : manager->getChar(index)->findRecordAbout(killer.index);
      const bool hostile = std::find(c.hostile.begin(), c.hostile.end(), index) != c.hostile.end();
      EXPECT_EQ(r && r->hostile, hostile) << c.name << ": character " << index;
    }
  }
  ASSERT_TRUE(dialogs().isOnDialog) << "the player is told";
  auto* notice = dynamic_cast<TaskSelf*>(dialogs().currentTask.get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->selfType, taskSelfType::npcrevenge);
  EXPECT_EQ(firstLine(), "pklost");
  // The notice carries the dead NPC's relationship to the avenger, so charIndex names who will
  // come, while died points to the dead NPC's own record.
  ASSERT_NE(notice->diedR, nullptr);
  EXPECT_EQ(notice->diedR->charIndex, 5) << "the avenger is the highest in level above 50 points";
  EXPECT_EQ(notice->died.get(), &own);
}

TEST_F(NpcTalkTest, AKillerLovedByNoOneHearsNothing) {
  const std::vector<NpcControllerv4*> found = residents(2, 1);
  ASSERT_EQ(found.size(), 1u);
  // The only acquaintance has exactly 50 points, one short of what makes a mourner.
  befriend(record(found[0]), *NpcManager::current()->getChar(2), 50);
  found[0]->gotkilledInformRelatives(player());
  EXPECT_FALSE(dialogs().isOnDialog);
  EXPECT_FALSE(NpcManager::current()->getChar(2)->findRecordAbout(0) &&
               NpcManager::current()->getChar(2)->findRecordAbout(0)->hostile);
}

// A team member of the player below the level cap that can break through
// tells the player once, after the talk, the panel and the team fight in
// the way have ended.
TEST_F(NpcTalkTest, TheBreakthroughTalkComesOnceToATeamMember) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  CharacterStats& own = record(n);
  own.breakthoughable = true;
  // At the level cap the member may not speak up even though its record says it can break through,
  // so the first check has to end without a result.
  own.lv = StaticTool::maxLv;
  ASSERT_EQ(player()->setTeamupJoin(*player(), *n, false), Team::kPassed);
  n->didInform = false;
  n->checkBreakthroughInform();
  frames(3);
  EXPECT_FALSE(n->didInform) << "not at the level cap";
  own.lv = 40;
  n->playerRequestInteraction(player());
  ASSERT_TRUE(dialogs().isOnDialog);
  // The check is started while a talk is open. After endTalking the test starts no other, so a
  // check begun here has to wait through the talk and then go on by itself.
  n->checkEnterTeam();
  frames(10);
  EXPECT_FALSE(n->didInform) << "a talk is in the way";
  dialogs().endTalking();
  ASSERT_TRUE(until([&] { return n->didInform; }, 10));
  EXPECT_TRUE(n->urgent);
  EXPECT_EQ(n->npcCurrentCommandType, NpcCommandState::idle);
  ASSERT_NE(n->meetupTask, nullptr);
  EXPECT_EQ(n->meetupTask->assetName, NpcInteraction::kTalkBreakthrough);
  const std::shared_ptr<taskv2> first = n->meetupTask;
  // didInform is set by now, so a second check must leave the meetup task as it is, down to the
  // same pointer.
  n->checkBreakthroughInform();
  frames(3);
  EXPECT_EQ(n->meetupTask, first) << "once only";
}

TEST(NpcMeetActionsTest, WhatTwoNpcsMayDoFollowsTheirPointsAndTheTown) {
  struct Case {
    int points;
    bool town;
    std::vector<Action> actions;
  };
  // The rows sit on both sides of each limit: a kill needs -71 or less, a duel 21 or more, a team
  // 71 or more, and the negative talk ends after 49. A town removes the kill and the duel but not
  // the team. The order of the actions is compared too.
  const Case cases[] = {
      {-71, false, {Action::pk, Action::negativeTalk, Action::positiveTalk}},
      {-71, true, {Action::negativeTalk, Action::positiveTalk}},
      {-70, false, {Action::negativeTalk, Action::positiveTalk}},
      {20, false, {Action::negativeTalk, Action::positiveTalk}},
      {21, false, {Action::negativeTalk, Action::duel, Action::positiveTalk}},
      {21, true, {Action::negativeTalk, Action::positiveTalk}},
      {49, false, {Action::negativeTalk, Action::duel, Action::positiveTalk}},
      {50, false, {Action::duel, Action::positiveTalk}},
      {70, false, {Action::duel, Action::positiveTalk}},
      {71, false, {Action::duel, Action::team, Action::positiveTalk}},
      {71, true, {Action::team, Action::positiveTalk}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NpcControllerv4::meetActions(c.points, c.town), c.actions) << c.points << (c.town ? " in a town" : "");
}

// Two residents, a and b, meet under an action the test names; the other three are spare
// characters for filling a team.
class NpcMeetingTest : public NpcTalkTest {
 protected:
  void SetUp() override {
    NpcTalkTest::SetUp();
    found = residents(5);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a or b
    // still null.
    ASSERT_EQ(found.size(), 5u);
    a = found[0];
    b = found[1];
  }
  // Runs one action's routine on a with b as partner, then 800 frames with a step of 0.01, 8
  // seconds together, so that the whole exchange is over before the caller looks at the result.
  void decide(Action action) {
    a->startRoutine(a->decide(action, engine::Handle<NpcControllerv4>(b)), "decide");
    frames(800, 0.01f);
  }
  // Reads the text by its place in the hierarchy, child 12 and then its first child. Reordering
  // the character's children breaks this helper.
  static std::string said(NpcControllerv4* n) {
    return n->gameObject().child(12)->child(0)->get<engine::WorldText>()->text();
  }
  std::vector<NpcControllerv4*> found;
  NpcControllerv4* a = nullptr;
  NpcControllerv4* b = nullptr;
};

TEST_F(NpcMeetingTest, TalksMoveBothByTen) {
  befriend(record(a), record(b), 30);
  decide(Action::positiveTalk);
  // One positive talk takes 30 to 40, on both sides. The two negative talks after it take 40 to 30
  // and then to 20.
  EXPECT_EQ(pointsOf(record(a), record(b)), 40);
  EXPECT_EQ(pointsOf(record(b), record(a)), 40);
  decide(Action::negativeTalk);
  decide(Action::negativeTalk);
  EXPECT_EQ(pointsOf(record(a), record(b)), 20);
  EXPECT_EQ(pointsOf(record(b), record(a)), 20);
}

TEST_F(NpcMeetingTest, TheHigherLevelLeadsTheNewTeam) {
  // The one who proposes has the lower level, so the leader found below follows from the level and
  // not from who asked.
  record(a).lv = 12;
  record(b).lv = 30;
  decide(Action::team);
  ASSERT_TRUE(a->isInTeam());
  EXPECT_TRUE(a->team->isLeader(b));
  EXPECT_EQ(said(a), "The roads are dangerous. Shall we travel together?");
  EXPECT_EQ(said(b), "Gladly. Two swords cut deeper than one.");
}

// The partner's full team refuses: it answers with the reason or politely.
TEST_F(NpcMeetingTest, ARefusedTeamIsAnsweredByItsReasonOrPolitely) {
  record(a).lv = 12;
  record(b).lv = 30;
  // The team is made on a and filled with found[2] to found[4], each of which must be let in. b
  // stays outside, so the proposal is still a question between a and b.
  std::shared_ptr<Team> full = Team::create(*a, -1);
  for (int k = 2; k < 5; ++k) ASSERT_EQ(full->addTeamMember(*found[static_cast<size_t>(k)], false), Team::kPassed);
  decide(Action::team);
  const std::string answer = said(b);
  // The test does not fix which of the two answers is given, so either one passes; the text is
  // printed if it is neither.
  EXPECT_TRUE(answer == "Your team is full already." || answer == "Maybe another time, friend.") << answer;
}

}  // namespace
