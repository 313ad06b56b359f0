// The player's "interact" setting: how often NPCs walk up to the player.
#include <algorithm>

#include "npc/NpcManager.h"
#include "toolbox/StaticToolHelpers.h"

void NpcManager::updateInteractRatio() {
  // Absent (-1) or out of range stored values are held to 0..100 percent.
  const int percent = std::clamp(StaticTool::loadPlayPref("interact", -1), 0, 100);
  interactRatio = static_cast<float>(percent) / 100.0f;
  // On the fraction: 220 s at 0, 120 s at 50, 20 s at 100.
  playerInteractTimer = (1.1f - interactRatio) * 200.0f;
}
