#pragma once
// The monsters of the maps: the maps' enemy lists name their kinds by the
// enemy table's name keys and are linked to the table's records once at
// start; each point of a map file's "ENEMY" layer becomes a monster standing
// there when the map's scene is dressed (its `mapIndex` from the point's
// property, its patrol stretch from "left" and "right", in units from the
// point, kPatrol by default).
//
// Checks, each fault naming the file and the entry or child: every kind of a
// map's enemy list is in the enemy table; every "ENEMY" point of a map file
// carries a `mapIndex` inside that map's enemy list.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class EnemyControllerv3;
class EnemyDatabase;
class MapObject;
struct enemyData;
namespace engine {
class GameObject;
class TileMap;
}  // namespace engine

namespace mapEnemies {

inline constexpr float kPatrol = 5.0f;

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

// Gives the object the parts of a monster of that kind, standing with its
// feet at its position: 0 feet, 1 hurt box, 2 a second box, 3 name label, 4
// health bar holder (child 0 the fill, its child 0 the bar's sprite); on the
// object itself the body's sprite, animator, rigid body, box collider,
// stats component and controller.
EnemyControllerv3* buildMonster(engine::GameObject& object, const enemyData& kind, int mapIndex);

}  // namespace mapEnemies
