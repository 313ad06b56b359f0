#include "world/MapEventManager.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "world/MapManager.h"
#include "world/Port.h"
#include "world/Spawner.h"
#include "world/weatherState.h"

MapEventManager* MapEventManager::i = nullptr;

bool MapEvent::canTrigger(const MapEventManager& manager) const {
  const PlayerControllerv4* player = manager.player.get();
  switch (requirementType) {
    case RequirementType::lv: {
      const auto stats = player ? player->getAttachedStats() : nullptr;
      return stats && stats->lv >= lvReq;
    }
    case RequirementType::mainM: return manager.currentMainMissionIndex >= mainMissionReq;
    case RequirementType::canfly: return player && player->canFly();
    case RequirementType::canwalkonwater: return player && player->canWalkOnWater();
    default: return false;
  }
}

void MapEvent::setBlocked(bool blocked) const {
  for (const engine::Handle<Port>& handle : unblockPort)
    if (Port* port = handle.get()) port->isBlock = blocked;
}

void MapEventManager::awake() {
  if (i && i != this && i->isActiveAndEnabled()) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
}

void MapEventManager::start() {
  if (i != this) return;
  linkedMap.clear();
  if (engine::GameObject* ports = engine::Scene::current()->find("PORT"))
    for (int n = 0; n < ports->childCount(); ++n)
      if (const Port* port = ports->child(n)->get<Port>()) linkedMap.push_back(port->linkMapOb);
  if (everythingDatabase* db = everythingDatabase::i) {
    player = db->getPlayer();
    currentMainMissionIndex = db->getCurrentMainMissionProgress();
  }
  subscribe();
  updateCurrentMap();
  // The exits are right from the first frame, before the map's people arrive.
  checkAllEvent();
}

void MapEventManager::onDestroy() {
  unsubscribe();
  if (i == this) i = nullptr;
}

void MapEventManager::subscribe() {
  if (everythingDatabase* db = everythingDatabase::i) {
    if (db->map) db->map->endMapChange.subscribe(this, &MapEventManager::updateCurrentMap);
    if (db->spw) db->spw->allyLoaded.subscribe(this, &MapEventManager::checkAllEvent);
  }
}

void MapEventManager::unsubscribe() {
  if (everythingDatabase* db = everythingDatabase::i) {
    if (db->map) db->map->endMapChange.unsubscribe(this, &MapEventManager::updateCurrentMap);
    if (db->spw) db->spw->allyLoaded.unsubscribe(this, &MapEventManager::checkAllEvent);
  }
}

void MapEventManager::checkAllEvent() {
  for (const MapEvent& e : realTimeEvent) {
    if (!e.isPermernent) continue;
    if (e.canTrigger(*this))
      triggerEvent(e);
    else
      eventNotSatisfy(e);
  }
}

void MapEventManager::triggerEvent(const MapEvent& e) {
  if (e.actionType == ActionType::unlockMap) e.unlockMapTrigger();
}

void MapEventManager::eventNotSatisfy(const MapEvent& e) {
  if (e.actionType == ActionType::unlockMap) e.blockMapTrigger();
}

void MapEventManager::updateCurrentMap() {
  if (everythingDatabase* db = everythingDatabase::i; db && db->map) currentMap = db->map->getCurrentMap();
}

void MapEventManager::blockAllPort() {
  engine::GameObject* ports = engine::Scene::current()->find("PORT");
  if (!ports) return;
  for (int n = 0; n < ports->childCount(); ++n)
    if (Port* port = ports->child(n)->get<Port>()) port->isBlock = true;
}

std::int32_t MapEventManager::recordKilledEnemy(std::int32_t charIndex, std::int32_t enemyIndex) {
  std::int32_t points = 0;
  for (const auto& [enemy, worth] : lookupPoint)
    if (enemy == enemyIndex) points = worth;
  for (auto& [competitor, total] : dbTable)
    if (competitor == charIndex) total += points;
  return points;
}

void MapEventManager::endEvent(bool playerLost) {
  engine::Log::info(std::string("The map event's round is over: the player ") + (playerLost ? "lost" : "won"));
}

void MapEventManager::changeWeather(int w) {
  for (const auto* light : {&day, &night})
    if (engine::GameObject* o = light->get()) o->setActive(false);
  const everythingDatabase* db = everythingDatabase::i;
  if (!db || !db->lightOn) return;
  if (w == static_cast<int>(weatherState::sun)) {
    if (engine::GameObject* o = day.get()) o->setActive(true);
  } else if (w == static_cast<int>(weatherState::rain) || w == static_cast<int>(weatherState::night)) {
    if (engine::GameObject* o = night.get()) o->setActive(true);
  }
}
