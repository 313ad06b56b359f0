#pragma once
// Saved forms of a character's base attributes and innate traits.

#include <cstdint>
#include <vector>

// One saved innate trait: its template's position and its accumulation.
struct innateData {
  std::int32_t innateIndex = 0;
  std::int32_t accumulate = 0;
};

// The saved base attributes of a character, with its traits.
struct statsData {
  float str = 0, speed = 0, en = 0, hit = 0, accurate = 0, spirit = 0;
  std::int32_t year = 0;
  bool isStatic = false;
  std::vector<innateData> innateL;
};
