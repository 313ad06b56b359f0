#pragma once
// The saved form of a pet: its kind, level, innate grade and experience, its
// equipped skills, whether it follows its owner or has died, its six base
// attributes and its name.

#include <cstdint>
#include <string>
#include <vector>

#include "model/atkData.h"
#include "toolbox/RecordJson.h"

struct petData {
  std::int32_t petIndex = 0;
  std::int32_t lv = 0;
  std::int32_t innate = 0;
  std::int64_t exp = 0;
  std::vector<::atkData> atkData;
  bool equiped = false;
  bool isDied = false;
  float str = 0, speed = 0, en = 0, hit = 0, accurate = 0, spirit = 0;
  std::string petName;
};
RECORD_JSON(petData, petIndex, lv, innate, exp, atkData, equiped, isDied, str, speed, en, hit, accurate, spirit, petName)
RECORD_JSON_KEEPS_ORDER(petData)
