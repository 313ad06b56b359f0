// The manager's meeting points and the end of a meet-up.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "npc/NpcManager.h"

void NpcManager::setupSafePoint() {
  currentSafePoint = 0;
  safePoints.clear();
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* points = scene ? scene->find("ALLYSPAWNPOINTS") : nullptr;
  if (!points) return;
  for (int c = 0; c < points->childCount(); ++c) {
    const engine::Vec3 at = points->child(c)->transform().position();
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

void NpcManager::endMeetUp(int index) { busyPairs.erase(index); }
