/*
 * Keeps a property's tower level in range and hands it, with the round, to an obelisk controller:
 * the shared one on a level change, the one found by name in the current scene on a map load.
 */
#include "model/propertiesData.h"

#include <algorithm>

#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "toolbox/StaticToolConstants.h"

void propertiesData::upgradeTower() {
  towerLv += 1;
  initTower();
}

void propertiesData::initTower() {
  // The clamp is stored back: 0 becomes 1.
  towerLv = std::clamp(towerLv, 1, StaticTool::maxLv);
  if (obeliskController* shared = obeliskController::ishared) shared->setObelisk(round, towerLv);
}

void propertiesData::checkLoad(std::int32_t currentMapIndex) const {
  if (mapindex != currentMapIndex) return;
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* found = scene ? scene->find(obeliskController::kSceneName) : nullptr;
  if (obeliskController* obelisk = found ? found->get<obeliskController>() : nullptr)
    obelisk->setObelisk(round, towerLv);
}
