// The manager's shell: the single instance, the controller look-ups by
// transform, and the stop of everything when the player dies.
#include "npc/NpcManager.h"

#include <algorithm>

#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "toolbox/Timer.h"

// Actors are filed under their transform's address and held by handles, so a look-up can give null
// even for a filed actor.
NpcManager::NpcManager() = default;
NpcManager::~NpcManager() = default;

NpcManager* NpcManager::current() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return nullptr;
  // The central reference wins; the component search serves while it is empty.
  if (NpcManager* manager = central->npcManager.get()) return manager;
  return central->gameObject().get<NpcManager>();
}

void NpcManager::addToDict(parentController2D& actor) {
  // Entries of vanished actors go first, so dead addresses don't pile up.
  std::erase_if(controllerDict, [](const auto& entry) { return !entry.second; });
  controllerDict[&actor.transform()] = &actor;
}

parentController2D* NpcManager::controllerOf(const engine::Transform* t) const {
  const auto found = controllerDict.find(t);
  return found == controllerDict.end() ? nullptr : found->second.get();
}

void NpcManager::playerDied() {
  stopAllRoutines();
  // With the handle empty, addPairIndex starts a new routine even if unassigned pairs remain in
  // busyPairs.
  handlePair = {};
  teamFightCo = {};
  playerAskTimer.reset();
  isAssigning = false;
}
