/*
 * Checks the jump count and the four abilities of playercontrolStats against the main mission
 * number alone, with no game running.
 */
#include <gtest/gtest.h>

#include "game/playercontrolStats.h"

namespace {

TEST(PlayerControlStatsTest, JumpsByMainMissionProgress) {
  // The pairs sit on both sides of each step: mission 19 still gives 1 jump and 20 gives 2.
  const std::pair<int, int> cases[] = {{0, 1}, {19, 1}, {20, 2}, {32, 2}, {33, 4}, {46, 4}, {47, 6}, {200, 6}};
  for (const auto& [mission, jumps] : cases) EXPECT_EQ(playercontrolStats::getJcout(mission), jumps) << mission;
}

TEST(PlayerControlStatsTest, AnAbilityIsUnlockedByItsFlagOrPastItsMission) {
  const playercontrolStats locked;
  playercontrolStats unlocked;
  unlocked.canfly = unlocked.canCul = unlocked.canRemote = unlocked.canWalkOnWater = true;
  struct Case {
    const char* ability;
    bool (playercontrolStats::*get)(int) const;
    int threshold;
  };
  const Case cases[] = {{"fly", &playercontrolStats::getCanFly, 24},
                        {"cultivate", &playercontrolStats::getCanCul, 18},
                        {"walk on water", &playercontrolStats::getCanWalkonWater, 30},
                        {"remote", &playercontrolStats::getCanRemote, 41}};
  for (const Case& c : cases) {
    // The threshold itself is still locked: flying opens at 25, not 24, while a set flag opens it
    // at mission 0.
    EXPECT_FALSE((locked.*c.get)(c.threshold)) << c.ability;
    EXPECT_TRUE((locked.*c.get)(c.threshold + 1)) << c.ability;
    EXPECT_TRUE((unlocked.*c.get)(0)) << c.ability;
  }
}

}  // namespace
