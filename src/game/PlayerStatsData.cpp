/*
 * Names the player record's own fields, in the order the struct declares them, for its JSON
 * conversion.
 */
#include "game/PlayerStatsData.h"

RECORD_JSON_DERIVED_BY_HAND_DEFINITIONS(PlayerStatsData, CharacterStatsData, currentMainM, currentInn, teamName,
                                        tutorialSection, ChargedGem, EarnGem, UsedGem, properties, playerControlData,
                                        taskdata, tutorialIndex)
