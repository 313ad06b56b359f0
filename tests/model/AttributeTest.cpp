/*
 * Checks how an attribute turns a base value and a list of modifiers into a final number, and when
 * it recomputes that number. Modifiers go in through addModifier, value() answers from a cache,
 * and calculateFinalValue() works the result out afresh, so tests compare the two to tell a stale
 * cache from a wrong formula. Sources tie modifiers to whatever granted them and drive removal and
 * change in bulk. Further tests cover copying against sharing of the modifier list, base values
 * scaled by level, the rank of a roll within an equipment range, and the printed form of a
 * modifier.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "model/EquipmentAttributeRange.h"
#include "model/attribute.h"

namespace {

// Each call makes a new modifier object, so two calls with the same number are equal in content
// but not the same modifier. With the default source the modifier is sourceless.
modifierRef flat(float v, modifierSource s = {}) { return makeModifier(v, attributeCate::atk, modifierType::flat, s); }

struct FinalValueCase {
  const char* name;
  float base;
  std::vector<std::pair<modifierType, float>> mods;
  // Sets the decimals the result is rounded to: "F0" gives whole numbers, "F2" gives two places.
  std::string format;
  // Here -1 stands for no bound, while 0 is a real bound that holds the result at 0.
  float limit;
  float expected;
};

class FinalValue : public ::testing::TestWithParam<FinalValueCase> {};

// value() runs first and fills the cache, then calculateFinalValue() must reach the same number
// without it.
TEST_P(FinalValue, BaseFlatAndPercentRoundedAndBounded) {
  const FinalValueCase& c = GetParam();
  attribute a(c.base, c.format, attributeType::normalAttribute, c.limit);
  for (auto [type, v] : c.mods) a.addModifier(makeModifier(v, attributeCate::atk, type));
  EXPECT_FLOAT_EQ(a.value(), c.expected);
  EXPECT_FLOAT_EQ(a.calculateFinalValue(), c.expected);
}

// Flat amounts join the base first, then the percentages are summed and applied once: (100 + 20) *
// (1 + 0.1 + 0.05) = 138. Multiplying them one after the other would give 138.6, which rounds to
// 139. A bound also brings a floor of zero: 50 * (1 - 1.5) is -25 without a bound but 0 with a
// bound of 200. A modifier type outside the enum is passed over, so 10 stays 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalValue,
    ::testing::Values(
        FinalValueCase{"flatAndPercent", 100, {{modifierType::flat, 20}, {modifierType::per, 0.1f}, {modifierType::per, 0.05f}}, "F0", -1, 138},
        FinalValueCase{"bounded", 100, {{modifierType::flat, 20}, {modifierType::per, 0.1f}, {modifierType::per, 0.05f}}, "F0", 130, 130},
        FinalValueCase{"roundsNoise", 120.0000076f, {}, "F0", -1, 120},
        FinalValueCase{"twoDecimals", 1.23456f, {}, "F2", -1, 1.23f},
        FinalValueCase{"percentMinusOne", 50, {{modifierType::per, -1}}, "F2", -1, 0},
        FinalValueCase{"negativeWithoutBound", 50, {{modifierType::per, -1.5f}}, "F2", -1, -25},
        FinalValueCase{"negativeBoundedToZero", 50, {{modifierType::per, -1.5f}}, "F2", 200, 0},
        FinalValueCase{"boundZero", 50, {{modifierType::flat, 10}}, "F2", 0, 0},
        FinalValueCase{"unknownTypeSkipped", 10, {{static_cast<modifierType>(7), 100}}, "F0", -1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The cache is refreshed lazily: an operation that really changes something marks the attribute
// dirty, and the next value() recomputes. Operations that change nothing return false and leave
// the flag alone.
TEST(Attribute, CachesUntilAnOperationMarksItDirty) {
  attribute a(10, "F0", attributeType::normalAttribute, -1);
  modifierRef m = flat(5);
  a.addModifier(m);
  EXPECT_FLOAT_EQ(a.value(), 15);
  m->value = 100;  // direct change: the cache stays
  EXPECT_FALSE(a.dirty());
  EXPECT_FLOAT_EQ(a.value(), 15);
  // The next read now takes in the changed modifier: 10 + 100 = 110.
  a.setDirty();
  EXPECT_FLOAT_EQ(a.value(), 110);

  EXPECT_FALSE(a.removeModifier(flat(100)));  // an equal but different object
  EXPECT_FALSE(a.dirty());
  EXPECT_TRUE(a.removeModifier(m));
  EXPECT_FLOAT_EQ(a.value(), 10);
  // Writing the base value it already has counts as no change, so no recomputation is triggered.
  EXPECT_FALSE(a.updateBaseValueBaseAttribute(10));
  EXPECT_FALSE(a.dirty());
  EXPECT_TRUE(a.updateBaseValueBaseAttribute(12));
  EXPECT_FLOAT_EQ(a.value(), 12);
}

TEST(Attribute, RemoveFromSourceMatchesEqualTextButModifyNeedsTheSameObject) {
  attribute a(0, "F2", attributeType::normalAttribute, -1);
  // Both sword modifiers get this same source object, passed by value. A later text("sword") has
  // equal text but is another object, which is the difference the test turns on.
  const modifierSource item = modifierSource::text("sword");
  a.addModifier(flat(1, item));
  a.addModifier(flat(2, item));
  a.addModifier(flat(4, modifierSource::text("other")));

  engine::LogCapture log;
  // The text is equal but the object differs, so nothing is changed: the call logs once, returns
  // false, and the sum stays 1 + 2 + 4 = 7.
  EXPECT_FALSE(a.modifyFirstModifierFromSource(modifierSource::text("sword"), 9));
  EXPECT_EQ(log.count("No modifier of that source on the attribute"), 1);
  EXPECT_FLOAT_EQ(a.value(), 7);

  // Both sword modifiers become 3, giving 3 + 3 + 4 = 10.
  EXPECT_TRUE(a.modifyFirstModifierFromSource(item, 3));  // every modifier of the source
  EXPECT_FLOAT_EQ(a.value(), 10);

  // Removal compares by text, so a fresh source object is enough to take out both sword modifiers
  // and leave 4. The second call finds none and returns false.
  EXPECT_TRUE(a.removeFromSource(modifierSource::text("sword")));
  EXPECT_FLOAT_EQ(a.value(), 4);
  EXPECT_FALSE(a.removeFromSource(modifierSource::text("sword")));
}

// Both integers hold 0, so a match by content would remove both modifiers. The address alone tells
// them apart.
TEST(Attribute, ObjectSourcesMatchByIdentityOnly) {
  int itemA = 0, itemB = 0;
  attribute a(0, "F2", attributeType::normalAttribute, -1);
  a.addModifier(flat(1, modifierSource::of(&itemA)));
  a.addModifier(flat(2, modifierSource::of(&itemB)));
  EXPECT_TRUE(a.removeFromSource(modifierSource::of(&itemA)));
  EXPECT_FLOAT_EQ(a.value(), 2);

  engine::LogCapture log;
  // This modifier has no source, while the one left from itemB has. The change below must reach
  // the first and pass over the second: 2 + 6 = 8.
  a.addModifier(flat(5));
  EXPECT_TRUE(a.modifyFirstModifierFromSource(modifierSource(), 6));  // null source matches sourceless modifiers
  EXPECT_EQ(log.count("to change for no source"), 1);
  EXPECT_FLOAT_EQ(a.value(), 8);
}

// A sharing attribute refers to the same modifier list but keeps its own limit, cached value and
// dirty flag. Whoever changes the list through one attribute must call setDirty() on the others,
// or they go on answering with the old number.
TEST(Attribute, SharingConstructorSharesTheListButNotTheCache) {
  attribute a(10, "F0", attributeType::normalAttribute, 50);
  a.addModifier(flat(5));
  attribute b = attribute::sharing(a);
  // The limit of 50 is not carried over, so the new attribute starts unbounded.
  EXPECT_FLOAT_EQ(b.getLimit(), -1);
  EXPECT_FLOAT_EQ(b.value(), 15);
  // The list now gives 10 + 5 + 100 = 115, which the first attribute cuts to its limit of 50. Only
  // the attribute used for the call is marked dirty.
  a.addModifier(flat(100));
  EXPECT_FLOAT_EQ(a.value(), 50);
  EXPECT_FLOAT_EQ(b.value(), 15);  // b is not dirty
  b.setDirty();
  EXPECT_FLOAT_EQ(b.value(), 115);
  EXPECT_TRUE(a.removeAllModifier());
  EXPECT_TRUE(b.getModifiers().empty());
}

// A plain copy owns its list and copies of the modifiers: a modifier added,
// removed or changed through either side reaches only that side, so neither
// cache goes stale. Sharing is asked for by name.
TEST(Attribute, APlainCopyIsIndependentWhereSharingIsNot) {
  attribute original(10, "F0", attributeType::normalAttribute, -1);
  // Only the address matters here: it serves as the identity of the source.
  const int tag = 0;
  const modifierRef common = makeModifier(5, attributeCate::strength, modifierType::flat, modifierSource::of(&tag));
  original.addModifier(common);
  EXPECT_FLOAT_EQ(original.value(), 15);

  attribute copy(original);
  // Assignment is checked beside copy construction, since both must give the target a list of its
  // own.
  attribute assigned;
  assigned = original;
  attribute shared = attribute::sharing(original);
  EXPECT_FLOAT_EQ(copy.value(), 15);
  EXPECT_FLOAT_EQ(assigned.value(), 15);
  ASSERT_EQ(copy.getModifiers().size(), 1u);
  EXPECT_NE(copy.getModifiers().front(), common) << "the copy holds modifiers of its own";
  EXPECT_TRUE(modifierSource::EqualsStringOrReference(copy.getModifiers().front()->source, common->source))
      << "from the same source, so removal by source still finds them";

  // A change of the modifier through the original moves the original alone.
  EXPECT_TRUE(original.modifyFirstModifierFromSource(modifierSource::of(&tag), 50));
  EXPECT_FLOAT_EQ(original.value(), 60);
  EXPECT_FLOAT_EQ(copy.value(), 15);
  // Recomputing skips the cache, so a modifier still shared with the original would show up here
  // as 60.
  EXPECT_FLOAT_EQ(copy.calculateFinalValue(), 15) << "its cache is not stale: its value did not move";
  EXPECT_FLOAT_EQ(assigned.calculateFinalValue(), 15);

  copy.addModifier(flat(100));
  assigned.addModifier(flat(1000));
  EXPECT_FLOAT_EQ(copy.value(), 115);
  EXPECT_FLOAT_EQ(assigned.value(), 1015);
  EXPECT_EQ(original.getModifiers().size(), 1u);
  EXPECT_FLOAT_EQ(original.calculateFinalValue(), 60);

  shared.addModifier(flat(20));
  EXPECT_EQ(original.getModifiers().size(), 2u) << "a sharing attribute adds to the very list";
  EXPECT_EQ(shared.getModifiers().front(), common) << "and holds the very modifiers";
  EXPECT_EQ(copy.getModifiers().size(), 2u);
  // The addition went through the sharing attribute and marked that one dirty, so the original
  // needs this call before it sees 10 + 50 + 20 = 80.
  original.setDirty();
  EXPECT_FLOAT_EQ(original.value(), 80);
  EXPECT_TRUE(copy.removeFromSource(modifierSource::of(&tag)));
  // The copied modifier of 5 is gone and the copy's own 100 stays: 10 + 100 = 110.
  EXPECT_FLOAT_EQ(copy.value(), 110);
  EXPECT_FLOAT_EQ(original.calculateFinalValue(), 80) << "removing through the copy leaves the original alone";
}

// The constructor that takes a category reports normalAttribute even when it is handed
// baseAttribute.
TEST(Attribute, SkillAttributeIsAlwaysNormal) {
  attribute a(3, attributeCate::range, "F2", attributeType::baseAttribute);
  EXPECT_EQ(a.type(), attributeType::normalAttribute);
  EXPECT_EQ(a.category(), attributeCate::range);
  attribute d;
  EXPECT_EQ(d.format(), "F2");
  // A new attribute starts dirty, so its first value() computes instead of returning an unset
  // cache.
  EXPECT_TRUE(d.dirty());
}

struct LevelCase {
  attributeCate key;
  int lv;
  int innate;
  updateBaseValueType kind;
  float ratio;
  float expected;
};

class LevelScaling : public ::testing::TestWithParam<LevelCase> {};

// The base value is computed from the arguments of the call alone. The first call with level 77
// leaves a different base behind, which would distort the result if the second call built on it.
TEST_P(LevelScaling, BaseValueFromLevelAndInnate) {
  const LevelCase& c = GetParam();
  attribute a(0, "F0", attributeType::normalAttribute, -1);
  a.updateBaseValueOnLvInnate(c.key, 77, 0, c.kind, 1);  // replaced, not compounded
  ASSERT_TRUE(a.updateBaseValueOnLvInnate(c.key, c.lv, c.innate, c.kind, c.ratio));
  // The tolerance grows with the expected value, because the cases run from 20 to 3000000000 and
  // neighbouring floats at the top end lie hundreds apart. It needs a positive expected value.
  EXPECT_NEAR(a.getBaseValue(), c.expected, c.expected * 1e-6);
}

// Expected values are left as products so that each factor stays visible. For atk at level 25 with
// innate 4 that is 100 * 2 * 25 * 2.2 = 11000. In the pet row the caller's ratio of 1.1 comes in
// as the last factor: 3000 * 2 * 2 * 4 * 1.1 = 52800.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelScaling,
    ::testing::Values(LevelCase{attributeCate::hp, 1, 1, updateBaseValueType::character, 1, 720},
                      LevelCase{attributeCate::atk, 25, 4, updateBaseValueType::character, 1, 100 * 2 * 25 * 2.2f},
                      LevelCase{attributeCate::def, 40, 0, updateBaseValueType::character, 1, 5 * 9 * 40},
                      LevelCase{attributeCate::ki, 1, 0, updateBaseValueType::character, 1, 20},
                      LevelCase{attributeCate::hp, 10, 3, updateBaseValueType::mob, 1, 400 * 2 * 10 * 0.75f},
                      LevelCase{attributeCate::hp, 20, 0, updateBaseValueType::boss, 1, 5.2f * 400 * 20 * 20 * 1.3f},
                      LevelCase{attributeCate::ki, 1, 0, updateBaseValueType::boss, 1, 2000000000.0f * 2 * 0.75f},
                      LevelCase{attributeCate::def, 60, 0, updateBaseValueType::boss, 1, 50 * 15 * 30 * 60 * 2.2f},
                      LevelCase{attributeCate::hp, 45, 0, updateBaseValueType::obelisk, 1, 920 * 7 * 45},
                      LevelCase{attributeCate::atk, 5, 0, updateBaseValueType::obelisk, 1, 4 * 1000 / 6.0f * 5 * 4},
                      LevelCase{attributeCate::hp, 2, 4, updateBaseValueType::pet, 1.1f, 3000 * 2 * 2 * 4 * 1.1f}));

TEST(Attribute, LevelScalingIgnoresOtherCategoriesAndOutOfTableLevels) {
  attribute a(7, "F0", attributeType::normalAttribute, -1);
  // Reading the value clears the dirty flag, so the last check can show that the refused calls did
  // not set it.
  a.value();
  // The refusals have three different causes: a category without level scaling, an innate value of
  // 9, and a mob level of 170. Each returns false and keeps the base at 7.
  EXPECT_FALSE(a.updateBaseValueOnLvInnate(attributeCate::hprecover, 10, 1, updateBaseValueType::character, 1));
  EXPECT_FALSE(a.updateBaseValueOnLvInnate(attributeCate::hp, 10, 9, updateBaseValueType::character, 1));
  EXPECT_FALSE(a.updateBaseValueOnLvInnate(attributeCate::hp, 170, 0, updateBaseValueType::mob, 1));
  EXPECT_FLOAT_EQ(a.getBaseValue(), 7);
  EXPECT_FALSE(a.dirty());
}

TEST(EquipmentRange, RankIsTheQuarterOfTheRange) {
  EquipmentAttributeRange r(10, 50, attributeCate::atk, modifierType::flat);
  // Each quarter is (50 - 10) / 4 = 10 wide, and a value on a boundary belongs to the upper one,
  // so 20 has rank 1. The maximum would come out as 4 and is held at 3, as is 80 above the range;
  // -5 below it gives 0.
  const std::pair<float, int> cases[] = {{10, 0}, {19.9f, 0}, {20, 1}, {30, 2}, {45, 3}, {50, 3}, {80, 3}, {-5, 0}};
  for (auto [v, rank] : cases) EXPECT_EQ(r.getRank(v), rank) << v;
  // With equal ends there is no width to divide by, and every tested value gets rank 0.
  EquipmentAttributeRange empty(5, 5, attributeCate::atk, modifierType::flat);
  for (float v : {4.0f, 5.0f, 6.0f}) EXPECT_EQ(empty.getRank(v), 0) << v;
  // Both ends are multiplied by the factor.
  r.modifyMinMax(2);
  EXPECT_FLOAT_EQ(r.minValue, 20);
  EXPECT_FLOAT_EQ(r.maxValue, 100);
}

// A per modifier holds a fraction and prints it times 100, so 0.25 becomes "25%". A flat modifier
// prints its number as it is, with a percent sign added for critrate but not for critdmgresist.
TEST(Modifier, PrintsPercentAndFlatValues) {
  EXPECT_EQ(makeModifier(0.25f, attributeCate::atk, modifierType::per)->printSelf(), "25%");
  EXPECT_EQ(makeModifier(12, attributeCate::critrate, modifierType::flat)->printSelf(), "12%");
  EXPECT_EQ(makeModifier(12, attributeCate::critdmgresist, modifierType::flat)->printSelf(), "12");
  EXPECT_EQ(makeModifier(2.5f, attributeCate::atk, modifierType::flat)->printSelf(), "2.5");
}

}  // namespace
