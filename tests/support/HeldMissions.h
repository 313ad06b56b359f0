#pragma once
// What the mission tests share: the side missions the player holds, without
// the main missions held beside them.
#include <memory>
#include <vector>

#include "characters/PlayerStats.h"
#include "world/TaskMission.h"

namespace testing_support {

inline std::vector<std::shared_ptr<TaskMission>> sideMissionsOf(const PlayerStats& stats) {
  std::vector<std::shared_ptr<TaskMission>> out;
  for (const auto& m : stats.taskinv)
    if (m && !m->getIsmain()) out.push_back(m);
  return out;
}

}  // namespace testing_support
