// The character as the NPC manager sees it: free for a job or not.

#include "actors/CharacterControllerv1.h"
#include "engine/core/Log.h"
#include "npc/NpcManager.h"

void CharacterControllerv1::JobInterupted(const std::string& cause) {
  engine::Log::info("[INTERUPTED MEETUP]: " + cause);
  if (NpcManager* manager = NpcManager::current()) manager->assignedNpcGotInterupted(*this, pairIndex);
}
