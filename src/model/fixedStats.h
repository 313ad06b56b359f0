#pragma once
// Stats with set numbers instead of a character's growth, for stand-in actors
// (training dummies, showcase monsters, test and benchmark actors): the pet
// attribute set, which has every category an actor reads, with each listed
// category at its value; health and Ki start full.

#include <map>
#include <memory>

#include "model/Stats.h"
#include "model/StatsObject.h"
#include "model/attributeCate.h"

class fixedStats : public Stats {
 public:
  std::map<attributeCate, float> values;

  fixedStats() = default;
  explicit fixedStats(std::map<attributeCate, float> numbers) : values(std::move(numbers)) {}

  void initStats() override;
  // Puts one category at a value, dropping whatever modified it.
  void set(attributeCate category, float value);
};

// A stats component that only holds the stats it is given.
class heldStatsObject : public StatsObject {
 public:
  Stats* getStats() override { return stats.get(); }
  void setStats(std::shared_ptr<Stats> s) override { stats = std::move(s); }
  std::shared_ptr<Stats> stats;
};
