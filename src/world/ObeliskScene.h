#pragma once
// Dresses a map's rune-stone: the map file's object of type "obelisk"
// becomes the selectable "OBELISK" (layer and tag "obelisk") with its feet
// (child 0), its hurt box (child 1), its picture, its talk bubble, its name
// label (child 4), its health bar and number, its looks (idle, atk, hit,
// die), its stats and skill, and an obeliskController whose talks are the
// tasks named by the object's "task", "lost" and "win" properties
// (data/tasks); "walk" and "fly" may name the controller classes of its
// attackers. The map's "spawnPosition" and "cameraPreview" points are where
// its attackers appear and what the camera visits at a round's start; the
// wards of the Grid's "formation" layer stand hidden until a round.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class TileMap;
}  // namespace engine
class TaskAssets;

void dressObelisk(engine::GameObject& grid);
void dressFormation(engine::GameObject& grid);

namespace obeliskScene {

// The faults of a map file's rune-stones: more than one; one without a
// "task", "lost" or "win"; a "walk" or "fly" class that is no walking or
// flying monster; a map without "spawnPosition", "cameraPreview",
// "gatherPoint", "OBELISKSampleParent", the layer "formation" or "ENEMY";
// with the task assets, a talk that is missing, a "task" whose second choice
// is no rune-stone offer, a "win" that is no TaskNpcStart ending in its
// reward.
std::vector<std::string> check(const engine::TileMap& tiles, const std::string& file, const TaskAssets* tasks);
// The faults of a dressed stone: children 0, 1 and 4, the bar, the number,
// the stats, the skill, the camera point and the result talks.
std::vector<std::string> checkDressed(const engine::GameObject& stone);

}  // namespace obeliskScene
