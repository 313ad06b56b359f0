#pragma once
// Saved forms of a character's base attributes and innate traits.

#include <cstdint>
#include <optional>
#include <vector>

#include "toolbox/RecordJson.h"

class innateTrait;

// One saved innate trait: its template's position and its accumulation.
struct innateData {
  innateData() = default;
  innateData(std::int32_t index, std::int32_t times) : innateIndex(index), accumulate(times) {}
  explicit innateData(const innateTrait& t);
  // The game's trait of that index with the accumulation set; none when the
  // game has no such trait.
  std::optional<innateTrait> getInnateTrait() const;

  std::int32_t innateIndex = 0;
  std::int32_t accumulate = 0;
};
RECORD_JSON(innateData, innateIndex, accumulate)
RECORD_JSON_KEEPS_ORDER(innateData)

// The saved base attributes of a character, with its traits.
struct statsData {
  // A new character of that level: its free points up to the level spread
  // evenly over the six attributes, and 4 to 10 traits drawn from the game's
  // list (a trait may come more than once).
  void initNew(int level);

  float str = 0, speed = 0, en = 0, hit = 0, accurate = 0, spirit = 0;
  std::int32_t year = 0;
  bool isStatic = false;
  std::vector<innateData> innateL;
};
RECORD_JSON(statsData, str, speed, en, hit, accurate, spirit, year, isStatic, innateL)
RECORD_JSON_KEEPS_ORDER(statsData)
