#pragma once
// Turns painted tile layers into platform objects: every run of occupied
// cells in a row becomes one platform from the platform template, centred on
// the run and one and a half cells above the painted row. Three builders:
// plain platforms, bridges (with a plank every 2 units) and liquids (water,
// ice or swamp by `platType`; water and swamp sit 0.8 lower).
//
// The maps paint them in the tile layers "TILEMAPPLATFORM", "BRIDGEPLATFORM"
// and "LIQIDPLATFORM" (drawn by nobody); the objects go under "PLATFORM".

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TileMap;
struct TileLayer;
}  // namespace engine

class TilemapMANAGER : public engine::Component {
 public:
  static constexpr const char* kPlatformTemplate = "PLATFORM/platform";
  static constexpr const char* kBridgePieceTemplate = "PLATFORM/bridgepiece";
  // The name bridges are built under; the platform set-up knows them by it.
  static constexpr const char* kBridgeName = "bridge";

  bool spawnPlatform = true;
  bool spawnBridge = true;
  bool spawnLiqid = true;
  // The liquid: 0 water, 1 ice, 2 swamp.
  int platType = 0;
  const engine::TileLayer* liqidTilemap = nullptr;
  const engine::TileLayer* platTilemap = nullptr;
  const engine::TileLayer* bridgeTilemap = nullptr;
  std::string platformPre = kPlatformTemplate;
  std::string bridgePre = kPlatformTemplate;
  std::string bridgePiecePre = kBridgePieceTemplate;
  engine::Handle<engine::GameObject> platfromParent;

  // Finds the three layers of the map and the parent "PLATFORM" under
  // `mapRoot`, then runs the builders that are switched on.
  void createAllPlatform(engine::GameObject& mapRoot, const engine::TileMap& map);

  // The builders, on one tile layer; they return the objects made.
  static std::vector<engine::GameObject*> createPlatforms(const engine::TileMap& map, const engine::TileLayer& layer,
                                                           engine::GameObject& parent);
  static std::vector<engine::GameObject*> createBridges(const engine::TileMap& map, const engine::TileLayer& layer,
                                                         engine::GameObject& parent);
  static std::vector<engine::GameObject*> createLiquids(const engine::TileMap& map, const engine::TileLayer& layer,
                                                         engine::GameObject& parent, int platType);
  // The physics layer of a liquid kind, or empty for an unknown kind.
  static std::string liquidLayer(int platType);

  // The two templates, registered when missing.
  static void registerTemplates();
};
