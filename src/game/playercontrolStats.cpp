/*
 * Answers which controls the player has from two sources, the saved flags and the main-mission
 * number handed in. Either one is enough, and no query writes a flag back.
 */
#include "game/playercontrolStats.h"

#include <string>

#include "engine/core/Log.h"
#include "toolbox/StaticToolConstants.h"

bool playercontrolStats::getCanFly(int mainMission) const { return canfly || mainMission > StaticTool::flyMission; }

bool playercontrolStats::getCanCul(int mainMission) const {
  return canCul || mainMission > StaticTool::cultivateMission;
}

bool playercontrolStats::getCanWalkonWater(int mainMission) const {
  return canWalkOnWater || mainMission > StaticTool::walkonWaterMission;
}

bool playercontrolStats::getCanRemote(int mainMission) const {
  return canRemote || mainMission > StaticTool::remoteMission;
}

int playercontrolStats::getJcout(int mainMission) {
  // The upper two bounds are strict: progress equal to jumpM2 does not give 6 yet. Progress equal
  // to jumpM0 is already past the single jump. The saved jcout is not consulted.
  if (mainMission > StaticTool::jumpM2) return 6;
  if (mainMission > StaticTool::jumpM1) return 4;
  if (mainMission < StaticTool::jumpM0) return 1;
  return 2;
}

void playercontrolStats::print() const {
  const auto yes = [](bool b) { return b ? "true" : "false"; };
  engine::Log::info("controls: jumps " + std::to_string(jcout) + ", fly " + yes(canfly) + ", remote " + yes(canRemote) +
                     ", cultivate " + yes(canCul) + ", walk on water " + yes(canWalkOnWater));
}
