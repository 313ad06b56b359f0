#pragma once
// The saved form of one learned skill: which skill, its proficiency level and
// experience, and where it is equipped.

#include <cstdint>
#include <memory>

#include "toolbox/RecordJson.h"

class atk;

struct atkData {
  atkData() = default;
  explicit atkData(const atk& a);
  // The skill of that index at that level from the skill database, with its
  // proficiency, equipped flag, experience and slot; none when there is none.
  std::shared_ptr<atk> toOb() const;

  std::int32_t index = 0;
  std::int32_t level = 0;
  std::int64_t exp = 0;
  std::int32_t equipedSlot = 0;
  bool equiped = false;
};
RECORD_JSON(atkData, index, level, exp, equipedSlot, equiped)
RECORD_JSON_KEEPS_ORDER(atkData)
