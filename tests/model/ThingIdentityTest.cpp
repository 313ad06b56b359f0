/*
 * Checks the value type that names an item by family, sub-type and index: equality, hash, the
 * three numbers it is saved as, and sort order. Equality and order follow different rules, since
 * order ignores the index within a sub-type, so a comparison of 0 does not mean two identities are
 * equal. Null pointers have results of their own in the static comparisons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/thingIdentity.h"

namespace {

using TT = ThingType;

TEST(ThingIdentity, EqualityNeedsTheSameClassAndNumbers) {
  const consumableIdentity a(TT::consumable, 3, consumableType::bill), b(TT::consumable, 3, consumableType::bill);
  const consumableIdentity food(TT::consumable, 3, consumableType::food);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a == food);
  // The same family and index are not enough: a plain identity never equals one that carries a
  // sub-type.
  EXPECT_FALSE(thingIdentity(TT::consumable, 2) == consumableIdentity(TT::consumable, 2, consumableType::bill));
  EXPECT_FALSE(thingIdentity(TT::dataless, 1) == materialIdentity(TT::dataless, 1, materialType::material));
  const thingIdentity sliced = a;  // a copy keeps its class
  EXPECT_TRUE(sliced == a);
  EXPECT_TRUE(thingIdentity::same(nullptr, nullptr));
  EXPECT_FALSE(thingIdentity::same(nullptr, &a));
  EXPECT_FALSE(thingIdentity::same(&a, nullptr));
  EXPECT_FALSE(a.Equals(nullptr));
}

TEST(ThingIdentity, Hashes) {
  EXPECT_EQ(thingIdentity(TT::equipment, 4).GetHashCode(), 9020);
  EXPECT_EQ(thingIdentity(TT::dataless, 0).GetHashCode(), 8993 + 46);
  // The sub-type extends the plain hash: (8993 + 23 * 1 + 7) * 23 + 5 = 207534, where 1 is the
  // family, 7 the index and 5 the ring sub-type.
  EXPECT_EQ(equipmentIdentity(TT::equipment, 7, equipmentType::Ring).GetHashCode(), 206839 + 529 + 23 * 7 + 5);
  // Wraps around in 32 bits.
  EXPECT_EQ(thingIdentity(TT::dataless, 2147483647).GetHashCode(), static_cast<std::int32_t>(2147483647u + 8993u + 46u));
}

TEST(ThingIdentity, StoredTripleRoundTrips) {
  // The order is family, sub-type, index, and -1 marks an identity without a sub-type.
  EXPECT_EQ(thingIdentity(TT::dataless, 2).toItemData(), (std::array<std::int32_t, 3>{2, -1, 2}));
  EXPECT_TRUE(thingIdentity::getIdentityFromItemData(2, -1, 2) == thingIdentity(TT::dataless, 2));
  const thingIdentity ring = thingIdentity::getIdentityFromItemData(1, 5, 7);
  EXPECT_EQ(ring.classOf(), thingIdentity::identityClass::equipment);
  EXPECT_TRUE(ring == equipmentIdentity(TT::equipment, 7, equipmentType::Ring));
  const thingIdentity cases[] = {consumableIdentity(TT::consumable, 9, consumableType::petnet),
                                 equipmentIdentity(TT::equipment, 19, equipmentType::Armor),
                                 materialIdentity(TT::material, 4, materialType::herb), thingIdentity(TT::dataless, 1)};
  for (const thingIdentity& id : cases) {
    const auto triple = id.toItemData();
    EXPECT_TRUE(thingIdentity::getIdentityFromItemData(triple[0], triple[1], triple[2]) == id) << id.describe();
  }
}

TEST(ThingIdentity, OrderingByFamilyThenSubType) {
  const equipmentIdentity weapon(TT::equipment, 5, equipmentType::Weapon);
  const consumableIdentity pill(TT::consumable, 1, consumableType::bill), otherPill(TT::consumable, 8, consumableType::bill);
  const consumableIdentity book(TT::consumable, 0, consumableType::skillbook);
  const materialIdentity material(TT::material, 0, materialType::material);
  const thingIdentity gold(TT::dataless, 1), ring(TT::dataless, 0);
  std::vector<thingIdentity> list = {material, gold, book, pill, weapon, ring};
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a < b; });
  // The pill has index 1 and the book index 0, yet the pill comes first, as the sub-type decides.
  // The two dataless entries do sort by index, 0 before 1.
  const std::vector<thingIdentity> expected = {weapon, pill, book, ring, gold, material};
  for (size_t n = 0; n < list.size(); ++n) EXPECT_TRUE(list[n] == expected[n]) << n << " " << list[n].describe();
  // Indexes 1 and 8 compare as level, so a stable sort keeps such pills in their given order.
  EXPECT_EQ(pill.CompareTo(&otherPill), 0);
  EXPECT_EQ(pill.CompareTo(nullptr), 1);
  // With null on one side these comparisons are false in both directions, although CompareTo ranks
  // an identity after null. Two nulls do pass lessOrEqual.
  EXPECT_FALSE(thingIdentity::less(nullptr, &pill));
  EXPECT_FALSE(thingIdentity::greater(nullptr, &pill));
  EXPECT_TRUE(thingIdentity::lessOrEqual(nullptr, nullptr));
  EXPECT_FALSE(thingIdentity::greaterOrEqual(nullptr, &pill));
}

}  // namespace
