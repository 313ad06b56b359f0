#pragma once
// The calendar clock: milliseconds since 1970-01-01 UTC, for save stamps and
// anything else that must name a moment of the real world. Tests put their own
// source in, so stamps are known in advance.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class WallClock {
 public:
  using Source = std::function<std::int64_t()>;

  static std::int64_t utcMilliseconds();
  // Replaces the system clock; an empty source brings it back.
  static void setSource(Source source);
  // "yyyyMMddHHmmssfff": year, month, day, hour (00 to 23), minute, second and
  // milliseconds, 17 digits, of now or of the given moment. Moments outside
  // years 0000..9999 are clamped to them.
  static std::string utcStamp();
  static std::string stampOf(std::int64_t utcMilliseconds);
};

}  // namespace engine
