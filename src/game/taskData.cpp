#include "game/taskData.h"

taskData::taskData(const TaskMission& t)
    : index(t.index),
      missionMAINTYPE(t.missionMAINTYPE),
      mType(t.mType),
      taskDistributor(t.taskDistributor),
      taskRewardDistributor(t.taskRewardDistributor),
      taken(t.taken),
      missionDialogStartLine(t.missionDialogStartLine),
      level(t.level),
      targetLv(t.targetLv),
      subMission(t.kpSetting.subMission) {}

std::shared_ptr<TaskMission> taskData::toTaskMission() const {
  auto t = std::make_shared<TaskMission>();
  t->index = index;
  t->missionMAINTYPE = missionMAINTYPE;
  t->mType = mType;
  t->taskDistributor = taskDistributor;
  t->taskRewardDistributor = taskRewardDistributor;
  t->taken = taken;
  t->missionDialogStartLine = missionDialogStartLine;
  t->level = level;
  t->targetLv = targetLv;
  t->kpSetting.subMission = subMission;
  return t;
}
