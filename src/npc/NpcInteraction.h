#pragma once
// The talk component of an NPC: whether it is one of the town's fixed
// people, who keep their place and their tasks. The talks themselves are
// laid on top of it.

#include "engine/core/Component.h"

class NpcInteraction : public engine::Component {
 public:
  bool isStatic = false;
  int setups = 0;

  // Readies the talk of a resident (false) or a town's fixed NPC (true).
  void setupInteraction(bool staticNpc) {
    isStatic = staticNpc;
    ++setups;
  }
};
