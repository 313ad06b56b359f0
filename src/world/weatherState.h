#pragma once
// The sky's states, each the index of its weather template in the central
// object's `weatherPres`.

#include <cstdint>

enum class weatherState : std::int32_t { sun = 0, rain = 1, night = 2, cloud = 3 };

inline constexpr int kWeatherStateCount = 4;
