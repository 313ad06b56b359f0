#pragma once
// The control states every actor runs, in their stored order.

#include <cstdint>

enum class controlState : std::int32_t {
  idle = 0,
  move = 1,
  atk = 2,
  jump = 3,
  fall = 4,
  crouch = 5,
  takedmg = 6,
  died = 7,
  dialog = 8,
  breakthrough = 9,
  cultivate = 10,
  useskill = 11,
};
