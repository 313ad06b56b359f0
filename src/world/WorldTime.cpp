/*
 * Converts between a saved day count and a date that counts from 1, and advances the date in
 * single steps. The steps depend on their order: the day may stand at 31 until the month step
 * runs, and the month at 13 until the year step does.
 */
#include "world/WorldTime.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

// The last count whose year, and the year after it, still fit the date's
// 32-bit year.
constexpr std::int64_t kLastDay =
    (static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) - 2) * WorldTime::kDaysPerYear +
    WorldTime::kDaysPerYear - 1;

std::int64_t checkedCount(std::int64_t dayCount) {
  if (dayCount < 0) {
    engine::Log::warning("The saved day count " + std::to_string(dayCount) + " is below 0; the calendar starts at day 0");
    return 0;
  }
  if (dayCount > kLastDay) {
    engine::Log::warning("The saved day count " + std::to_string(dayCount) + " is too large; the calendar starts at day " +
                         std::to_string(kLastDay));
    return kLastDay;
  }
  return dayCount;
}

}  // namespace

WorldTime::WorldTime(std::int64_t dayCount) {
  const std::int64_t n = checkedCount(dayCount);
  // Day 400 gives year 400 / 360 + 1 = 2; the remaining 40 days give month 2 and day 11. `toSave`
  // reverses it: 360 + 30 + 10 = 400.
  time.currentYear = static_cast<std::int32_t>(n / kDaysPerYear + 1);
  time.currentMonth = static_cast<std::int32_t>(n % kDaysPerYear / kDaysPerMonth + 1);
  time.currentDay = static_cast<std::int32_t>(n % kDaysPerYear % kDaysPerMonth + 1);
}

std::int64_t WorldTime::toSave() const {
  return (static_cast<std::int64_t>(time.currentYear) - 1) * kDaysPerYear +
         (static_cast<std::int64_t>(time.currentMonth) - 1) * kDaysPerMonth + (time.currentDay - 1) +
         static_cast<std::int64_t>(std::floor(currentTime));
}

std::string WorldTime::print() const {
  return "Year: " + std::to_string(time.currentYear) + ", Month: " + std::to_string(time.currentMonth) +
         ", Day: " + std::to_string(time.currentDay);
}

bool WorldTime::checkNextDay() {
  if (currentTime < 1.0f) return false;
  // Anything above 1 is dropped, so one call advances a single day: 1.3 becomes 0, not 0.3.
  currentTime = 0.0f;
  ++time.currentDay;
  return true;
}

bool WorldTime::checkNextMonth() {
  if (time.currentDay <= kDaysPerMonth) return false;
  ++time.currentMonth;
  // The day moves by one at a time, so the day past the end is 31 and becomes the 1st.
  time.currentDay = 1;
  return true;
}

bool WorldTime::checkWeatherChange() const { return time.currentMonth % 3 == 0; }

bool WorldTime::checkEndYear() const { return time.currentMonth > kMonthsPerYear; }

bool WorldTime::checkNextyear() {
  if (!checkEndYear()) return false;
  ++time.currentYear;
  time.currentMonth = 1;
  return true;
}
