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

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/physics/TileMap.h"

namespace engine {

class TileChunks;

// The record of a map object, on the scene object made for it.
class TileMapObject : public Component {
 public:
  TiledObject object;
};

// Draws the tile layers of a map through the main camera, sorted with the
// other drawables (behind them by default). A tile whose tileset gives it a
// "sprite" (a resource path in the sprite library) draws that sprite; others
// draw as a flat cell of their colour. The cells are painted into chunk
// pictures on first sight (TileChunks), which is what a frame draws.
class TileMapRenderer : public Drawable {
 public:
  TileMapRenderer() { sortingOrder = -100; }

  std::shared_ptr<const TileMap> map;

  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;
  // Draws the cells the camera sees and returns how many it drew.
  int drawCells(const DrawContext& context) const;
  // The chunk pictures now kept.
  size_t chunkCount() const;

 private:
  mutable std::shared_ptr<TileChunks> chunks_;
};

// Builds the scene objects of a map under `parent` (or as a root) and returns
// the map's object, named as the map. It carries the map's renderer and its
// navigation graph (a NavMap), which path searchers in the scene use.
GameObject* instantiateTileMap(std::shared_ptr<const TileMap> map, GameObject* parent = nullptr);

}  // namespace engine
