// The population's records and the lists of who stands in the current map.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"

// ---- records ----------------------------------------------------------------

std::shared_ptr<CharacterStats> NpcManager::getChar(int index) const {
  // The live player wins over the stand-in record a population starts with.
  if (index == 0 && everythingDatabase::i) {
    // The stats on the live controller come first, then the central object's playerStats. With
    // neither at hand, index 0 is looked up in npcDatabase like any other.
    if (const PlayerControllerv4* p = everythingDatabase::i->getPlayer())
      if (auto player = p->getAttachedStats()) return player;
    if (auto player = std::dynamic_pointer_cast<CharacterStats>(everythingDatabase::i->playerStats.lock())) return player;
  }
  if (index >= 0 && index < static_cast<int>(npcDatabase.size()) && npcDatabase[static_cast<size_t>(index)])
    return npcDatabase[static_cast<size_t>(index)];
  // With a population loaded, an index out of range or an empty slot gives null; callers have to
  // check.
  if (!npcDatabase.empty()) return nullptr;
  // Without a population (a scene of its own) the characters present answer.
  for (const auto& [where, actor] : controllerDict) {
    // The dictionary also holds pets, so actors that are not characters are passed over here.
    auto* character = dynamic_cast<CharacterControllerv1*>(actor.get());
    auto* holder = character ? character->gameObject().get<CharacterStatsObject>() : nullptr;
    if (holder && holder->stats && holder->stats->index == index) return holder->stats;
  }
  return nullptr;
}

// Slot 0 belongs to the player: the record is renumbered to 0 and replaces whatever stood there,
// while the other slots keep their places. Null changes nothing.
void NpcManager::setPlayerRecord(std::shared_ptr<CharacterStats> player) {
  if (!player) return;
  player->index = 0;
  if (npcDatabase.empty()) npcDatabase.resize(1);
  npcDatabase.front() = std::move(player);
}

// ---- presence -----------------------------------------------------------------

void NpcManager::enterMapResetPlayerList(const std::vector<CharacterControllerv1*>& list) {
  allInMapNpc.clear();
  // waitForResource polls this flag before it subscribes and starts the decisions, so it is set
  // even for an empty list.
  mapListed_ = true;
  for (CharacterControllerv1* c : list)
    if (c) allInMapNpc.emplace_back(c);
  // This runs before updateControllerDict, which can throw; by then allInMapNpc and availableNpc
  // are already rebuilt.
  checkNpcGroup();
  updateControllerDict(list);
}

void NpcManager::reloadNPCALL(const std::vector<CharacterControllerv1*>& list) {
  stopAssigningNPC();
  try {
    enterMapResetPlayerList(list);
  } catch (const std::runtime_error& e) {
    // After a duplicate the dictionary keeps the actors entered before it, and the decisions still
    // start again below.
    engine::Log::error(std::string("updateControllerDict failed: ") + e.what());
  }
  StartAssigningNPC();
}

void NpcManager::removeMapNpcNull() {
  engine::Log::warning("[wrong] AGAINN???");
  // The living are gathered in a list of their own, because the reload clears allInMapNpc before
  // filling it again.
  std::vector<CharacterControllerv1*> alive;
  for (const auto& c : allInMapNpc)
    if (CharacterControllerv1* character = c.get()) alive.push_back(character);
  reloadNPCALL(alive);
}

// Lists who can be given something to do: the player first, then each non-static NPC that is
// teamless or leads its team. A leader with two followers thus makes one entry, not three.
void NpcManager::checkNpcGroup() {
  availableNpc.clear();
  CharacterControllerv1* player =
      everythingDatabase::i ? dynamic_cast<CharacterControllerv1*>(everythingDatabase::i->player.get()) : nullptr;
  if (player) availableNpc.emplace_back(player);
  for (const auto& handle : allInMapNpc) {
    CharacterControllerv1* c = handle.get();
    if (!c || c->isStatic) continue;
    if (!c->team || c->team->isLeader(c)) availableNpc.emplace_back(c);
  }
}

void NpcManager::removePlayerFromMap(CharacterControllerv1& character) {
  // Handles whose character is gone are dropped in the same sweep. checkNpcGroup has to follow,
  // since it reads this list.
  std::erase_if(allInMapNpc, [&character](const auto& c) { return !c || c.get() == &character; });
  controllerDict.erase(&character.transform());
  checkNpcGroup();
}

void NpcManager::updateControllerDict(const std::vector<CharacterControllerv1*>& list) {
  controllerDict.clear();
  const auto put = [this](parentController2D& actor) {
    const engine::Transform* where = &actor.transform();
    // Plain assignment would silently replace the earlier entry, so a second actor on the same
    // transform is reported by throwing; reloadNPCALL catches it.
    if (controllerDict.count(where))
      throw std::runtime_error("the actor \"" + actor.gameObject().name + "\" is listed twice among the characters present");
    controllerDict[where] = &actor;
  };
  for (CharacterControllerv1* c : list) {
    if (!c) continue;
    put(*c);
    for (const auto& pet : c->equipedPetController)
      if (PetController* p = pet.get()) put(*p);
  }
}
