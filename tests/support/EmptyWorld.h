#pragma once
// Scenes of the player among the actors a test places: the NPC population of
// the first scene is dropped (the player's entry stays), so a new world
// holds no NPCs that would stand in the test's way.

#include <algorithm>

#include "npc/NpcManager.h"

namespace testing_support {

inline void keepThePopulationOut() {
  if (NpcManager* population = NpcManager::current())
    population->npcDatabase.resize(std::min<size_t>(population->npcDatabase.size(), 1));
}

}  // namespace testing_support
