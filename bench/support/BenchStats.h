#pragma once
// Stats for benchmark actors: level 1, innate 1, made on first use.

#include <memory>

#include "model/Stats.h"
#include "model/StatsObject.h"

namespace bench_support {

class BenchStats : public Stats {
 public:
  void initStats() override { allStats = allAttributes(1, 1, false); }
};

class BenchStatsObject : public StatsObject {
 public:
  Stats* getStats() override { return stats.get(); }
  void setStats(std::shared_ptr<Stats> s) override { stats = std::move(s); }
  std::shared_ptr<Stats> stats;
};

}  // namespace bench_support
