/*
 * Fills an attribute set with the listed numbers, then starts health and Ki from the result.
 */
#include "model/fixedStats.h"

#include "model/petData.h"
#include "model/attribute.h"

void fixedStats::initStats() {
  petData zero;
  allStats = allAttributes(1, 0, &zero);
  // The set must exist first, because set skips categories it lacks.
  for (const auto& [category, value] : values) set(category, value);
  currentHp = allStats.getAttribute(attributeCate::hp);
  currentKi = allStats.getAttribute(attributeCate::ki);
}

void fixedStats::set(attributeCate category, float value) {
  if (attribute* a = allStats.getAttributeLit(category)) {
    a->removeAllModifier();
    a->updateBaseValueBaseAttribute(value);
  }
}
