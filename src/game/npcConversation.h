#pragma once
// One small-talk exchange between two NPCs: its lines, as keys of the string
// table "conversation". The one who starts says line 0, the partner line 1.

#include <string>
#include <vector>

struct npcConversation {
  std::vector<std::string> conversation;
};
