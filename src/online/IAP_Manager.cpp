/*
 * Credits a purchase to both counts or to neither: the amount is checked before either is touched,
 * so 0 changes nothing.
 */
#include "online/IAP_Manager.h"

#include <string>

#include "characters/PlayerStats.h"
#include "engine/core/Log.h"

void IAP_Manager::addBoughtAmount(PlayerStats& stats, std::int64_t amount) {
  if (amount < 1) {
    engine::Log::error("A purchase of " + std::to_string(amount) + " spirit stones was not added");
    return;
  }
  stats.takeGold1(amount);
  stats.ChargedGem += amount;
}
