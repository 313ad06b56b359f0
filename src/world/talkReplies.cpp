/*
 * Turns the speaker of a talk into an NPC and acts through it: a reply goes to its NpcInteraction,
 * a fight to the current NpcManager. If one of the parties is absent, a warning is logged and
 * nothing is started.
 */
#include "world/talkReplies.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/Log.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"

namespace talkReplies {

NpcControllerv4* npcOf(parentController2D* speaker) { return dynamic_cast<NpcControllerv4*>(speaker); }

bool reply(parentController2D* speaker, PlayerControllerv4* player, const std::string& key, const TaskDict& values) {
  NpcControllerv4* npc = npcOf(speaker);
  NpcInteraction* talk = npc ? npc->GetInteraction() : nullptr;
  // A reply that does not open falls through to the same warning as a missing NPC or player.
  if (talk && player && talk->npcStartDialogInform(*player, key, values)) return true;
  engine::Log::warning("No NPC to say \"" + key + "\"");
  return false;
}

void startFight(PlayerControllerv4* player, parentController2D* speaker, bool forFun) {
  NpcControllerv4* npc = npcOf(speaker);
  NpcManager* manager = NpcManager::current();
  if (!player || !npc || !manager) {
    engine::Log::warning("A fight with the player was asked for without the NPC or its manager");
    return;
  }
  manager->setPvpFight(*player, *npc, forFun);
}

}  // namespace talkReplies
