#pragma once
// An inborn quality of a character: a named bundle of modifiers with a rank
// (tier 0 to 4) and an accumulation count (extra purchases).

#include <cstdint>
#include <string>

#include "model/attributeModifier.h"

class innateTrait {
 public:
  innateTrait() = default;
  // The copy a character receives from a template: fresh copies of the
  // modifiers, each with the innate tag as source; not yet loaded.
  innateTrait(const innateTrait& t);
  innateTrait& operator=(const innateTrait& t);
  innateTrait(innateTrait&&) noexcept = default;
  innateTrait& operator=(innateTrait&&) noexcept = default;
  explicit innateTrait(std::string name);

  // The trait's own modifier list, not a copy.
  modifierList& getTraitRef() { return traits; }
  const modifierList& getTraitRef() const { return traits; }
  // `rank` raised by `accumulate`, at most 4 and never below `rank`.
  std::int32_t getRank() const;
  // "t" and the effective rank: the key of the rank's name in the "stat" table.
  std::string getRankCateString() const;
  // Copies of the modifiers; on the first call only, scaled by accumulate + 1.
  modifierList getFinalTraitModifier();

  // Negative when `other` ranks lower, 0 when equal, positive when higher;
  // 1 for no trait. Sorting ascending by it puts the highest ranks first.
  int CompareTo(const innateTrait* other) const;
  bool operator>(const innateTrait& b) const { return CompareTo(&b) > 0; }
  bool operator<(const innateTrait& b) const { return CompareTo(&b) < 0; }
  bool operator>=(const innateTrait& b) const { return CompareTo(&b) >= 0; }
  bool operator<=(const innateTrait& b) const { return CompareTo(&b) <= 0; }

  modifierList traits;
  std::string traitName;
  std::int32_t rank = 0;
  std::int32_t index = 0;
  std::int32_t accumulate = 0;
  bool loaded = false;
};

// The source of every modifier of a character's traits.
modifierSource innateSource();
