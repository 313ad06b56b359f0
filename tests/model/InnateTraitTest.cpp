/*
 * Pins down the arithmetic and ordering of innate traits: effective rank, copying, scaled
 * modifiers and comparison. A template is copied to get modifiers of its own under the shared
 * innate source, and getFinalTraitModifier then hands out further copies for an attribute set. The
 * shared source is what lets one call take the modifiers of several traits out of a set again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/allAttributes.h"
#include "model/innateTrait.h"
#include "model/statsData.h"

namespace {

// The strength modifier carries a source of its own, so that a test can see a copy replace it with
// the innate one.
innateTrait traitOf(int rank, int accumulate, std::string name = "t") {
  innateTrait t;
  t.traitName = std::move(name);
  t.rank = rank;
  t.accumulate = accumulate;
  t.traits.push_back(makeModifier(10, attributeCate::strength, modifierType::flat, modifierSource::text("template")));
  t.traits.push_back(makeModifier(0.1f, attributeCate::atk, modifierType::per));
  return t;
}

TEST(InnateTrait, EffectiveRankAndKey) {
  struct Case {
    int rank, accumulate, effective;
  };
  // A positive accumulate is added to the rank and the sum stops at 4, so 3 and 5 give 4. Zero or
  // a negative number leaves the rank as it is: 2 and -1 give 2.
  const Case cases[] = {{3, 1, 4}, {3, 5, 4}, {2, 0, 2}, {1, 2, 3}, {2, -1, 2}, {4, 1, 4}, {0, 1, 1}};
  for (const Case& c : cases) {
    innateTrait t = traitOf(c.rank, c.accumulate);
    EXPECT_EQ(t.getRank(), c.effective) << c.rank << "+" << c.accumulate;
    EXPECT_EQ(t.getRankCateString(), "t" + std::to_string(c.effective));
  }
}

TEST(InnateTrait, CopyGetsFreshModifiersWithTheInnateTag) {
  innateTrait templ = traitOf(2, 1, "ironbody");
  templ.index = 7;
  // Set so that the copy has something to reset; a copy starts unloaded and can be scaled afresh.
  templ.loaded = true;
  innateTrait copy(templ);
  EXPECT_EQ(copy.traitName, "ironbody");
  EXPECT_EQ(copy.index, 7);
  EXPECT_EQ(copy.accumulate, 1);
  EXPECT_FALSE(copy.loaded);
  ASSERT_EQ(copy.traits.size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    EXPECT_NE(copy.traits[n], templ.traits[n]);
    EXPECT_FLOAT_EQ(copy.traits[n]->value, templ.traits[n]->value);
    EXPECT_EQ(copy.traits[n]->source.characters(), "innateInnate");
    EXPECT_TRUE(copy.traits[n]->source.sameObject(innateSource()));
  }

  // Removing the tag from a set removes every trait's modifiers.
  statsData s;
  s.str = s.speed = s.en = s.hit = s.accurate = s.spirit = 10;
  allAttributes set(1, 0, &s, nullptr);
  const innateTrait otherTemplate = traitOf(0, 0);
  innateTrait other(otherTemplate);
  set.addListModifier(copy.getFinalTraitModifier());
  set.addListModifier(other.getFinalTraitModifier());
  // The base is 10. The first trait adds 10 times (1 + accumulate 1), which is 20, and the second,
  // with accumulate 0, adds a plain 10.
  EXPECT_FLOAT_EQ(set.getAttribute(attributeCate::strength), 10 + 20 + 10);
  EXPECT_TRUE(set.removeAllFromSource(innateSource()));
  EXPECT_FLOAT_EQ(set.getAttribute(attributeCate::strength), 10);
}

TEST(InnateTrait, FinalModifiersScaleOnTheFirstCallOnly) {
  innateTrait t(traitOf(1, 2));
  // Scaling multiplies by 1 + accumulate: 10 * 3 is 30 and 0.1 * 3 is 0.3. A later call returns
  // new modifiers with the unscaled values, so whoever needs the scaled list must keep this one.
  const modifierList first = t.getFinalTraitModifier();
  EXPECT_TRUE(t.loaded);
  EXPECT_FLOAT_EQ(first[0]->value, 30);
  EXPECT_FLOAT_EQ(first[1]->value, 0.3f);
  EXPECT_FLOAT_EQ(t.traits[0]->value, 10);  // the trait's own list is untouched
  const modifierList second = t.getFinalTraitModifier();
  EXPECT_FLOAT_EQ(second[0]->value, 10);
  EXPECT_NE(second[0], first[0]);

  innateTrait plain(traitOf(2, 0));
  EXPECT_FLOAT_EQ(plain.getFinalTraitModifier()[0]->value, 10);
}

TEST(InnateTrait, OrderingPutsHighestRanksFirstStably) {
  std::vector<innateTrait> list;
  list.push_back(traitOf(1, 0, "a"));
  list.push_back(traitOf(3, 1, "b"));  // effective 4
  list.push_back(traitOf(2, 0, "c"));
  list.push_back(traitOf(1, 0, "d"));
  // A negative CompareTo means "comes earlier", which is the higher effective rank. The ranks 1,
  // 4, 2, 1 become b, c, a, d, with a before d because the stable sort keeps ties in place.
  std::stable_sort(list.begin(), list.end(), [](const innateTrait& x, const innateTrait& y) { return x.CompareTo(&y) < 0; });
  std::string names;
  for (const innateTrait& t : list) names += t.traitName;
  EXPECT_EQ(names, "bcad");

  const innateTrait low = traitOf(1, 0), high = traitOf(4, 0);
  EXPECT_EQ(low.CompareTo(nullptr), 1);
  EXPECT_GT(low.CompareTo(&high), 0);
  // The operators follow the sort position and not the size of the rank, so the lower rank is the
  // "greater" one.
  EXPECT_TRUE(low > high);
  EXPECT_FALSE(low < high);
  EXPECT_TRUE(high < low);
  EXPECT_TRUE(low >= traitOf(1, 0));
  EXPECT_TRUE(low <= traitOf(1, 0));
}

TEST(InnateTrait, NameOnlyTraitIsSafeToCopy) {
  innateTrait named("empty");
  innateTrait copy(named);
  EXPECT_EQ(copy.traitName, "empty");
  EXPECT_TRUE(copy.getFinalTraitModifier().empty());
}

}  // namespace
