#pragma once
// What an NPC answers to the give, steal and learn panels: one text key said
// after an empty line, what the talk does after it (hand over the reward,
// start a fight, nothing) and the reward it carries. The panels decide the
// answer and change hands; startNpcAnswer turns it into the NPC's talk.

#include <memory>
#include <optional>
#include <string>

#include "world/reward.h"
#include "world/taskv2.h"

class CharacterControllerv1;
class PlayerControllerv4;

struct npcAnswer {
  std::string key;
  interactionType after = interactionType::normaltalk;
  // The NPC attacks the player after the talk.
  bool fight = false;
  std::optional<reward> payout;
  TaskDict dict;
};

// The answer as a two-line talk of the NPC, started with the player; false
// when the talk did not open.
bool startNpcAnswer(CharacterControllerv1& npc, PlayerControllerv4& player, const npcAnswer& answer);
