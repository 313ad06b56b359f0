/*
 * Defines the JSON form of an NPC's record on top of its base record.
 */
#include "npc/NpcStatsData.h"

RECORD_JSON_DERIVED_BY_HAND_DEFINITIONS(NpcStatsData, CharacterStatsData, breakWaitYear, mainElement, talkData,
                                        skillPoint)
