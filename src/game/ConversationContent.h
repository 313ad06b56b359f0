#pragma once
// The NPCs' small talk, data/npc/conversations.json: a list of entries
//   {"kind": "positive", "conversation": ["friendly0a", "friendly0b"]}
// of kind "positive" (talks that bring two NPCs closer) or "negative" (talks
// that drive them apart). Each talk has at least two lines, each a key of
// the English table "conversation"; each kind has at least `leastPerKind`.

#include <filesystem>
#include <string>
#include <vector>

#include "game/npcConversation.h"

namespace conversationContent {

inline constexpr const char* conversationFile = "npc/conversations.json";
inline constexpr const char* lineTable = "conversation";
inline constexpr int leastPerKind = 3;
inline constexpr int leastLines = 2;

struct talks {
  std::vector<npcConversation> positive;
  std::vector<npcConversation> negative;
};

// Both lists; on a fault (logged, and added to `faults` when given) both empty.
talks load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults = nullptr);

}  // namespace conversationContent
