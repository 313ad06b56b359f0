#pragma once
// An NPC's stats: a character marked as an NPC from its creation.

#include "model/CharacterStats.h"

class NpcStats : public CharacterStats {
 public:
  void awake() override { isNpc = true; }
  // The character build, then the NPC's own steps.
  void INIT(playerInitData* pI) override;
};
