#include "world/TaskMission.h"

#include <algorithm>
#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "game/everythingDatabase.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

const PlayerStats* playerStats() {
  const everythingDatabase* central = everythingDatabase::i;
  const PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  return player ? player->stats.get() : nullptr;
}

const MapManager* mapManager() {
  const everythingDatabase* central = everythingDatabase::i;
  return central ? central->map.get() : nullptr;
}

// The first map whose list matches, or -1.
template <class Match>
int firstMapWhere(Match match) {
  if (const MapManager* maps = mapManager())
    for (const auto& m : maps->map)
      if (m && match(*m)) return m->index;
  return -1;
}

int mapHoldingCharacter(int npcIndex) {
  return firstMapWhere([npcIndex](const MapObject& m) {
    return std::find(m.npcAlly.begin(), m.npcAlly.end(), npcIndex) != m.npcAlly.end();
  });
}

int mapOfEnemy(int enemyIndex) {
  return firstMapWhere([enemyIndex](const MapObject& m) {
    return std::any_of(m.enemy.begin(), m.enemy.end(), [enemyIndex](const enemyData& e) { return e.index == enemyIndex; });
  });
}

int nearestMissionBoard() {
  const MapManager* maps = mapManager();
  if (!maps) return -1;
  std::vector<std::int32_t> boards;
  for (const auto& m : maps->map)
    if (m && m->hasFacility(submimssionpanel)) boards.push_back(m->index);
  if (boards.empty()) return -1;
  const std::shared_ptr<MapObject> here = maps->getCurrentMap();
  if (here && std::find(boards.begin(), boards.end(), here->index) != boards.end()) return here->index;
  return here ? here->nearestMap(boards) : boards.front();
}

int playerObeliskMap() {
  const PlayerStats* player = playerStats();
  if (!player) return -1;
  for (const propertiesData& p : player->properties)
    if (p.pType == propertyType::obelisk) return p.mapindex;
  return -1;
}

}  // namespace

bool killpickSubMission::isCompleted(std::int64_t amount) const {
  if (subMType == killpickSubType::pick && amount != -1) return amount >= targetAmount;
  return currentAmount >= targetAmount;
}

bool killpickSubMission::addProgress(std::int64_t amount) {
  if (subMType == killpickSubType::killEnemy) {
    const std::int64_t reached = std::clamp<std::int64_t>(currentAmount + amount, 0, std::max(targetAmount, 0));
    currentAmount = static_cast<std::int32_t>(reached);
  } else if (subMType == killpickSubType::pick) {
    currentAmount = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, INT32_MAX));
  }
  return isCompleted(amount);
}

bool killPickSetting::isCompleted() const {
  return std::all_of(subMission.begin(), subMission.end(), [](const killpickSubMission& s) { return s.isCompleted(-1); });
}

bool killPickSetting::checkComplete(const taskCheck& c) {
  bool result = true;
  for (killpickSubMission& s : subMission) {
    if (s.subMType != c.subT || s.targetIndex != c.targetIdentity) continue;
    if (s.subMType == killpickSubType::killEnemy) result = s.addProgress(1) && result;
    if (s.subMType == killpickSubType::pick && c.targetItemT == ThingType::material)
      result = s.addProgress(c.amount) && result;
  }
  return result;
}

bool TaskMission::getIsCompleted() const {
  const PlayerStats* player = playerStats();
  switch (mType) {
    case MissionType::delivery:
    case MissionType::endgame: return true;
    case MissionType::killpick: return kpSetting.isCompleted();
    case MissionType::lv: return player && player->lv >= targetLv;
    case MissionType::obelisk:
      return player && std::any_of(player->properties.begin(), player->properties.end(), [this](const propertiesData& p) {
               return p.pType == propertyType::obelisk && p.round >= targetLv;
             });
    case MissionType::smain:
    case MissionType::reward: return false;
  }
  return false;
}

::pathFindTarget TaskMission::getPathFindTarget() const {
  const bool completed = getIsCompleted();
  if (mType == MissionType::delivery || (completed && mType != MissionType::killpick)) {
    const int map = mapHoldingCharacter(taskRewardDistributor);
    if (map == -1) return {};
    return {map, taskRewardDistributor, MyObjectType::character};
  }
  if (mType == MissionType::obelisk) return {playerObeliskMap(), -1, MyObjectType::obelisk};
  if (mType != MissionType::killpick) return {};

  ::pathFindTarget target{-1, -1, MyObjectType::none};
  for (const killpickSubMission& s : kpSetting.subMission) {
    if (s.isCompleted(-1)) continue;
    target.targetType = MyObjectType::enemy;
    target.targetIndex = s.targetIndex;
    if (s.subMType == killpickSubType::killEnemy) target.mapIndex = mapOfEnemy(s.targetIndex);
  }
  if (target.mapIndex != -1) return target;
  if (!getIsmain()) return {nearestMissionBoard(), target.targetIndex, MyObjectType::submissionpanel};
  return {mapHoldingCharacter(taskRewardDistributor), taskRewardDistributor, MyObjectType::character};
}

bool TaskMission::same(const TaskMission* a, const TaskMission* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}
