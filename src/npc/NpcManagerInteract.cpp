#include <algorithm>

#include "npc/NpcManager.h"
#include "toolbox/StaticToolHelpers.h"

void NpcManager::updateInteractRatio() {
  // Absent (-1) or out of range stored values are held to 0..100 percent.
  const int percent = std::clamp(StaticTool::loadPlayPref("interact", -1), 0, 100);
  interactRatio = static_cast<float>(percent) / 100.0f;
  playerInteractInterval = (1.1f - interactRatio) * 200.0f;
}
