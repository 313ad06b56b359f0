// The rules of the hunt and the duel tournament: what a kill is worth, the
// drawn levels, the rivals and the field, the level-weighted draw of the
// settled matches, the event assets and a saved tournament's restore.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "game/worldRecords.h"
#include "model/CharacterStats.h"
#include "model/enemyData.h"
#include "npc/NpcManager.h"
#include "support/TestSupport.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"
#include "world/reward.h"

namespace {

// Index 0 stands for the player, so that record alone is not marked as an NPC; isStatic marks an
// NPC that the draws must leave out.
std::shared_ptr<CharacterStats> fighter(int index, int lv, bool isStatic = false) {
  auto c = std::make_shared<CharacterStats>();
  c->index = index;
  c->lv = lv;
  c->isNpc = index != 0;
  c->isStaticNpc = isStatic;
  c->characterName = "Fighter " + std::to_string(index);
  return c;
}

// Each kind's index equals its position in the list, which lets the level test compare
// lookupPoint[k] with kind k directly.
std::vector<enemyData> kinds(int count) {
  std::vector<enemyData> out;
  for (int k = 0; k < count; ++k) {
    enemyData e;
    e.index = k;
    e.lv = 1;
    e.enemyName = "slime";
    out.push_back(e);
  }
  return out;
}

// Duplicates collapse in the set, so a set as large as the list it came from proves that nobody
// was drawn twice.
std::set<int> indexes(const std::vector<std::shared_ptr<CharacterStats>>& records) {
  std::set<int> out;
  for (const auto& r : records) out.insert(r->index);
  return out;
}

// ---- the hunt ------------------------------------------------------------------------

TEST(HuntRulesTest, AKillIsWorthFortyAtTheChosenLevelFiveMoreForEachLevelAbove) {
  // The worth is 40 + 5 * (level - chosen), and it falls below the chosen level at the same rate:
  // level 37 gives 40 - 15 = 25, level 50 gives 40 + 50 = 90.
  const std::pair<int, int> worth[] = {{37, 25}, {38, 30}, {39, 35}, {40, 40}, {41, 45}, {44, 60}, {45, 65}, {50, 90}};
  for (const auto& [level, points] : worth) EXPECT_EQ(taskHunt::pointsFor(level, 40), points) << "Lv" << level;
}

// The range runs from chosen - 3 to chosen + offset - 1, both ends included. For 40 with offset 5
// that is 37 to 44, worth 25 to 60 points.
TEST(HuntRulesTest, DrawnLevelsLieFromThreeBelowToTheBandsTopAndSetTheWorth) {
  struct Case {
    int chosen;
    int offset;
  };
  for (const Case c : {Case{40, 5}, Case{40, 0}, Case{10, 3}, Case{25, 1}}) {
    // Seeding inside the loop makes each case's draws the same on every run, whatever the cases
    // before it consumed.
    engine::Random::shared().seed(84);
    taskHunt hunt;
    hunt.chosenLv = c.chosen;
    hunt.enemyLvOffset = c.offset;
    // Both start values lie outside any possible level, so the first draw replaces them.
    int lowest = 1000, highest = -1000;
    for (int draw = 0; draw < 400; ++draw) {
      // 400 rounds of three kinds give 1200 levels over a range of at most eight, enough for both
      // ends of the range to turn up.
      const std::vector<enemyData> round = hunt.drawEnemies(kinds(3), engine::Random::shared());
      ASSERT_EQ(round.size(), 3u);
      ASSERT_EQ(hunt.lookupPoint.size(), 3u) << "the table is cleared each round";
      for (size_t k = 0; k < round.size(); ++k) {
        const int lv = round[k].lv;
        EXPECT_GE(lv, c.chosen - 3);
        EXPECT_LE(lv, c.chosen + c.offset - 1);
        // With offset 0 the top is chosen - 1, so the range for 40 is 37 to 39 and even the chosen
        // level itself is never drawn.
        if (c.offset == 0) {
          EXPECT_LT(lv, c.chosen);
        }
        EXPECT_EQ(hunt.lookupPoint[k], std::make_pair(static_cast<std::int32_t>(k), taskHunt::pointsFor(lv, c.chosen)));
        lowest = std::min(lowest, lv);
        highest = std::max(highest, lv);
      }
    }
    // The checks inside the loop only bound the levels; these two demand that the ends are
    // actually reached, so a range drawn too narrow fails as well.
    EXPECT_EQ(lowest, c.chosen - 3) << c.chosen << "+" << c.offset;
    EXPECT_EQ(highest, c.chosen + c.offset - 1) << c.chosen << "+" << c.offset;
  }
}

TEST(HuntRulesTest, TheLastEntryOfAKindCountsAndAnUnknownKindIsWorthNothing) {
  taskHunt hunt;
  // Kind 0 is listed twice on purpose: its later entry of 55 must win over the 25, and kind 7,
  // which is absent, must give 0 instead of failing.
  hunt.lookupPoint = {{0, 25}, {1, 40}, {0, 55}};
  EXPECT_EQ(hunt.pointsOf(0), 55);
  EXPECT_EQ(hunt.pointsOf(1), 40);
  EXPECT_EQ(hunt.pointsOf(7), 0);
}

TEST(HuntRulesTest, RivalsAreFourToSixNpcsOfTheBandOrAllWhenFewerQualify) {
  // The first four must never be drawn: the player, a fixed NPC inside the band, and levels 39 and
  // 46 just outside it. Fighters 4 to 13 get 40 + n % 6, so all ten lie between 40 and 45.
  std::vector<std::shared_ptr<CharacterStats>> people{fighter(0, 42), fighter(1, 42, true), fighter(2, 39), fighter(3, 46)};
  for (int n = 4; n < 14; ++n) people.push_back(fighter(n, 40 + n % 6));
  taskHunt hunt;
  hunt.chosenLv = 40;
  hunt.enemyLvOffset = 5;
  engine::Random::shared().seed(7);
  std::set<size_t> sizes;
  // The sizes of 200 draws are collected so that the test can demand that 4, 5 and 6 all occur and
  // no other size does.
  for (int draw = 0; draw < 200; ++draw) {
    const auto rivals = hunt.pickRivals(people, engine::Random::shared());
    sizes.insert(rivals.size());
    EXPECT_EQ(indexes(rivals).size(), rivals.size()) << "no one twice";
    for (const auto& r : rivals) {
      EXPECT_GE(r->index, 4) << "not the player, the fixed NPC nor those outside 40 to 45";
      EXPECT_GE(r->lv, 40);
      // The upper end is included here: chosen 40 plus offset 5 admits level 45, whereas the drawn
      // beasts stop at 44.
      EXPECT_LE(r->lv, 45);
    }
  }
  EXPECT_EQ(sizes, (std::set<size_t>{4, 5, 6}));

  // Only 1, 2 and 4 qualify: 0 is the player and level 47 is above the band. Three are fewer than
  // the smallest draw of four, so all of them are returned.
  const std::vector<std::shared_ptr<CharacterStats>> few{fighter(0, 40), fighter(1, 40), fighter(2, 45), fighter(3, 47), fighter(4, 41)};
  EXPECT_EQ(indexes(hunt.pickRivals(few, engine::Random::shared())), (std::set<int>{1, 2, 4}));
}

// ---- the duel tournament ---------------------------------------------------------------

TEST(DuelRulesTest, EachLevelAheadMovesTenPointsOfChanceUpToCertaintyAtFive) {
  // The chance is 0.5 + 0.1 * difference, held between 0 and 1: three levels ahead gives 0.8,
  // seven would give 1.2 and is cut to 1, five behind gives 0.
  const std::pair<int, float> chance[] = {{0, 0.5f}, {1, 0.6f}, {3, 0.8f}, {5, 1.0f}, {7, 1.0f}, {-2, 0.3f}, {-5, 0.0f}};
  for (const auto& [d, t] : chance) EXPECT_NEAR(taskPvpTour::firstWinChance(d), t, 1e-6f) << d;
}

TEST(DuelRulesTest, SettledMatchesFollowTheLevelWeightedDrawAndKeepPairOrder) {
  struct Case {
    int difference;
    double firstWins;
  };
  for (const Case c : {Case{0, 0.5}, Case{1, 0.6}, Case{3, 0.8}, Case{5, 1.0}, Case{-2, 0.3}}) {
    taskPvpTour tour;
    // The player fights in pair 0; pairs 1 to 3 are settled.
    tour.participants = {fighter(0, 30), fighter(1, 30)};
    // Pair p holds fighters 2p and 2p + 1, and the even one carries the level difference, so its
    // index tells later whether the first of the pair won.
    for (int pair = 1; pair < 4; ++pair) {
      tour.participants.push_back(fighter(2 * pair, 30 + c.difference));
      tour.participants.push_back(fighter(2 * pair + 1, 30));
    }
    engine::Random::shared().seed(1000 + c.difference);
    int first = 0, matches = 0;
    for (int run = 0; run < 2000; ++run) {
      // The list starts with the player as the winner of pair 0; the call appends one winner for
      // each settled match, so it ends with 1 + 3 = 4 entries.
      std::vector<std::shared_ptr<CharacterStats>> winners{tour.participants[0]};
      const auto settled = tour.settleOthers(0, winners, engine::Random::shared());
      ASSERT_EQ(settled.size(), 3u);
      ASSERT_EQ(winners.size(), 4u);
      EXPECT_EQ(winners[0]->index, 0);
      for (size_t m = 0; m < settled.size(); ++m) {
        // Settled match m belongs to pair m + 1, whose lower index is 2(m + 1): match 0 is between
        // fighters 2 and 3. The smaller of winner and loser must be that index, whoever won.
        const int pairStart = 2 * static_cast<int>(m + 1);
        EXPECT_EQ(std::min(settled[m].winner, settled[m].loser), pairStart) << "pair order";
        EXPECT_EQ(winners[m + 1]->index, settled[m].winner);
        first += settled[m].winner == pairStart;
        ++matches;
      }
    }
    // 2000 runs of three matches are 6000 results. At an even chance the standard deviation of the
    // share is about 0.0065, so 0.025 leaves nearly four of them as tolerance.
    EXPECT_NEAR(static_cast<double>(first) / matches, c.firstWins, 0.025) << "difference " << c.difference;
  }
}

// Seven places are filled in steps, and a later step is used only while places remain. For level
// 40 with offset 10 the band is 40 to 49 and the fill band 50 to 59.
TEST(DuelRulesTest, TheFieldComesFromTheBandThenTheFillBandThenTheNearestLevels) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> people;  // (index, level)
    std::set<int> field;                      // empty: any seven of the band
  };
  // The second case has three in the band and four in the fill band, exactly seven. The third has
  // two in the band and one in the fill, so the last four places go to levels 38, 37, 30 and 61,
  // while 75 and 90 stay out.
  const Case cases[] = {
      {"a full band", {{1, 40}, {2, 41}, {3, 42}, {4, 43}, {5, 44}, {6, 45}, {7, 46}, {8, 49}, {9, 49}, {10, 50}, {11, 55}}, {}},
      {"the band then the fill", {{1, 40}, {2, 45}, {3, 49}, {4, 50}, {5, 59}, {6, 60}, {7, 35}, {8, 55}, {9, 52}}, {1, 2, 3, 4, 5, 8, 9}},
      {"the nearest levels outside", {{1, 40}, {2, 41}, {3, 55}, {4, 38}, {5, 61}, {6, 30}, {7, 75}, {8, 37}, {9, 90}}, {1, 2, 3, 4, 5, 8, 6}},
  };
  for (const Case& c : cases) {
    // The player and the fixed NPC both have level 40, inside the band, so their absence from the
    // field cannot be due to their level.
    std::vector<std::shared_ptr<CharacterStats>> people{fighter(0, 40), fighter(20, 40, true)};
    for (const auto& [index, lv] : c.people) people.push_back(fighter(index, lv));
    taskPvpTour tour;
    tour.chosenLv = 40;
    tour.enemyLvOffset = 10;
    engine::Random::shared().seed(3);
    const auto field = tour.drawField(people, engine::Random::shared());
    ASSERT_EQ(field.size(), 7u) << c.what;
    const std::set<int> got = indexes(field);
    EXPECT_EQ(got.size(), 7u) << c.what;
    EXPECT_FALSE(got.count(0)) << c.what;
    EXPECT_FALSE(got.count(20)) << c.what << ": fixed NPCs stay home";
    if (c.field.empty()) {
      // The band's upper end is excluded, so level 50 belongs to the fill and must not appear
      // while the band alone can supply seven.
      for (const auto& f : field) EXPECT_TRUE(f->lv >= 40 && f->lv < 50) << c.what;
    } else {
      EXPECT_EQ(got, c.field) << c.what;
    }
  }
}

TEST(DuelRulesTest, PartnersArePairsOfTheBracket) {
  // An even slot meets the one after it and an odd slot the one before, so applying partnerOf
  // twice leads back to the starting slot.
  const std::pair<int, int> pairs[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {6, 7}, {7, 6}};
  for (const auto& [p, partner] : pairs) EXPECT_EQ(taskPvpTour::partnerOf(p), partner);
}

// ---- a saved tournament -------------------------------------------------------------------

class SavedTournamentTest : public testing_support::EngineTest {
 protected:
  // Nine records with indexes 0 to 8 are all that a saved event can find here; the cases use 42,
  // 77, 99 and -1 as fighters who are gone.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* central = engine::GameObject::create("everythingDatabase");
    central->add<everythingDatabase>();
    auto* npcs = central->add<NpcManager>();
    for (int n = 0; n < 9; ++n) npcs->npcDatabase.push_back(fighter(n, 30));
  }
};

TEST_F(SavedTournamentTest, ASavedBracketIsRestoredOnlyWhenEveryFighterIsThere) {
  struct Case {
    std::vector<std::int32_t> saved;
    bool restored;
  };
  // The missing fighter stands last in one case and in the middle in the other, so a restore must
  // look up the whole list before it changes the task.
  for (const Case& c : {Case{{3, 0, 1, 2, 4, 5, 6, 7}, true}, Case{{3, 0, 1, 2, 4, 5, 6, 99}, false}, Case{{3, 0, -1, 2}, false}}) {
    eventData record;
    record.inEvent = true;
    record.eType = PlayerEvent::pvpFightTournament;
    record.stage = eventStage::nextround;
    record.currentRound = 1;
    record.chosenLv = 30;
    record.leader = c.saved;
    taskPvpTour tour;
    // setUp brings the task to stage notyet and round 0, the very values that a refused restore
    // must leave in place.
    tour.setUp();
    // The capture has to exist before loadInto runs, or the message about the dropped event would
    // not be recorded.
    engine::LogCapture log;
    EXPECT_EQ(record.loadInto(tour), c.restored) << c.saved.back();
    if (c.restored) {
      std::vector<std::int32_t> back;
      for (const auto& p : tour.participants) back.push_back(p->index);
      // The order matters as much as the names, because slots 2n and 2n + 1 meet; the player,
      // saved in second place, must come back there.
      EXPECT_EQ(back, c.saved);
      EXPECT_EQ(tour.currentState, eventStage::nextround);
      EXPECT_EQ(tour.currentRound, 1);
    } else {
      EXPECT_TRUE(log.contains("the saved event is dropped"));
      EXPECT_TRUE(tour.participants.empty()) << "the task is left as it was";
      EXPECT_EQ(tour.currentState, eventStage::notyet);
      EXPECT_EQ(tour.currentRound, 0);
    }
  }
}

TEST_F(SavedTournamentTest, ASavedTeamTournamentIsRestoredOnlyWhenEveryLeaderAndMemberIsThere) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> leaders;
    std::vector<std::vector<std::int32_t>> members;
    bool restored;
  };
  // Each faulty case spoils a single index of the whole one: a leader, a member of the second
  // team, or a member of the player's own team.
  const Case cases[] = {
      {"whole", {0, 5}, {{1, 2, 3}, {6, 7, 8, 4}}, true},
      {"a leader gone", {0, 42}, {{1, 2, 3}, {6, 7, 8, 4}}, false},
      {"a member gone", {0, 5}, {{1, 2, 3}, {6, 7, 77, 4}}, false},
      {"a member of the player's team gone", {0, 5}, {{1, -1, 3}, {6, 7, 8, 4}}, false},
  };
  for (const Case& c : cases) {
    eventData record;
    record.inEvent = true;
    record.eType = PlayerEvent::teamFightTournament;
    record.stage = eventStage::nextround;
    record.currentRound = 1;
    record.chosenLv = 40;
    record.leader = c.leaders;
    // Each team is saved with its position, and only team 0 carries the player flag, which is
    // looked for again after the restore.
    for (size_t k = 0; k < c.members.size(); ++k)
      record.teamData.emplace_back(c.members[k], static_cast<std::int32_t>(k), k == 0);
    taskTeamPvp tour;
    tour.setUp();
    engine::LogCapture log;
    EXPECT_EQ(record.loadInto(tour), c.restored) << c.what;
    if (c.restored) {
      ASSERT_EQ(tour.teamLeader.size(), 2u);
      EXPECT_EQ(tour.teamLeader[1]->index, 5);
      ASSERT_EQ(tour.sevenTeam.size(), 2u);
      std::vector<std::int32_t> back;
      for (const auto& m : tour.sevenTeam[1].mem) back.push_back(m->index);
      EXPECT_EQ(back, c.members[1]);
      EXPECT_TRUE(tour.sevenTeam[0].player);
      EXPECT_EQ(tour.currentState, eventStage::nextround);
    } else {
      EXPECT_TRUE(log.contains("the saved event is dropped")) << c.what;
      // Both lists must be empty: leaders filled in before a missing member was noticed would
      // leave the task half restored.
      EXPECT_TRUE(tour.teamLeader.empty() && tour.sevenTeam.empty()) << c.what << ": the task is left as it was";
      EXPECT_EQ(tour.currentState, eventStage::notyet) << c.what;
      EXPECT_EQ(tour.currentRound, 0) << c.what;
    }
  }
}

// ---- the assets ------------------------------------------------------------------------------

class EventAssetsTest : public ::testing::Test {
 protected:
  // The language table knows just the keys label, a and b, so a dialog naming any other key must
  // be reported as a fault.
  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "loc" / "en");
    std::filesystem::create_directories(folder.path() / "tasks");
    std::ofstream(folder.path() / "loc" / "en" / "TASK.json") << R"({"label": "L", "a": "A", "b": "B"})";
  }
  // Truncates events.json on each call, so one test can load many variants from the same folder.
  // The faults are returned, and the assets are handed over only when the caller passes a place
  // for them.
  std::vector<std::string> loadWith(const std::string& entry, TaskAssets* out = nullptr) {
    std::ofstream(folder.path() / "tasks" / "events.json", std::ios::trunc) << "[" << entry << "]";
    std::vector<std::string> faults;
    TaskAssets assets = TaskAssets::load(folder.path(), &faults);
    if (out) *out = std::move(assets);
    return faults;
  }
  // Builds a complete entry and applies one change to it: "drop x" leaves out dialog x, other text
  // is appended as a further field, and an empty change leaves the entry whole.
  static std::string entry(const std::string& cls, const std::string& change = "") {
    std::string e = R"({"name": "ev", "class": ")" + cls + R"(", "levelSelect": [5, [10, 2]], "totalRound": 3, "duration": 90,
      "enemyLvOffset": 5, "reward": {"gold": 600, "exp": 400})";
    for (const char* d : {"okDialog", "notYetDialog", "winRound", "nextRound", "winGame", "loseGame", "needTeam"})
      if (change != std::string("drop ") + d) e += std::string(", \"") + d + R"(": ["label", "a"])";
    // rfind with position 0 tests only the start of the string, so this asks whether the change is
    // something other than a drop.
    if (!change.empty() && change.rfind("drop ", 0) != 0) e += ", " + change;
    return e + "}";
  }
  testing_support::TempFolder folder;
};

TEST_F(EventAssetsTest, AHuntAndADuelTournamentLoadWithTheirFields) {
  for (const char* cls : {"taskHunt", "taskPvpTour"}) {
    TaskAssets assets;
    EXPECT_EQ(loadWith(entry(cls), &assets), std::vector<std::string>{}) << cls;
    const auto task = std::dynamic_pointer_cast<TaskEvent>(assets.get("ev"));
    ASSERT_NE(task, nullptr) << cls;
    EXPECT_EQ(task->className(), cls);
    // A bare number in levelSelect gets 0 as its second value: [5, [10, 2]] is read as (5, 0) and
    // (10, 2).
    EXPECT_EQ(task->levelSelect, (std::vector<std::pair<int, int>>{{5, 0}, {10, 2}}));
    EXPECT_EQ(task->totalRound, 3);
    EXPECT_EQ(task->duration, 90);
    EXPECT_EQ(task->enemyLvOffset, 5);
    ASSERT_NE(task->reward, nullptr);
    EXPECT_EQ(task->reward->gold, 600);
    EXPECT_EQ(task->interactiontype, interactionType::levelselect);
    EXPECT_EQ(task->tasktype, TaskType::taskEvent);
    // The dialog holds the keys of its lines, not the texts: the table's entry for label is L, yet
    // the line reads label.
    EXPECT_EQ(task->getDialog()->getLine(0), "label");
    EXPECT_EQ(task->needTeam.getLine(1), "a");
  }
}

TEST_F(EventAssetsTest, AFaultyEventEntryNamesTheFileTheEntryAndTheField) {
  const std::pair<std::string, std::string> faults[] = {
      {"drop loseGame", "loseGame"},
      {R"("levelSelect": [])", "levelSelect"},
      {R"("levelSelect": [0])", "levelSelect"},
      {R"("totalRound": 0)", "totalRound"},
      {R"("duration": -5)", "duration"},
      {R"("okDialog": ["label", "nosuchline"])", "okDialog"},
  };
  for (const auto& [change, field] : faults) {
    // A later duplicate key wins in the reader: the change replaces the field.
    const std::vector<std::string> got = loadWith(entry("taskHunt", change));
    // Exactly one fault is expected, so a single bad field must neither be reported twice nor set
    // off complaints about the sound ones.
    ASSERT_EQ(got.size(), 1u) << change;
    EXPECT_NE(got[0].find("tasks/events.json"), std::string::npos) << got[0];
    EXPECT_NE(got[0].find(field), std::string::npos) << got[0];
  }
}

}  // namespace
