/*
 * Pure integer and float arithmetic with no stored state, which turns levels, ranks and
 * relationship points into gift values, theft results and teaching thresholds.
 */
#include "panels/giveStealRules.h"

#include "toolbox/StaticToolConstants.h"

namespace giveStealRules {

namespace {
constexpr int kBand = 20;
}  // namespace

int giftPoints(int npcLevel, int reqLevel, int rank) {
  const int npcBand = npcLevel / kBand;
  // An NPC of level 45 is in band 2, so the cut-off is 20. Level 19 gives 0; level 25 at rank 1
  // gives 1 + 2 + 1 = 4.
  if (reqLevel < npcBand * kBand - kBand) return 0;
  const int itemBand = reqLevel / kBand;
  return itemBand + 2 * rank + (itemBand >= npcBand ? 2 : 1);
}

bool canOverpower(const fighter& thief, const fighter& victim) {
  return victim.maxHp <= thief.maxHp && thief.level >= victim.level && victim.atk <= thief.atk;
}

stealResult steal(bool overpowers, bool equipped, int reqLevel, int points) {
  const bool close = points >= StaticTool::stealFromRelativePoint;
  if (overpowers && !equipped && reqLevel < kUnstealableLevel)
    return close ? stealResult::successRelative : stealResult::success;
  // From level 80 on a theft ends in a fight even when the two are close.
  if (reqLevel >= kUnstealableLevel || !close) return stealResult::caughtFight;
  return stealResult::caughtRelative;
}

std::string stealKey(stealResult r) {
  switch (r) {
    case stealResult::success: return "stealsuccess";
    case stealResult::successRelative: return "stealsuccessrelative";
    case stealResult::caughtFight: return "stealfail";
    case stealResult::caughtRelative: return "stealfailedrelative";
  }
  return "stealfail";
}

// Level 25 asks 40 points; level 0 asks 20.
int learnPointsNeeded(int lvReq) { return (lvReq / kBand) * kBand + kBand; }

}  // namespace giveStealRules
