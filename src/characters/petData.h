#pragma once
// The saved form of a pet, as far as the attribute set reads it.

#include <cstdint>
#include <string>

struct petData {
  float str = 0, speed = 0, en = 0, hit = 0, accurate = 0, spirit = 0;
  std::int32_t lv = 0;
  std::int32_t innate = 0;
  std::int64_t exp = 0;
  std::int32_t petIndex = 0;
  std::string petName;
  bool equiped = false;
  bool isDied = false;
};
