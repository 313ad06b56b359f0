#pragma once
// One of the player's properties: a defended obelisk of a map.

#include <cstdint>

#include "model/PlayerMerit.h"

struct propertiesData {
  std::int32_t mapindex = 0;
  std::int32_t round = 0;  // the highest obelisk round reached
  std::int32_t towerLv = 0;
  propertyType pType = propertyType::obelisk;
};
