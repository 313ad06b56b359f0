/*
 * Sends a player who touches the port to the linked map, or turns them back with a talk when it is
 * blocked. The trigger callbacks filter out everything but the player. An open port goes through
 * sendPlayer, which starts at most one map change; a blocked one picks a talk, moves the player to
 * spawnPosition and hands the talk over.
 */
#include "world/Port.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/everythingDatabase.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskSelf.h"

namespace {

// Without a database a plain TaskSelf of the same kind stands in.
std::shared_ptr<TaskSelf> selfTalk(selfTaskType kind) {
  if (everythingDatabase::i) return everythingDatabase::i->getTaskSelf(kind);
  return std::make_shared<TaskSelf>(kind);
}

// The player's controller behind a touching collider, or none.
PlayerControllerv4* playerBehind(engine::Collider2D& other) {
  // The collider may sit on a child of the player, so the search goes up through the parents.
  auto* player = other.gameObject().getInParent<PlayerControllerv4>();
  return player && player->isPlayer ? player : nullptr;
}

}  // namespace

void Port::start() {
  const int portLayer = engine::LayerMask::nameToLayer("Port");
  if (portLayer >= 0) gameObject().layer = portLayer;
  for (engine::Collider2D* collider : gameObject().getAll<engine::Collider2D>()) {
    collider->setTrigger(true);
    collider->setEnabled(true);
  }
}

engine::Vec3 Port::spawnPosition() const {
  if (engine::GameObject* point = spwPoint.get()) return point->transform().position();
  return transform().position();
}

// Ports are matched by the map they lead to, so an event listing another port to the same map also
// explains this one. The first matching event decides; null when none does.
std::shared_ptr<TaskSelf> Port::blockedTalk() const {
  MapEventManager* events = MapEventManager::i;
  if (!events) return nullptr;
  const MapEvent* reason = nullptr;
  for (const MapEvent& e : events->realTimeEvent) {
    if (e.actionType != ActionType::unlockMap) continue;
    for (const engine::Handle<Port>& p : e.unblockPort)
      if (const Port* port = p.get(); port && port->linkMapOb == linkMapOb) reason = &e;
    if (reason) break;
  }
  if (!reason) return nullptr;
  std::shared_ptr<TaskSelf> talk;
  switch (reason->requirementType) {
    case RequirementType::canwalkonwater: talk = selfTalk(selfTaskType::needwalkonwater); break;
    case RequirementType::canfly: {
      const MapManager* maps = everythingDatabase::i ? everythingDatabase::i->map.get() : nullptr;
      const bool innerSect = maps && maps->getCurrentMap() && maps->getCurrentMap()->mapName == "ainnersect";
      talk = selfTalk(innerSect ? selfTaskType::needfly1 : selfTaskType::needfly);
      break;
    }
    case RequirementType::lv: talk = selfTalk(selfTaskType::cantenter); break;
    default: return nullptr;
  }
  // Only a level requirement passes its number; the others pass 0.
  talk->initBlockMap(linkMapOb, reason->requirementType == RequirementType::lv ? reason->lvReq : 0);
  return talk;
}

void Port::onTriggerEnter2D(engine::Collider2D& other) {
  PlayerControllerv4* player = playerBehind(other);
  if (!player) return;
  everythingDatabase* db = everythingDatabase::i;
  if (!isBlock) {
    sendPlayer();
    return;
  }
  std::shared_ptr<TaskSelf> talk;
  if (db && db->currentGameEvent != 0)
    talk = selfTalk(selfTaskType::onevent);
  else
    talk = blockedTalk();
  player->enterMapInit(spawnPosition());
  player->setSelfTask(talk);
}

bool Port::sendPlayer() {
  everythingDatabase* db = everythingDatabase::i;
  // A map still loading returns false before sent_ is set, so onTriggerStay2D can try again while
  // the player stands in the port.
  if (sent_ || !db || !db->map || !linkMapOb || db->map->isLoading()) return false;
  sent_ = true;
  db->map->changeMap(linkMapOb, index, false);
  return true;
}

void Port::onTriggerStay2D(engine::Collider2D& other) {
  if (!isBlock && !sent_ && playerBehind(other)) sendPlayer();
}
