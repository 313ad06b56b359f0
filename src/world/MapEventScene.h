#pragma once
// The events of a map as its map file gives them: objects under "MapBasis"
// read into the map's `MapEventManager`.
//
//   type "unlockMap"     exits that open on a requirement: "requirementType"
//                        ("lv", "mainM", "canfly", "canwalkonwater"), "lvReq"
//                        or "mainMissionReq", "ports" (exit indices, "1,3");
//   type "villedgeTaken" a village taken by monsters once the requirement
//                        holds (the same requirement fields): its people
//                        under "NPC" (NPCs, or "figure" objects that only
//                        stand about) go, its monsters under "ENEMY" come;
//   type "gameEvent"     a yearly event the map hosts: "event" ("hunt",
//                        "pvpFightTournament", "teamFightTournament");
//   type "light"         the map's "day" or "night" light ("kind"), a wash of
//                        light over the whole map;
//   type "npcTask"       a task a fixed NPC of the map hands out: "npcIndex",
//                        "task" (an asset of data/tasks), "requirementType"
//                        ("lv", "mainM", "year" for a yearly event, or none)
//                        and "requireAmount" (for "year", the years between
//                        two events).
//
// Every object may carry "isPermernent" (default true): only standing events
// are applied at a map load.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class TileMap;
}  // namespace engine
class MapObject;
class TaskAssets;

namespace mapEventScene {

// The lights lie over the world and under the signs' words.
inline constexpr int kLightOrder = 400;

// Adds the map's `MapEventManager` to "MapBasis" under the grid and fills it
// from the objects there; a task name without its asset is an error line.
void dress(engine::GameObject& grid, const engine::TileMap& map, const TaskAssets* tasks);

// The faults of the map file's events, each naming the file and the object:
// unknown types, requirements or events, a village without people or
// monsters, a game event the map record does not offer as a facility, a
// missing day or night light, a task slot for an NPC the map does not list,
// or a task no asset has (when `tasks` is given).
std::vector<std::string> check(const engine::TileMap& tiles, const MapObject& map, const std::string& file,
                               const TaskAssets* tasks);

}  // namespace mapEventScene
