#include "characters/obeliskStats.h"

#include <utility>

void obeliskStats::initStats() { allStats = allAttributes(lv); }

Stats* obeliskStatsObject::getStats() { return stats.get(); }

void obeliskStatsObject::setStats(std::shared_ptr<Stats> s) {
  stats = std::dynamic_pointer_cast<obeliskStats>(std::move(s));
  resethpmp();
}

void obeliskStatsObject::resethpmp() {
  if (stats) stats->setcurrenthp(stats->gethp());
}
