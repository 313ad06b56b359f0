#pragma once
// A tile map in the scene: one object per map with a child per tile layer
// (its colliders, merged, on the physics layer the tile layer names) and per
// object layer (a child per map object, carrying its record and, where its
// properties ask for one, a collider).
//
// Tile layer properties: "physicsLayer" (a layer name), "oneWay", "trigger",
// "friction", "bounciness", "color" (#rrggbb, how it is drawn until it has
// art). Map object properties: "layer" (gives the object a collider on that
// layer), "trigger", "oneWay", "friction", "bounciness". Polygons and lines
// without a layer still get a disabled collider whose points can be read.

#include <memory>

#include "engine/Component.h"
#include "engine/TileMap.h"

namespace engine {

class Camera;
class Renderer;

// The record of a map object, on the scene object made for it.
class TileMapObject : public Component {
 public:
  TiledObject object;
};

// Draws the tile layers of a map through the main camera.
class TileMapRenderer : public Component {
 public:
  std::shared_ptr<const TileMap> map;
  // Lower orders draw first; tile maps sit under sprites by default.
  int drawOrder = 100;

  void onEnable() override;
  void onDisable() override;
  // Draws the cells the camera sees. Returns the number of cells drawn.
  int draw(Renderer& renderer, const Camera& camera) const;

 private:
  int passId_ = 0;
};

// Builds the scene objects of a map under `parent` (or as a root) and returns
// the map's object, named as the map.
GameObject* instantiateTileMap(std::shared_ptr<const TileMap> map, GameObject* parent = nullptr);

}  // namespace engine
