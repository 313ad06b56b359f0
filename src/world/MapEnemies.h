#pragma once
// The monsters of the maps: the maps' enemy lists name their kinds by the
// enemy table's name keys and are linked to the table's records once at
// start; each point of a map file's "ENEMY" layer becomes a monster standing
// there when the map's scene is dressed (its `mapIndex` from the point's
// property, the ends of its patrol stretch from "leftbound" and
// "rightbound", in tiles from the map's left edge, kPatrol either side of the
// point by default, and its kind of monster from "class", the controller
// class it carries; none means the kind's own, see EnemyTemplate.h).
//
// Checks, each fault naming the file and the entry or child: every kind of a
// map's enemy list is in the enemy table; every "ENEMY" point of a map file
// carries a `mapIndex` inside that map's enemy list, and a "class" the game
// knows when it names one.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class EnemyDatabase;
class MapObject;
struct enemyData;
namespace engine {
class GameObject;
class TileMap;
}  // namespace engine

namespace mapEnemies {

inline constexpr float kPatrol = 6.0f;

// A monster whose object name holds "boss" in any letter case is a boss.
bool namesBoss(std::string name);

// Fills every entry of the maps' enemy lists from the table's kind of the
// same name (animations, skills, loot, picture, movement, pet data and the
// kind's index), keeping the map's level and boss flag, and books the map as
// a home of the kind. Returns the faults of kinds the table lacks.
std::vector<std::string> linkEnemyLists(const std::vector<std::shared_ptr<MapObject>>& maps, EnemyDatabase& table);

// The faults of the "ENEMY" points of one map file.
std::vector<std::string> checkEnemyPoints(const engine::TileMap& tiles, const MapObject& map, const std::string& file);

// Turns every point under the map's "ENEMY" into a monster; `map` is the
// record of the map (none: the kind is looked up by the point's name).
void dressEnemies(engine::GameObject& grid, const MapObject* map);

}  // namespace mapEnemies
