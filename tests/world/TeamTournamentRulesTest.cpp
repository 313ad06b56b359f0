// The team tournament's rules: the seven NPC teams drawn from the
// population, the draw that settles the matches the player's team does not
// fight, and the bracket of the next round.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "model/CharacterStats.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "world/TaskEventKinds.h"

namespace {

using people = std::vector<std::shared_ptr<CharacterStats>>;

// Makes a bare record for the drawing tests. Passing true for fixed sets isStaticNpc, which is how
// one record inside the level band can be expected to stay undrawn.
std::shared_ptr<CharacterStats> npc(int index, int lv, bool fixed = false) {
  auto c = std::make_shared<CharacterStats>();
  c->index = index;
  c->lv = lv;
  c->isNpc = true;
  c->isStaticNpc = fixed;
  return c;
}

class TeamTournamentRulesTest : public testing_support::EngineTest {
 protected:
  // A chosen level of 30 gives the band that the drawing tests rely on: 30 is the lowest level
  // accepted and 89 the highest.
  void SetUp() override {
    EngineTest::SetUp();
    tour.chosenLv = 30;
    tour.setUp();
  }
  taskTeamPvp tour;
};

TEST_F(TeamTournamentRulesTest, ThirtyFiveCandidatesMakeSevenTeamsOfALeaderAndFourMembers) {
  // 90 NPCs of levels 1 to 90, a fixed one in the band, and the player's mates.
  people population;
  auto player = std::make_shared<CharacterStats>();
  player->index = 0;
  player->lv = 35;
  population.push_back(player);
  // The player went in first, so position, index and level agree from here on and population[33]
  // is record 33 of level 33. Levels 30 to 89 give 60 people in the band; less the three mates, 57
  // are left for 35 places.
  for (int k = 1; k <= 90; ++k) population.push_back(npc(k, k));
  population.push_back(npc(91, 40, true));
  // The draw is told the player's side by record index, with 0 for the player, while buildField
  // takes the same mates as pointers. Both lists must name the same three people.
  const std::vector<std::int32_t> side{0, 33, 44, 55};
  const people mates{population[33], population[44], population[55]};
  // The rules must hold for whatever the generator yields, so twenty draws are checked. Seeding
  // from the loop counter makes a failing draw repeatable.
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    const people drawn = tour.drawCandidates(population, side, engine::Random::shared());
    ASSERT_EQ(drawn.size(), static_cast<size_t>(StaticTool::maxTeamCount * 7 + 7));
    // A set drops repeats, so the size comparison after the loop fails if someone was drawn twice.
    std::set<int> seen;
    for (const auto& c : drawn) {
      EXPECT_GE(c->lv, 30);
      EXPECT_LT(c->lv, 90);
      EXPECT_EQ(std::count(side.begin(), side.end(), c->index), 0) << "never one of the player's side";
      EXPECT_FALSE(c->isStaticNpc);
      seen.insert(c->index);
    }
    EXPECT_EQ(seen.size(), drawn.size());

    const std::vector<int> names{4, 5, 6, 7, 8, 9, 10};
    tour.buildField(player, mates, drawn, names);
    ASSERT_EQ(tour.teamLeader.size(), 8u);
    ASSERT_EQ(tour.sevenTeam.size(), 8u);
    EXPECT_EQ(tour.teamLeader[0], player);
    EXPECT_TRUE(tour.sevenTeam[0].player);
    EXPECT_EQ(tour.sevenTeam[0].nameIndex, 0);
    EXPECT_EQ(tour.sevenTeam[0].mem, mates);
    EXPECT_EQ(tour.playerSlot(), 0);
    for (int s = 1; s <= 7; ++s) {
      const teamPvpTeam& team = tour.sevenTeam[static_cast<size_t>(s)];
      // The first seven people drawn become the leaders of slots 1 to 7, in the order drawn.
      EXPECT_EQ(tour.teamLeader[static_cast<size_t>(s)], drawn[static_cast<size_t>(s - 1)]);
      EXPECT_FALSE(team.player);
      EXPECT_EQ(team.nameIndex, names[static_cast<size_t>(s - 1)]);
      ASSERT_EQ(team.mem.size(), 4u) << "a leader and four members";
      // Members are dealt round the slots after the leaders. For slot 3 and m = 1 the place is 7 +
      // 7 + 2 = 16, and 16 mod 7 is 2, which gives slot 3 again.
      for (size_t m = 0; m < team.mem.size(); ++m)
        EXPECT_EQ(team.mem[m], drawn[7 + m * 7 + static_cast<size_t>(s - 1)]) << "candidate i joins slot (i mod 7) + 1";
    }
  }
}

TEST_F(TeamTournamentRulesTest, TooFewInTheBandAreFilledToFourteenFromTheNearestLevels) {
  people population;
  // The five in the band cannot give even seven leaders. The nine at levels 90 to 94 and 26 to 29
  // bring the count to exactly 14, and the six at levels 135 to 140 must be left out.
  for (int k = 1; k <= 5; ++k) population.push_back(npc(k, 30 + k));        // in the band
  for (int k = 6; k <= 10; ++k) population.push_back(npc(k, 90 + (k - 6)));  // 1 to 5 above it
  for (int k = 11; k <= 14; ++k) population.push_back(npc(k, 29 - (k - 11)));  // 1 to 4 below it
  for (int k = 15; k <= 20; ++k) population.push_back(npc(k, 120 + k));       // far off
  engine::Random::shared().seed(7);
  const people drawn = tour.drawCandidates(population, {0}, engine::Random::shared());
  ASSERT_EQ(drawn.size(), 14u);
  std::set<int> indexes;
  for (const auto& c : drawn) indexes.insert(c->index);
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(indexes.count(k), 1u) << k;
  for (size_t k = 0; k < 5; ++k) EXPECT_LE(drawn[k]->index, 5) << "the band first";

  // Fourteen people are seven leaders and seven members, hence one member a team. The first record
  // stands in as the player here, since only the team sizes are looked at.
  tour.buildField(population[0], {}, drawn, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(tour.sevenTeam.size(), 8u);
  for (size_t s = 1; s < 8; ++s) EXPECT_EQ(tour.sevenTeam[s].mem.size(), 1u) << "every team a leader and a member";
}

TEST_F(TeamTournamentRulesTest, AHigherLeaderWinsSixInTenAndOtherwiseTheSecondTeamDoes) {
  struct Case {
    int first, second;
    float chance;
  };
  // The chance depends on which leader is higher and not on the gap: 40 against 39 gives the same
  // 0.6 as 80 against 20. Equal levels count as not higher, so they fall to 0.4.
  const Case cases[] = {{40, 39, 0.6f}, {80, 20, 0.6f}, {40, 40, 0.4f}, {20, 80, 0.4f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(taskTeamPvp::firstWinChance(c.first, c.second), c.chance);

  people population;
  for (int k = 0; k < 8; ++k) population.push_back(npc(k, 10));
  // Pairs (2, 3), (4, 5) and (6, 7): higher first, equal, lower first.
  population[2]->lv = 50;
  population[3]->lv = 40;
  population[6]->lv = 5;
  population[7]->lv = 9;
  tour.teamLeader = population;
  // The lists of leaders and teams run in parallel and need the same length, so eight teams are
  // filled in before slot 0 is marked as the player's.
  tour.sevenTeam.assign(8, teamPvpTeam(1, false));
  tour.sevenTeam[0].player = true;
  engine::Random::shared().seed(42);
  constexpr int kMatches = 4000;
  int firstWins[3] = {0, 0, 0};
  for (int n = 0; n < kMatches; ++n) {
    // The caller puts the winner of the player's own match in first, and settleOthers appends the
    // rest behind it. Nothing is advanced in this loop, so the same three pairs are drawn again
    // 4000 times.
    std::vector<int> winners{0};
    const auto settled = tour.settleOthers(0, winners, engine::Random::shared());
    ASSERT_EQ(settled.size(), 3u) << "the player's pair is not settled";
    ASSERT_EQ(winners.size(), 4u);
    EXPECT_EQ(winners[0], 0);
    for (size_t k = 0; k < 3; ++k) {
      // The lower slot of the pair: k = 1 gives 4, so the pair is 4 and 5 and its slots add up to
      // 9, or 2 * 4 + 1.
      const int a = 2 + 2 * static_cast<int>(k);
      EXPECT_EQ(winners[k + 1], settled[k].winner);
      EXPECT_EQ(settled[k].winner + settled[k].loser, 2 * a + 1) << "a match of its own pair";
      firstWins[k] += settled[k].winner == a ? 1 : 0;
    }
  }
  // Over 4000 matches the share has a standard deviation of about 0.008, so 0.03 leaves nearly
  // four of them and still tells 0.6 from 0.4.
  EXPECT_NEAR(firstWins[0] / static_cast<double>(kMatches), 0.6, 0.03);
  EXPECT_NEAR(firstWins[1] / static_cast<double>(kMatches), 0.4, 0.03);
  EXPECT_NEAR(firstWins[2] / static_cast<double>(kMatches), 0.4, 0.03);
}

TEST_F(TeamTournamentRulesTest, ThePlayersTeamStaysInSlotZeroWhileItWins) {
  people population;
  for (int k = 0; k < 8; ++k) population.push_back(npc(k, 10 + k));
  tour.teamLeader = population;
  tour.sevenTeam.clear();
  // The one member carries its leader's index plus 100, a mark that shows after each round whether
  // leader and team were moved together.
  for (int k = 0; k < 8; ++k) tour.sevenTeam.emplace_back(people{npc(100 + k, 1)}, k, k == 0);
  // Two rounds take the field from eight teams to four and then to two.
  for (int round = 0; round < 2; ++round) {
    std::vector<int> winners{0};
    tour.settleOthers(0, winners, engine::Random::shared());
    tour.advance(winners);
    EXPECT_EQ(tour.playerSlot(), 0);
    EXPECT_EQ(tour.teamLeader[0]->index, 0);
    EXPECT_EQ(tour.teamLeader.size(), tour.sevenTeam.size());
    for (size_t k = 0; k < tour.teamLeader.size(); ++k)
      EXPECT_EQ(tour.sevenTeam[k].mem.front()->index, 100 + tour.teamLeader[k]->index) << "a leader keeps its team";
  }
  EXPECT_EQ(tour.teamLeader.size(), 2u);
  EXPECT_EQ(taskTeamPvp::partnerOf(0), 1);
  EXPECT_EQ(taskTeamPvp::partnerOf(5), 4);
  // A lost match: the other team goes on in the player's place.
  std::vector<int> winners{1};
  // With slot 1 as the only winner, no team flagged as the player's is left, and playerSlot
  // answers -1.
  tour.advance(winners);
  EXPECT_EQ(tour.playerSlot(), -1);
}

}  // namespace
