#pragma once
// Stats for benchmark actors: level 1, innate 1, made on first use.

#include <memory>

#include "model/Stats.h"
#include "model/fixedStats.h"

namespace bench_support {

class BenchStats : public Stats {
 public:
  void initStats() override { allStats = allAttributes(1, 1, false); }
};

using BenchStatsObject = heldStatsObject;

}  // namespace bench_support
