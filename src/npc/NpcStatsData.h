#pragma once
// The saved record of an NPC: a character record and the NPC's own fields.

#include <cstdint>

#include "model/characterRecords.h"
#include "npc/talkWithPlayerData.h"

// A new one has both talk flags off.
struct NpcStatsData : CharacterStatsData {
  std::int32_t breakWaitYear = 0;
  // The element of the skills it learns: none 0, fire 1, ice 2, thunder 3, sword 4.
  std::int32_t mainElement = 0;
  talkWithPlayerData talkData;
  std::int32_t skillPoint = 0;
};
RECORD_JSON_BY_HAND(NpcStatsData)
RECORD_JSON_KEEPS_ORDER(NpcStatsData)
