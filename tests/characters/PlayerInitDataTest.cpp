/*
 * Checks how playerInitData rolls a new character: six base attributes from 5 to 20, and up to six
 * offered traits whose rank comes from a draw of 0 to 100. The tests read the rolled values, or
 * reseed the shared random source and repeat its draws, so they depend on the order in which the
 * rolls are made.
 */
#include <gtest/gtest.h>

#include "model/playerInitData.h"
#include "engine/core/Random.h"
#include "model/CharacterFixture.h"

namespace {

using character_fixture::CharacterTest;

// The pairs sit on the edges of the bands: 0 to 1 gives rank 4, 2 to 3 rank 3, 4 to 29 rank 2, 30
// to 49 rank 1, and 50 upwards rank 0. Rank 4 thus takes 2 of the 101 possible draws.
TEST(PlayerInitDataTest, RankOfTheDraw) {
  const std::pair<int, int> cases[] = {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 2}, {29, 2}, {30, 1}, {49, 1}, {50, 0}, {100, 0}};
  for (const auto& [draw, rank] : cases) EXPECT_EQ(playerInitData::rankOfDraw(draw), rank) << draw;
}

TEST_F(CharacterTest, ResetInitDataDrawsBasesAndOfferedTraits) {
  playerInitData init;
  // A trait left from before shows that the reset clears the chosen ones.
  init.finalInnate.push_back(innateTrait("old"));
  init.resetInitData();
  EXPECT_TRUE(init.finalInnate.empty());
  const attributeCate order[] = {attributeCate::strength, attributeCate::endurance, attributeCate::speed,
                                 attributeCate::hitpoint, attributeCate::accurate,  attributeCate::spirit};
  ASSERT_EQ(init.attri.categories().size(), 6u);
  for (size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(init.attri.categories()[n], order[n]);
    const float v = init.attri.getAttributeBaseValue(order[n]);
    EXPECT_GE(v, 5);
    EXPECT_LE(v, 20);
  }
  ASSERT_EQ(init.innateRandomFive.size(), 6u);
  for (const innateTrait& t : init.innateRandomFive) {
    EXPECT_LT(t.index, 30) << "only the first 30 templates are offered";
    // In the fixture's templates the rank follows the index, so index 7 has rank 2.
    EXPECT_EQ(t.rank, t.index % 5);
  }
  // Choosing a trait raises spirit above its base by one, and removing it must bring back exactly
  // the base.
  init.addAFinal(init.innateRandomFive[0]);
  EXPECT_FLOAT_EQ(init.attri.getAttribute(attributeCate::spirit), init.attri.getAttributeBaseValue(attributeCate::spirit) + 1);
  init.removeFinal(init.innateRandomFive[0]);
  EXPECT_TRUE(init.finalInnate.empty());
  EXPECT_FLOAT_EQ(init.attri.getAttribute(attributeCate::spirit), init.attri.getAttributeBaseValue(attributeCate::spirit));
}

TEST_F(CharacterTest, EachOfferedTraitHasTheRankOfItsDraw) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    engine::Random::shared().seed(seed);
    playerInitData init;  // rolls at once
    // Replay the same source: six attributes, then per trait a rank draw and a pick.
    engine::Random::shared().seed(seed);
    engine::Random& replay = engine::Random::shared();
    const attributeCate order[] = {attributeCate::strength, attributeCate::endurance, attributeCate::speed,
                                   attributeCate::hitpoint, attributeCate::accurate,  attributeCate::spirit};
    for (attributeCate c : order)
      EXPECT_FLOAT_EQ(init.attri.getAttributeBaseValue(c), static_cast<float>(replay.rangeInclusive(5, 20)));
    ASSERT_EQ(init.innateRandomFive.size(), 6u);
    for (const innateTrait& t : init.innateRandomFive) {
      const int rank = playerInitData::rankOfDraw(replay.rangeInclusive(0, 100));
      // The value is not needed, but the draw is: without it the next rank would be compared with
      // this trait's pick and the replay would run out of step.
      replay.range(0, 6);  // six traits of each rank among the first 30
      EXPECT_EQ(t.rank, rank) << seed;
    }
  }
}

TEST_F(CharacterTest, TheRankTableOfTheDraws) {
  const std::pair<int, int> cases[] = {{1, 4}, {2, 3}, {3, 3}, {4, 2}, {29, 2}, {30, 1}, {49, 1}, {50, 0}};
  for (const auto& [draw, rank] : cases) EXPECT_EQ(playerInitData::rankOfDraw(draw), rank) << draw;
}

TEST_F(CharacterTest, ARankMissingAmongTheOfferedTraitsIsSkipped) {
  // With ranks 3 and 4 gone, a draw of 0 to 3 finds no trait of its rank. Twenty rolls of six
  // draws make it very likely that such a draw occurs.
  for (innateTrait& t : central->allInnate)
    if (t.rank == 4 || t.rank == 3) t.rank = 2;
  for (int n = 0; n < 20; ++n) {
    playerInitData init;
    EXPECT_LE(init.innateRandomFive.size(), 6u);
    for (const innateTrait& t : init.innateRandomFive) EXPECT_LE(t.rank, 2);
  }
}

TEST_F(CharacterTest, TheLongerBasisAlsoNamesTheTeam) {
  playerInitData init;
  bodyTraits look;
  look.eyes = 2;
  init.setBasis("Lan", "Jade Hall", look);
  EXPECT_EQ(init.characterName, "Lan");
  EXPECT_EQ(init.characterTeamName, "Jade Hall");
  EXPECT_EQ(init.clothIndex.eyes, 2);
  // The values are given in field order, merit first and then Ki, as the two checks below confirm.
  init.setrData(RebornData{12, 34});
  EXPECT_EQ(init.getrData().merittotal, 12);
  EXPECT_EQ(init.getrData().reincarnationKi, 34);
}

}  // namespace
