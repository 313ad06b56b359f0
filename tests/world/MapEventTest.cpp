// The yearly map events: the stages of an event's talk with its referee, and
// the map event manager's end of a round and deal of the NPCs' tasks.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Stats.h"
#include "support/TestSupport.h"
#include "world/DashBoardRow.h"
#include "world/MapEventManager.h"
#include "world/TaskEventKinds.h"
#include "world/yearSource.h"

namespace {

// Answers with whatever year a test has set. It is a component because the central object holds
// its calendar by a handle to one.
class FixedYear : public yearSource {
 public:
  std::int32_t year = 1;
  std::int32_t getCurrentYear() const override { return year; }
};

// An event task that keeps what the round's end told it.
class RecordingHunt : public taskClone<RecordingHunt, taskHunt> {
 public:
  // One entry for each call, in order, so the size tells how often a round has ended and not only
  // how.
  std::vector<bool> results;
  void handlingEndRound(bool isWin) override { results.push_back(isWin); }
};

// Sets up the central object with a settable year and a level 10 player. The event tasks look
// there for the year, the level, the running event and the events already held.
class MapEventTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
    clock = central->gameObject().add<FixedYear>();
    central->calendar = engine::Handle<yearSource>(clock);
    player = std::make_shared<CharacterStats>();
    // Index 0 marks the player; the hunt boards further down use the same 0 for the player's row.
    player->index = 0;
    player->lv = 10;
    central->playerStats = player;
  }

  static std::shared_ptr<TaskEvent> event(int requirement, int amount) {
    auto t = std::make_shared<TaskEvent>();
    t->eventType = PlayerEvent::hunt;
    t->requirement = requirement;
    t->amount = amount;
    t->okDialog = Dialog({"huntlabel", "hunt0"});
    t->notYetDialog = Dialog({"huntlabel", "huntnotyet"});
    t->winRound = Dialog({"huntlabel", "wonround"});
    t->nextRound = Dialog({"huntlabel", "nextround"});
    t->winGame = Dialog({"huntlabel", "wongame"});
    t->loseGame = Dialog({"huntlabel", "lost"});
    return t;
  }

  everythingDatabase* central = nullptr;
  FixedYear* clock = nullptr;
  std::shared_ptr<CharacterStats> player;
};

// The two kinds of requirement in use. With kYear the amount is an interval in years, or -1 for
// every year; with kLevel it is the lowest level that will do.
constexpr int kYear = 3;
constexpr int kLevel = 1;

// ---- the stages ----------------------------------------------------------------------

TEST_F(MapEventTest, AnEventIsDueByItsYearsOnceAYearOrByTheLevel) {
  struct Case {
    int requirement;
    int amount;
    int year;
    bool doneThisYear;
    bool noCoolDown;
    int lv;
    bool due;
  };
  // With an interval of 3, year 6 is due because it divides evenly, and year 7 is not. At level 10
  // an amount of 10 is met and 11 is not. The developer switch lifts both the interval and the
  // once-a-year rule, as its case fails on both counts.
  const Case cases[] = {
      {kYear, 0, 1, false, false, 10, false},   // years start at 1: an interval of 0 is never due
      {kYear, 0, 7, false, false, 10, false},
      {kYear, -1, 1, false, false, 10, true},   // every year
      {kYear, -1, 9, false, false, 10, true},
      {kYear, 3, 6, false, false, 10, true},
      {kYear, 3, 7, false, false, 10, false},
      {kYear, 3, 6, true, false, 10, false},    // once a year
      {kYear, -1, 2, true, false, 10, false},
      {kYear, 3, 7, true, true, 10, true},      // the developer switch
      {kLevel, 10, 1, false, false, 10, true},
      {kLevel, 11, 1, false, false, 10, false},
      {kLevel, 5, 1, true, false, 30, true},    // a level event does not count the year's events
      {0, 0, 1, false, false, 10, false},       // no requirement: never
  };
  for (const Case& c : cases) {
    clock->year = c.year;
    player->lv = c.lv;
    // The central object serves all the cases, so a mark left by one would make the next event
    // look held already.
    central->doneYearEvent.clear();
    if (c.doneThisYear) central->doneYearEvent.push_back(static_cast<int>(PlayerEvent::hunt));
    const auto t = event(c.requirement, c.amount);
    EXPECT_EQ(t->checkRequirement(c.noCoolDown), c.due)
        << "requirement " << c.requirement << " amount " << c.amount << " year " << c.year << " lv " << c.lv;
  }
}

TEST_F(MapEventTest, ANotYetTalkTellsTheYearsLeft) {
  struct Case {
    int amount;
    int year;
    std::string left;
  };
  // The years left are the amount less the remainder of year by amount: for 3 in year 4 that is 3
  // - 1 = 2. In a due year the full interval is told, 3 in year 6, not 0. An amount of 0 cannot
  // divide and gives 0 - 4 = -4.
  const Case cases[] = {{-1, 5, "-1"}, {3, 4, "2"}, {3, 6, "3"}, {0, 4, "-4"}};
  for (const Case& c : cases) {
    clock->year = c.year;
    const auto t = event(kYear, c.amount);
    const TaskDict d = t->getDict(-1);
    EXPECT_EQ(d.at("left"), c.left) << c.amount << " " << c.year;
    EXPECT_EQ(d.at("amount"), std::to_string(c.amount));
    EXPECT_EQ(d.at("event"), "1");
  }
}

// talkDialog does more than fetch lines: it tests the requirement and sets the stage and the kind
// of interaction. In year 7 an interval of 3 is not due, while -1 is due in any year.
TEST_F(MapEventTest, ADueEventOpensForRegistrationAndAnUndueOneSaysNotYet) {
  clock->year = 7;
  auto early = event(kYear, 3);
  EXPECT_EQ(early->talkDialog()->getLine(1), "huntnotyet");
  EXPECT_EQ(early->currentState, eventStage::notyet);
  auto due = event(kYear, -1);
  EXPECT_EQ(due->talkDialog()->getLine(1), "hunt0");
  EXPECT_EQ(due->currentState, eventStage::openforregis);
  EXPECT_EQ(due->interactiontype, interactionType::levelselect);
  EXPECT_EQ(due->getDict(-1).at("event"), "1");
}

TEST_F(MapEventTest, WhileAnotherEventRunsTheRefereeOnlySaysSo) {
  // The running event is a tournament and this task is a hunt that was never entered, so the talk
  // must not open it.
  central->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  auto t = event(kYear, -1);
  const Dialog* lines = t->talkDialog();
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->getList(), (std::vector<std::string>{"huntlabel", "inanotherevent"}));
  EXPECT_EQ(t->currentState, eventStage::notyet) << "nothing changes";
  // The const reference makes the call below use the const getDialog, which gives the label.
  const TaskEvent& asLabel = *t;
  EXPECT_EQ(asLabel.getDialog()->getLine(0), "huntlabel") << "the talk's label is the registration's first line";
}

// Sets by hand what a finished round leaves behind: the task entered, its win noted, and the event
// running with this task. With one round in all, the win skips the stage between rounds and goes
// straight to the won game.
TEST_F(MapEventTest, AWonSingleRoundIsTheGameAndEndsTheEvent) {
  auto t = event(kYear, -1);
  t->totalRound = 1;
  t->changeStage(eventStage::openforregis);
  central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  central->currentEventTask = t;
  t->entered = true;
  t->justWon = true;
  // getDialog only reads the lines of the present stage; talkDialog is the call that moves it on.
  EXPECT_EQ(t->getDialog()->getLine(1), "hunt0") << "reading the lines moves no stage";
  EXPECT_EQ(t->currentState, eventStage::openforregis);
  EXPECT_EQ(t->talkDialog()->getLine(1), "wongame");
  EXPECT_EQ(t->currentState, eventStage::wongame);
  EXPECT_EQ(t->interactiontype, interactionType::reward);
  // The talk uses up both flags, so a later talk does not count the same win again.
  EXPECT_FALSE(t->entered);
  EXPECT_FALSE(t->justWon);
  EXPECT_EQ(central->currentGameEvent, 0) << "a won game ends the event";
  EXPECT_EQ(central->currentEventTask, nullptr);
  EXPECT_FALSE(central->isEventActivatable(static_cast<int>(PlayerEvent::hunt))) << "held this year";
}

// Rounds count from 0 but are told from 1. Winning round 0 of 3 sets currentRound to 1, which the
// talk tells as "2".
TEST_F(MapEventTest, AWonRoundWithRoundsLeftIsToldThenTheNextRoundIsOffered) {
  auto t = event(kYear, -1);
  t->totalRound = 3;
  t->currentRound = 0;
  t->changeStage(eventStage::openforregis);
  // The running event's number differs from the task's own kind here, as in the test with another
  // event. The stages still move, because this task is entered and recorded as the running one.
  central->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  central->currentEventTask = t;
  t->entered = true;
  t->justWon = true;
  EXPECT_EQ(t->talkDialog()->getLine(1), "wonround");
  EXPECT_EQ(t->currentState, eventStage::wonround);
  EXPECT_EQ(t->interactiontype, interactionType::normaltalk);
  EXPECT_EQ(t->currentRound, 1);
  EXPECT_EQ(t->getDict(-1).at("round"), "2");
  EXPECT_EQ(central->currentGameEvent, static_cast<int>(PlayerEvent::pvpFightTournament)) << "the event goes on";

  // The second talk only offers the next round. The win was counted by the first, so the round
  // told stays "2".
  EXPECT_EQ(t->talkDialog()->getLine(1), "nextround");
  EXPECT_EQ(t->currentState, eventStage::nextround);
  EXPECT_EQ(t->interactiontype, interactionType::yesnotalk);
  EXPECT_EQ(t->getDict(-1).at("round"), "2");
  EXPECT_TRUE(t->isThereNextRound());
  // Of three rounds, 2 is the last, so nothing follows it; at 1 there was still one to come.
  t->currentRound = 2;
  EXPECT_FALSE(t->isThereNextRound());
}

// Takes two talks. The first moves to the lost stage and leaves the round at 1, so the lines can
// still tell it; the second, already in that stage, sets it back to 0.
TEST_F(MapEventTest, ALostRoundLosesTheGameAndItsLinesResetTheRounds) {
  auto t = event(kYear, -1);
  t->totalRound = 3;
  t->currentRound = 1;
  t->changeStage(eventStage::nextround);
  central->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  central->currentEventTask = t;
  t->entered = true;
  t->justWon = false;
  EXPECT_EQ(t->talkDialog()->getLine(1), "lost");
  EXPECT_EQ(t->currentState, eventStage::lose);
  EXPECT_EQ(central->currentGameEvent, 0) << "a lost game ends the event";
  EXPECT_EQ(t->currentRound, 1);
  EXPECT_EQ(t->talkDialog()->getLine(1), "lost");
  EXPECT_EQ(t->currentRound, 0) << "asking for the losing lines resets the rounds";
}

// Reaching the won stage ends a hunt or a tournament, as the tests above show. An auction must
// stay running through the same stage.
TEST_F(MapEventTest, AnAuctionsStagesDoNotEndTheEvent) {
  auto t = event(kYear, -1);
  t->eventType = PlayerEvent::auction;
  central->currentGameEvent = static_cast<int>(PlayerEvent::auction);
  central->currentEventTask = t;
  t->changeStage(eventStage::wongame);
  EXPECT_EQ(central->currentGameEvent, static_cast<int>(PlayerEvent::auction));
}

// Registration reports success even when no map can host the event. The task stays entered with
// its chosen level, while the central object has already dropped the event.
TEST_F(MapEventTest, RegisteringEntersTheEventAtTheChosenLevel) {
  auto t = event(kYear, -1);
  // Must stand before enterEvent, which writes the line looked for below.
  engine::LogCapture log;
  EXPECT_TRUE(t->enterEvent(7, 40));
  EXPECT_TRUE(t->entered);
  EXPECT_EQ(t->chosenLv, 40);
  // This world has no map of the kind: the event cannot run and ends.
  EXPECT_TRUE(log.contains("No map hosts the event 1"));
  EXPECT_EQ(central->currentGameEvent, 0);
  EXPECT_EQ(central->currentEventTask, nullptr);
  EXPECT_EQ(t->endTaskTalkingNo(nullptr, nullptr), (TalkOutcome{true, true}));
}

// The first end clears the running event and notes it as held. The second finds none running, so
// the 1 is not added twice.
TEST_F(MapEventTest, ASecondEndWithNoEventRunningDoesNothing) {
  central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  central->currentEventTask = event(kYear, -1);
  central->endEvent(false);
  EXPECT_EQ(central->doneYearEvent, (std::vector<std::int32_t>{1}));
  central->endEvent(false);
  EXPECT_EQ(central->doneYearEvent, (std::vector<std::int32_t>{1})) << "held once";
}

// ---- the end of a round ------------------------------------------------------------------

class MapEventEndTest : public MapEventTest {
 protected:
  // The running event and the event map flag are set before the first frame, so the manager's
  // first frame already finds a hunt in progress.
  void SetUp() override {
    MapEventTest::SetUp();
    manager = engine::GameObject::create("MapBasis")->add<MapEventManager>();
    hunt = std::make_shared<RecordingHunt>();
    central->currentEventTask = hunt;
    central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
    central->inEventMap = true;
    frames(1);
  }

  DashBoardRow row(int index, int points) {
    auto r = std::make_shared<CharacterStats>();
    r->index = index;
    DashBoardRow out(r);
    out.point = points;
    return out;
  }

  // Runs the clock for that many seconds in steps of 0.05.
  void run(float seconds) { frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

  MapEventManager* manager = nullptr;
  std::shared_ptr<RecordingHunt> hunt;
};

// The player wins only with index 0 in the top row once the board is sorted by points, and only if
// the end was not called as lost. In the fourth case the surrender's -1 falls below a rival's 0.
TEST_F(MapEventEndTest, AHuntEndsTwoSecondsLaterWonOnlyWithThePlayerOnTop) {
  struct Case {
    std::vector<std::pair<int, int>> board;  // (character index, points)
    bool lost;
    bool win;
  };
  const Case cases[] = {
      {{{0, 30}, {5, 20}}, false, true},
      {{{0, 10}, {5, 20}}, false, false},
      {{{0, 30}, {5, 20}}, true, false},   // won on points, lost by death
      {{{0, -1}, {5, 0}}, false, false},   // a surrender with no kills
      {{{0, 20}, {5, 20}}, false, true},   // equal points keep their order
      {{{5, 20}, {0, 20}}, false, false},
  };
  for (const Case& c : cases) {
    // One manager serves all the cases, so its event, its board and the task's results start
    // afresh in each.
    manager->MainMapEvent = MapEvent{};
    manager->MainMapEvent.actionType = ActionType::GameEvent;
    manager->MainMapEvent.gameEventType = PlayerEvent::hunt;
    manager->dbTable.clear();
    for (const auto& [who, points] : c.board) manager->dbTable.push_back(row(who, points));
    hunt->results.clear();
    central->currentEventTask = hunt;
    engine::LogCapture log;
    manager->endEvent(c.lost);
    EXPECT_TRUE(log.contains(">>>"));
    // The pause is caught from both sides: 1.9 seconds is 38 steps, still before the end, and 0.2
    // more makes 2.1, just past it.
    run(1.9f);
    EXPECT_TRUE(hunt->results.empty()) << "the pause before the end";
    run(0.2f);
    ASSERT_EQ(hunt->results.size(), 1u);
    EXPECT_EQ(hunt->results[0], c.win) << c.board[0].second << " lost " << c.lost;
    EXPECT_EQ(hunt->justWon, c.win);
    EXPECT_FALSE(central->inEventMap) << "the player leaves the event map";
    // The end has taken the player off the event map, so the flag is put back for the next case.
    central->inEventMap = true;
  }
}

// Counted from the first end, the checks fall at 3.9 and 4.1 seconds. A second end that restarted
// the wait would move the result to 5.0, and one that replaced it would turn the win into a loss.
TEST_F(MapEventEndTest, ATournamentRoundEndsFourSecondsLaterAndASecondEndIsIgnored) {
  for (const PlayerEvent kind : {PlayerEvent::pvpFightTournament, PlayerEvent::teamFightTournament}) {
    manager->MainMapEvent.gameEventType = kind;
    hunt->results.clear();
    central->currentEventTask = hunt;
    // No rows are put on a board here: a tournament round is won simply because its end was not
    // called as lost.
    manager->endEvent(false);
    run(1.0f);
    // Made after the first end, so its own ">>>" is not caught and only the second call could
    // write one.
    engine::LogCapture log;
    manager->endEvent(true);
    EXPECT_FALSE(log.contains(">>>")) << "a second end while one waits";
    run(2.9f);
    EXPECT_TRUE(hunt->results.empty());
    run(0.2f);
    ASSERT_EQ(hunt->results.size(), 1u);
    EXPECT_TRUE(hunt->results[0]) << "the first end's result holds";
    // Long enough for a second wait to run out, had the ignored end started one.
    run(5.0f);
    EXPECT_EQ(hunt->results.size(), 1u);
  }
}

// ---- the deal of the NPCs' tasks ----------------------------------------------------------

// A task whose copies cannot be made.
class BrokenTask : public taskv2 {
 protected:
  // Throws as soon as the deal asks for a copy, which makes the deal fail partway through.
  std::shared_ptr<taskv2> cloneBare() const override { throw std::runtime_error("no copy"); }
};

TEST_F(MapEventEndTest, NoDealOnAnEventMapAndAFailedDealIsReported) {
  // The setup has left the player on an event map, so this request must be turned down without
  // starting a deal.
  manager->resetAllStaticNpcTask();
  EXPECT_FALSE(manager->resetNPCTASK) << "none on an event map";

  central->inEventMap = false;
  central->currentGameEvent = 0;
  TaskForNpcInMap slots;
  slots.index = 4;
  subTaskInMap sub;
  sub.task = std::make_shared<BrokenTask>();
  slots.subTasks.push_back(sub);
  manager->npcInMapTask = {slots};
  engine::LogCapture log;
  // The request only starts the deal. The flag stays true until the frames below have run it,
  // which leaves room for the second request to replace it.
  manager->resetAllStaticNpcTask();
  EXPECT_TRUE(manager->resetNPCTASK);
  manager->resetAllStaticNpcTask();
  EXPECT_TRUE(manager->resetNPCTASK) << "a second request replaces the running deal";
  frames(4);
  // The exception must not escape from the frame. The deal ends, the flag goes back to false and
  // the failure is told in the log.
  EXPECT_FALSE(manager->resetNPCTASK);
  EXPECT_TRUE(log.contains("resetAllStaticNpcTask Failed"));
}

}  // namespace
