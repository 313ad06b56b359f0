// The central object's side of a map event in the entered world: the exits
// while an event runs, an auction's start, the end of an event, and a saved
// running event coming back at its referee when the game is loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/EventHosts.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "game/worldRecords.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "panels/GameEventUI.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "world/MapContent.h"
#include "world/Port.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"
#include "world/worldTimer.h"

namespace {

using world_test::PopulationTest;

// The tests drive the central object directly and read the outcome from its event fields, the
// ports of the map, the saved record and the overlay. townWithTwoExits has to run first, since the
// helpers for keepers and ports look up objects which that map brings.
class MapEventFlowTest : public PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }
  // The counter is removed here, before the base takes the world down, so it goes even when a test
  // leaves early on a fatal assertion. The call also runs after tests that never subscribed, and
  // db is checked because a failed set-up may have left it null.
  void TearDown() override {
    if (db) db->MainMissionProgressMade.unsubscribe(db, "eventFlowCount");
    PopulationTest::TearDown();
  }

  // Keepers 1 and 2 stand on a map with two exits; 3 lives elsewhere.
  void townWithTwoExits() {
    makePopulation(3, {1, 2});
    auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                        points("NPC", {40, 44}, {"keeper", "smith"}) + "," + exits());
    map->npcAlly = {1, 2};
    load(map);
    ASSERT_TRUE(untilPopulated());
    frames(4);
  }
  // One map object of type "exit" as JSON. Index 1 gives id 201, name "1" and the property index
  // 1; the polyline is relative to the object, so it runs from y 160 to y 80.
  static std::string exitAt(int index, int x) {
    const std::string n = std::to_string(index);
    return R"({"id":)" + std::to_string(200 + index) + R"(,"name":")" + n + R"(","type":"exit","x":)" + std::to_string(x) +
           R"(,"y":160,"polyline":[{"x":0,"y":0},{"x":0,"y":-80}],"properties":[{"name":"layer","type":"string","value":"Port"},)" +
           R"({"name":"trigger","type":"bool","value":true},{"name":"index","type":"int","value":)" + n +
           R"(},{"name":"linkMap","type":"int","value":15}]})";
  }
  static std::string exits() {
    return R"({"type":"objectgroup","name":"PORT","objects":[)" + exitAt(0, 8) + "," + exitAt(1, 900) + "]}";
  }
  // Children of "PORT" without a Port component are skipped, and a scene without that object gives
  // an empty list.
  std::vector<Port*> ports() {
    std::vector<Port*> out;
    if (engine::GameObject* holder = scene().find("PORT"))
      for (int n = 0; n < holder->childCount(); ++n)
        if (Port* p = holder->child(n)->get<Port>()) out.push_back(p);
    return out;
  }
  // The count is checked first; with no ports at all the loop would find nothing to object to and
  // the answer would be true for either state.
  bool allBlocked(bool blocked) {
    const std::vector<Port*> all = ports();
    if (all.size() != 2u) return false;
    for (const Port* p : all)
      if (p->isBlock != blocked) return false;
    return true;
  }
  // The argument is a place under the "NPC" object, so keeper(0) is character 1.
  NpcControllerv4* keeper(int child) {
    engine::GameObject* npcs = scene().find("NPC");
    return npcs ? npcs->child(child)->getInChildren<NpcControllerv4>() : nullptr;
  }
  template <class T>
  std::shared_ptr<T> asset(const char* name) const {
    // The dynamic cast gives null when the stored asset is of another class than T.
    return std::dynamic_pointer_cast<T>(db->tasks->get(name));
  }
  // Keeper 1 holds a fresh copy of the event task, as the map's deal leaves it.
  std::shared_ptr<TaskEvent> handTo1(const char* name) {
    // The event writes its round, state and level into the task it runs with, so keeper 1 gets a
    // copy and the asset stays as loaded. The pointer is returned for tests that check which task
    // became the running one.
    auto task = std::static_pointer_cast<TaskEvent>(asset<TaskEvent>(name)->copy());
    task->ownerIndex = 1;
    keeper(0)->AddMission(task);
    return task;
  }
  // Brings the world back to rest between cases. The keepers' options go too, or the task of an
  // earlier case could be found for the next record, and the old notes go so that shownNote cannot
  // read one of them.
  void noEvent() {
    db->currentEventTask.reset();
    db->currentRefereeIndex = -1;
    db->changeGameEvent(0);
    for (int c = 0; c < 2; ++c) keeper(c)->GetInteraction()->clearAddition();
    db->canvas->deleteAllNote();
    frames(2);
  }
  SaveLoadSystem& saves() { return *db->saveLoad; }
  // The overlay may take some frames to appear. After 100 frames without one the answer is null,
  // which the caller's check reports.
  GameEventUI* untilOverlay() {
    for (int n = 0; n < 100 && !GameEventUI::i; ++n) frames(1);
    return GameEventUI::i;
  }
  // A note can be there before its text is, so this waits for a text that is not empty, for at
  // most 30 frames. An empty answer means that no note spoke.
  std::string shownNote() {
    for (int n = 0; n < 30; ++n) {
      frames(1);
      if (notification* note = db->canvas->noteHolder->getInChildren<notification>(); note && note->informTab)
        if (!note->informTab->text().empty()) return note->informTab->text();
    }
    return {};
  }
};

TEST_F(MapEventFlowTest, AnEventBlocksEveryExitAndItsEndOpensThemRaisingTheProgressOnce) {
  townWithTwoExits();
  // Fatal and separate from allBlocked, so a map that came up without its exits is reported as
  // that and not as a wrong block state.
  ASSERT_EQ(ports().size(), 2u);
  EXPECT_TRUE(allBlocked(false));
  int raised = 0;
  db->MainMissionProgressMade.subscribe(db, "eventFlowCount", [&raised] { ++raised; });
  db->changeGameEvent(static_cast<int>(PlayerEvent::pvpFightTournament));
  EXPECT_EQ(db->currentGameEvent, 2);
  EXPECT_TRUE(allBlocked(true));
  // The start of an event must not raise the progress; the single raise belongs to the change back
  // to 0.
  EXPECT_EQ(raised, 0);
  db->changeGameEvent(0);
  EXPECT_EQ(db->currentGameEvent, 0);
  EXPECT_TRUE(allBlocked(false));
  EXPECT_EQ(raised, 1);
}

TEST_F(MapEventFlowTest, AnAuctionLocksTheInterfaceCountsAsHeldAndIsSavedAsRunning) {
  townWithTwoExits();
  const auto auction = asset<TaskEvent>("jadeauction");
  ASSERT_NE(auction, nullptr);
  // An auction is started with -1 as its referee, the same value noEvent writes when there is
  // none.
  db->SetUpEvent(-1, auction, static_cast<int>(PlayerEvent::auction));
  EXPECT_TRUE(db->canvas->getUIOn());
  EXPECT_EQ(db->currentGameEvent, 8);
  // The very pointer that was passed in becomes the running task; no copy is made on this path.
  EXPECT_EQ(db->currentEventTask, auction);
  EXPECT_TRUE(allBlocked(true));
  // The event enters the year's list at its start, so it already counts as held while it runs and
  // cannot be activated again.
  EXPECT_EQ(std::count(db->doneYearEvent.begin(), db->doneYearEvent.end(), 8), 1);
  EXPECT_TRUE(saves().loadCurrentEvent().inEvent);
  EXPECT_EQ(saves().loadCurrentEvent().eType, PlayerEvent::auction);
  EXPECT_FALSE(db->isEventActivatable(8));

  db->endEvent(false);
  // The list may hold an event twice. A lookup therefore has to ask whether the number is present,
  // not how often.
  EXPECT_EQ(std::count(db->doneYearEvent.begin(), db->doneYearEvent.end(), 8), 2) << "listed at its start and its end";
  EXPECT_FALSE(db->isEventActivatable(8));
  EXPECT_FALSE(db->canvas->getUIOn());
  EXPECT_TRUE(allBlocked(false));
  db->resetAllEventDone();
  EXPECT_TRUE(db->isEventActivatable(8)) << "the year's end";
}

TEST_F(MapEventFlowTest, ASavedEventComesBackOnlyAtItsRefereeWithItsTaskAndItsPeople) {
  townWithTwoExits();
  // One saved record, the task keeper 1 holds when it is read, and the expected outcome. A dropped
  // record with a null logged must vanish without an error line.
  struct Case {
    const char* what;
    bool inEvent;
    PlayerEvent kind;
    int owner;
    const char* handed;  // the task keeper 1 holds, if any
    std::vector<std::int32_t> fighters;
    bool restored;
    const char* logged;  // the error line of a dropped record
  };
  // The first three are passed over quietly, because nothing is wrong with them: no event, an
  // auction, or a referee on another map. The next two are reported: keeper 1 holds a duel task
  // while the record says hunt, and fighter 99 is not among the three characters. The last two
  // come back.
  const std::vector<Case> cases = {
      {"no event", false, PlayerEvent::hunt, 1, "willowhunt", {}, false, nullptr},
      {"an auction", true, PlayerEvent::auction, 1, "jadeauction", {}, false, nullptr},
      {"the referee elsewhere", true, PlayerEvent::hunt, 3, "willowhunt", {}, false, nullptr},
      {"no task of its kind", true, PlayerEvent::hunt, 1, "jadeduels", {}, false, "holds no task of the event 1"},
      {"a fighter gone", true, PlayerEvent::pvpFightTournament, 1, "jadeduels", {1, 2, 99}, false, "character 99"},
      {"a hunt", true, PlayerEvent::hunt, 1, "willowhunt", {}, true, nullptr},
      {"a duel tournament", true, PlayerEvent::pvpFightTournament, 1, "jadeduels", {1, 2, 3}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    noEvent();
    const std::shared_ptr<TaskEvent> held = handTo1(c.handed);
    eventData d;
    d.inEvent = c.inEvent;
    d.eType = c.kind;
    d.ownerIndex = c.owner;
    // The record carries the fighters in leader; a single number without a living character makes
    // the whole record unusable.
    d.leader = c.fighters;
    // Round 1, the state nextround and level 7 are written to the record only, so finding them in
    // the task afterwards shows that they were carried over.
    d.currentRound = 1;
    d.stage = eventStage::nextround;
    d.chosenLv = 7;
    d.entered = false;
    saves().CurrentEventData = d;
    // Read before the attempt, since a dropped record must leave the calendar as it was, running
    // or not.
    const bool clockRan = db->WorldTime->isRunning();
    // Declared inside the loop, so the error lines of an earlier case cannot satisfy or spoil this
    // one.
    engine::LogCapture log;
    // The restoring form of the call: no task, the flag set and the saved record passed along. The
    // referee's own task has to be found among what keeper 1 holds.
    db->distributeATask(nullptr, 0, true, &saves().loadCurrentEvent());
    if (!c.restored) {
      EXPECT_EQ(db->currentGameEvent, 0);
      EXPECT_EQ(db->currentEventTask, nullptr);
      EXPECT_TRUE(allBlocked(false));
      EXPECT_EQ(db->WorldTime->isRunning(), clockRan) << "the calendar goes on as it went";
      // Gives an overlay a few frames in which it could appear before its absence is checked.
      frames(3);
      EXPECT_EQ(GameEventUI::i, nullptr);
      if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("is not restored"));
        EXPECT_FALSE(saves().loadCurrentEvent().inEvent) << "the record is forgotten, not tried at every load";
        EXPECT_NE(shownNote().find("could not go on"), std::string::npos) << "the player is told";
      } else {
        EXPECT_EQ(log.lines(engine::LogLevel::error), std::vector<std::string>{});
      }
      continue;
    }
    EXPECT_EQ(db->currentGameEvent, static_cast<int>(c.kind));
    // Compares pointers: the task that resumes is the one in the referee's hands, not another copy
    // of the asset.
    EXPECT_EQ(db->currentEventTask, held) << "the referee's own task";
    EXPECT_EQ(db->currentRefereeIndex, 1);
    EXPECT_TRUE(allBlocked(true));
    EXPECT_FALSE(db->WorldTime->isRunning()) << "the calendar stops";
    EXPECT_EQ(held->currentRound, 1);
    EXPECT_EQ(held->currentState, eventStage::nextround);
    EXPECT_EQ(held->chosenLv, 7);
    EXPECT_NE(untilOverlay(), nullptr) << "the event's overlay";

    // Its end: the overlay goes, the event counts as held, the exits open,
    // the record says no event, the interface is free.
    db->canvas->setUIBOOL(true);
    db->endEvent(false);
    frames(3);
    EXPECT_EQ(GameEventUI::i, nullptr);
    EXPECT_NE(std::find(db->doneYearEvent.begin(), db->doneYearEvent.end(), static_cast<int>(c.kind)),
              db->doneYearEvent.end());
    EXPECT_EQ(db->currentEventTask, nullptr);
    EXPECT_EQ(db->currentGameEvent, 0);
    EXPECT_TRUE(allBlocked(false));
    EXPECT_FALSE(saves().loadCurrentEvent().inEvent);
    EXPECT_FALSE(db->canvas->getUIOn());
    // Ending the event put it on the year's list; clearing that list keeps the case from weighing
    // on the next.
    db->resetAllEventDone();
  }
}

TEST_F(MapEventFlowTest, AnEventWithoutAMapOfItsKindEndsAtOnceAndARefereeAwayStillFreesTheInterface) {
  townWithTwoExits();
  // Facilities is a bit mask in which each event kind owns one bit: hunt 1, duel tournament 2,
  // team tournament 4, auction 8. Clearing the hunt's bit below turns a mask of 5 into 4 and
  // leaves the other kinds hosted.
  const auto hunt = handTo1("willowhunt");
  // No map hosts a hunt in this world.
  for (const auto& m : maps->map)
    if (m) m->Facilities &= ~static_cast<int>(PlayerEvent::hunt);
  engine::LogCapture log;
  // The start fails for want of a host and must undo itself: the event number is back at 0 and the
  // exits are open when the call returns.
  db->SetUpEvent(1, hunt, static_cast<int>(PlayerEvent::hunt));
  EXPECT_TRUE(log.contains("No map hosts the event 1"));
  EXPECT_EQ(db->currentGameEvent, 0);
  EXPECT_TRUE(allBlocked(false));
  // Asking for the next round of a kind without a host gives null, so a caller has to check the
  // answer.
  EXPECT_EQ(db->setUpNextRound(static_cast<int>(PlayerEvent::hunt)), nullptr);

  // Character 3 lives on another map. Locking the interface first shows that refereeStart releases
  // it even though it finds no referee; otherwise the player would be left with a locked
  // interface.
  db->currentRefereeIndex = 3;
  db->canvas->setUIBOOL(true);
  db->refereeStart();
  EXPECT_TRUE(log.contains("The referee 3 of the running event is not on this map"));
  EXPECT_FALSE(db->canvas->getUIOn());
}

// The maps are loaded into this test's own list, so clearing a bit in them does not reach the maps
// of the fixture's world.
TEST_F(MapEventFlowTest, TheShippedMapsHostEveryRefereesEventAndAMissingHostIsNamed) {
  engine::LogCapture quiet;
  auto shipped = mapContent::load(real);
  ASSERT_FALSE(shipped.empty());
  // The untouched maps give no fault, so the single line expected below can only come from the
  // cleared bit.
  EXPECT_EQ(eventHosts::check(shipped), std::vector<std::string>{});
  for (const auto& m : shipped)
    if (m) m->Facilities &= ~static_cast<int>(PlayerEvent::teamFightTournament);
  EXPECT_EQ(eventHosts::check(shipped),
            std::vector<std::string>{
                "maps/world.json: no map has the facility 4 (the team tournament): its referee cannot hold it"});
}

}  // namespace
