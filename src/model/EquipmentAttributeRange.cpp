/*
 * Scales a roll range and finds the quarter of it in which a value lies.
 */
#include "model/EquipmentAttributeRange.h"

#include <algorithm>
#include <cmath>

EquipmentAttributeRange::EquipmentAttributeRange(float minV, float maxV, attributeCate a, modifierType t)
    : minValue(minV), maxValue(maxV), atype(a), mtype(t) {}

void EquipmentAttributeRange::modifyMinMax(float ratio) {
  minValue *= ratio;
  maxValue *= ratio;
}

int EquipmentAttributeRange::getRank(float value) const {
  // In a range of 10 to 50, 35 gives 25 * 4 / 40 = 2.5, so quarter 2.
  const float q = std::floor((value - minValue) * 4.0f / (maxValue - minValue));
  if (!std::isfinite(q)) return 0;
  // The maximum itself gives 4 and is brought back to 3; values outside the range go to the
  // nearest quarter.
  return static_cast<int>(std::clamp(q, 0.0f, 3.0f));
}
