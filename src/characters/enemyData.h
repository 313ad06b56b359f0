#pragma once
// A monster template, as far as the enemy stats and the pets read it.

#include <cstdint>
#include <string>

#include "characters/PetControlData.h"

struct enemyData {
  std::int32_t lv = 0;
  std::int32_t index = 0;
  std::string enemyName;  // key in the "enemy" table
  bool isBoss = false;
  // The kind's behaviour as a pet; `canNotbePet` forbids capture.
  PetControlData petControl;
};
