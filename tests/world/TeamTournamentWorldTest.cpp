// The team tournament in the entered world: registration needs a full team,
// the field of eight teams on the bracket before the first round, and the
// player's death in a team fight, after which its soul watches the fight go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/soul.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/CameraRig.h"
#include "game/SaveLoadSystem.h"
#include "game/worldRecords.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "panels/GameEventUI.h"
#include "toolbox/StaticToolText.h"
#include "world/CameraOnload.h"
#include "world/MapEventManager.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"
#include "world/reward.h"

namespace {

using world_test::PopulationTest;

// Shared ground for the tournament tests. A test either goes through the real entry (populate,
// join, SetUpEvent) or writes the teams straight into the task with firstRoundOfEight to start at
// the bracket.
class TeamTournamentWorldTest : public PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }
  // NPC records 1, 2, ... at the given levels; records 1 to `mates` come to
  // a small map and join the player's team.
  void populate(const std::vector<int>& levels, int mates, const std::string& basis = "") {
    makePopulation(static_cast<int>(levels.size()));
    NpcManager* manager = NpcManager::current();
    for (size_t k = 0; k < levels.size(); ++k) {
      // Record 0 is the player's, so the level at position k belongs to record k + 1.
      manager->npcDatabase[k + 1]->lv = levels[k];
      manager->npcDatabase[k + 1]->isNpc = true;
    }
    // The optional basis is a further map layer in JSON, joined on with a comma only when there is
    // one, so that the text stays valid.
    own = writeMap(points("ALLYSPAWNPOINTS", {10, 14, 18}) + "," + points("ALLY", {}) + (basis.empty() ? "" : "," + basis));
    std::vector<std::int32_t> here;
    for (int k = 1; k <= mates; ++k) here.push_back(k);
    // The residents are listed before the map is loaded, because untilPopulated waits for the
    // population that the load brings about.
    own->setAllyList(here);
    load(own);
    // A fatal assertion in a helper leaves only the helper, so a test that called populate still
    // runs on after a failure here.
    ASSERT_TRUE(untilPopulated());
    frames(5);
  }
  // The map's resident of that record index joins the player's team.
  void join(int index) {
    // Goes by the record index of the attached stats, since the order of the handles says nothing
    // about who is who. Entries that are gone, of another type or without stats are passed over.
    for (const auto& handle : NpcManager::current()->allInMapNpc) {
      auto* npc = dynamic_cast<NpcControllerv4*>(handle.get());
      if (npc && npc->getAttachedStats() && npc->getAttachedStats()->index == index) {
        ASSERT_EQ(player()->setTeamupJoin(*player(), *npc, true), Team::kPassed);
        return;
      }
    }
    FAIL() << "resident " << index << " is not on the map";
  }
  std::shared_ptr<CharacterStats> record(int index) const { return NpcManager::current()->getChar(index); }
  std::shared_ptr<taskTeamPvp> tournament() const {
    // Null when there is no such task or it is of another type, which callers assert on. The cast
    // shares the object it was given, so the two values set below are written to that very task
    // and not to a copy.
    auto t = std::dynamic_pointer_cast<taskTeamPvp>(db->tasks->get("azureteams"));
    if (t) {
      t->requirement = 3;
      t->amount = -1;
    }
    return t;
  }
  // The generated team name of that index, as the game reads it.
  static std::string teamName(int index) {
    std::string name;
    // The text comes through a callback that writes to a local variable, so this relies on the
    // callback having run before the return. A name that did not arrive shows as an empty string.
    StaticTool::setLocalOnText("stat", "team" + std::to_string(index), [&name](const std::string& text) { name = text; });
    return name;
  }
  GameEventUI* untilOverlay() {
    // The overlay need not exist as soon as it is asked for, so frames are run until it does. The
    // wait stops after 100 frames and then returns null, which callers check.
    for (int n = 0; n < 100 && !GameEventUI::i; ++n) frames(1);
    return GameEventUI::i;
  }
  // A tournament of fifteen level-40 people at its first round: the player's
  // team in slot 0, slot s (1 to 7) led by record s and followed by record
  // s + 7, on its bracket's overlay.
  GameEventUI* firstRoundOfEight(const std::shared_ptr<taskTeamPvp>& tour) {
    // Leaders and teams are filled side by side because slot s must mean the same team in both
    // lists. Records 1 to 14 have to exist, so populate comes first.
    tour->teamLeader = {record(0)};
    tour->sevenTeam = {teamPvpTeam({}, 0, true)};
    for (int s = 1; s <= 7; ++s) {
      tour->teamLeader.push_back(record(s));
      // The name index equals the leader's record and the follower is that record plus 7, as with
      // slot 3, led by 3 and followed by 10. After a round this tells which team a leader brought
      // along.
      tour->sevenTeam.emplace_back(std::vector<std::shared_ptr<CharacterStats>>{record(s + 7)}, s, false);
    }
    tour->currentRound = 0;
    // Task and event are made current before the overlay is requested, so it comes up for this
    // tournament.
    db->currentEventTask = tour;
    db->currentGameEvent = static_cast<int>(PlayerEvent::teamFightTournament);
    TaskEvent::loadEventGUI();
    GameEventUI* ui = untilOverlay();
    if (!ui) return nullptr;
    ui->resetBracket();
    ui->initTournamentBracket();
    return ui;
  }
  std::shared_ptr<MapObject> own;
};

TEST_F(TeamTournamentWorldTest, ATeamShortOfFourHearsTheNeedTeamLinesAndAFullOneIsOfferedTheLevels) {
  populate({30, 31, 32}, 3);
  const auto tour = tournament();
  ASSERT_NE(tour, nullptr);
  // The shipped tournament: four levels, three rounds, the champions' prize.
  EXPECT_EQ(tour->levelSelect, (std::vector<std::pair<int, int>>{{40, 0}, {60, 0}, {80, 0}, {100, 0}}));
  EXPECT_EQ(tour->totalRound, 3);
  ASSERT_NE(tour->reward, nullptr);
  EXPECT_EQ(tour->reward->gold, 5000);
  EXPECT_EQ(tour->reward->exp, 50000);
  // The talk itself sets the state and the interaction type, so talkDialog has to be called before
  // the two are read.
  EXPECT_EQ(tour->talkDialog()->getList(), tour->needTeam.getList()) << "alone";
  EXPECT_EQ(tour->currentState, eventStage::needteam);
  EXPECT_EQ(tour->interactiontype, interactionType::normaltalk);
  join(1);
  join(2);
  // The count takes in the player: two mates who joined make three, and the third mate brings the
  // team to the four it needs.
  EXPECT_EQ(player()->team->teamCount(), 3);
  EXPECT_EQ(tour->talkDialog()->getList(), tour->needTeam.getList()) << "three of four";
  join(3);
  EXPECT_EQ(player()->team->teamCount(), StaticTool::maxTeamCount);
  EXPECT_EQ(tour->talkDialog()->getList(), tour->okDialog.getList()) << "the first talk with a full team";
  EXPECT_EQ(tour->currentState, eventStage::openforregis);
  EXPECT_EQ(tour->interactiontype, interactionType::levelselect);
}

TEST_F(TeamTournamentWorldTest, TheBracketHoldsThePlayersTeamAndSevenOfALeaderAndFourAndTheArenaCopyTheFirstLeader) {
  std::vector<int> levels{40, 41, 42};
  // The 45 people after the mates have levels 40 to 84, more than enough for the 35 places in
  // seven teams of five.
  for (int k = 0; k < 45; ++k) levels.push_back(40 + k);
  populate(levels, 3);
  join(1);
  join(2);
  join(3);
  const auto tour = tournament();
  ASSERT_NE(tour, nullptr);
  tour->chosenLv = 40;
  engine::Random::shared().seed(85);
  db->SetUpEvent(60, tour, static_cast<int>(PlayerEvent::teamFightTournament));
  GameEventUI* ui = untilOverlay();
  ASSERT_NE(ui, nullptr);
  // The overlay is there before its bracket is ready. The enter button marks the point from which
  // the field and the arena copy can be read.
  for (int n = 0; n < 100 && ui->buttonKey() != "enter"; ++n) frames(1);
  ASSERT_EQ(ui->buttonKey(), "enter");
  EXPECT_TRUE(ui->bracketOpen());
  ASSERT_EQ(tour->teamLeader.size(), 8u);
  ASSERT_EQ(tour->sevenTeam.size(), 8u);
  EXPECT_EQ(tour->teamLeader[0]->index, 0);
  EXPECT_TRUE(tour->sevenTeam[0].player);
  std::vector<int> mates;
  for (const auto& m : tour->sevenTeam[0].mem) mates.push_back(m->index);
  // Sorted because the check is about who is on the team, not the order in which they joined.
  std::sort(mates.begin(), mates.end());
  EXPECT_EQ(mates, (std::vector<int>{1, 2, 3}));
  const std::vector<std::string> column = ui->bracketColumn(0);
  ASSERT_EQ(column.size(), 8u);
  for (size_t s = 1; s < 8; ++s) {
    EXPECT_FALSE(tour->sevenTeam[s].player);
    EXPECT_EQ(tour->sevenTeam[s].mem.size(), 4u);
    // Indexes 0 to 3 are the player and the three mates, so anything above 3 is an outsider.
    for (const auto& c : tour->sevenTeam[s].mem) EXPECT_GT(c->index, 3) << "none of the player's side";
    // An NPC team by its generated name and its leader's level.
    const std::string name = teamName(tour->sevenTeam[s].nameIndex);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(column[s], " " + name + " LV" + std::to_string(tour->teamLeader[s]->lv));
  }
  // Without a team name, the entry falls back on the leader's own name, in the same form as the
  // others: a space, the name, then LV and the level.
  EXPECT_EQ(column[0], " " + record(0)->characterName + " LV" + std::to_string(record(0)->lv)) << "the player's unnamed team";
  std::set<std::int32_t> names;
  for (size_t s = 1; s < 8; ++s) names.insert(tour->sevenTeam[s].nameIndex);
  EXPECT_EQ(names.size(), 7u) << "every NPC team under a fresh name";
  // The fight takes place on a copy of map 14. Its single participant is the leader in slot 1, as
  // slots 0 and 1 meet in the first round, and the stored map must not take on that opponent.
  const std::shared_ptr<MapObject> copy = ui->eventMapOb;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, maps->getMap(14));
  EXPECT_EQ(copy->getEventParticipants(), (std::vector<std::int32_t>{tour->teamLeader[1]->index}));
  EXPECT_TRUE(maps->getMap(14)->getAllyList().empty()) << "the stored arena stays empty";
}

}  // namespace

namespace {

TEST_F(TeamTournamentWorldTest, ADeadPlayersSoulRisesWhereItFellTheCameraFollowsItAndTheFightGoesOn) {
  // A single point object whose event property spells the same event that is made current below.
  // It goes into the written map as its basis layer.
  const std::string basis = R"({"type":"objectgroup","name":"MapBasis","objects":[{"id":300,"name":"teamfight","type":"gameEvent","x":16,"y":16,"point":true,"properties":[{"name":"event","type":"string","value":"teamFightTournament"}]}]})";
  const auto tour = tournament();
  ASSERT_NE(tour, nullptr);
  makePopulation(8);
  NpcManager* manager = NpcManager::current();
  for (int k = 1; k <= 8; ++k) {
    manager->npcDatabase[static_cast<size_t>(k)]->lv = 40;
    manager->npcDatabase[static_cast<size_t>(k)]->isNpc = true;
  }
  tour->chosenLv = 40;
  // Marks the fight as already entered, and inEventMap below does the same for the world, so the
  // test starts at the arena without going through the bracket.
  tour->entered = true;
  tour->teamLeader = {record(0), record(4)};
  // The player's three mates make a full team of four. The other side is leader 4 with four
  // members, one more than can fight, which is the case the log check below is about.
  tour->sevenTeam = {teamPvpTeam({record(1), record(2), record(3)}, 0, true),
                     teamPvpTeam({record(5), record(6), record(7), record(8)}, 1, false)};
  db->currentEventTask = tour;
  db->currentGameEvent = static_cast<int>(PlayerEvent::teamFightTournament);
  db->inEventMap = true;
  own = writeMap(points("ALLYSPAWNPOINTS", {10, 30}) + "," + points("ALLY", {}) + "," + basis);
  // Only the opposing leader is named as a participant, just as on the arena copy that the bracket
  // prepares.
  own->setEventParticipant({4});
  // The capture has to be running before the load, or messages written while the teams are placed
  // would be missed.
  engine::LogCapture teams;
  load(own);
  ASSERT_TRUE(untilPopulated());
  PlayerControllerv4* p = player();
  // The countdown, then the fight.
  for (int n = 0; n < 600 && !p->isInTeamFight(); ++n) frames(1);
  ASSERT_TRUE(p->isInTeamFight());
  frames(20);
  EXPECT_FALSE(teams.contains("more members than a team holds")) << "the fifth of a team of five sits the fight out";

  // No blow is struck here, so the state that one would leave, zero health and the died flag, is
  // set by hand before the handler runs with no attacker.
  p->stats->setcurrenthp(0.0f);
  p->isDied = true;
  p->handleDieHit(nullptr);
  // Taken before another frame runs, so the soul is compared with the spot of the death and not
  // with wherever the body goes later.
  const engine::Vec3 fell = p->transform().position();
  engine::GameObject* ghost = nullptr;
  for (int n = 0; n < 50 && !ghost; ++n) {
    frames(1);
    ghost = scene().find("soul");
  }
  ASSERT_NE(ghost, nullptr) << "the soul rises";
  EXPECT_NE(ghost->get<soul>(), nullptr);
  EXPECT_LT(engine::Vec3::distance(ghost->transform().position(), fell), 0.5f);
  ASSERT_NE(db->camOnLoad.get(), nullptr);
  ASSERT_NE(db->camOnLoad->vcamMain.get(), nullptr);
  EXPECT_EQ(db->camOnLoad->vcamMain->followTarget(), ghost);
  // A long stretch of frames after the death shows that the player's fall does not by itself close
  // the event or take the camera off the soul.
  frames(150);
  EXPECT_EQ(db->currentGameEvent, static_cast<int>(PlayerEvent::teamFightTournament)) << "the event goes on";
  EXPECT_TRUE(db->inEventMap);
  EXPECT_EQ(db->camOnLoad->vcamMain->followTarget(), ghost);
}

}  // namespace

namespace {

TEST_F(TeamTournamentWorldTest, AfterAWonRoundThePlayersTeamLeadsTheNextColumnWithTheDrawnWinnersSavedAndTheLastRoundConfirms) {
  // Equal levels throughout make the level in each bracket entry predictable, whichever team wins
  // its draw.
  populate({40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 0);
  const auto tour = tournament();
  ASSERT_NE(tour, nullptr);
  GameEventUI* ui = firstRoundOfEight(tour);
  ASSERT_NE(ui, nullptr);
  engine::Random::shared().seed(7);
  // The call returns with the other matches still open, which is why the button reads none at
  // first and confirm only after some frames.
  tour->showDelayResult(true);
  EXPECT_EQ(ui->buttonKey(), "none") << "the other matches are settled first";
  for (int n = 0; n < 300 && ui->buttonKey() != "confirm"; ++n) frames(1);
  EXPECT_EQ(ui->buttonKey(), "confirm");

  ASSERT_EQ(tour->teamLeader.size(), 4u);
  ASSERT_EQ(tour->sevenTeam.size(), 4u);
  EXPECT_EQ(tour->teamLeader[0]->index, 0);
  EXPECT_TRUE(tour->sevenTeam[0].player) << "the player's team stays in slot 0";
  // Collects the leaders slot by slot, to be compared with the saved event, which must list them
  // in the same order.
  std::vector<std::int32_t> order;
  for (size_t k = 0; k < 4; ++k) {
    order.push_back(tour->teamLeader[k]->index);
    // Slot 0 is the player's team, checked above and built without members, so the follower check
    // would not fit it.
    if (k == 0) continue;
    // The winner of pair (2k, 2k + 1), with its own team.
    const int led = tour->teamLeader[k]->index;
    // Winners keep their bracket order: slot 2 holds the winner of the pair 4 and 5. In this field
    // a leader's record equals the slot it started in, so the index alone tells the pair.
    EXPECT_TRUE(led == static_cast<int>(2 * k) || led == static_cast<int>(2 * k + 1)) << "slot " << k << " holds " << led;
    ASSERT_EQ(tour->sevenTeam[k].mem.size(), 1u);
    EXPECT_EQ(tour->sevenTeam[k].mem[0]->index, led + 7);
    EXPECT_EQ(tour->sevenTeam[k].nameIndex, led);
  }
  const eventData& saved = db->saveLoad->loadCurrentEvent();
  // Reaching the confirm button also means that the new field has been saved, leaders and teams
  // alike.
  EXPECT_EQ(saved.leader, order);
  ASSERT_EQ(saved.teamData.size(), 4u);
  EXPECT_TRUE(saved.teamData[0].player);
  EXPECT_EQ(ui->bracketRound(), 1);
  const std::vector<std::string> next = ui->bracketColumn(1);
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0], " " + record(0)->characterName + " LV" + std::to_string(record(0)->lv));
  EXPECT_EQ(next[1], " " + teamName(tour->sevenTeam[1].nameIndex) + " LV40");

  // Rounds count from 0, so 2 is the last of three. Both lists are cut to the two finalists to
  // match.
  tour->currentRound = 2;
  tour->teamLeader.resize(2);
  tour->sevenTeam.resize(2);
  // Clears the confirm button left by the earlier round; otherwise the check below would pass even
  // if the second call did nothing.
  ui->addButton("none", nullptr);
  tour->showDelayResult(false);
  EXPECT_EQ(ui->buttonKey(), "confirm") << "the last round has nothing left to settle";
  // The last round does not advance the field, so both finalists are still listed after a lost
  // final.
  EXPECT_EQ(tour->teamLeader.size(), 2u);
}

TEST_F(TeamTournamentWorldTest, BackFromATeamRoundTheBracketShowsItsResultAndSettlesTheOthersOnceTheMapHasLoaded) {
  populate({40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 0);
  const auto tour = tournament();
  ASSERT_NE(tour, nullptr);
  // With three rounds to play, round 0 is not the last, so the winners have to be carried into
  // another column.
  tour->totalRound = 3;
  GameEventUI* ui = firstRoundOfEight(tour);
  ASSERT_NE(ui, nullptr);
  // The round is over: the player goes back, and once the map has loaded the overlay takes over.
  tour->handlingEndRound(true);
  own = writeMap(points("ALLYSPAWNPOINTS", {10, 30}) + "," + points("ALLY", {}));
  // The result was reported before this load. The overlay takes it up only once a map is there, so
  // loading is part of what is tested.
  load(own);
  frames(2);
  EXPECT_TRUE(ui->bracketOpen()) << "the bracket, not a plain note";
  // Settling the other matches is spread over frames, so the new field is read only after the
  // confirm button shows.
  for (int n = 0; n < 300 && ui->buttonKey() != "confirm"; ++n) frames(1);
  EXPECT_EQ(ui->buttonKey(), "confirm");
  ASSERT_EQ(tour->teamLeader.size(), 4u) << "the round's winners move on";
  EXPECT_EQ(tour->teamLeader[0]->index, 0);
  EXPECT_EQ(ui->bracketRound(), 1);
}

}  // namespace
