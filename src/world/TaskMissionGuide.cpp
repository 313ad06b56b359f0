// Missions: where the guide points, and who takes a mission back.
#include <algorithm>

#include "characters/EnemyDatabase.h"
#include "characters/PlayerStats.h"
#include "model/enemyData.h"
#include "model/CharacterStats.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "world/missionLinks.h"

namespace {

// Entry 0 of a kind's homes is where missions send the player.
std::int32_t firstHomeOf(const enemyData& kind) {
  // The list is both optional and possibly empty; either way the answer is -1, which
  // getPathFindTarget takes as no map found.
  return kind.location && !kind.location->empty() ? kind.location->front() : -1;
}

// The first obelisk among the properties decides, whatever its round; -1 without a player or an
// obelisk.
std::int32_t playerObeliskMap() {
  const PlayerStats* player = missionLinks::playerStats();
  if (!player) return -1;
  for (const propertiesData& p : player->properties)
    if (p.pType == propertyType::obelisk) return p.mapindex;
  return -1;
}

}  // namespace

::pathFindTarget TaskMission::getPathFindTarget() const {
  const bool completed = getIsCompleted();
  // A delivery goes straight to the receiver. A finished killpick is kept out of this branch
  // because its way back depends on main or side, which is settled at the end.
  if (mType == MissionType::delivery || (completed && mType != MissionType::killpick)) {
    const std::int32_t map = missionLinks::mapHoldingCharacter(taskRewardDistributor);
    if (map == -1) return {-1, -1, MyObjectType::none};
    return {map, taskRewardDistributor, MyObjectType::character};
  }
  if (mType == MissionType::obelisk) return {playerObeliskMap(), -1, MyObjectType::obelisk};
  // An unfinished level mission, for example, has no place to point to.
  if (mType != MissionType::killpick) return {-1, -1, MyObjectType::none};

  ::pathFindTarget target{-1, -1, MyObjectType::none};
  for (const killpickSubMission& s : kpSetting.subMission) {
    // For a pick, -1 makes this count the bag anew, so materials used up since the last check
    // bring the sub-mission back as a target.
    if (s.isCompleted(-1)) continue;
    target.targetType = MyObjectType::enemy;
    target.targetIndex = s.targetIndex;
    if (s.subMType == killpickSubType::killEnemy) {
      if (const enemyData* kind = missionLinks::enemy(s.targetIndex)) target.mapIndex = firstHomeOf(*kind);
    } else if (s.subMType == killpickSubType::pick) {
      const EnemyDatabase* table = missionLinks::enemies();
      // The guide leads to a monster that drops the material, so the index set above, which is the
      // item's, is replaced by the monster's.
      if (const enemyData* dropper = table ? table->getEnemyData(s.targetMaterial()) : nullptr) {
        target.mapIndex = firstHomeOf(*dropper);
        target.targetIndex = dropper->index;
      }
    }
  }
  // Still -1 when nothing is left to do or no home map was found; both cases fall through to
  // whoever takes the mission back.
  if (target.mapIndex != -1) return target;
  if (!getIsmain()) {
    target.mapIndex = missionLinks::nearestMapWithFacility(submimssionpanel);
    target.targetType = MyObjectType::submissionpanel;
    return target;
  }
  return {missionLinks::mapHoldingCharacter(taskRewardDistributor), taskRewardDistributor, MyObjectType::character};
}

::pathFindTarget TaskMission::getPathFindTaskGiver() const {
  return {missionLinks::mapHoldingCharacter(taskDistributor), taskDistributor, MyObjectType::character};
}

// `done` is called before the return for a main mission, but from the text lookup for a side
// mission, so callers must not count on either timing. An empty `done` is ignored.
void TaskMission::getRewardGiverAndMap(
    std::function<void(const std::string&, const std::vector<std::int32_t>&)> done) const {
  if (!done) return;
  if (getIsmain()) {
    const std::shared_ptr<CharacterStats> giver = getRewardGiver();
    const std::int32_t map = missionLinks::mapHoldingCharacter(taskRewardDistributor);
    // An unknown map becomes an empty list, so `done` does not receive -1 as a map index.
    done(StaticTool::coloring(giver ? giver->characterName : std::string(), StaticTool::dmgColor),
         map == -1 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{map});
    return;
  }
  std::vector<std::int32_t> boards = missionLinks::mapsWithFacility(submimssionpanel);
  // `done` and `boards` are captured by value and the mission itself is not, so a late answer does
  // not depend on this object still being there.
  StaticTool::setLocalOnText("UI", "submissionpanel", [done, boards](const std::string& text) {
    done(StaticTool::coloring(text, StaticTool::dmgColor), boards);
  });
}
