#pragma once
// One row of a hunt's score board: a competitor and its points.

#include <cstdint>
#include <memory>

class CharacterStats;

class DashBoardRow {
 public:
  std::shared_ptr<CharacterStats> competitor;
  std::int32_t point = 0;

  explicit DashBoardRow(std::shared_ptr<CharacterStats> who) : competitor(std::move(who)) {}
  void addPoint(std::int32_t p) { point += p; }
  // A competitor who gave up ranks below everyone.
  void surrender() { point = -1; }
};
