// The manager's meeting points: where two NPCs meet and where a hurt NPC
// goes to recover.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// The numbered children of "ALLYSPAWNPOINTS" are the map's spawn points, not
// meeting points.
bool digitsOnly(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void NpcManager::setupSafePoint() {
  currentSafePoint = 0;
  safePoints.clear();
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* points = scene ? scene->find("ALLYSPAWNPOINTS") : nullptr;
  if (!points) return;
  for (int c = 0; c < points->childCount(); ++c) {
    engine::GameObject* point = points->child(c);
    if (digitsOnly(point->name)) continue;
    const engine::Vec3 at = point->transform().position();
    safePoints.push_back({at.x, at.y, at.z});
  }
}

engine::Vec3 NpcManager::getSafePoint(engine::Vec3 fallback) {
  if (safePoints.empty()) setupSafePoint();
  if (safePoints.empty()) return fallback;
  currentSafePoint = (currentSafePoint + 1) % static_cast<int>(safePoints.size());
  const auto& p = safePoints[static_cast<size_t>(currentSafePoint)];
  return {p[0], p[1], p[2]};
}

engine::Vec3 NpcManager::getSafePoint() {
  // A map without meeting points sends everyone to its respawn point.
  engine::Vec3 respawn{};
  const everythingDatabase* central = everythingDatabase::i;
  if (const MapManager* maps = central ? central->map.get() : nullptr)
    if (const std::shared_ptr<MapObject> here = maps->getCurrentMap())
      respawn = {here->respawnPoint[0], here->respawnPoint[1], here->respawnPoint[2]};
  return getSafePoint(respawn);
}
