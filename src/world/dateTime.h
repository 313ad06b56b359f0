#pragma once
// A date of the game calendar.

#include <cstdint>

struct dateTime {
  std::int32_t currentYear = 0;
  std::int32_t currentMonth = 0;
  std::int32_t currentDay = 0;
};
