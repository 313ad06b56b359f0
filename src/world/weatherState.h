#pragma once
// The sky over a map, and the index of its weather template.

#include <cstdint>

enum class weatherState : std::int32_t { sun = 0, rain = 1, night = 2, cloud = 3 };
