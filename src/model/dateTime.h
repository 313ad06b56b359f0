#pragma once
// A date of the game calendar: 30 days a month, 12 months a year. A new one
// is the first day of the first year.

#include <cstdint>

struct dateTime {
  std::int32_t currentYear = 1;
  std::int32_t currentMonth = 1;
  std::int32_t currentDay = 1;
};
