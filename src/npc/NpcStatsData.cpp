#include "npc/NpcStatsData.h"

#define NSD_FIELDS(X) X(breakWaitYear) X(mainElement) X(talkData) X(skillPoint)

template <StaticTool::jsonKind Json>
void to_json(Json& j, const NpcStatsData& d) {
  to_json(j, static_cast<const CharacterStatsData&>(d));
#define NSD_WRITE(f) StaticTool::writeField(j, #f, d.f);
  NSD_FIELDS(NSD_WRITE)
#undef NSD_WRITE
}
RECORD_JSON_BY_HAND_WRITERS(NpcStatsData)

void from_json(const nlohmann::json& j, NpcStatsData& d) {
  from_json(j, static_cast<CharacterStatsData&>(d));
#define NSD_READ(f) StaticTool::readField(j, #f, d.f);
  NSD_FIELDS(NSD_READ)
#undef NSD_READ
}
