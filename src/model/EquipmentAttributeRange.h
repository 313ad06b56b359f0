#pragma once
// The range from which a random equipment modifier is rolled.

#include "model/attributeCate.h"

class EquipmentAttributeRange {
 public:
  EquipmentAttributeRange() = default;
  EquipmentAttributeRange(float minValue, float maxValue, attributeCate atype, modifierType t);

  void modifyMinMax(float ratio);
  // The quarter of the range (0 to 3) in which a rolled value lies; 0 for an empty range.
  int getRank(float value) const;

  float minValue = 0;
  float maxValue = 0;
  attributeCate atype = attributeCate::strength;
  modifierType mtype = modifierType::flat;
};
