#pragma once
// The maps' day and night light: the colour bands, top to bottom, of a wash
// laid over the whole map.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace art::ProceduralArt {

// "day": a warm glow that falls from the sky and fades toward the ground;
// "night" (any other kind): a deep blue veil, darker overhead.
std::vector<engine::Color> lightBands(const std::string& kind);

}  // namespace art::ProceduralArt
