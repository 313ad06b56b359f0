#pragma once
// The saved form of one held mission, with the progress of its sub-missions.

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbox/RecordJson.h"
#include "world/TaskMission.h"

struct taskData {
  taskData() = default;
  explicit taskData(const TaskMission& t);
  // A fresh mission with the saved values.
  std::shared_ptr<TaskMission> toTaskMission() const;

  std::int32_t index = 0;
  std::int32_t missionMAINTYPE = 0;
  MissionType mType = MissionType::delivery;
  std::int32_t taskDistributor = 0;
  std::int32_t taskRewardDistributor = 0;
  bool taken = false;
  std::int32_t missionDialogStartLine = 0;
  std::int32_t level = 0;
  std::int32_t targetLv = 0;
  std::vector<killpickSubMission> subMission;
};
RECORD_JSON(taskData, index, missionMAINTYPE, mType, taskDistributor, taskRewardDistributor, taken,
            missionDialogStartLine, level, targetLv, subMission)
