#pragma once
// The controller of an NPC. Here: the player's request to talk, which the
// NPC takes up by turning to the player and remembering who asked; the
// talks themselves come with the NPC's decision layer.

#include "actors/CharacterControllerv1.h"
#include "engine/core/Object.h"

class PlayerControllerv4;
class taskv2;

class NpcControllerv4 : public CharacterControllerv1 {
 public:
  // The player asked this NPC to talk.
  virtual void playerRequestInteraction(PlayerControllerv4* player);
  // The NPC stops offering the task (NPCs offer no tasks yet).
  virtual void RemoveMission(const taskv2& /*t*/) {}

  engine::Handle<PlayerControllerv4> requestedBy;
  int interactionRequests = 0;
};
