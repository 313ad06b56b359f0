/*
 * Gives each command its lookup text through a switch over the whole enum; a stored number outside
 * it, such as 9, falls through to the last line and reads as "noteam".
 */
#include "npc/NpcCommandState.h"

std::string commandName(NpcCommandState s) {
  switch (s) {
    case NpcCommandState::noteam: return "noteam";
    case NpcCommandState::idle: return "idle";
    case NpcCommandState::assemble: return "assemble";
    case NpcCommandState::splitatk: return "splitatk";
    case NpcCommandState::focusatk: return "focusatk";
    case NpcCommandState::cultivate: return "cultivate";
    case NpcCommandState::leader: return "leader";
    case NpcCommandState::splitOnce: return "splitOnce";
    case NpcCommandState::breakthrough: return "breakthrough";
  }
  return "noteam";
}
