#pragma once
// The saved record of the player: a character record and the player's own
// fields (main-mission progress, home map, team name, premium-currency
// counters, obelisks, unlocked controls, held missions, tutorial sections).

#include <cstdint>
#include <string>
#include <vector>

#include "game/playercontrolStats.h"
#include "game/taskData.h"
#include "model/characterRecords.h"
#include "model/propertiesData.h"

// A new one holds empty lists and nothing unlocked.
struct PlayerStatsData : CharacterStatsData {
  std::int32_t currentMainM = 0;
  std::int32_t currentInn = 0;
  std::string teamName;
  std::int32_t tutorialSection = 0;
  std::int64_t ChargedGem = 0;
  std::int64_t EarnGem = 0;
  std::int64_t UsedGem = 0;
  std::vector<propertiesData> properties;
  playercontrolStats playerControlData;
  std::vector<taskData> taskdata;
  std::vector<std::int32_t> tutorialIndex;
};
RECORD_JSON_BY_HAND(PlayerStatsData)
RECORD_JSON_KEEPS_ORDER(PlayerStatsData)
