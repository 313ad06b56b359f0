/*
 * Compares, hashes and orders item identities and converts them to and from three saved numbers.
 * The family class and sub-type sit in the base object, so an identity copied as a plain
 * thingIdentity loses nothing. Equality looks at class, type, index and sub-type, while ordering
 * stops earlier, so two identities can tie in order without being equal.
 */
#include "model/thingIdentity.h"

#include <cstdint>

namespace {

// Puts equipment before consumable, the reverse of their enum values; dataless and material keep 2
// and 3.
int familyRank(ThingType t) {
  switch (t) {
    case ThingType::equipment: return 0;
    case ThingType::consumable: return 1;
    default: return static_cast<int>(t);
  }
}

int compareInts(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

thingIdentity::thingIdentity(ThingType t, int i) : tType(t), index(i) {}

bool thingIdentity::Equals(const thingIdentity* other) const {
  if (!other || other->kind != kind) return false;
  return tType == other->tType && index == other->index && subType() == other->subType();
}

// A plain identity leaves sub out. Consumable food at index 2 gives 391, then 391 * 23 + 2 = 8995,
// then 8995 * 23 + 1 = 206886.
std::int32_t thingIdentity::GetHashCode() const {
  // 32-bit wrap-around arithmetic.
  std::uint32_t h = 17u * 23u + static_cast<std::uint32_t>(tType);
  h = h * 23u + static_cast<std::uint32_t>(index);
  if (kind != identityClass::plain) h = h * 23u + static_cast<std::uint32_t>(sub);
  return static_cast<std::int32_t>(h);
}

int thingIdentity::CompareTo(const thingIdentity* other) const {
  if (!other) return 1;
  const int family = compareInts(familyRank(tType), familyRank(other->tType));
  if (family != 0) return family;
  switch (tType) {
    case ThingType::consumable:
    case ThingType::equipment:
    // The index is not compared: weapons at 0 and 5 give 0.
    case ThingType::material: return compareInts(subType(), other->subType());
    case ThingType::dataless: return compareInts(index, other->index);
  }
  // Reached by a type value outside the enum.
  return compareInts(index, other->index);
}

std::array<std::int32_t, 3> thingIdentity::toItemData() const {
  return {static_cast<std::int32_t>(tType), subType(), index};
}

// Type 2 and unknown numbers give a plain identity, which drops subt.
thingIdentity thingIdentity::getIdentityFromItemData(int thingt, int subt, int i) {
  switch (thingt) {
    case 3: return materialIdentity(ThingType::material, i, static_cast<materialType>(subt));
    case 1: return equipmentIdentity(ThingType::equipment, i, static_cast<equipmentType>(subt));
    case 0: return consumableIdentity(ThingType::consumable, i, static_cast<consumableType>(subt));
    default: return thingIdentity(static_cast<ThingType>(thingt), i);
  }
}

std::string thingIdentity::describe() const {
  return "(" + std::to_string(static_cast<int>(tType)) + ", " + std::to_string(subType()) + ", " + std::to_string(index) +
         ")";
}

bool thingIdentity::same(const thingIdentity* a, const thingIdentity* b) {
  if (!a) return !b;
  return a->Equals(b);
}

// A null a is neither less nor greater than anything; a null b sorts below any a that is set.
bool thingIdentity::less(const thingIdentity* a, const thingIdentity* b) { return a && a->CompareTo(b) < 0; }
bool thingIdentity::greater(const thingIdentity* a, const thingIdentity* b) { return a && a->CompareTo(b) > 0; }
bool thingIdentity::lessOrEqual(const thingIdentity* a, const thingIdentity* b) {
  return a ? a->CompareTo(b) <= 0 : !b;
}
bool thingIdentity::greaterOrEqual(const thingIdentity* a, const thingIdentity* b) {
  return a ? a->CompareTo(b) >= 0 : !b;
}
