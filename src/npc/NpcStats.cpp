#include "npc/NpcStats.h"

void NpcStats::INIT(playerInitData* pI) { CharacterStats::INIT(pI); }
