#pragma once
// The calendar's state: the date and the part of the current day that has
// passed. Saved as one day count, (year - 1) * 360 + (month - 1) * 30 +
// (day - 1) + the whole part of `currentTime`; day 0 is year 1, month 1, day 1.
//
// The single steps of a tick are here so the clock component reads as its
// order of events: `checkNextDay`, then `checkNextMonth`, and after a month
// `checkWeatherChange` and `checkNextyear`.

#include <cstdint>
#include <string>

#include "model/dateTime.h"

class WorldTime {
 public:
  static constexpr std::int32_t kDaysPerMonth = 30;
  static constexpr std::int32_t kMonthsPerYear = 12;
  static constexpr std::int32_t kDaysPerYear = kDaysPerMonth * kMonthsPerYear;

  dateTime time;
  float currentTime = 0.0f;

  // Year 1, month 1, day 1.
  WorldTime() = default;
  // The date of a saved day count. A count below 0 (a damaged or edited save)
  // reads as day 0, and one whose year would not fit as the last day that
  // does, each with a log line.
  explicit WorldTime(std::int64_t dayCount);

  std::int64_t toSave() const;
  std::int32_t getYear() const { return time.currentYear; }
  std::int32_t getMonth() const { return time.currentMonth; }
  std::int32_t getDay() const { return time.currentDay; }
  // "Year: 1, Month: 1, Day: 1"
  std::string print() const;

  // A whole day has passed: the day moves on and the part restarts (true).
  bool checkNextDay();
  // The day ran past the month's end: the next month's first day (true).
  bool checkNextMonth();
  // The month just begun brings a change of weather (months 3, 6, 9, 12).
  bool checkWeatherChange() const;
  // The month ran past the year's end.
  bool checkEndYear() const;
  // After the year's end: the next year's first month (true).
  bool checkNextyear();
};
