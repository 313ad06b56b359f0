#include "npc/NpcManager.h"

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"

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

void NpcManager::assignedNpcGotInterupted(CharacterControllerv1& character, int pairIndex) {
  busyPairs.erase(pairIndex);
  character.setPairIndex(-1);
}

void NpcManager::pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool, bool) {
  if (lost) lost->pvpOff();
  if (win) win->pvpOff();
}

void NpcManager::awake() {
  if (auto* central = gameObject().get<everythingDatabase>()) central->npcManager = this;
}

void NpcManager::onDestroy() {
  if (everythingDatabase::i && everythingDatabase::i->npcManager.get() == this) everythingDatabase::i->npcManager.reset();
}
