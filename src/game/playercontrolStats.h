#pragma once
// The player's unlocked controls as saved: the jump count and the abilities
// (flight, the ranged attack, cultivation, walking on water). An ability also
// counts as unlocked once the main missions have gone past its threshold.

#include <cstdint>

#include "toolbox/RecordJson.h"

struct playercontrolStats {
  // Nothing unlocked, no jumps.
  playercontrolStats() = default;
  // With `all`: five jumps and every ability; else one jump and none.
  explicit playercontrolStats(bool all)
      : jcout(all ? 5 : 1), canfly(all), canRemote(all), canCul(all), canWalkOnWater(all) {}

  bool getCanFly(int mainMission) const;
  bool getCanCul(int mainMission) const;
  bool getCanWalkonWater(int mainMission) const;
  bool getCanRemote(int mainMission) const;
  // Jumps in a row at that main-mission progress: 1 before the first jump
  // mission, 2 from it, 4 past the second, 6 past the third.
  static int getJcout(int mainMission);
  // The five values on the debug log.
  void print() const;

  friend bool operator==(const playercontrolStats&, const playercontrolStats&) = default;

  std::int32_t jcout = 0;
  bool canfly = false;
  bool canRemote = false;
  bool canCul = false;
  bool canWalkOnWater = false;
};
RECORD_JSON(playercontrolStats, jcout, canfly, canRemote, canCul, canWalkOnWater)
RECORD_JSON_KEEPS_ORDER(playercontrolStats)
