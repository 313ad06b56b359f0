#pragma once
// The saved form of one held mission, with the progress of its sub-missions.
//
// A main mission keeps only its place in the main line and its progress; it
// comes back as a copy of that main mission. A side mission keeps its whole
// content: kind, talk, reward and givers. The reward's items and skill are
// saved as item and skill records and its giver as a character index (-1:
// none), so they survive a restart; an item, skill or giver that is gone, or
// written by an older writer as a bare object number, loads as nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/characterRecords.h"
#include "toolbox/RecordJson.h"
#include "world/TaskMission.h"

RECORD_JSON(Dialog, dialogL)
RECORD_JSON_KEEPS_ORDER(Dialog)
RECORD_JSON(killPickSetting, subMission)
RECORD_JSON_KEEPS_ORDER(killPickSetting)
RECORD_JSON_KEEPS_ORDER(killpickSubMission)

// One item of a saved reward.
struct rewardItemData {
  std::optional<itemData> item;
  std::int64_t amount = 0;
};
RECORD_JSON_BY_HAND(rewardItemData)
RECORD_JSON_KEEPS_ORDER(rewardItemData)

// A saved reward. A missing skill or control change is written as an empty
// object and reads back as none.
struct rewardData {
  rewardData() = default;
  explicit rewardData(const ::reward& r);
  // The live reward: items and skill rebuilt, the giver looked up.
  ::reward toReward() const;

  std::int64_t gold = 0;
  std::int64_t exp = 0;
  std::int32_t emoPoint = 0;
  std::vector<rewardItemData> rewardItems;
  bool equipSkill = false;
  std::optional<atkData> skillReward;
  std::int32_t rewardGiver = -1;
  std::optional<playercontrolStats> controllerReward;
};
RECORD_JSON_BY_HAND(rewardData)
RECORD_JSON_KEEPS_ORDER(rewardData)

struct taskData {
  taskData() = default;
  explicit taskData(const TaskMission& t);
  // The mission back: a main one as a copy of the main line's mission of
  // that index with the saved progress (none, with an error line, for an
  // index past the main line), a side one as a new mission of the saved
  // content. Giver and completion are not put back.
  std::shared_ptr<TaskMission> toTaskMission() const;

  interactionType interactiontype = interactionType::option;
  TaskType tasktype = TaskType::init;
  std::int32_t missionMAINTYPE = 0;
  std::int32_t index = 0;
  std::int32_t level = 0;
  bool taken = false;
  MissionType mType = MissionType::delivery;
  std::optional<Dialog> dialog;
  std::int32_t taskRewardDistributor = 0;
  std::optional<rewardData> reward;
  std::int32_t taskDistributor = 0;
  bool isCompleted = false;
  std::int32_t missionDialogStartLine = 0;
  std::optional<killPickSetting> kpSetting;
  // The level (or obelisk round) a side mission asks for.
  std::int32_t targetLv = 0;
};
RECORD_JSON_BY_HAND(taskData)
RECORD_JSON_KEEPS_ORDER(taskData)
