#pragma once
// A rune-stone's stats: the obelisk attribute set of its level (health,
// attack and defence by the obelisk growth rule, fixed crit, hit and dodge),
// and the component that binds them to the stone's object.

#include <memory>

#include "model/Stats.h"
#include "model/StatsObject.h"

class obeliskStats : public Stats {
 public:
  void initStats() override;
};

class obeliskStatsObject : public StatsObject {
 public:
  Stats* getStats() override;
  // Keeps rune-stone stats only (anything else leaves none), then refills.
  void setStats(std::shared_ptr<Stats> s) override;
  // Health only: a stone has no Ki.
  void resethpmp() override;
  // Hitting a stone drains nothing.
  float getDrainRatio() override { return 0.0f; }

  std::shared_ptr<obeliskStats> stats;
};
