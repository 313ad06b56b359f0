/*
 * Looks through the facilities of all maps for the bit of the hunt and of each tournament, and
 * returns a fault line for every event that no map can hold.
 */
#include "game/EventHosts.h"

#include <algorithm>
#include <utility>

#include "toolbox/StaticToolFormulas.h"
#include "world/MapObject.h"
#include "world/PlayerEvent.h"

namespace eventHosts {

std::vector<std::string> check(const std::vector<std::shared_ptr<MapObject>>& maps) {
  std::vector<std::string> faults;
  const std::pair<PlayerEvent, const char*> held[] = {{PlayerEvent::hunt, "the hunt"},
                                                      {PlayerEvent::pvpFightTournament, "the duel tournament"},
                                                      {PlayerEvent::teamFightTournament, "the team tournament"}};
  for (const auto& [event, name] : held) {
    const int bit = static_cast<int>(event);
    // One hosting map is enough. A null map hosts nothing, and an empty list of maps gives all
    // three faults.
    const bool hosted = std::any_of(maps.begin(), maps.end(), [bit](const auto& m) {
      return m && StaticTool::fContains(m->Facilities, bit);
    });
    if (!hosted)
      faults.push_back(std::string("maps/world.json: no map has the facility ") + std::to_string(bit) + " (" + name +
                       "): its referee cannot hold it");
  }
  return faults;
}

}  // namespace eventHosts
