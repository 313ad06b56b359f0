#pragma once
// The innate-trait templates under data/traits/innate.json, in template-index
// order, each naming its own index. The first `offeredCount` are the traits a
// new character may draw, so every rank 0 to 4 must occur among them.

#include <filesystem>
#include <string>
#include <vector>

#include "model/innateTrait.h"

namespace innateContent {

inline constexpr const char* innateFile = "traits/innate.json";
inline constexpr int offeredCount = 30;
inline constexpr int highestRank = 4;

// The templates; on a fault (logged, and added to `faults` when given) none.
std::vector<innateTrait> load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults = nullptr);

}  // namespace innateContent
