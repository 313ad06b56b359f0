// The NPC's side of a duel: entering it as its job and leaving it.

#include "engine/core/Log.h"
#include "npc/NpcControllerv4.h"

void NpcControllerv4::pvpPrepare(CharacterControllerv1& opponent, bool forFun) {
  BrainController::changeState(BrainState::idle);
  changeJob(NpcJobType::pvp);
  CharacterControllerv1::pvpPrepare(opponent, forFun);
  if (IsInvalidTarget(getTarget())) engine::Log::warning("SO WRONGGGGGGGG");
}

void NpcControllerv4::pvpOff() {
  CharacterControllerv1::pvpOff();
  changeJob(NpcJobType::none);
}

void NpcControllerv4::gotkilledInformRelatives(CharacterControllerv1* /*tar*/) {}
