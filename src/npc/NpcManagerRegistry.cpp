// The population's records and the lists of who stands in the current map.

#include <stdexcept>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"

std::shared_ptr<CharacterStats> NpcManager::getChar(int index) const {
  if (index >= 0 && index < static_cast<int>(npcDatabase.size()))
    if (auto record = npcDatabase[static_cast<size_t>(index)]) return record;
  if (everythingDatabase::i)
    if (auto known = everythingDatabase::i->getStats(index)) return known;
  for (const auto& [where, actor] : controllerDict) {
    auto* character = dynamic_cast<CharacterControllerv1*>(actor.get());
    auto* holder = character ? character->gameObject().get<CharacterStatsObject>() : nullptr;
    if (holder && holder->stats && holder->stats->index == index) return holder->stats;
  }
  return nullptr;
}

void NpcManager::enterMapResetPlayerList(const std::vector<CharacterControllerv1*>& list) {
  allInMapNpc.clear();
  for (CharacterControllerv1* character : list)
    if (character) allInMapNpc.emplace_back(character);
  checkNpcGroup();
  updateControllerDict(list);
}

void NpcManager::updateControllerDict(const std::vector<CharacterControllerv1*>& list) {
  controllerDict.clear();
  const auto add = [this](parentController2D& actor) {
    if (!controllerDict.emplace(&actor.transform(), &actor).second)
      throw std::runtime_error("the actor \"" + actor.gameObject().name + "\" is listed twice");
  };
  for (CharacterControllerv1* character : list) {
    if (!character) continue;
    add(*character);
    for (const auto& pet : character->equipedPetController)
      if (PetController* p = pet.get()) add(*p);
  }
}

void NpcManager::checkNpcGroup() {
  availableNpc.clear();
  if (everythingDatabase* central = everythingDatabase::i)
    if (auto* player = dynamic_cast<CharacterControllerv1*>(central->player.get())) availableNpc.emplace_back(player);
  for (const auto& entry : allInMapNpc) {
    CharacterControllerv1* character = entry.get();
    if (!character || character->isStatic) continue;
    const bool free = !character->isInTeam() || (character->team && character->team->isLeader(character));
    if (free) availableNpc.push_back(entry);
  }
}
