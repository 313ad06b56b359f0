// The map's characters take their records when the map's people are created.

#include <algorithm>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/SaveLoadSystem.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"

void SaveLoadSystem::loadListNpcStats(const std::vector<int>& indices,
                                      const std::vector<CharacterControllerv1*>& controllers) {
  NpcManager* manager = NpcManager::current();
  const size_t count = std::min(indices.size(), controllers.size());
  for (size_t k = 0; k < count; ++k) {
    CharacterControllerv1* character = controllers[k];
    if (!character) continue;
    std::shared_ptr<CharacterStats> record = manager ? manager->getChar(indices[k]) : nullptr;
    if (!record) {
      engine::Log::error("No record for the character " + std::to_string(indices[k]) + " of \"" +
                         character->gameObject().name + "\"");
      continue;
    }
    character->SetStats(record);
    // A character waits inactive for its record.
    character->gameObject().setActive(true);
  }
}
