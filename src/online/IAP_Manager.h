#pragma once
// The store's side of a purchase: the spirit stones bought reach the player.

#include <cstdint>

class PlayerStats;

class IAP_Manager {
 public:
  // Adds the bought amount to the player's stones (counted as earned) and to
  // the stones bought; an amount below 1 is refused with a log line.
  static void addBoughtAmount(PlayerStats& stats, std::int64_t amount);
};
