/*
 * Turns a live team into its saved form by replacing actors with character indices. Members that
 * are gone or have no stats are left out, and a leader in that state leaves the index at -1, which
 * isValid() refuses.
 */
#include "npc/teamData.h"

#include "actors/Controller2D.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "npc/Team.h"

namespace {

// The character index of the actor, -1 without stats.
std::int32_t characterIndexOf(Controller2D& c) {
  StatsObject* holder = c.getStats();
  const Stats* stats = holder ? holder->getStats() : nullptr;
  return stats ? stats->index : -1;
}

}  // namespace

teamData::teamData(const Team& team) : teamNameIndex(team.teamNameIndex) {
  if (Controller2D* lead = team.leaderController.get()) leader = characterIndexOf(*lead);
  for (const auto& m : team.teamMem)
    if (Controller2D* member = m.get())
      if (const std::int32_t index = characterIndexOf(*member); index >= 0) teamMem.push_back(index);
}
