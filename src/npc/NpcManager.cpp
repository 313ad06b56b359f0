// The manager's shell: the single instance, the controller look-ups by
// transform, and the duels and decisions of its least form.
#include "npc/NpcManager.h"

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "toolbox/Timer.h"

NpcManager::NpcManager() = default;
NpcManager::~NpcManager() = default;

NpcManager* NpcManager::current() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return nullptr;
  if (NpcManager* manager = central->npcManager.get()) return manager;
  return central->gameObject().get<NpcManager>();
}

void NpcManager::addToDict(parentController2D& actor) {
  std::erase_if(controllerDict, [](const auto& entry) { return !entry.second; });
  controllerDict[&actor.transform()] = &actor;
}

parentController2D* NpcManager::controllerOf(const engine::Transform* t) const {
  const auto found = controllerDict.find(t);
  return found == controllerDict.end() ? nullptr : found->second.get();
}

// ---- decisions and duels -------------------------------------------------------

void NpcManager::assignedNpcGotInterupted(CharacterControllerv1& character, int index) {
  busyPairs.erase(index);
  character.setPairIndex(-1);
}

void NpcManager::pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool, bool) {
  if (lost) lost->pvpOff();
  if (win) win->pvpOff();
}

void NpcManager::StartAssigningNPC() { isAssigning = true; }

void NpcManager::stopAssigningNPC() { isAssigning = false; }

void NpcManager::playerDied() {
  stopAllRoutines();
  handlePair = {};
  playerAskTimer.reset();
  isAssigning = false;
}
