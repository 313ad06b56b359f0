/*
 * Turns an npcAnswer into a new TaskNpcStart and has the NPC open it as a talk with the player.
 * Without an NpcControllerv4 that has an interaction, no task is made.
 */
#include "panels/npcAnswer.h"

#include <memory>

#include "characters/PlayerControllerv4.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"

bool startNpcAnswer(CharacterControllerv1& npc, PlayerControllerv4& player, const npcAnswer& answer) {
  auto* control = dynamic_cast<NpcControllerv4*>(&npc);
  NpcInteraction* talk = control ? control->GetInteraction() : nullptr;
  if (!talk) return false;
  auto task = std::make_shared<TaskNpcStart>();
  task->setUp();
  // Line 0 is the talk's label and stays empty; the NPC says the key.
  task->setDialog(Dialog({"", answer.key}));
  task->interactiontype = answer.after;
  task->npcstartType = answer.fight ? npcStartTaskType::pk : npcStartTaskType::normalTalk;
  // The task gets its own copy of the reward, so it does not depend on the caller's answer.
  if (answer.payout) task->reward = std::make_unique<reward>(*answer.payout);
  task->setDict(answer.dict);
  return talk->playerStartDialog(&player, true, task);
}
