#pragma once
// A map made in the Tiled editor, read from its JSON form (.tmj): a grid of
// tile layers and object layers (spawn points, exits, platforms, bridges,
// water and swamp volumes, the camera's bounds polygon).
//
// One tile is one world unit; the map's bottom-left corner stands at its
// origin (the map properties "originX" and "originY", in world units, 0 by
// default) and world y grows upwards, so cell (x, y) spans [x, x+1] x
// [y, y+1] from the origin and Tiled's top row is row height-1. Objects are
// read in world units, the origin included.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Custom properties of a map, layer, tile or object, kept as text.
class TiledProperties {
 public:
  bool has(const std::string& name) const { return values_.count(name) != 0; }
  std::string getString(const std::string& name, const std::string& fallback = {}) const;
  float getFloat(const std::string& name, float fallback = 0.0f) const;
  int getInt(const std::string& name, int fallback = 0) const;
  bool getBool(const std::string& name, bool fallback = false) const;
  void set(const std::string& name, std::string value) { values_[name] = std::move(value); }
  const std::map<std::string, std::string>& all() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

struct TileLayer {
  std::string name;
  int width = 0;
  int height = 0;
  // Tile ids row by row from Tiled's top row, flip bits removed; 0 is empty.
  std::vector<std::uint32_t> tiles;
  bool visible = true;
  float opacity = 1.0f;
  TiledProperties properties;

  // The tile id at a cell in world cells (y up), 0 when empty or outside.
  std::uint32_t tileAt(Vector2Int cell) const;
  bool hasTile(Vector2Int cell) const { return tileAt(cell) != 0; }
  // The physics layer its colliders go on ("physicsLayer" property), or empty
  // for a layer that is only drawn.
  std::string physicsLayer() const { return properties.getString("physicsLayer"); }
};

struct TiledObject {
  enum class Shape { rectangle, point, ellipse, polygon, polyline };
  int id = 0;
  std::string name;
  std::string type;  // Tiled's "type" (or "class")
  Shape shape = Shape::rectangle;
  // The object's anchor in world units: the top-left of a rectangle or
  // ellipse, the point itself, the first point's origin for polygons.
  Vec2 position;
  Vec2 size;                  // rectangles and ellipses, world units
  std::vector<Vec2> points;   // polygon or polyline, world units, absolute
  TiledProperties properties;

  // World bounds; a point has an empty rectangle at itself.
  Rect bounds() const;
  Vec2 center() const;
};

struct ObjectLayer {
  std::string name;
  std::vector<TiledObject> objects;
  TiledProperties properties;
};

struct Tileset {
  std::uint32_t firstId = 1;
  std::string name;
  int tileCount = 0;
  // Colours of tiles ("color" property of a tile), by local tile id.
  std::map<std::uint32_t, Color> tileColors;
  // Sprite resource paths of tiles ("sprite" property), by local tile id.
  std::map<std::uint32_t, std::string> tileSprites;
};

class TileMap {
 public:
  // Reads a map; on failure returns nothing and writes a clear error (file
  // and field) to `error` and to the log.
  static std::optional<TileMap> load(const std::filesystem::path& file, std::string* error = nullptr);
  static std::optional<TileMap> parse(const std::string& json, const std::string& source,
                                      std::string* error = nullptr);
  // data/maps/<name>.tmj in the content folder.
  static std::filesystem::path pathOf(const std::string& mapName);

  std::string name;
  int width = 0;
  int height = 0;
  int tileWidth = 16;   // pixels per tile in the file
  int tileHeight = 16;
  std::vector<TileLayer> tileLayers;
  std::vector<ObjectLayer> objectLayers;
  std::vector<Tileset> tilesets;
  TiledProperties properties;
  // Where the bottom-left corner of cell (0, 0) stands in the world.
  Vec2 origin;

  // The map's extent in world units.
  Rect bounds() const { return {origin.x, origin.y, static_cast<float>(width), static_cast<float>(height)}; }
  // The cells of the grid: x from 0, y from 0, width by height.
  RectInt cellBounds() const { return {0, 0, width, height}; }
  Vec2 cellSize() const { return {1.0f, 1.0f}; }
  // Bottom-left corner and centre of a cell.
  Vec2 cellToWorld(Vector2Int cell) const {
    return {origin.x + static_cast<float>(cell.x), origin.y + static_cast<float>(cell.y)};
  }
  Vec2 cellCenter(Vector2Int cell) const { return cellToWorld(cell) + Vec2{0.5f, 0.5f}; }
  Vector2Int worldToCell(Vec2 world) const;
  bool inside(Vector2Int cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height; }

  const TileLayer* tileLayer(const std::string& layerName) const;
  const ObjectLayer* objectLayer(const std::string& layerName) const;
  // The first object with that name in any object layer.
  const TiledObject* findObject(const std::string& objectName) const;
  std::vector<const TiledObject*> objectsOfType(const std::string& objectType) const;
  // The colour a tile is drawn with until it has art.
  Color tileColor(std::uint32_t tileId, const TileLayer& layer) const;
  // The sprite path a tile is drawn with, or empty.
  std::string tileSprite(std::uint32_t tileId) const;

  // The occupied cells of a layer as few rectangles: runs along each row,
  // joined with the rows above where they span the same cells, so a floor is
  // one body without seams to catch on.
  static std::vector<RectInt> mergeCells(const TileLayer& layer);
};

}  // namespace engine
