/*
 * Gives UTC time as a millisecond count and as a sortable digit string. One process-wide source,
 * empty until set, decides whether the installed function or the system clock answers, and a stamp
 * of now goes through the same choice.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {

WallClock::Source& source() {
  static WallClock::Source installed;
  return installed;
}

}  // namespace

std::int64_t WallClock::utcMilliseconds() {
  if (const Source& s = source()) return s();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::setSource(Source s) { source() = std::move(s); }

std::string WallClock::utcStamp() { return stampOf(utcMilliseconds()); }

std::string WallClock::stampOf(std::int64_t utcMilliseconds) {
  using namespace std::chrono;
  // 0000-01-01 and 9999-12-31 23:59:59.999, in milliseconds from 1970.
  constexpr std::int64_t kFirst = -62167219200000LL;
  constexpr std::int64_t kLast = 253402300799999LL;
  // Clamping comes first so that the year fits its four digits and the text keeps its fixed
  // length.
  const sys_time<milliseconds> at{milliseconds(std::clamp(utcMilliseconds, kFirst, kLast))};
  // Rounds towards the past, so -1 becomes the last millisecond of 1969-12-31 and not a negative
  // time of day.
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d%03d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

}  // namespace engine
