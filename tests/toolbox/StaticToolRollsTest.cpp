/*
 * Checks the attribute ranges that equipment can roll and the amounts that pills and food restore.
 * Equipment ranges come from level, rank and slot; percent values scale with the level, while
 * critical rate and attack speed follow the free points at a required level. Pill and food amounts
 * are shares of a reference attribute set, which the tests build with chosen health and Ki.
 * Expected floats are written as the same chain of factors the rules apply, so a changed factor or
 * rounding step shows up here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/allAttributes.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolRolls.h"

namespace {

using StaticTool::rangeList;

// The order matters: the rows of the count table in the first test are matched to these slots by
// index.
constexpr equipmentType kRollSlots[] = {equipmentType::Weapon, equipmentType::Armor, equipmentType::Pants,
                                    equipmentType::Glove,  equipmentType::Boot,  equipmentType::Ring};

// Only for valid slots: value() throws when getEquipmentStats gives an empty optional.
rangeList rolled(int lv, int rank, equipmentType t) { return StaticTool::getEquipmentStats(lv, rank, t).value(); }

// Returns the first match or null. The pointer leads into the list, so the list must outlive it
// and must not grow meanwhile.
const EquipmentAttributeRange* find(const rangeList& l, attributeCate c, modifierType t) {
  for (const auto& r : l)
    if (r.atype == c && r.mtype == t) return &r;
  return nullptr;
}

// A reference set with chosen health and Ki, for the pill and food amounts.
allAttributes setWith(float hp, float ki) {
  allAttributes a;
  a.add(attributeCate::hp, attribute(hp, "F2", attributeType::normalAttribute, -1));
  a.add(attributeCate::ki, attribute(ki, "F2", attributeType::normalAttribute, -1));
  return a;
}

TEST(StaticToolRollsTest, NumberOfRangesBySlotAndRank) {
  // Rows are slots and columns are ranks 0 to 3: armor at rank 1, for example, has 5 ranges. The
  // count must be the same at the three levels tried.
  const std::vector<std::vector<size_t>> counts = {
      {2, 4, 6, 6}, {2, 5, 7, 7}, {2, 5, 7, 9}, {2, 4, 5, 5}, {2, 4, 5, 6}, {2, 4, 6, 6}};
  for (int slot = 0; slot < 6; ++slot)
    for (int rank = 0; rank < 4; ++rank)
      for (int lv : {0, 14, 54})
        EXPECT_EQ(rolled(lv, rank, kRollSlots[slot]).size(), counts[slot][rank]) << slot << " " << rank << " " << lv;
}

TEST(StaticToolRollsTest, EveryMinimumIsHalfItsMaximum) {
  for (equipmentType t : kRollSlots)
    for (int rank = 0; rank < 4; ++rank)
      for (const auto& r : rolled(34, rank, t)) EXPECT_FLOAT_EQ(r.minValue, r.maxValue * 0.5f);
}

TEST(StaticToolRollsTest, WeaponRangesByRank) {
  const rangeList r0 = rolled(10, 0, equipmentType::Weapon);
  ASSERT_EQ(r0.size(), 2u);
  EXPECT_EQ(r0[0].atype, attributeCate::atk);
  EXPECT_EQ(r0[0].mtype, modifierType::flat);
  EXPECT_EQ(r0[1].atype, attributeCate::atkspd);
  EXPECT_EQ(r0[1].mtype, modifierType::flat);
  // Rank 3 at lv 10: half 10, s = 0.4 × 10; the percent attack is s × 0.08 to
  // 3 decimals, raised × 1.1 and × 1.5 in its single entry.
  const rangeList r3 = rolled(10, 3, equipmentType::Weapon);
  ASSERT_EQ(r3.size(), 6u);
  const auto* percent = find(r3, attributeCate::atk, modifierType::per);
  ASSERT_NE(percent, nullptr);
  EXPECT_FLOAT_EQ(percent->maxValue, 0.32f * 1.1f * 1.5f);
  int percentCount = 0;
  // find stops at the first match, so a second percent attack entry would go unnoticed without
  // this count.
  for (const auto& r : r3) percentCount += r.atype == attributeCate::atk && r.mtype == modifierType::per;
  EXPECT_EQ(percentCount, 1);
  // lv 1: half is 5 (11 div 2), so rank 1 gives 0.2 × 5 × 0.08.
  const rangeList r1 = rolled(1, 1, equipmentType::Weapon);
  const auto* low = find(r1, attributeCate::atk, modifierType::per);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(low->maxValue, 0.08f);
  EXPECT_FLOAT_EQ(low->minValue, 0.04f);
}

TEST(StaticToolRollsTest, FreePointAndPercentRangesRepeatAndFollowTheFreePoints) {
  const rangeList a = rolled(14, 2, equipmentType::Ring);
  const rangeList b = rolled(14, 2, equipmentType::Ring);
  // Free points are counted up to the required level, not up to the item's own level.
  const int reqlv = StaticTool::getReqlv(14, 2);
  const float points = static_cast<float>(StaticTool::getFreePointUpToThisLevel(reqlv));
  const auto* crit = find(a, attributeCate::critrate, modifierType::flat);
  ASSERT_NE(crit, nullptr);
  // The expected value passes through the same four-decimal rounding; without it the raw square
  // root could differ in the later digits.
  EXPECT_FLOAT_EQ(crit->maxValue, StaticTool::roundThroughFormat(std::sqrt(points * 50 * 0.001f), "F4"));
  // Two calls with the same input must agree exactly, so the range itself holds no randomness.
  EXPECT_EQ(crit->maxValue, find(b, attributeCate::critrate, modifierType::flat)->maxValue);
  // Ring percents use s × 0.05: rank 2 at lv 14, half 12: 0.3 × 12 × 0.05 = 0.18, Ki raised × 1.2.
  EXPECT_FLOAT_EQ(find(a, attributeCate::atk, modifierType::per)->maxValue, 0.18f);
  EXPECT_FLOAT_EQ(find(a, attributeCate::ki, modifierType::per)->maxValue, 0.18f * 1.2f);
  const rangeList w = rolled(14, 0, equipmentType::Weapon);
  const auto* atkspd = find(w, attributeCate::atkspd, modifierType::flat);
  // The points are taken at 20, above the item's level of 14, and multiplied by 0.9 and 0.1 before
  // rounding.
  EXPECT_FLOAT_EQ(atkspd->maxValue, StaticTool::roundThroughFormat(
                                        static_cast<float>(StaticTool::getFreePointUpToThisLevel(20)) * 0.9f * 0.1f, "F4"));
}

TEST(StaticToolRollsTest, RaisedRangesOfRankThree) {
  const rangeList g = rolled(10, 3, equipmentType::Glove);
  const rangeList r = rolled(10, 3, equipmentType::Ring);
  const auto* gloves = find(g, attributeCate::atk, modifierType::per);
  // s is 0.4 × 10 = 4 and gloves take 0.04 of it, which is 0.16. Rank 3 raises that twice by 1.1,
  // to about 0.194.
  EXPECT_FLOAT_EQ(gloves->maxValue, 0.16f * 1.1f * 1.1f);
  const auto* ring = find(r, attributeCate::ki, modifierType::per);
  // Rings take 0.05 of the same s, which is 0.2, and Ki is raised twice by 1.2, to 0.288.
  EXPECT_FLOAT_EQ(ring->maxValue, 0.2f * 1.2f * 1.2f);
}

TEST(StaticToolRollsTest, FlatValuesAbove100AreMadeWhole) {
  struct Case {
    float value;
    modifierType type;
    float expected;
  };
  // Halves go to the even neighbour: 100.5 becomes 100 but 101.5 becomes 102. Flat values up to
  // 100 keep their decimals, and so do percent values of any size tried here.
  const Case cases[] = {
      {100.0f, modifierType::flat, 100.0f},  {99.75f, modifierType::flat, 99.75f}, {100.4f, modifierType::flat, 100},
      {100.5f, modifierType::flat, 100},     {101.5f, modifierType::flat, 102},    {12.6f, modifierType::flat, 12.6f},
      {150.25f, modifierType::per, 150.25f},
  };
  for (const Case& c : cases) {
    rangeList l;
    StaticTool::createAddAttributeRange(l, attributeCate::atk, c.type, c.value);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_FLOAT_EQ(l[0].maxValue, c.expected) << c.value;
    // The minimum is halved after the rounding: 101.5 gives 102 and then 51, not 50.75.
    EXPECT_FLOAT_EQ(l[0].minValue, c.expected * 0.5f) << c.value;
  }
}

TEST(StaticToolRollsTest, BaseStatRangesReadTheReferenceSet) {
  allAttributes r = setWith(1000, 400);
  rangeList l;
  // Recovery reads the matching total of the set: 0.03 of 1000 health is 30, and 0.03 of 400 Ki is
  // 12. The last argument turns on rounding up.
  StaticTool::addOnBaseStat(l, attributeCate::hprecover, r, 0.03f, false);
  StaticTool::addOnBaseStat(l, attributeCate::kirecover, r, 0.03f, false);
  StaticTool::addOnBaseStat(l, attributeCate::hp, r, 0.0123f, true);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_FLOAT_EQ(l[0].maxValue, 30);
  EXPECT_FLOAT_EQ(l[1].maxValue, 12);
  EXPECT_FLOAT_EQ(l[2].maxValue, 13);  // 12.3 rounded up
  // An unknown curve name still appends a range, with a maximum of 0. Had nothing been appended,
  // back() would still be the 13 from above.
  StaticTool::addOnFreePoint(l, attributeCate::spd, 20, 1, 1, "cube");
  EXPECT_EQ(l.back().maxValue, 0);
}

TEST(StaticToolRollsTest, BadRanksAndSlots) {
  // A bad rank throws, while a bad slot or an item kind without stats gives an empty optional, so
  // callers have to allow for both.
  EXPECT_THROW(StaticTool::getEquipmentStats(10, 4, equipmentType::Weapon), std::out_of_range);
  EXPECT_THROW(StaticTool::getEquipmentStats(10, -1, equipmentType::Ring), std::out_of_range);
  EXPECT_FALSE(StaticTool::getEquipmentStats(10, 1, static_cast<equipmentType>(6)));
  EXPECT_FALSE(StaticTool::getItemStats(consumableType::skillbook, 1, 10, 0));
  EXPECT_EQ(StaticTool::getReqlv(0, 0), 6);
  EXPECT_EQ(StaticTool::getReqlv(10, 3), 28);
}

TEST(StaticToolRollsTest, PillAmountsAbove100AreCutToAMultipleOfTen) {
  struct Case {
    float hp;
    float expected;
  };
  // hp × 0.6, rounded: 109.2 → 109 → 100; 110.04 → 110; 99.96 → 100; 64.2 → 64.
  const Case cases[] = {{182, 100}, {183.4f, 110}, {166.6f, 100}, {107, 64}, {1000, 600}, {1001, 600}};
  for (const Case& c : cases) {
    allAttributes r = setWith(c.hp, 0);
    // The first argument picks which amount is filled: 0 gives health, 1 gives Ki and 2 gives
    // experience, and the others stay at zero where checked.
    const minorBuff m = StaticTool::billStats(0, 10, 1, r);
    EXPECT_FLOAT_EQ(m.hp, c.expected) << c.hp;
    EXPECT_EQ(m.ki, 0);
    EXPECT_EQ(m.exp, 0);
  }
  allAttributes r = setWith(0, 300);
  // 0.45 of 300 is 135, which is above 100 and so drops to 130.
  EXPECT_FLOAT_EQ(StaticTool::billStats(1, 10, 1, r).ki, 130);  // 135 cut down
  EXPECT_EQ(StaticTool::billStats(4, 10, 1, r).ki, 0);
  const std::int64_t exp = StaticTool::billStats(2, 30, 0, r).exp;
  // nearbyint follows the current rounding mode, by default halves to even, so the expected value
  // agrees with the rule at exact halves.
  const auto half = static_cast<std::int64_t>(
      std::nearbyint(static_cast<float>(StaticTool::getLvUpExpBasedOnLevel(30)) * 0.5f));
  // Integer division drops the last digit: 1237 becomes 123 and then 1230.
  EXPECT_EQ(exp, half > 100 ? half / 10 * 10 : half);
  allAttributes food = setWith(1000, 1000);
  const minorBuff f = StaticTool::foodStats(20, 1, food);
  // From equal totals of 1000 food restores more Ki than health, so swapped fields would be
  // caught.
  EXPECT_FLOAT_EQ(f.hp, 100);
  EXPECT_FLOAT_EQ(f.ki, 120);
  // getItemStats is given no reference set, so only the sign is checked here.
  EXPECT_GT(StaticTool::getItemStats(consumableType::bill, 1, 20, 0)->hp, 0);
  EXPECT_GT(StaticTool::getItemStats(consumableType::food, 1, 20, 0)->ki, 0);
}

}  // namespace
