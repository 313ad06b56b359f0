/*
 * Binds stats to an NPC actor; setStats accepts only NpcStats and refreshes the actor, while
 * setNPCstats merely stores the pointer.
 */
#include "npc/NpcStatsObject.h"

#include "npc/NpcStats.h"

void NpcStatsObject::setStats(std::shared_ptr<Stats> s) {
  stats = std::dynamic_pointer_cast<NpcStats>(s);
  if (!stats) return;
  stats->checkBreakthroughable();
  resethpmp();
}

NpcStats* NpcStatsObject::getNpcStats() const { return dynamic_cast<NpcStats*>(stats.get()); }

void NpcStatsObject::setNPCstats(std::shared_ptr<NpcStats> n) { stats = std::move(n); }
