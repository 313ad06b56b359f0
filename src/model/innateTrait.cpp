/*
 * Copies traits with modifiers of their own, ranks them and hands out their modifiers scaled by
 * the accumulation count.
 */
#include "model/innateTrait.h"

#include <algorithm>

#include "toolbox/StaticToolTables.h"

modifierSource innateSource() { return modifierSource::tag(StaticTool::innateSourceName); }

innateTrait::innateTrait(const innateTrait& t)
    : traitName(t.traitName), rank(t.rank), index(t.index), accumulate(t.accumulate), loaded(false) {
  traits.reserve(t.traits.size());
  for (const modifierRef& m : t.traits) {
    if (!m) continue;
    traits.push_back(makeModifier(m->value, m->cType, m->mtype, innateSource()));
  }
}

innateTrait& innateTrait::operator=(const innateTrait& t) {
  // The temporary selects the move assignment, so this does not call itself, and the modifiers are
  // fresh as in the copy constructor.
  if (this != &t) *this = innateTrait(t);
  return *this;
}

innateTrait::innateTrait(std::string name) : traitName(std::move(name)) {}

std::int32_t innateTrait::getRank() const {
  if (accumulate == 0) return rank;
  // Rank 3 with accumulate 2 gives min(5, 4) = 4; a negative accumulate leaves the rank as it is.
  return std::max(rank, std::min(rank + accumulate, 4));
}

std::string innateTrait::getRankCateString() const { return "t" + std::to_string(getRank()); }

modifierList innateTrait::getFinalTraitModifier() {
  modifierList copies;
  copies.reserve(traits.size());
  for (const modifierRef& m : traits) {
    if (m) copies.push_back(std::make_shared<attributeModifier>(*m));
  }
  if (loaded) return copies;
  // Only the copies are scaled: with accumulate 2, a value of 10 is handed out as 30 and stays 10
  // in traits.
  const float factor = static_cast<float>(accumulate + 1);
  for (const modifierRef& m : copies) m->value *= factor;
  loaded = true;
  return copies;
}

int innateTrait::CompareTo(const innateTrait* other) const {
  if (!other) return 1;
  const std::int32_t mine = getRank();
  const std::int32_t theirs = other->getRank();
  return theirs < mine ? -1 : (theirs > mine ? 1 : 0);
}
