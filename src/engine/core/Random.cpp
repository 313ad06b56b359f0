/*
 * Draws integers and floats from one shared 64-bit generator, so the same seed and the same order
 * of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace engine {

Random& Random::shared() {
  static Random instance;
  return instance;
}

Random::Random() { seed(std::random_device{}()); }

void Random::seed(std::uint64_t value) {
  seed_ = value;
  generator_.seed(value);
}

int Random::range(int a, int b) {
  if (a == b) return a;
  if (a < b) return std::uniform_int_distribution<int>(a, b - 1)(generator_);
  // With the bounds reversed, a is still the included end: range(5, 2) draws from 3 to 5.
  return std::uniform_int_distribution<int>(b + 1, a)(generator_);
}

int Random::rangeInclusive(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(generator_);
}

float Random::range(float a, float b) {
  // Draw on [0, 1] with both ends reachable, then map.
  const std::uint64_t raw = generator_() >> 40;  // 24 bits
  // The raw value runs from 0 to 16777215, which a float holds exactly, so t can be exactly 0 or
  // 1.
  const float t = static_cast<float>(raw) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
