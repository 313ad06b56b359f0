#pragma once
// The world's maps: data/maps/world.json lists the `MapObject` records in
// index order, and each names its map file (data/maps/<sceneName>.tmj).
// Checked at start, each fault naming its file and field:
//   - every record reads, its "index" equals its position, its "mapName" is a
//     key of the table "map";
//   - every map file loads and holds "CAMRESTRAINS", "PORT", "INSPANEL",
//     "MapBasis" and at least 3 "ALLYSPAWNPOINTS";
//   - every exit leads to an existing map that has an exit of the same index
//     leading back;
//   - every map has one routing row per map, in order, each naming a
//     neighbour that lies on a shortest way to its destination.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class MapObject;

namespace mapContent {

inline constexpr const char* kWorldFile = "maps/world.json";
inline constexpr int kMinSpawnPoints = 3;

// The records of world.json; none, with the fault, when the file is unusable.
std::vector<std::shared_ptr<MapObject>> load(const std::filesystem::path& contentFolder,
                                             std::vector<std::string>* faults = nullptr);
// The faults of the records against their map files and each other.
std::vector<std::string> check(const std::vector<std::shared_ptr<MapObject>>& maps,
                               const std::filesystem::path& contentFolder);

}  // namespace mapContent
