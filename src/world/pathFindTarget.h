#pragma once
// A guide target: the map it is in (-1: no target), which one, and its kind.

#include <cstdint>

enum class MyObjectType : std::int32_t { none = 0, character = 1, enemy = 2, submissionpanel = 3, obelisk = 4 };

struct pathFindTarget {
  std::int32_t mapIndex = -1;
  std::int32_t targetIndex = 0;
  MyObjectType targetType = MyObjectType::none;

  pathFindTarget() = default;
  pathFindTarget(std::int32_t mapIndex_, std::int32_t targetIndex_, MyObjectType targetType_)
      : mapIndex(mapIndex_), targetIndex(targetIndex_), targetType(targetType_) {}
};
