/*
 * Reaches the running game through everythingDatabase::i and hands out what it finds, answering
 * null, -1 or an empty list when a link on the way is absent. The lookups by index or facility
 * build on the plain accessors, so a caller checks the answer and not the state of the game
 * beforehand. No result is cached: a call follows the pointers again.
 */
#include "world/missionLinks.h"

#include <algorithm>

#include "characters/EnemyDatabase.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace missionLinks {

PlayerControllerv4* player() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

PlayerStats* playerStats() {
  PlayerControllerv4* p = player();
  return p ? p->stats.get() : nullptr;
}

const MapManager* maps() { return everythingDatabase::i ? everythingDatabase::i->map.get() : nullptr; }

const EnemyDatabase* enemies() {
  // The game's own table goes first; EnemyDatabase::current() steps in when there is no game or it
  // holds no table.
  if (everythingDatabase::i)
    if (const EnemyDatabase* table = everythingDatabase::i->enemyDatabase.get()) return table;
  return EnemyDatabase::current();
}

const ItemDatabase* items() { return everythingDatabase::i ? everythingDatabase::i->itemDatabase.get() : nullptr; }

canvasManager* canvas() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

std::shared_ptr<CharacterStats> character(std::int32_t index) {
  // A present NpcManager has the last word: if it answers none, the game's own records are not
  // asked.
  if (const NpcManager* manager = NpcManager::current()) return manager->getChar(index);
  return everythingDatabase::i ? everythingDatabase::i->getStats(index) : nullptr;
}

const enemyData* enemy(std::int32_t index) {
  const EnemyDatabase* table = enemies();
  // With 12 entries, index 11 is the last one answered; 12 and -1 both give null.
  if (!table || index < 0 || index >= static_cast<std::int32_t>(table->database.size())) return nullptr;
  return &table->database[static_cast<size_t>(index)];
}

std::shared_ptr<MapObject> map(std::int32_t index) {
  const MapManager* all = maps();
  return all ? all->getMap(index) : nullptr;
}

std::int32_t mapHoldingCharacter(std::int32_t npcIndex) {
  if (const MapManager* all = maps())
    for (const auto& m : all->map)
      if (m && std::find(m->npcAlly.begin(), m->npcAlly.end(), npcIndex) != m->npcAlly.end()) return m->index;
  return -1;
}

std::vector<std::int32_t> mapsWithFacility(std::int32_t facility) {
  std::vector<std::int32_t> found;
  if (const MapManager* all = maps())
    for (const auto& m : all->map)
      if (m && m->hasFacility(facility)) found.push_back(m->index);
  return found;
}

std::int32_t nearestMapWithFacility(std::int32_t facility) {
  const std::vector<std::int32_t> found = mapsWithFacility(facility);
  if (found.empty()) return -1;
  const MapManager* all = maps();
  const std::shared_ptr<MapObject> here = all ? all->getCurrentMap() : nullptr;
  if (!here) return found.front();
  if (std::find(found.begin(), found.end(), here->index) != found.end()) return here->index;
  const std::int32_t nearest = here->nearestMap(found);
  // The answer of nearestMap counts only if it is one of the found maps; otherwise the first found
  // map stands in.
  return std::find(found.begin(), found.end(), nearest) != found.end() ? nearest : found.front();
}

}  // namespace missionLinks
