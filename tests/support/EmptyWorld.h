#pragma once
// Scenes of the player among the actors a test places: the NPC population of
// the first scene is dropped (the player's entry stays) and the towns list no
// NPCs of their own, so a new world holds no NPCs that would stand in the
// test's way.

#include <algorithm>

#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace testing_support {

inline void keepThePopulationOut() {
  if (NpcManager* population = NpcManager::current()) {
    population->npcDatabase.resize(std::min<size_t>(population->npcDatabase.size(), 1));
    for (const auto& m : population->map)
      if (m) m->npcAlly.clear();
  }
  if (everythingDatabase* central = everythingDatabase::i)
    if (MapManager* maps = central->map.get())
      for (const auto& m : maps->map)
        if (m) {
          m->npcAlly.clear();
          m->staticNpcCount = 0;
        }
}

}  // namespace testing_support
