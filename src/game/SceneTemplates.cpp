/*
 * Registers the stored templates that scenes are built from and works out where a new character
 * starts. registerAll fills the shared template registry, and sceneTemplates::check then names
 * those still absent, so it belongs after registration. startContent::load reads the start file,
 * resolves its map number against the given list and has startContent::check test the result
 * against the map's own tile file. Problems travel as texts: load logs them, falls back to another
 * map and appends them to the caller's list.
 */
#include "game/SceneTemplates.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/TileMap.h"
#include "engine/render/Lighting.h"
#include "game/everythingDatabase.h"
#include "model/ContentReader.h"
#include "world/CameraOnload.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// The volume lays nothing over the world by default; its weight is whole.
engine::GameObject* makeGlobalVolume(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create(everythingDatabase::kVolumeTemplate, parent);
  object->add<engine::PostProcessVolume>();
  return object;
}

std::string pointText(engine::Vec2 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The range is tested while the index is still an int, because a negative number cast to size_t
// would become huge. With 3 maps, 0 to 2 are valid, while -1 and 3 give null.
std::shared_ptr<MapObject> mapAt(const std::vector<std::shared_ptr<MapObject>>& maps, int index) {
  if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
  return maps[static_cast<size_t>(index)];
}

// Whether a solid ground tile lies under the point and none at it.
bool groundHolds(const engine::TileMap& tiles, engine::Vec2 p) {
  for (const engine::TileLayer& layer : tiles.tileLayers) {
    if (layer.physicsLayer() != "Ground") continue;
    // The probes sit half a unit above and below the point: p.y = -24 samples -23.5 and -24.5.
    // Both cells are looked up in the same layer, so one Ground layer that passes is enough, even
    // if another has a tile at the point.
    const engine::Vector2Int at = tiles.worldToCell({p.x, p.y + 0.5f});
    const engine::Vector2Int under = tiles.worldToCell({p.x, p.y - 0.5f});
    if (layer.hasTile(under) && !layer.hasTile(at)) return true;
  }
  return false;
}

}  // namespace

namespace sceneTemplates {

void registerAll() {
  PlayerControllerv4::registerTemplate();
  CameraOnload::registerTemplate();
  MapManager::registerTemplates();
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  // The registry is asked first so that a repeated call does not add the volume a second time.
  if (!templates.has(everythingDatabase::kVolumeTemplate)) templates.add(everythingDatabase::kVolumeTemplate, makeGlobalVolume);
}

// Faults are logged here as well as returned, so a caller that logs the list would print them
// twice.
std::vector<std::string> check() {
  std::vector<std::string> faults;
  const engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  for (const char* name : {everythingDatabase::kPlayerTemplate, everythingDatabase::kCameraTemplate,
                           everythingDatabase::kVolumeTemplate})
    if (!templates.has(name)) {
      faults.push_back(std::string("The stored template \"") + name + "\" is missing");
      engine::Log::error(faults.back());
    }
  return faults;
}

}  // namespace sceneTemplates

namespace startContent {

std::vector<std::string> check(const start& s, const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& why) { faults.push_back(std::string(kFile) + ": " + why); };
  // The tests below dereference the map, so a missing one ends the check at once. From there on
  // faults accumulate, and one call can report a wrong level, no monsters and bad ground together.
  if (!s.initmap) {
    fault("\"initmap\" names no map of the world");
    return faults;
  }
  const std::string name = "map " + std::to_string(s.initmap->index);
  if (s.initmap->level != 0) fault(name + " is of level " + std::to_string(s.initmap->level) + ", not 0");
  if (s.initmap->getEnemyList().empty()) fault(name + " has no monsters");
  std::string error;
  const auto tiles = engine::TileMap::load(contentFolder / "maps" / (s.initmap->sceneName + ".tmj"), &error);
  if (!tiles)
    fault(name + ": " + error);
  else if (!groundHolds(*tiles, s.initpos))
    fault("the ground of " + name + " does not hold the start " + pointText(s.initpos));
  return faults;
}

start load(const std::filesystem::path& contentFolder, const std::vector<std::shared_ptr<MapObject>>& maps,
           int fallbackMap, std::vector<std::string>* faults) {
  start s;
  std::vector<std::string> found;
  // Errors thrown by the JSON parser land in the same list as the faults of check, which gives the
  // fallback below a single trigger.
  try {
    std::string error;
    const auto text = engine::files::readAll(contentFolder / kFile, engine::files::defaultReadLimit, error);
    if (!text) throw contentError(kFile, "(file)", "cannot be read: " + error);
    const nlohmann::json root = nlohmann::json::parse(*text);
    if (!root.is_object()) throw contentError(kFile, "(file)", "expected an object");
    const contentEntry entry(kFile, 0, root);
    // A number outside the list gives null without an exception; check then turns it into a fault.
    s.initmap = mapAt(maps, entry.getInt("initmap"));
    const nlohmann::json& pos = entry.member("initpos");
    // The size is tested before the elements are read, since indexing a const JSON array past its
    // end is undefined behaviour.
    if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number())
      entry.fail("initpos", "expected two numbers");
    s.initpos = {pos[0].get<float>(), pos[1].get<float>()};
    found = check(s, contentFolder);
  } catch (const std::exception& e) {
    found.emplace_back(e.what());
  }
  // A single fault rejects the whole start. Map and point are replaced together, because the point
  // only makes sense on its own map. Without a fallback map initmap is null and initpos keeps its
  // last value.
  if (!found.empty()) {
    for (const std::string& f : found) engine::Log::error(f);
    s.initmap = mapAt(maps, fallbackMap);
    if (s.initmap) s.initpos = {s.initmap->respawnPoint[0], s.initmap->respawnPoint[1]};
    engine::Log::error(std::string("A new character starts at ") +
                       (s.initmap ? s.initmap->sceneName + " " + pointText(s.initpos) : std::string("no map")) +
                       " instead");
  }
  // The texts are appended, so faults the caller gathered earlier stay in the list.
  if (faults) faults->insert(faults->end(), found.begin(), found.end());
  return s;
}

}  // namespace startContent
