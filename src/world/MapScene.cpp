/*
 * Turns the plain objects and layers of a built tile map into the pieces the game plays with.
 * dressMapScene finds the grid and passes it through one dressing step after another. Exits must
 * come before signs, because dressExits renames each exit to its index and the signs find their
 * exit by that name. The exit, sign and prop steps do nothing when their layer is missing, and
 * they pass over children that carry no map-file record.
 */
#include "world/MapScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/NpcForShow.h"
#include "npc/NpcTemplate.h"
#include "world/MapBackground.h"
#include "world/MapEnemies.h"
#include "world/MapEventScene.h"
#include "world/MissionBoardScene.h"
#include "world/ObeliskScene.h"
#include "world/MapObject.h"
#include "world/PlatformManager.h"
#include "world/Port.h"
#include "world/PortPanel.h"
#include "world/TilemapMANAGER.h"

namespace {

// Shared by the signposts and the props; a prop's "sprite" value is appended to it as it stands.
constexpr const char* kPropFolder = "MAINSPRITESHEET/Official/Props/";
// Props stand in front of the tiles and behind the people.
constexpr int kPropOrder = -90;

// Null for an object that carries no map-file record. The result points into that component, so it
// must not be kept beyond the component's life.
const engine::TiledProperties* propertiesOf(const engine::GameObject& o) {
  const auto* record = o.get<engine::TileMapObject>();
  return record ? &record->object.properties : nullptr;
}

engine::GameObject* layerObject(engine::GameObject& grid, const std::string& name) { return grid.findChild(name); }

void dressExits(engine::GameObject& grid, const std::vector<std::shared_ptr<MapObject>>& maps, const std::string& file) {
  engine::GameObject* ports = layerObject(grid, "PORT");
  if (!ports) return;
  for (int n = 0; n < ports->childCount(); ++n) {
    engine::GameObject* exit = ports->child(n);
    const engine::TiledProperties* props = propertiesOf(*exit);
    if (!props) continue;
    auto* port = exit->add<Port>();
    // Without "index" the exit takes its place among the children, so the third exit becomes 2.
    port->index = props->getInt("index", n);
    // The name is the key by which exitLiesLeft and dressSigns look an exit up later, so it has to
    // be the bare number.
    exit->name = std::to_string(port->index);
    const int link = props->getInt("linkMap", -1);
    // A link that is absent or out of range is only logged: the exit keeps its Port without a
    // linked map and still gets its spawn point below.
    if (link >= 0 && link < static_cast<int>(maps.size()))
      port->linkMapOb = maps[static_cast<size_t>(link)];
    else
      engine::Log::error("Map " + file + ": exit " + exit->name + " leads to no map (linkMap " + std::to_string(link) + ")");
    const engine::Vec3 at = exit->transform().position();
    engine::GameObject* spawn = engine::GameObject::create("spwPoint", exit);
    // Each coordinate falls back on its own to the exit's position. An exit at (40, 3) with only
    // spwX 43 puts the player at (43, 3). The point is set in world space although it is a child
    // of the exit.
    spawn->transform().setPosition({props->getFloat("spwX", at.x), props->getFloat("spwY", at.y), 0.0f});
    port->spwPoint = engine::Handle<engine::GameObject>(spawn);
  }
}

// Whether the exit a sign names lies left of the sign (its board then points left).
bool exitLiesLeft(engine::GameObject& grid, const engine::GameObject& sign, int portIndex) {
  // A missing layer or exit gives false, so the board is then drawn unflipped.
  engine::GameObject* ports = layerObject(grid, "PORT");
  engine::GameObject* exit = ports ? ports->findChild(std::to_string(portIndex)) : nullptr;
  return exit && exit->transform().position().x < sign.transform().position().x;
}

// The sign's words stand over the exit they name, just above its opening,
// reaching into the map from the exit's side so that they stay in view; a
// floor or ceiling opening has them centred over it. Without its exit the
// words stay over the sign's post.
constexpr float kSignPostHeight = 3.6f;
constexpr float kOverOpening = 0.5f;

void placeSignWords(engine::GameObject& words, const engine::GameObject* exit, const engine::Rect& mapBounds) {
  auto* label = words.get<engine::WorldText>();
  const auto* line = exit ? exit->get<engine::EdgeCollider2D>() : nullptr;
  const std::vector<engine::Vec2> points = line ? line->worldPoints() : std::vector<engine::Vec2>{};
  // Leaving here keeps the place the caller gave the words above the post.
  if (!label || points.empty()) return;
  const engine::Rect opening = engine::boundingRect(points);
  // An opening taller than wide counts as one in a side wall; an equal or wider one is treated as
  // floor or ceiling.
  const bool side = opening.h > opening.w;
  // Compares the middle of the opening with the middle of the map. In a map from x 0 to 100, an
  // upright opening at x 98 lies in the right half, so the anchor is 1 and the words run leftward
  // into the map. If that opening spans y 2 to 6, they stand at y 6.5.
  const bool leftHalf = opening.x + opening.w * 0.5f < mapBounds.x + mapBounds.w * 0.5f;
  label->anchor = {side ? (leftHalf ? 0.0f : 1.0f) : 0.5f, 0.0f};
  words.transform().setPosition({side ? opening.x : opening.x + opening.w * 0.5f, opening.y + opening.h + kOverOpening, 0.0f});
}

void dressSigns(engine::GameObject& grid, const engine::TileMap& map) {
  engine::GameObject* signs = layerObject(grid, "INSPANEL");
  if (!signs) return;
  engine::GameObject* ports = layerObject(grid, "PORT");
  const int portLayer = engine::LayerMask::nameToLayer("Port");
  for (int n = 0; n < signs->childCount(); ++n) {
    engine::GameObject* sign = signs->child(n);
    const engine::TiledProperties* props = propertiesOf(*sign);
    if (!props) continue;
    const int portIndex = props->getInt("portIndex", 0);
    sign->add<PortPanel>()->portIndex = portIndex;
    // A layer name the engine does not know comes back negative and is replaced by layer 0.
    sign->layer = portLayer < 0 ? 0 : portLayer;
    auto* reach = sign->add<engine::BoxCollider2D>();
    reach->setSize({6.0f, 4.0f});
    // As a trigger the box reports overlaps without blocking anyone who walks past.
    reach->setTrigger(true);
    engine::GameObject* post = engine::GameObject::create("post", sign);
    auto* board = post->add<engine::SpriteRenderer>();
    board->sprite = engine::SpriteLibrary::shared().sprite(std::string(kPropFolder) + "signpost");
    // Comes to -89, one step in front of props that use the default order.
    board->sortingOrder = kPropOrder + 1;
    // Relies on the exits having been renamed already; before that the lookup would miss them.
    board->flipX = exitLiesLeft(grid, *sign, portIndex);
    engine::GameObject* text = engine::GameObject::create("text", sign);
    // Local to the sign, and the fallback place: placeSignWords moves the words only when the exit
    // has a usable edge line.
    text->transform().setLocalPosition({0.0f, kSignPostHeight, 0.0f});
    auto* label = text->add<engine::WorldText>();
    label->setFontSize(6.0f);
    label->setColor(engine::Color(1.0f, 0.93f, 0.7f));
    label->sortingOrder = 500;
    const engine::GameObject* exit = ports ? ports->findChild(std::to_string(sign->get<PortPanel>()->portIndex)) : nullptr;
    placeSignWords(*text, exit, map.bounds());
  }
}

// The map's houses, gates, trees and the like: each a picture standing on its point.
void dressProps(engine::GameObject& grid, const std::string& file) {
  engine::GameObject* props = layerObject(grid, "PROPS");
  if (!props) return;
  for (int n = 0; n < props->childCount(); ++n) {
    engine::GameObject* prop = props->child(n);
    const engine::TiledProperties* record = propertiesOf(*prop);
    if (!record) continue;
    const std::string name = record->getString("sprite");
    engine::SpritePtr sprite = engine::SpriteLibrary::shared().sprite(kPropFolder + name);
    // A prop whose picture is not found is logged and left without a renderer, and the loop goes
    // on with the rest.
    if (!sprite) {
      engine::Log::error("Map " + file + ": prop " + prop->name + " names no picture \"" + name + "\"");
      continue;
    }
    auto* renderer = prop->add<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    // The map file may override the order for a single prop, for instance to bring it in front of
    // its neighbours.
    renderer->sortingOrder = record->getInt("order", kPropOrder);
    renderer->flipX = record->getBool("flip");
    renderer->color = mapColour(record->getString("tint"));
  }
}

void dressPlatforms(engine::GameObject& grid, const engine::TileMap& map) {
  // One of the three painted layers is enough; with none of them the grid gets no platform builder
  // at all.
  if (!map.tileLayer("TILEMAPPLATFORM") && !map.tileLayer("BRIDGEPLATFORM") && !map.tileLayer("LIQIDPLATFORM")) return;
  auto* builder = grid.add<TilemapMANAGER>();
  builder->createAllPlatform(grid, map);
  // Read only after createAllPlatform has run. When the handle is empty, no PlatformManager is
  // added.
  if (engine::GameObject* parent = builder->platfromParent.get()) parent->add<PlatformManager>();
}

}  // namespace

engine::Color skyOf(const engine::TileMap& map) {
  return mapColour(map.properties.getString("sky"), engine::Color::fromBytes(142, 195, 232));
}

void dressMapScene(engine::GameObject& root, const engine::TileMap& map,
                   const std::vector<std::shared_ptr<MapObject>>& maps) {
  // The grid is recognised by its tile map renderer, not by its name, which is only set below.
  // Without one, nothing is dressed.
  engine::GameObject* grid = root.findInTree([](engine::GameObject& o) { return o.get<engine::TileMapRenderer>() != nullptr; });
  if (!grid) return;
  grid->name = "Grid";
  const std::string file = map.name + ".tmj";
  dressExits(*grid, maps, file);
  dressSigns(*grid, map);
  dressProps(*grid, file);
  // The task store is passed as null when the database or its tasks are not there.
  mapEventScene::dress(*grid, map, everythingDatabase::i ? everythingDatabase::i->tasks.get() : nullptr);
  dressPlatforms(*grid, map);
  dressBackground(*grid);
  // The record is matched by scene name against the map file's name, and empty entries in the list
  // are skipped. Without a match the enemies step receives null.
  const auto record = std::find_if(maps.begin(), maps.end(), [&map](const auto& m) { return m && m->sceneName == map.name; });
  mapEnemies::dressEnemies(*grid, record == maps.end() ? nullptr : record->get());
  npcTemplate::placeSceneNpcs(grid->findChild("NPC"));
  NpcForShow::dressFigures(*grid);
  // A map that has no record gets no mission board, since the board needs the record's index to
  // choose its missions.
  for (const auto& m : maps)
    if (m && m->sceneName == map.name) dressMissionBoard(*grid, m->index);
  dressObelisk(*grid);
}
