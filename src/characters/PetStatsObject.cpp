/*
 * Stores a pet's stats through a checked cast; a failed one leaves getStats null.
 */
#include "characters/PetStatsObject.h"

#include "characters/PetStats.h"

Stats* PetStatsObject::getStats() { return stats.get(); }

void PetStatsObject::setStats(std::shared_ptr<Stats> s) {
  stats = std::dynamic_pointer_cast<PetStats>(std::move(s));
  if (stats) resethpmp();
}
