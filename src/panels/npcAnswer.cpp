#include "panels/npcAnswer.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"

bool startNpcAnswer(CharacterControllerv1& npc, PlayerControllerv4& player, const npcAnswer& answer) {
  auto* control = dynamic_cast<NpcControllerv4*>(&npc);
  NpcInteraction* talk = control ? control->GetInteraction() : nullptr;
  if (!talk) return false;
  engine::TextArguments values;
  for (const auto& [name, value] : answer.dict) values[name] = value;
  talk->npcStartDialogInform(player, answer.key, values);
  if (answer.payout) {
    TaskNpcStart owner;
    owner.setUp();
    owner.dialog = Dialog({"", answer.key});
    owner.interactiontype = answer.after;
    player.takeReward(owner, *answer.payout, control);
  }
  return true;
}
