/*
 * Checks the record types that carry event, team and world state into the save: an event is copied
 * into a plain record, the record is written as JSON in a fixed field order, and a saved event is
 * loaded back into a live task. Characters appear in records as index numbers, so loading needs a
 * population in which those numbers can be found again. JSON is compared as exact text, which
 * makes the order of the fields part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "game/worldRecords.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFiles.h"
#include "world/TaskEventKinds.h"

namespace {

// Builds a character with nothing set but its index, which is enough here because the records keep
// people by index.
std::shared_ptr<CharacterStats> character(int index) {
  auto c = std::make_shared<CharacterStats>();
  c->index = index;
  return c;
}

TEST(WorldRecordsTest, AnEventRecordWithoutAnEvent) {
  // With the flag false the event pointer may be null; the record then keeps its defaults, and
  // empty lists are still written as [] in the JSON.
  const eventData none(false, nullptr);
  EXPECT_FALSE(none.inEvent);
  EXPECT_EQ(none.eType, PlayerEvent::none);
  EXPECT_TRUE(none.leader.empty());
  EXPECT_TRUE(none.teamData.empty());
  EXPECT_EQ(StaticTool::ToUtilityJson(none),
            R"({"inEvent":false,"ownerIndex":0,"leader":[],"teamData":[],"eType":0,"currentRound":0,"stage":0,)"
            R"("chosenLv":0,"entered":false,"justWon":false})");
  // A hunt keeps its fields and no lists.
  TaskEvent hunt;
  hunt.eventType = PlayerEvent::hunt;
  hunt.ownerIndex = 5;
  hunt.currentRound = 2;
  hunt.currentState = eventStage::wonround;
  hunt.chosenLv = 60;
  hunt.entered = true;
  hunt.justWon = true;
  const eventData running(true, &hunt);
  EXPECT_EQ(StaticTool::ToUtilityJson(running),
            R"({"inEvent":true,"ownerIndex":5,"leader":[],"teamData":[],"eType":1,"currentRound":2,"stage":3,)"
            R"("chosenLv":60,"entered":true,"justWon":true})");
}

TEST(WorldRecordsTest, TournamentsKeepTheirPeople) {
  taskTeamPvp teams;
  teams.setUp();
  // Seven teams with distinguishable numbers: team t is led by 10 + t, except team 0, led by index
  // 0, and its members are 20 + t and 30 + t. Team 3 therefore has to come back as members 23 and
  // 33 with name index 3.
  for (int t = 0; t < 7; ++t) {
    teams.teamLeader.push_back(character(t == 0 ? 0 : 10 + t));
    teams.sevenTeam.emplace_back(std::vector<std::shared_ptr<CharacterStats>>{character(20 + t), character(30 + t)}, t, t == 0);
  }
  const eventData teamRecord(true, &teams);
  EXPECT_EQ(teamRecord.eType, PlayerEvent::teamFightTournament);
  EXPECT_EQ(teamRecord.leader, (std::vector<std::int32_t>{0, 11, 12, 13, 14, 15, 16}));
  ASSERT_EQ(teamRecord.teamData.size(), 7u);
  EXPECT_EQ(teamRecord.teamData[3].mem, (std::vector<std::int32_t>{23, 33}));
  EXPECT_EQ(teamRecord.teamData[3].nameIndex, 3);
  EXPECT_TRUE(teamRecord.teamData[0].player);
  EXPECT_FALSE(teamRecord.teamData[1].player);

  taskPvpTour duel;
  duel.setUp();
  // A duel has single fighters, so their indexes go into the leader list in order and the team
  // list stays empty.
  for (int p = 1; p <= 8; ++p) duel.participants.push_back(character(p));
  const eventData duelRecord(true, &duel);
  EXPECT_EQ(duelRecord.eType, PlayerEvent::pvpFightTournament);
  EXPECT_EQ(duelRecord.leader, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(duelRecord.teamData.empty());
}

// The stage change sees the fields already set.
class watchedEvent : public taskTeamPvp {
 public:
  void changeStage(eventStage stage) override {
    seenRound = currentRound;
    seenOwner = ownerIndex;
    seenJustWon = justWon;
    // The fields are noted before the base class runs, so the values seen are those that loadInto
    // had set by the time it asked for the stage.
    TaskEvent::changeStage(stage);
  }
  int seenRound = -1, seenOwner = -1;
  bool seenJustWon = false;
};

class EventLoadTest : public testing_support::EngineTest {};

TEST_F(EventLoadTest, LoadingSetsTheFieldsThenChangesTheStage) {
  // The saved bracket names the player (record 0), who is in the population.
  engine::GameObject* central = engine::GameObject::create("everythingDatabase");
  central->add<everythingDatabase>();
  // Index 0 in the saved leader list is matched with this entry.
  central->add<NpcManager>()->npcDatabase.push_back(character(0));
  eventData saved;
  saved.inEvent = true;
  saved.ownerIndex = 7;
  saved.eType = PlayerEvent::teamFightTournament;
  saved.currentRound = 2;
  saved.stage = eventStage::nextround;
  saved.chosenLv = 40;
  saved.entered = true;
  saved.justWon = true;
  saved.leader = {0};
  saved.teamData.emplace_back(std::vector<std::int32_t>{}, 3, true);
  watchedEvent task;
  task.nextRound = Dialog({"label", "next"});
  ASSERT_TRUE(saved.loadInto(task));
  EXPECT_EQ(task.seenRound, 2);
  EXPECT_EQ(task.seenOwner, 7);
  EXPECT_TRUE(task.seenJustWon);
  EXPECT_EQ(task.currentState, eventStage::nextround);
  EXPECT_EQ(task.interactiontype, interactionType::yesnotalk);
  EXPECT_EQ(task.getDialog()->getLine(1), "next");
  EXPECT_EQ(task.chosenLv, 40);
  EXPECT_TRUE(task.entered);
  ASSERT_EQ(task.sevenTeam.size(), 1u);
  EXPECT_EQ(task.sevenTeam[0].nameIndex, 3);
  EXPECT_TRUE(task.sevenTeam[0].player);
}

TEST(WorldRecordsTest, TeamRecords) {
  const teamData fresh;
  EXPECT_EQ(fresh.leader, -1);
  EXPECT_TRUE(fresh.teamMem.empty());
  EXPECT_FALSE(fresh.isValid());
  teamData alone;
  alone.leader = 0;
  // A leader without members is not a valid team, and index 0 counts as a real leader since the
  // unset value is -1.
  EXPECT_FALSE(alone.isValid());
  alone.teamMem = {4};
  EXPECT_TRUE(alone.isValid());
  EXPECT_EQ(StaticTool::ToUtilityJson(alone), R"({"teamMem":[4],"leader":0,"teamNameIndex":-1})");
}

TEST(WorldRecordsTest, TheWorldRecordsInFieldOrder) {
  // The constructor's order differs from the JSON's: the first argument, true, is written last as
  // firstTimeTopup, and the chest prices, given last, are written first.
  MapAndTimeSave world(true, anualShopData{{}, 4}, {mapObjectData()}, 359, {chestPriceData{{{premiumType::gold, 50, 2}}}});
  EXPECT_EQ(StaticTool::ToUtilityJson(world),
            R"({"chestD":[{"cost":[{"pType":1,"amount":50,"currentAmount":2}]}],"anual":{"data":[],"currentYear":4},)"
            R"("mapData":[{"index":0,"allyInMap":[]}],"time":359,"firstTimeTopup":true})");
  MapAndTimeSave read;
  ASSERT_TRUE(StaticTool::FromUtilityJson(StaticTool::ToUtilityJson(world), read));
  EXPECT_EQ(StaticTool::ToUtilityJson(read), StaticTool::ToUtilityJson(world));
}

}  // namespace
