#pragma once
// One meet-up the NPC manager has paired: the NPC that asked and its
// partner (another NPC or the player), under the meet-up's number that both
// carry in their pairIndex.

#include "engine/core/Object.h"

class CharacterControllerv1;

struct busyPair {
  // The meet-up has been started (false while it waits its turn).
  bool assigned = false;
  engine::Handle<CharacterControllerv1> a;
  engine::Handle<CharacterControllerv1> b;
  int pairIndex = -1;
};
