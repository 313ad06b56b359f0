#pragma once
// One of the player's properties: a defended obelisk of a map, with the next
// round to play and the tower's level (1 to the highest level).

#include <cstdint>

#include "model/PlayerMerit.h"
#include "toolbox/RecordJson.h"

struct propertiesData {
  propertiesData() = default;
  propertiesData(propertyType type, std::int32_t mapIndex, std::int32_t level, std::int32_t nextRound)
      : mapindex(mapIndex), round(nextRound), towerLv(level), pType(type) {}

  // One level up, then held in range and handed to the shared obelisk.
  void upgradeTower();
  // Holds the level within 1 and the highest level and hands round and level
  // to the shared obelisk, when there is one.
  void initTower();
  // On its own map, the scene's "OBELISK" takes the round and level.
  void checkLoad(std::int32_t currentMapIndex) const;

  friend bool operator==(const propertiesData&, const propertiesData&) = default;

  std::int32_t mapindex = 0;
  std::int32_t round = 0;
  std::int32_t towerLv = 0;
  propertyType pType = propertyType::obelisk;
};
RECORD_JSON(propertiesData, mapindex, round, towerLv, pType)
RECORD_JSON_KEEPS_ORDER(propertiesData)
