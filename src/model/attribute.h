#pragma once
// One named value: a base value plus modifiers, turned into a final value on
// demand and cached until something changes.

#include <memory>
#include <string>

#include "model/attributeModifier.h"

class attribute {
 public:
  attribute();
  attribute(float initValue, std::string r, attributeType t, float limit);
  attribute(std::string r, attributeType t);
  // A skill attribute: always a normal attribute, whatever `t` says.
  attribute(float initValue, attributeCate s, std::string r, attributeType t);
  // A second attribute over the same data: shares `r`'s modifier list (the
  // very list), copies base value, format and type, has no bound.
  static attribute sharing(const attribute& r);
  // A skill attribute that the menus show as a percent.
  static attribute skillPercent(float initValue, attributeCate s, std::string r);
  // A plain copy is independent: copies of the modifiers (same values,
  // types and sources) in a list of its own, so nothing added, removed or
  // changed through one moves the other's value behind its cache. Only
  // `sharing` makes two attributes over one list.
  attribute(const attribute& other);
  attribute& operator=(const attribute& other);
  attribute(attribute&&) noexcept = default;
  attribute& operator=(attribute&&) noexcept = default;

  float getBaseValue() const { return baseValue; }
  // The final value; recomputed only when dirty.
  float value();
  float calculateFinalValue() const;
  void setDirty() { isDirty = true; }
  bool dirty() const { return isDirty; }

  void addModifier(const modifierRef& modifier);
  // Removes the first occurrence of that very object.
  bool removeModifier(const modifierRef& modifier);
  // Removes every modifier whose source equals `s` as text or is the same object.
  bool removeFromSource(const modifierSource& s);
  bool removeAllModifier();
  // Sets every modifier whose source is the very object `s` to `newVal`.
  bool modifyFirstModifierFromSource(const modifierSource& s, float newVal);
  bool updateBaseValueBaseAttribute(float newVal);
  bool updateBaseValueOnLvInnate(attributeCate key, int lv, int innate, updateBaseValueType objType, float ratio);

  static bool EqualsStringOrReference(const modifierSource& a, const modifierSource& b) {
    return modifierSource::EqualsStringOrReference(a, b);
  }

  const modifierList& getModifiers() const { return *modifiers; }
  const std::string& format() const { return rType; }
  attributeType type() const { return atype; }
  attributeCate category() const { return ctype; }
  float getLimit() const { return limit; }

 private:
  float baseValue = 0.0f;
  std::shared_ptr<modifierList> modifiers;
  attributeType atype = attributeType::normalAttribute;
  std::string rType = "F2";
  attributeCate ctype = attributeCate::strength;
  bool isDirty = true;
  float _value = 0.0f;
  float limit = -1.0f;
};
