#pragma once
// The identity of an item kind: its factory family, the list inside the
// family (the sub-type, or none) and its position in that list. A small value:
// the family's identity class travels with every copy, and identities of
// different classes are never equal.

#include <array>
#include <cstdint>
#include <string>

enum class ThingType : std::int32_t { consumable = 0, equipment = 1, dataless = 2, material = 3 };
enum class consumableType : std::int32_t { bill = 0, food = 1, skillbook = 2, talisma = 3, petnet = 4 };
enum class equipmentType : std::int32_t { Weapon = 0, Armor = 1, Pants = 2, Glove = 3, Boot = 4, Ring = 5 };
enum class materialType : std::int32_t { material = 0, herb = 1 };
enum class datalessType : std::int32_t { gold = 0, storeRing = 1, gold1 = 2 };

class thingIdentity {
 public:
  // Which class the identity is: the plain one or a family's.
  enum class identityClass : std::int32_t { plain, consumable, equipment, material };

  thingIdentity() = default;
  thingIdentity(ThingType t, int index);
  virtual ~thingIdentity() = default;
  thingIdentity(const thingIdentity&) = default;
  thingIdentity& operator=(const thingIdentity&) = default;

  // Same class, thing type, index and (for the families) sub-type.
  bool Equals(const thingIdentity* other) const;
  std::int32_t GetHashCode() const;
  // Family rank (equipment, consumable, dataless, material), then the sub-type
  // (or, for dataless, the index). 1 when `other` is null.
  int CompareTo(const thingIdentity* other) const;
  // Thing type, sub-type (-1 for the plain class) and index.
  std::array<std::int32_t, 3> toItemData() const;
  static thingIdentity getIdentityFromItemData(int thingt, int subt, int index);

  identityClass classOf() const { return kind; }
  // The sub-type value; -1 for the plain class.
  std::int32_t subType() const { return kind == identityClass::plain ? -1 : sub; }
  std::string describe() const;

  // Null-aware comparisons.
  static bool same(const thingIdentity* a, const thingIdentity* b);
  static bool less(const thingIdentity* a, const thingIdentity* b);
  static bool greater(const thingIdentity* a, const thingIdentity* b);
  static bool lessOrEqual(const thingIdentity* a, const thingIdentity* b);
  static bool greaterOrEqual(const thingIdentity* a, const thingIdentity* b);

  bool operator==(const thingIdentity& b) const { return Equals(&b); }
  bool operator<(const thingIdentity& b) const { return CompareTo(&b) < 0; }
  bool operator>(const thingIdentity& b) const { return CompareTo(&b) > 0; }
  bool operator<=(const thingIdentity& b) const { return CompareTo(&b) <= 0; }
  bool operator>=(const thingIdentity& b) const { return CompareTo(&b) >= 0; }

  ThingType tType = ThingType::consumable;
  std::int32_t index = 0;

 protected:
  thingIdentity(ThingType t, int i, identityClass c, std::int32_t subType) : tType(t), index(i), kind(c), sub(subType) {}

 private:
  identityClass kind = identityClass::plain;
  std::int32_t sub = -1;
};

class consumableIdentity : public thingIdentity {
 public:
  consumableIdentity() : consumableIdentity(ThingType::consumable, 0, consumableType::bill) {}
  consumableIdentity(ThingType t, int i, consumableType type)
      : thingIdentity(t, i, identityClass::consumable, static_cast<std::int32_t>(type)) {}
  consumableType iType() const { return static_cast<consumableType>(subType()); }
};

class equipmentIdentity : public thingIdentity {
 public:
  equipmentIdentity() : equipmentIdentity(ThingType::equipment, 0, equipmentType::Weapon) {}
  equipmentIdentity(ThingType t, int i, equipmentType type)
      : thingIdentity(t, i, identityClass::equipment, static_cast<std::int32_t>(type)) {}
  equipmentType iType() const { return static_cast<equipmentType>(subType()); }
};

class materialIdentity : public thingIdentity {
 public:
  materialIdentity() : materialIdentity(ThingType::material, 0, materialType::material) {}
  materialIdentity(ThingType t, int i, materialType type)
      : thingIdentity(t, i, identityClass::material, static_cast<std::int32_t>(type)) {}
  materialType iType() const { return static_cast<materialType>(subType()); }
};
