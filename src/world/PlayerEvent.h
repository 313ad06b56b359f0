#pragma once
// The map events a player can be in, as bit flags.

#include <cstdint>

enum class PlayerEvent : std::int32_t {
  none = 0,
  hunt = 1,
  pvpFightTournament = 2,
  teamFightTournament = 4,
  auction = 8,
};
