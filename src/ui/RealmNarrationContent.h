#pragma once
// The narration that plays when the player's breakthrough opens a new realm,
// data/ui/realmNarration.json: one entry per realm 1 to 6, in order,
//   {"realm": 2, "lines": ["lvup2a", "lvup2b"]}
// each line a key of the English table "timeline".

#include <filesystem>
#include <string>
#include <vector>

#include "world/taskv2.h"

namespace realmNarrationContent {

inline constexpr const char* narrationFile = "ui/realmNarration.json";
inline constexpr const char* lineTable = "timeline";
inline constexpr int realms = 6;

// The narrations, index realm - 1; on a fault (logged, and added to
// `faults` when given) none.
std::vector<Dialog> load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults = nullptr);

}  // namespace realmNarrationContent
