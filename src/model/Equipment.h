#pragma once
// Equipment: a piece carries rolled attribute modifiers that it adds to its
// wearer while equipped. Its template lists the attributes it may roll; the
// number it gets decides its rank category.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "model/EquipmentAttributeRange.h"
#include "model/Things.h"
#include "model/attributeModifier.h"

class Equipment : public Things {
 public:
  Equipment() = default;
  // The copy's modifiers are its own, with the copy as their source.
  Equipment(const Equipment& other);
  std::shared_ptr<Things> cloneObject() const override;

  const thingIdentity* getIdentity() const override;
  void setIdentity(const thingIdentity& i) override;

  bool isNotSetUp() const { return statsModifier.empty(); }
  int getRankCate() const { return rankCate; }
  void setRankCate(int c) { rankCate = c; }
  std::string getRankCateString() const { return "t" + std::to_string(rankCate); }
  const std::vector<EquipmentAttributeRange>& getARange() const { return attributeRange; }
  void setAttributeRange(std::vector<EquipmentAttributeRange> ranges) { attributeRange = std::move(ranges); }
  // The source of every modifier of this piece.
  modifierSource source() const { return modifierSource::of(this); }

  // Rolls the number of attributes by rank, then each attribute's value.
  void setRandomAttributes(float lucky);
  // The attribute lines of the text form; false (with a warning) when the text
  // is empty or malformed, leaving the piece as it was.
  bool setAttributesFromString(const std::string& text);
  // A piece from the text form: type and template index, count, then the
  // attribute lines. None, with a warning, for a malformed text.
  static std::shared_ptr<Equipment> CreateEquipmentFromString(const std::string& text);

  int getModifierRank(const attributeModifier& m) const;
  float getMaxModifierValueOf(const attributeModifier& m) const;
  std::string getCompareCateNumToMax() const;
  std::vector<engine::AsyncOperation<std::string>> printRange() const;

  modifierList statsModifier;
  std::vector<EquipmentAttributeRange> attributeRange;
  std::int32_t rankCate = 0;
  std::optional<equipmentIdentity> identity;

 private:
  modifierRef modifierFrom(const EquipmentAttributeRange& range, float v) const;
  void keepSortedByCategory(modifierList modifiers);
  const EquipmentAttributeRange* rangeOf(const attributeModifier& m) const;
};

class Weapon : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  // The picture of the rank-0 weapon of the same level band.
  engine::SpritePtr getCombatSprite() const;

  std::string impact;
};

class Armor : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  int CompareTo(const Things* other) const override;
  std::int32_t gender = 0;
};

class Pants : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  int CompareTo(const Things* other) const override;
  std::int32_t gender = 0;
};

class Glove : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
};

class Boot : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
};

class Ring : public Equipment {
 public:
  std::shared_ptr<Things> cloneObject() const override;
};
