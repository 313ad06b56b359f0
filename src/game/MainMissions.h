#pragma once
// The main missions: the chain of data/tasks/main.json, in story order. Entry
// k is the main mission with index k; the player's progress (`currentMainM`)
// walks along it, and the abilities (cultivation, flight, walking on water,
// the remote skills, more jumps) come with the progress.

#include <memory>
#include <string>
#include <vector>

class MapObject;
class TaskAssets;
class TaskMission;

namespace mainMissions {

inline constexpr const char* kFile = "tasks/main.json";
// The chain is at least this long: the last mission lies past every
// ability's stage.
inline constexpr int kLeast = 48;

// Copies of the main file's missions, in file order.
std::vector<std::shared_ptr<TaskMission>> load(const TaskAssets& tasks);

// Faults of the chain, each naming the file and the entry: fewer than
// kLeast missions, an index that is not its place, a side mission, an entry
// that is no mission, a mission (but the last) whose hand-in talk does not
// continue into the next one, a chain ending before an ability's stage.
std::vector<std::string> check(const TaskAssets& tasks);

// Faults against the maps: a giver or reward giver who is no fixed NPC of
// a town (a map's `npcAlly`), or a monster to slay on a map that holds no
// monster of its kind.
std::vector<std::string> checkAgainstMaps(const TaskAssets& tasks, const std::vector<std::shared_ptr<MapObject>>& maps,
                                          const std::vector<std::string>& enemyNames);

}  // namespace mainMissions
