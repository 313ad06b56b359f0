#pragma once
// The component that binds a pet's object to its PetStats.

#include <memory>

#include "model/StatsObject.h"

class PetStats;

class PetStatsObject : public StatsObject {
 public:
  Stats* getStats() override;
  PetStats* getPetStats() const { return stats.get(); }
  // Keeps pet stats only (anything else leaves none); health and Ki are filled.
  void setStats(std::shared_ptr<Stats> s) override;

  std::shared_ptr<PetStats> stats;
};
