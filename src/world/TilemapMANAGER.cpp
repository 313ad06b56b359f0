/*
 * Turns the marked tiles of a map into the surfaces characters stand on or sink into.
 * createAllPlatform finds the platform, bridge and liquid layers and a common parent, then passes
 * each layer that is switched on to its create method. Those methods register the object templates
 * and share one scan, which makes one object for each horizontal run of tiles. What sets the three
 * kinds apart is a callback that scan runs on each new object after placing and sizing it.
 */
#include "world/TilemapMANAGER.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// How far water and swamp surfaces are lowered from the place scan gives them; ice is not lowered.
constexpr float kLiquidDrop = 0.8f;
constexpr float kPlatformHeight = 0.5f;
constexpr float kPieceSpacing = 2.0f;

// A copy of a scenery sprite standing on its bottom edge.
engine::SpritePtr standingSprite(const char* path) {
  engine::SpritePtr source = engine::SpriteLibrary::shared().sprite(path);
  if (!source) return nullptr;
  // The pivot is changed on a copy, because the library's sprite may be in use elsewhere.
  auto sprite = std::make_shared<engine::Sprite>(*source);
  sprite->pivot = {0.5f, 0.0f};
  return sprite;
}

// Template for platforms, bridges and liquids alike. Its layer and name are only defaults that the
// bridge and liquid callbacks replace, and its width of 1 has to agree with templateWidth.
engine::GameObject* makePlatform(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create("platform", parent);
  auto* renderer = object->add<engine::SpriteRenderer>();
  renderer->sprite = standingSprite("MAINSPRITESHEET/Official/Props/ledge");
  renderer->drawMode = engine::SpriteRenderer::DrawMode::tiled;
  renderer->size = {1.0f, kPlatformHeight};
  renderer->sortingOrder = -50;
  object->add<engine::BoxCollider2D>()->setSize({1.0f, kPlatformHeight});
  object->layer = engine::LayerMask::nameToLayer("PlatformGround");
  return object;
}

// A plank is only drawn and has no collider; characters are carried by the single box of the
// bridge it hangs under. Its sorting order is one above the platform's, so it is drawn over the
// bridge's own sprite.
engine::GameObject* makeBridgePiece(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create("plank", parent);
  auto* renderer = object->add<engine::SpriteRenderer>();
  renderer->sprite = standingSprite("MAINSPRITESHEET/Official/Props/bridgeplank");
  renderer->drawMode = engine::SpriteRenderer::DrawMode::tiled;
  // Nine tenths of the spacing gives planks 1.8 wide set 2 apart, which leaves a gap of 0.2
  // between neighbours.
  renderer->size = {kPieceSpacing * 0.9f, 0.3f};
  renderer->sortingOrder = -49;
  return object;
}

// The drawn width of a fresh platform (what the sprite size scales).
float templateWidth() { return 1.0f; }

using Dress = std::function<void(engine::GameObject& platform, float half)>;

// Walks the rows bottom to top and each row left to right; every run of
// occupied cells becomes one platform.
std::vector<engine::GameObject*> scan(const engine::TileMap& map, const engine::TileLayer& layer,
                                      engine::GameObject& parent, const std::string& templatePath, const Dress& dress) {
  std::vector<engine::GameObject*> made;
  const engine::RectInt cells = map.cellBounds();
  for (int y = cells.y; y < cells.y + cells.h; ++y) {
    for (int x = cells.x; x < cells.x + cells.w; ++x) {
      if (!layer.hasTile({x, y})) continue;
      // The inner loop stops at the first cell after the run, which is empty or outside the map,
      // so the outer loop's own step can skip it without missing a tile.
      const int first = x;
      while (x < cells.x + cells.w && layer.hasTile({x, y})) ++x;
      const engine::Vec2 start = map.cellToWorld({first, y});
      // Here x is already one past the run, so the difference spans all of it. With cells one unit
      // wide, a run over cells 3 to 6 has first = 3 and x = 7, which gives half = 2, a centre 2 to
      // the right of the start and a width of 4.
      const float half = (map.cellToWorld({x, y}).x - start.x) / 2.0f;
      engine::GameObject* platform = engine::TemplateRegistry::shared().instantiate(templatePath, &parent);
      // A template that cannot be made ends the whole scan, and the caller receives what was built
      // so far.
      if (!platform) return made;
      // With cells one unit high the platform is placed 1.5 above the row's own position: one unit
      // plus half a cell.
      platform->transform().setLocalPosition({start.x + half, start.y + 1.0f + map.cellSize().y / 2.0f, 0.0f});
      if (auto* renderer = platform->get<engine::SpriteRenderer>())
        renderer->size = {half / (templateWidth() / 2.0f), kPlatformHeight};
      if (auto* box = platform->get<engine::BoxCollider2D>()) box->setSize({half * 2.0f, kPlatformHeight});
      // Runs last so that it can override the size and position set above, as the liquids do.
      if (dress) dress(*platform, half);
      made.push_back(platform);
    }
  }
  return made;
}

}  // namespace

void TilemapMANAGER::registerTemplates() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  // Every create method calls this first, so the check lets it run any number of times while each
  // template is added once.
  if (!templates.has(kPlatformTemplate)) templates.add(kPlatformTemplate, makePlatform);
  if (!templates.has(kBridgePieceTemplate)) templates.add(kBridgePieceTemplate, makeBridgePiece);
}

// The result serves as both object name and physics layer. An empty one tells createLiquids that
// the type is unknown.
std::string TilemapMANAGER::liquidLayer(int platType) {
  switch (platType) {
    case 0: return "WaterGround";
    case 1: return "IceGround";
    case 2: return "SwampGround";
    default: return {};
  }
}

std::vector<engine::GameObject*> TilemapMANAGER::createPlatforms(const engine::TileMap& map,
                                                                 const engine::TileLayer& layer,
                                                                 engine::GameObject& parent) {
  registerTemplates();
  // Plain platforms are jumped up through from below.
  return scan(map, layer, parent, kPlatformTemplate, [](engine::GameObject& platform, float) {
    // Only plain platforms become one-way; bridges and liquids keep the box as the template made
    // it.
    if (auto* box = platform.get<engine::BoxCollider2D>()) box->setOneWay(true);
  });
}

std::vector<engine::GameObject*> TilemapMANAGER::createBridges(const engine::TileMap& map,
                                                               const engine::TileLayer& layer,
                                                               engine::GameObject& parent) {
  registerTemplates();
  return scan(map, layer, parent, kPlatformTemplate, [](engine::GameObject& bridge, float half) {
    bridge.name = kBridgeName;
    bridge.layer = engine::LayerMask::nameToLayer("BridgeGround");
    // Planks are placed from the left end, relative to the bridge's centre. For a run 6 wide, half
    // is 3, so k takes 0, 1 and 2 and the planks stand at -2, 0 and 2.
    for (int k = 0; k < half; ++k)
      engine::TemplateRegistry::shared().instantiate(kBridgePieceTemplate, &bridge,
                                                     {1.0f - half + kPieceSpacing * static_cast<float>(k), 0.0f, 0.0f});
  });
}

std::vector<engine::GameObject*> TilemapMANAGER::createLiquids(const engine::TileMap& map,
                                                               const engine::TileLayer& layer,
                                                               engine::GameObject& parent, int platType) {
  registerTemplates();
  return scan(map, layer, parent, kPlatformTemplate, [platType](engine::GameObject& liquid, float) {
    const std::string layerName = liquidLayer(platType);
    // An unknown type still gets a surface, but as a plain "liquid" on layer 0, and it is not
    // lowered.
    liquid.name = layerName.empty() ? "liquid" : layerName;
    liquid.layer = layerName.empty() ? 0 : engine::LayerMask::nameToLayer(layerName);
    // The map's own tiles show the water, ice or swamp; the surface itself is
    // unseen. A swamp's surface stands at its object's height (its collider
    // keeps no offset), so a walker standing in it counts as in it and sinks.
    if (auto* renderer = liquid.get<engine::SpriteRenderer>()) {
      renderer->setEnabled(false);
      if (platType == 2) renderer->size.y = 0.0f;
    }
    // Type 1, ice, keeps the full height. A water surface that scan placed at 6.5 ends up at 5.7.
    if (platType == 0 || platType == 2) {
      engine::Vec3 p = liquid.transform().localPosition();
      p.y -= kLiquidDrop;
      liquid.transform().setLocalPosition(p);
    }
  });
}

void TilemapMANAGER::createAllPlatform(engine::GameObject& mapRoot, const engine::TileMap& map) {
  platTilemap = map.tileLayer("TILEMAPPLATFORM");
  bridgeTilemap = map.tileLayer("BRIDGEPLATFORM");
  liqidTilemap = map.tileLayer("LIQIDPLATFORM");
  // The map's own property wins; without it, or without a liquid layer, platType keeps the value
  // it had.
  if (liqidTilemap) platType = liqidTilemap->properties.getInt("platType", platType);
  // A "PLATFORM" object already in the map's tree is reused, so one is created only when none is
  // found.
  engine::GameObject* parent = mapRoot.findInTree([](engine::GameObject& o) { return o.name == "PLATFORM"; });
  if (!parent) parent = engine::GameObject::create("PLATFORM", &mapRoot);
  platfromParent = engine::Handle<engine::GameObject>(parent);
  // A kind is built only if its switch is on and the map has the layer; a map without bridges or
  // liquids just skips that step.
  if (spawnPlatform && platTilemap) createPlatforms(map, *platTilemap, *parent);
  if (spawnBridge && bridgeTilemap) createBridges(map, *bridgeTilemap, *parent);
  if (spawnLiqid && liqidTilemap) createLiquids(map, *liqidTilemap, *parent, platType);
}
