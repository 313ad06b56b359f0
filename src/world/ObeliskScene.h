#pragma once
// Dresses a map's rune-stone: the map file's object of type "obelisk"
// becomes the selectable "OBELISK" (layer and tag "obelisk") with its feet
// (child 0), its hurt box (child 1), its picture, its talk bubble and its
// name label (child 4), and an obeliskController whose talk is the task
// named by the object's "task" property (data/tasks).

#include <string>
#include <vector>

namespace engine {
class GameObject;
class TileMap;
}  // namespace engine
class TaskAssets;

void dressObelisk(engine::GameObject& grid);

namespace obeliskScene {

// The faults of a map file's rune-stones: more than one, or one without a
// "task"; with the task assets, a task that is missing or whose second
// choice is no rune-stone offer.
std::vector<std::string> check(const engine::TileMap& tiles, const std::string& file, const TaskAssets* tasks);

}  // namespace obeliskScene
