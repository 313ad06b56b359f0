#pragma once
// The one random source behind every random helper. Seed it (`--seed N`, or
// in tests) for repeatable runs.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& shared();

  void seed(std::uint64_t value);
  std::uint64_t seedValue() const { return seed_; }

  // Integer draw: a <= x < b when a < b; a when a == b; b < x <= a when a > b.
  int range(int a, int b);
  // Whole numbers from low to high, both included.
  int rangeInclusive(int low, int high);
  // A float in [a, b], both ends possible.
  float range(float a, float b);
  // A float in [0, 1].
  float value();

  std::mt19937_64& generator() { return generator_; }

 private:
  Random();
  std::mt19937_64 generator_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
