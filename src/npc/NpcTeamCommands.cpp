// The team command an NPC obeys: out of a team it has none, a leader leads,
// and a member gathers at its leader's side.

#include "npc/NpcControllerv4.h"
#include "npc/Team.h"

void NpcControllerv4::changeNpcCommandState(NpcCommandState newState) {
  if (urgent) return;
  npcCurrentCommandType = newState;
  switch (newState) {
    case NpcCommandState::noteam: team.reset(); break;
    case NpcCommandState::assemble:
      if (team)
        if (Controller2D* leader = team->leaderController.get(); leader && leader != this)
          setTargetAlly(&leader->transform());
      break;
    default: break;
  }
}

void NpcControllerv4::doingNpcCommand() {
  if (npcCurrentCommandType != NpcCommandState::assemble) return;
  if (isInTeamFight() && !IsInvalidTarget(getTarget()) && targetInAtkRange())
    changeNpcCommandState(NpcCommandState::idle);
}
