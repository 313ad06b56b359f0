#include "game/PlayerStatsData.h"

#define PSD_FIELDS(X)                                                                                            \
  X(currentMainM) X(currentInn) X(teamName) X(tutorialSection) X(ChargedGem) X(EarnGem) X(UsedGem) X(properties) \
  X(playerControlData) X(taskdata) X(tutorialIndex)

template <StaticTool::jsonKind Json>
void to_json(Json& j, const PlayerStatsData& d) {
  to_json(j, static_cast<const CharacterStatsData&>(d));
#define PSD_WRITE(f) StaticTool::writeField(j, #f, d.f);
  PSD_FIELDS(PSD_WRITE)
#undef PSD_WRITE
}
RECORD_JSON_BY_HAND_WRITERS(PlayerStatsData)

void from_json(const nlohmann::json& j, PlayerStatsData& d) {
  from_json(j, static_cast<CharacterStatsData&>(d));
#define PSD_READ(f) StaticTool::readField(j, #f, d.f);
  PSD_FIELDS(PSD_READ)
#undef PSD_READ
}
