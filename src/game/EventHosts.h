#pragma once
// The maps the referees' events are held on: the hunt, the duel tournament
// and the team tournament each need a map whose facilities carry its bit
// (an auction is held in the town itself).

#include <memory>
#include <string>
#include <vector>

class MapObject;

namespace eventHosts {

// One fault line for each of those events that no map hosts.
std::vector<std::string> check(const std::vector<std::shared_ptr<MapObject>>& maps);

}  // namespace eventHosts
