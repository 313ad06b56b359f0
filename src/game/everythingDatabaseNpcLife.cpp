// Where a dead NPC comes back.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

// Moves a dead NPC to a randomly drawn map from mapWithPlayerRespawn, keeping the maps' resident
// lists and the NPC's own record in step; nothing is changed until the drawn map is known to
// exist.
void everythingDatabase::goBackToRespawnPoint(CharacterStats& s) {
  MapManager* maps = map.get();
  if (!maps || mapWithPlayerRespawn.empty()) return;
  const int last = static_cast<int>(mapWithPlayerRespawn.size()) - 1;
  const std::int32_t home = mapWithPlayerRespawn[static_cast<size_t>(engine::Random::shared().rangeInclusive(0, last))];
  const std::shared_ptr<MapObject> to = maps->getMap(home);
  if (!to) {
    engine::Log::error("No map " + std::to_string(home) + " to send " + s.characterName + " back to");
    return;
  }
  // Off the map where it fell (and the one its record named, should they differ).
  for (const std::shared_ptr<MapObject>& from : {maps->getCurrentMap(), maps->getMap(s.currentMap)})
    if (from && from != to) std::erase(from->getAllyList(), s.index);
  std::vector<std::int32_t>& residents = to->getAllyList();
  // The drawn map may be the one the NPC fell on, which the removal above leaves alone, so the
  // search prevents a second entry for the same index.
  if (std::find(residents.begin(), residents.end(), s.index) == residents.end()) residents.push_back(s.index);
  s.currentMap = home;
}
