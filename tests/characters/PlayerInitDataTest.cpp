#include <gtest/gtest.h>

#include "characters/playerInitData.h"
#include "model/CharacterFixture.h"

namespace {

using character_fixture::CharacterTest;

TEST(PlayerInitDataTest, RankOfTheDraw) {
  const std::pair<int, int> cases[] = {{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 2}, {29, 2}, {30, 1}, {49, 1}, {50, 0}, {100, 0}};
  for (const auto& [draw, rank] : cases) EXPECT_EQ(playerInitData::rankOfDraw(draw), rank) << draw;
}

TEST_F(CharacterTest, ResetInitDataDrawsBasesAndOfferedTraits) {
  playerInitData init;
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
    EXPECT_EQ(t.rank, t.index % 5);
  }
  init.addAFinal(init.innateRandomFive[0]);
  EXPECT_FLOAT_EQ(init.attri.getAttribute(attributeCate::spirit), init.attri.getAttributeBaseValue(attributeCate::spirit) + 1);
  init.removeFinal(init.innateRandomFive[0]);
  EXPECT_TRUE(init.finalInnate.empty());
  EXPECT_FLOAT_EQ(init.attri.getAttribute(attributeCate::spirit), init.attri.getAttributeBaseValue(attributeCate::spirit));
}

}  // namespace
