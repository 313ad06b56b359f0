#pragma once
// What the answers of a talk with an NPC have in common: the NPC's one-line
// reply to the player, and a fight between the two.

#include <string>

#include "world/taskv2.h"

class NpcControllerv4;
class PlayerControllerv4;
class parentController2D;

namespace talkReplies {

// The speaker as an NPC; none when it is someone else.
NpcControllerv4* npcOf(parentController2D* speaker);
// The NPC tells the player a one-line reply (a "TASK" key with its values);
// whether it opened (when it did not, the talk on screen must close by itself).
bool reply(parentController2D* speaker, PlayerControllerv4* player, const std::string& key, const TaskDict& values = {});
// A duel for fun or a fight to the death between the player and the NPC.
void startFight(PlayerControllerv4* player, parentController2D* speaker, bool forFun);

}  // namespace talkReplies
