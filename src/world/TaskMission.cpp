#include "world/TaskMission.h"

#include <algorithm>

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

bool TaskMission::same(const TaskMission* a, const TaskMission* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}
