/*
 * Reads Tiled's JSON maps into a TileMap and answers questions about the result. load() reads the
 * file and parse() runs the reader functions, which throw at the first bad field; parse() turns
 * that into a log line and an empty result, so callers see no exception for a malformed map.
 * Objects are converted on reading from pixels with y down to cells with y up, origin included.
 * Tile lists stay in file order, top row first, and tileAt() does the flip.
 */
#include "engine/physics/TileMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Tiled keeps flips and rotation in the top bits of a tile id.
constexpr std::uint32_t kTileIdMask = 0x0FFFFFFFu;

// A type of its own lets parse() tell a map that breaks these rules from an error thrown by the
// JSON library.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being marked as not returning, it lets callers use the value they checked without an else
// branch.
[[noreturn]] void fail(const std::string& field, const std::string& what) { throw ParseError(field + ": " + what); }

// The result refers into `object`, so it is valid only as long as the parsed document lives.
// find() on a value that is not an object gives end(), so that case is reported as missing too.
const json& require(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) fail(where + "." + key, "missing");
  return *it;
}

int requireInt(const json& object, const char* key, const std::string& where) {
  const json& v = require(object, key, where);
  // A number written as 32.0 is rejected as well, since the JSON library stores it as floating
  // point.
  if (!v.is_number_integer()) fail(where + "." + key, "not a whole number");
  return v.get<int>();
}

float numberOr(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  // A value of the wrong type gives the fallback silently, unlike requireInt(), which fails the
  // map. Use this only for fields the map can do without.
  return (it != object.end() && it->is_number()) ? it->get<float>() : fallback;
}

std::string stringOr(const json& object, const char* key, const std::string& fallback = {}) {
  auto it = object.find(key);
  return (it != object.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

std::optional<Color> parseColor(const std::string& text) {
  // The two lengths are #rrggbb and #aarrggbb, with alpha in front: "#80ff0000" is red at alpha
  // 128.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  try {
    const std::uint32_t v = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    if (text.size() == 7) return Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, (v >> 24) & 0xFF);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TiledProperties readProperties(const json& owner, const std::string& where) {
  TiledProperties props;
  auto it = owner.find("properties");
  if (it == owner.end()) return props;
  if (!it->is_array()) fail(where + ".properties", "not a list");
  for (size_t i = 0; i < it->size(); ++i) {
    const json& p = (*it)[i];
    const std::string at = where + ".properties[" + std::to_string(i) + "]";
    const std::string name = stringOr(p, "name");
    if (name.empty()) fail(at + ".name", "missing");
    const json& value = require(p, "value", at);
    // Values that are not strings are kept as their JSON text, so true becomes "true" and 3
    // becomes "3", which getBool() and getFloat() can read back.
    props.set(name, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return props;
}

TileLayer readTileLayer(const json& layer, const std::string& where, int mapWidth, int mapHeight) {
  TileLayer out;
  out.name = stringOr(layer, "name");
  out.width = requireInt(layer, "width", where);
  out.height = requireInt(layer, "height", where);
  if (out.width != mapWidth || out.height != mapHeight) fail(where, "size differs from the map's");
  if (layer.contains("chunks")) fail(where + ".chunks", "infinite maps are not supported");
  if (stringOr(layer, "encoding", "csv") != "csv") fail(where + ".encoding", "only plain tile lists are supported");
  const json& data = require(layer, "data", where);
  if (!data.is_array()) fail(where + ".data", "not a list");
  // tileAt() indexes the list by width and height without checking its length, so a list of
  // another size must not get through.
  if (data.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
    fail(where + ".data", "holds " + std::to_string(data.size()) + " tiles, expected " +
                              std::to_string(out.width * out.height));
  out.tiles.reserve(data.size());
  for (const json& tile : data) {
    if (!tile.is_number_unsigned() && !tile.is_number_integer()) fail(where + ".data", "holds a value that is not a tile id");
    // The mask drops the flip and rotation bits, so 0x80000005 is stored as tile 5 and later id
    // lookups work on the plain id.
    out.tiles.push_back(tile.get<std::uint32_t>() & kTileIdMask);
  }
  // A `visible` of the wrong type makes value() throw, which fails the map, while a wrong
  // `opacity` on the next line just falls back to 1.
  out.visible = layer.value("visible", true);
  out.opacity = numberOr(layer, "opacity", 1.0f);
  out.properties = readProperties(layer, where);
  return out;
}

TiledObject readObject(const json& object, const std::string& where, float tw, float th, float mapHeight, Vec2 origin) {
  TiledObject out;
  out.id = object.value("id", 0);
  out.name = stringOr(object, "name");
  // Either key may hold the type; "type" wins when both are strings.
  out.type = stringOr(object, "type", stringOr(object, "class"));
  const float x = origin.x + numberOr(object, "x", 0.0f) / tw;
  // Flips y and changes pixels to cells: in a map 10 cells high with tiles of 16 pixels, an object
  // at y 32 lands at 10 - 2 = 8, plus the origin.
  const float y = origin.y + mapHeight - numberOr(object, "y", 0.0f) / th;
  out.position = {x, y};
  out.size = {numberOr(object, "width", 0.0f) / tw, numberOr(object, "height", 0.0f) / th};
  if (object.value("point", false)) out.shape = TiledObject::Shape::point;
  if (object.value("ellipse", false)) out.shape = TiledObject::Shape::ellipse;
  for (const char* key : {"polygon", "polyline"}) {
    auto it = object.find(key);
    if (it == object.end()) continue;
    if (!it->is_array()) fail(where + "." + key, "not a list");
    out.shape = std::string(key) == "polygon" ? TiledObject::Shape::polygon : TiledObject::Shape::polyline;
    // Points are stored in the file relative to the object, so they are added to its converted
    // position, with y subtracted because it counts down there.
    for (const json& p : *it) out.points.push_back({x + numberOr(p, "x", 0.0f) / tw, y - numberOr(p, "y", 0.0f) / th});
    // Three points are the least that enclose an area and two the least that make a line.
    if (out.points.size() < (out.shape == TiledObject::Shape::polygon ? 3u : 2u))
      fail(where + "." + key, "has too few points");
  }
  if (object.contains("gid")) {
    // A tile object is anchored at its bottom-left; keep the top-left convention.
    out.position.y += out.size.y;
  }
  out.properties = readProperties(object, where);
  return out;
}

// Sprites and colours are kept by the tile's id within its set; tileColor() and tileSprite()
// subtract `firstId` from a map's tile id to find them. A set without a tile list is still kept,
// because its first id marks where the set before it ends.
Tileset readTileset(const json& tileset, const std::string& where) {
  Tileset out;
  out.firstId = static_cast<std::uint32_t>(requireInt(tileset, "firstgid", where));
  out.name = stringOr(tileset, "name", stringOr(tileset, "source"));
  out.tileCount = tileset.value("tilecount", 0);
  auto tiles = tileset.find("tiles");
  if (tiles == tileset.end() || !tiles->is_array()) return out;
  for (size_t i = 0; i < tiles->size(); ++i) {
    const json& tile = (*tiles)[i];
    const std::string at = where + ".tiles[" + std::to_string(i) + "]";
    const TiledProperties props = readProperties(tile, at);
    const auto localId = static_cast<std::uint32_t>(requireInt(tile, "id", at));
    if (props.has("sprite")) out.tileSprites[localId] = props.getString("sprite");
    if (!props.has("color")) continue;
    const auto color = parseColor(props.getString("color"));
    // A malformed colour on a tile fails the whole map, whereas one on a layer is passed over in
    // tileColor().
    if (!color) fail(at + ".properties.color", "not a colour like #rrggbb");
    out.tileColors[localId] = *color;
  }
  return out;
}

TileMap readMap(const json& root) {
  if (!root.is_object()) fail("(root)", "not an object");
  if (stringOr(root, "orientation", "orthogonal") != "orthogonal") fail("orientation", "only orthogonal maps are supported");
  if (root.value("infinite", false)) fail("infinite", "infinite maps are not supported");
  TileMap map;
  map.width = requireInt(root, "width", "map");
  map.height = requireInt(root, "height", "map");
  map.tileWidth = requireInt(root, "tilewidth", "map");
  map.tileHeight = requireInt(root, "tileheight", "map");
  // These checks must precede the layers: readObject() divides by the tile size, and
  // readTileLayer() multiplies the map's width and height.
  if (map.width <= 0 || map.height <= 0) fail("width", "the map has no cells");
  if (map.tileWidth <= 0 || map.tileHeight <= 0) fail("tilewidth", "must be positive");
  map.properties = readProperties(root, "map");
  // The origin has to be known before any object is read, as readObject() adds it to each
  // position.
  map.origin = {map.properties.getFloat("originX", 0.0f), map.properties.getFloat("originY", 0.0f)};
  const json& layers = require(root, "layers", "map");
  if (!layers.is_array()) fail("layers", "not a list");
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& layer = layers[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    const std::string type = stringOr(layer, "type");
    if (type == "tilelayer") {
      map.tileLayers.push_back(readTileLayer(layer, where, map.width, map.height));
    } else if (type == "objectgroup") {
      ObjectLayer group;
      group.name = stringOr(layer, "name");
      group.properties = readProperties(layer, where);
      const json& objects = require(layer, "objects", where);
      if (!objects.is_array()) fail(where + ".objects", "not a list");
      for (size_t k = 0; k < objects.size(); ++k)
        group.objects.push_back(readObject(objects[k], where + ".objects[" + std::to_string(k) + "]",
                                           static_cast<float>(map.tileWidth), static_cast<float>(map.tileHeight),
                                           static_cast<float>(map.height), map.origin));
      map.objectLayers.push_back(std::move(group));
    } else if (type.empty()) {
      // Only a missing type is an error; a type not handled here is skipped, so its contents are
      // not loaded.
      fail(where + ".type", "missing");
    }
    // Image layers and groups carry nothing the game uses.
  }
  // The order of the file is kept, and the id lookups depend on it: they walk from the back and
  // expect first ids to rise along the list.
  if (auto tilesets = root.find("tilesets"); tilesets != root.end() && tilesets->is_array())
    for (size_t i = 0; i < tilesets->size(); ++i)
      map.tilesets.push_back(readTileset((*tilesets)[i], "tilesets[" + std::to_string(i) + "]"));
  return map;
}

}  // namespace

// ---- properties -----------------------------------------------------------

std::string TiledProperties::getString(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

float TiledProperties::getFloat(const std::string& name, float fallback) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  try {
    size_t used = 0;
    const float v = std::stof(it->second, &used);
    // The whole text must be a number: "12px" stops after two characters and gives the fallback,
    // as does text that makes stof() throw.
    return used == it->second.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

int TiledProperties::getInt(const std::string& name, int fallback) const {
  const float v = getFloat(name, static_cast<float>(fallback));
  // Reads through getFloat() and rounds, halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
  return static_cast<int>(std::lround(v));
}

bool TiledProperties::getBool(const std::string& name, bool fallback) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  // Only these exact lower-case words count; "1" or "True" gives the fallback.
  if (it->second == "true") return true;
  if (it->second == "false") return false;
  return fallback;
}

// ---- layers and objects ---------------------------------------------------

std::uint32_t TileLayer::tileAt(Vector2Int cell) const {
  // Outside the map there is no tile, so callers may ask about any cell without checking the range
  // first.
  if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) return 0;
  // Cells count up from the bottom while the list starts with the top row: at height 10, cell y 0
  // is in row 9.
  const int row = height - 1 - cell.y;
  return tiles[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(cell.x)];
}

Rect TiledObject::bounds() const {
  if (!points.empty()) return boundingRect(points);
  // `position` is the top-left corner but the rectangle starts at the bottom: position y 8 with
  // height 3 gives a rectangle from 5 to 8.
  return {position.x, position.y - size.y, size.x, size.y};
}

Vec2 TiledObject::center() const {
  if (shape == Shape::point) return position;
  return bounds().center();
}

// ---- the map --------------------------------------------------------------

std::optional<TileMap> TileMap::parse(const std::string& text, const std::string& source, std::string* error) {
  // Puts the same line into the log and into `error`, which may be null.
  auto report = [&](const std::string& message) {
    const std::string line = "Tile map " + source + ": " + message;
    Log::error(line);
    if (error) *error = line;
  };
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    report(std::string("not valid JSON (") + e.what() + ")");
    return std::nullopt;
  }
  try {
    TileMap map = readMap(root);
    // The map is named after its file without folder or extension: "maps/cave.tmj" gives "cave".
    map.name = std::filesystem::path(source).stem().string();
    return map;
  } catch (const ParseError& e) {
    report(e.what());
  } catch (const json::exception& e) {
    report(std::string("a field has the wrong type (") + e.what() + ")");
  }
  return std::nullopt;
}

std::optional<TileMap> TileMap::load(const std::filesystem::path& file, std::string* error) {
  const auto text = files::readAll(file);
  if (!text) {
    const std::string line = "Tile map " + file.string() + ": cannot be read";
    Log::error(line);
    if (error) *error = line;
    return std::nullopt;
  }
  return parse(*text, file.string(), error);
}

std::filesystem::path TileMap::pathOf(const std::string& mapName) {
  return ContentFolder::path() / "maps" / (mapName + ".tmj");
}

Vector2Int TileMap::worldToCell(Vec2 world) const {
  // Rounding must go down, not towards zero: x -0.5 from the origin is cell -1, outside the map,
  // while a plain cast would make it cell 0.
  return {static_cast<int>(std::floor(world.x - origin.x)), static_cast<int>(std::floor(world.y - origin.y))};
}

// The first layer of that name wins. The pointer leads into `tileLayers` and holds only while that
// vector is unchanged and the map stays alive.
const TileLayer* TileMap::tileLayer(const std::string& layerName) const {
  for (const TileLayer& layer : tileLayers)
    if (layer.name == layerName) return &layer;
  return nullptr;
}

const ObjectLayer* TileMap::objectLayer(const std::string& layerName) const {
  for (const ObjectLayer& layer : objectLayers)
    if (layer.name == layerName) return &layer;
  return nullptr;
}

// With duplicate names, the first object in layer order is returned; objectsOfType() is the one
// that collects every match.
const TiledObject* TileMap::findObject(const std::string& objectName) const {
  for (const ObjectLayer& layer : objectLayers)
    for (const TiledObject& object : layer.objects)
      if (object.name == objectName) return &object;
  return nullptr;
}

// The pointers lead into this map's object layers, so they must not outlive it or a change to
// those lists.
std::vector<const TiledObject*> TileMap::objectsOfType(const std::string& objectType) const {
  std::vector<const TiledObject*> out;
  for (const ObjectLayer& layer : objectLayers)
    for (const TiledObject& object : layer.objects)
      if (object.type == objectType) out.push_back(&object);
  return out;
}

Color TileMap::tileColor(std::uint32_t tileId, const TileLayer& layer) const {
  for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
    // The first set from the back whose first id is not above the tile's owns it: with sets
    // starting at 1 and 65, tile 70 is local tile 5 of the second.
    if (tileId < it->firstId) continue;
    auto found = it->tileColors.find(tileId - it->firstId);
    if (found != it->tileColors.end()) return found->second;
    // Stops at the owning set, since an earlier one would read the id as a local id beyond its own
    // range. The layer's colour comes next, then the palette.
    break;
  }
  if (auto color = parseColor(layer.properties.getString("color"))) return *color;
  // A muted earth palette, by tile id.
  static const Color palette[] = {Color::fromBytes(110, 84, 58), Color::fromBytes(92, 120, 70),
                                  Color::fromBytes(128, 110, 90), Color::fromBytes(80, 96, 120)};
  return palette[tileId % 4];
}

std::string TileMap::tileSprite(std::uint32_t tileId) const {
  for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
    if (tileId < it->firstId) continue;
    auto found = it->tileSprites.find(tileId - it->firstId);
    // An empty string means the owning set names no sprite; TileChunks then paints the tile in its
    // tileColor().
    return found != it->tileSprites.end() ? found->second : std::string{};
  }
  return {};
}

// Covers the layer's tiles with rectangles that do not overlap. Each row is cut into horizontal
// runs, and a run extends the rectangle just below it only if start and width are the same. Rows 0
// and 1 filled at x 0 to 2 and row 2 at x 0 to 1 give one rectangle 3 wide and 2 high, and one 2
// wide and 1 high above it. The cover is simple, not always the smallest possible.
std::vector<RectInt> TileMap::mergeCells(const TileLayer& layer) {
  std::vector<RectInt> done;
  std::vector<RectInt> open;  // rectangles that may still grow upwards
  for (int y = 0; y < layer.height; ++y) {
    std::vector<RectInt> runs;
    for (int x = 0; x < layer.width;) {
      if (!layer.hasTile({x, y})) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < layer.width && layer.hasTile({x, y})) ++x;
      runs.push_back({start, y, x - start, 1});
    }
    std::vector<RectInt> stillOpen;
    for (RectInt& run : runs) {
      auto same = std::find_if(open.begin(), open.end(), [&](const RectInt& r) { return r.x == run.x && r.w == run.w; });
      if (same != open.end()) {
        // The copy is taken before erase(), which invalidates `same`. Erasing also leaves in
        // `open` only the rectangles that this row did not continue.
        RectInt grown = *same;
        grown.h += 1;
        open.erase(same);
        stillOpen.push_back(grown);
      } else {
        stillOpen.push_back(run);
      }
    }
    // What is left was not continued by this row and is finished. Keeping it open would let a
    // later run join it across a gap.
    for (const RectInt& r : open) done.push_back(r);
    open = std::move(stillOpen);
  }
  // Rectangles that reach the top row have no later row to close them.
  for (const RectInt& r : open) done.push_back(r);
  // Rectangles finish in an order that depends on their height, so sorting from the bottom up,
  // then left to right, gives a steady result. No two share a corner, so there are no ties.
  std::sort(done.begin(), done.end(), [](const RectInt& a, const RectInt& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return done;
}

}  // namespace engine
