#pragma once
// Dresses a map scene built from its map file with the game's pieces: the
// grid is named "Grid"; every exit under "PORT" gets its `Port` (named by
// its index, with its spawn point as a child), every sign under "INSPANEL"
// its `PortPanel`, "MapBasis" its `MapEventManager` with the map's events,
// lights and task slots, the painted platform layers become platforms under "PLATFORM", and
// the "background" layer becomes the map's parallax background.
//
// Map-file properties read here: exits "index", "linkMap" (a map index),
// "spwX", "spwY" (the spawn point, a point of the world);
// signs "portIndex"; the objects under "MapBasis" as MapEventScene.h tells.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class TileMap;
}  // namespace engine
class MapObject;

// The map's sky ("sky", #aarrggbb or #rrggbb), else a pale blue.
engine::Color skyOf(const engine::TileMap& map);

void dressMapScene(engine::GameObject& root, const engine::TileMap& map,
                   const std::vector<std::shared_ptr<MapObject>>& maps);
