#include "npc/NpcControllerv4.h"

#include "actors/CharacterController2D.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"

void NpcControllerv4::playerRequestInteraction(PlayerControllerv4* player) {
  if (!player) return;
  requestedBy = player;
  ++interactionRequests;
  const bool playerOnRight = player->transform().position().x > transform().position().x;
  if (control && playerOnRight != control->m_FacingRight) control->Flip();
}
