#pragma once
// A monster template, as far as the enemy stats read it.

#include <cstdint>
#include <string>

struct enemyData {
  std::int32_t lv = 0;
  std::int32_t index = 0;
  std::string enemyName;  // key in the "enemy" table
  bool isBoss = false;
};
