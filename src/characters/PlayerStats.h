#pragma once
// The player's stats: a character with its own start values.

#include "model/CharacterStats.h"

class PlayerStats : public CharacterStats {
 public:
  // Level 1, age 6, the start currencies and skill points and a new merit
  // record, then the character build.
  void INIT(playerInitData* pI) override;
};
