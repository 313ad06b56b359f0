#pragma once
// The innate ratio of a tier in percent as the character sheets print it:
// "120" for 1.2, without the single-precision error of the product
// (1.2f × 100 reads 120.00001).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"

inline std::string innatePercent(int tier) {
  const int t = std::clamp(tier, 0, static_cast<int>(StaticTool::InnateRatio.size()) - 1);
  const double ratio = static_cast<double>(StaticTool::InnateRatio[static_cast<std::size_t>(t)]);
  return StaticTool::formatGeneral(static_cast<float>(std::nearbyint(ratio * 100.0 * 10000.0) / 10000.0));
}
