/*
 * Builds the wash as 128 translucent colours ordered from top to bottom; the colour is fixed for
 * each kind and only the alpha changes with height.
 */
#include "art/LightArt.h"

#include <cmath>
#include <cstdint>

namespace art::ProceduralArt {

std::vector<engine::Color> lightBands(const std::string& kind) {
  constexpr int kBands = 128;
  const bool day = kind == "day";
  std::vector<engine::Color> bands;
  bands.reserve(kBands);
  for (int y = 0; y < kBands; ++y) {
    const float down = (static_cast<float>(y) + 0.5f) / kBands;  // 0 at the top, 1 at the bottom
    if (day) {
      // The alpha byte falls from 76 in the first band to 10 in the last.
      const float glow = 0.26f * std::pow(1.0f - down, 1.6f) + 0.04f;
      bands.push_back(engine::Color::fromBytes(255, 224, 150, static_cast<std::uint8_t>(glow * 255)));
    } else {
      const float veil = 0.42f - 0.12f * down;
      bands.push_back(engine::Color::fromBytes(18, 26, 72, static_cast<std::uint8_t>(veil * 255)));
    }
  }
  return bands;
}

}  // namespace art::ProceduralArt
