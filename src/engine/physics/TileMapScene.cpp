/*
 * Turns a parsed map into scene objects and draws its tiles. instantiateTileMap makes the root,
 * gives tile layers and map objects their children and colliders, then adds the navigation graph
 * and the renderer, which shares ownership of the map. Each draw works out which cells the camera
 * sees, counts the filled ones, and paints the chunk pictures that cover them.
 */
#include "engine/physics/TileMapScene.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileChunks.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// An unknown name gives a negative index, which is logged with its owner and raised to 0, so a
// misspelt layer still yields a usable collider.
int layerNamed(const std::string& layerName, const std::string& owner) {
  const int layer = LayerMask::nameToLayer(layerName);
  if (layer < 0) Log::error("Tile map: " + owner + " names an unknown physics layer \"" + layerName + "\"; using Default");
  return std::max(layer, 0);
}

std::optional<PhysicsMaterial2D> materialOf(const TiledProperties& props) {
  // With neither property there is no material at all. With just one, the other keeps the value
  // PhysicsMaterial2D starts with.
  if (!props.has("friction") && !props.has("bounciness")) return std::nullopt;
  PhysicsMaterial2D material;
  material.friction = props.getFloat("friction", material.friction);
  material.bounciness = props.getFloat("bounciness", material.bounciness);
  return material;
}

void dress(Collider2D& collider, const TiledProperties& props) {
  collider.setTrigger(props.getBool("trigger"));
  collider.setOneWay(props.getBool("oneWay"));
  collider.setSharedMaterial(materialOf(props));
}

void buildTileLayer(const TileLayer& layer, const Vec2 origin, GameObject& root) {
  GameObject* object = GameObject::create(layer.name, &root);
  const std::string physicsLayer = layer.physicsLayer();
  // A layer that is only drawn keeps its named child object but gets no body or colliders.
  if (physicsLayer.empty()) return;
  object->layer = layerNamed(physicsLayer, "tile layer \"" + layer.name + "\"");
  object->add<Rigidbody2D>()->setBodyType(RigidbodyType2D::staticBody);
  for (const RectInt& r : TileMap::mergeCells(layer)) {
    auto* box = object->add<BoxCollider2D>();
    box->setSize({static_cast<float>(r.w), static_cast<float>(r.h)});
    // The offset is the rectangle's centre, with the map origin added because the layer object
    // itself is not moved there. With origin (10, 0), cells at x 3, y 2, 4 wide and 1 high give an
    // offset of (15, 2.5).
    box->setOffset({origin.x + r.x + r.w * 0.5f, origin.y + r.y + r.h * 0.5f});
    dress(*box, layer.properties);
  }
}

// Where the scene object of a record stands. Rectangles and ellipses use their centre rather than
// the record's top-left position, so that their colliders need no offset.
Vec3 anchorOf(const TiledObject& o) {
  switch (o.shape) {
    case TiledObject::Shape::rectangle:
    case TiledObject::Shape::ellipse: return o.center();
    case TiledObject::Shape::point:
    case TiledObject::Shape::polygon:
    case TiledObject::Shape::polyline: return o.position;
  }
  return o.position;
}

void buildObject(const TiledObject& record, GameObject& layerObject) {
  GameObject* object = GameObject::create(record.name.empty() ? record.type : record.name, &layerObject);
  object->transform().setPosition(anchorOf(record));
  object->add<TileMapObject>()->object = record;
  const bool physical = record.properties.has("layer");
  if (physical) object->layer = layerNamed(record.properties.getString("layer"), "object \"" + record.name + "\"");
  const Vec2 anchor = anchorOf(record).xy();
  std::vector<Vec2> local;
  // Record points are absolute, while the collider wants them relative to its object: a point at
  // (7, 5) with the anchor at (4, 3) becomes (3, 2).
  for (Vec2 p : record.points) local.push_back(p - anchor);
  Collider2D* collider = nullptr;
  switch (record.shape) {
    case TiledObject::Shape::rectangle:
      if (!physical) break;
      collider = object->add<BoxCollider2D>();
      static_cast<BoxCollider2D*>(collider)->setSize(record.size);
      break;
    case TiledObject::Shape::ellipse:
      if (!physical) break;
      collider = object->add<CircleCollider2D>();
      // An ellipse becomes a circle over its longer side: a size of 4 by 2 gives radius 2.
      static_cast<CircleCollider2D*>(collider)->setRadius(std::max(record.size.x, record.size.y) * 0.5f);
      break;
    case TiledObject::Shape::polygon: {
      auto* polygon = object->add<PolygonCollider2D>();
      // Unlike boxes and circles, outlines get their collider even without a "layer" property. It
      // is switched off then, and serves just to hold the points.
      polygon->setEnabled(physical);
      polygon->setPoints(local);
      collider = polygon;
      break;
    }
    case TiledObject::Shape::polyline: {
      auto* edge = object->add<EdgeCollider2D>();
      edge->setEnabled(physical);
      edge->setPoints(local);
      collider = edge;
      break;
    }
    case TiledObject::Shape::point: break;
  }
  if (collider) dress(*collider, record.properties);
}

}  // namespace

GameObject* instantiateTileMap(std::shared_ptr<const TileMap> map, GameObject* parent) {
  if (!map) return nullptr;
  GameObject* root = GameObject::create(map->name.empty() ? "TileMap" : map->name, parent);
  for (const TileLayer& layer : map->tileLayers) buildTileLayer(layer, map->origin, *root);
  for (const ObjectLayer& layer : map->objectLayers) {
    GameObject* layerObject = GameObject::create(layer.name, root);
    for (const TiledObject& record : layer.objects) buildObject(record, *layerObject);
  }
  // The graph is built before the next line moves `map` away; after that the pointer must not be
  // used here.
  root->add<NavMap>()->graph = std::make_shared<const NavGraph>(NavGraph::fromTileMap(*map));
  root->add<TileMapRenderer>()->map = std::move(map);
  return root;
}

Rect TileMapRenderer::worldBounds() const {
  if (!map) return {};
  const Vec3 at = transform().position();
  const Rect r = map->bounds();
  // The map's bounds include its own origin already, so just the object's position is added.
  return {r.x + at.x, r.y + at.y, r.w, r.h};
}

void TileMapRenderer::draw(const DrawContext& context) { drawCells(context); }

// Returns the number of filled cells in view, counted once per visible layer, so a cell filled in
// two layers counts twice. The count is the same with or without a screen.
int TileMapRenderer::drawCells(const DrawContext& context) const {
  if (!map) return 0;
  const Camera& camera = context.camera;
  const Vec3 origin = transform().position() + Vec3{map->origin.x, map->origin.y, 0.0f};
  // The cells under the view as drawn (it may lag the camera a little).
  const Vec3 drawnOrigin = origin - Vec3{context.cameraOffset.x, context.cameraOffset.y, 0.0f};
  const Vec3 low = camera.viewportToWorldPoint({0.0f, 0.0f}) - drawnOrigin;
  const Vec3 high = camera.viewportToWorldPoint({1.0f, 1.0f}) - drawnOrigin;
  // Rounded down to whole cells and clamped to the grid. On a map 10 wide, a view from 2.7 to 12.2
  // gives x0 = 2 and x1 = 9. A view wholly left of the map gives x1 below x0, and the loops then
  // do nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
  const int x1 = std::min(map->width - 1, static_cast<int>(std::floor(high.x)));
  const int y1 = std::min(map->height - 1, static_cast<int>(std::floor(high.y)));
  int drawn = 0;
  for (const TileLayer& layer : map->tileLayers) {
    if (!layer.visible) continue;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (layer.tileAt({x, y})) ++drawn;
  }
  // Without a screen the count is the whole result, and no chunk pictures are created.
  if (context.renderer.isHeadless()) return drawn;
  if (!chunks_) chunks_ = std::make_shared<TileChunks>();
  chunks_->beginFrame(camera.pixelsPerUnit());
  // This also covers a view outside the map. There x1 or y1 can be -1, and integer division rounds
  // towards zero, so -1 / n could come out as chunk 0.
  if (drawn == 0) return 0;
  constexpr int n = TileChunks::kCells;
  // Dividing by n turns the cell range into the range of chunks that hold it, so chunks cut by the
  // view's edge are drawn whole.
  for (int cy = y0 / n; cy <= y1 / n; ++cy)
    for (int cx = x0 / n; cx <= x1 / n; ++cx) {
      const Texture* picture = chunks_->chunk(context.renderer, *map, cx, cy);
      if (!picture) continue;
      // The chunk's top-left cell corner on screen.
      const Vec2 corner = context.toScreen(origin + Vec3{static_cast<float>(cx * n), static_cast<float>(cy * n + n)});
      // The corner is rounded down to a whole pixel and the picture keeps its own size, so it is
      // not scaled here.
      context.renderer.drawTexture(*picture, {std::floor(corner.x), std::floor(corner.y),
                                              static_cast<float>(picture->width()), static_cast<float>(picture->height())},
                                   {});
    }
  return drawn;
}

size_t TileMapRenderer::chunkCount() const { return chunks_ ? chunks_->count() : 0; }

}  // namespace engine
