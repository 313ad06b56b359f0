#pragma once
// What the road into the world builds from stored templates and content:
// the player "PLAYERCC", the camera rig "CAMERA" and the global
// post-processing volume "GlobalVolume"; and where a new character starts
// (data/settings/start.json: the starting map and the point on it).
// Both are checked when the first scene is built, with clear errors.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class MapObject;

namespace sceneTemplates {

// Registers the three templates (once).
void registerAll();
// One fault for each of the three that is not registered.
std::vector<std::string> check();

}  // namespace sceneTemplates

namespace startContent {

inline constexpr const char* kFile = "settings/start.json";

struct start {
  std::shared_ptr<MapObject> initmap;
  engine::Vec2 initpos{-34.5f, -24.0f};
};

// The start the file names, checked: a map of the list, of level 0, with
// monsters, whose ground holds the point (a ground tile under it, none at
// it). A fault is logged and named in `faults`; then the start is the
// default map's respawn point (none without that map).
start load(const std::filesystem::path& contentFolder, const std::vector<std::shared_ptr<MapObject>>& maps,
           int fallbackMap, std::vector<std::string>* faults = nullptr);
// The faults of a start against its map file.
std::vector<std::string> check(const start& s, const std::filesystem::path& contentFolder);

}  // namespace startContent
