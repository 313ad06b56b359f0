/*
 * Checks tile maps from JSON text to live scene. Parsing and cell merging are tested on plain
 * data; instantiateTileMap then turns a shared map into a root object whose children, colliders,
 * renderer and navigation graph are probed with raycasts, physics frames and pixel reads. Most
 * cases share the testmap file, so the expected numbers follow its 48 by 20 cell layout, with y
 * counted upwards from the bottom row. The last case shifts that same map by an origin and expects
 * every part to shift equally.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include <nlohmann/json.hpp>
#include "support/Screenshots.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A load failure is recorded here with its error text and null is returned, because EXPECT does
// not stop the test. Callers that go on to dereference the map assert on it first.
std::shared_ptr<const TileMap> testMap() {
  std::string error;
  auto map = TileMap::load(TileMap::pathOf("testmap"), &error);
  EXPECT_TRUE(map) << error;
  return map ? std::make_shared<const TileMap>(std::move(*map)) : nullptr;
}

// A layer from rows of text, the top row first ('#' is a tile).
TileLayer layerFrom(std::vector<std::string> rows) {
  // The width comes from the first row, so there must be at least one row and all rows must be
  // equally long. The rows "...." and "####" give width 4, height 2 and the tiles 0 0 0 0 1 1 1 1.
  TileLayer layer;
  layer.height = static_cast<int>(rows.size());
  layer.width = static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) layer.tiles.push_back(c == '#' ? 1u : 0u);
  return layer;
}

TEST(TileMapTest, TestMapLoadsItsSpawnPointBoundsAndObjects) {
  const auto map = testMap();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->name, "testmap");
  EXPECT_EQ(map->bounds(), (Rect{0.0f, 0.0f, 48.0f, 20.0f}));
  EXPECT_EQ(map->cellBounds(), (RectInt{0, 0, 48, 20}));
  const TiledObject* spawn = map->findObject("spawnPoint");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->shape, TiledObject::Shape::point);
  EXPECT_EQ(spawn->position, (Vec2{2.5f, 2.0f}));
  const TiledObject* bounds = map->findObject("CAMRESTRAINS");
  ASSERT_NE(bounds, nullptr);
  EXPECT_EQ(bounds->bounds(), (Rect{0.0f, 0.0f, 48.0f, 20.0f}));
  EXPECT_EQ(bounds->points[0] - bounds->position, (Vec2{24.0f, 10.0f}));  // the half extents
  const TiledObject* water = map->findObject("water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->type, "water");
  // Corner (30, 1) with size 6 by 1; the scene test below expects the water object at the centre
  // of this rectangle.
  EXPECT_EQ(water->bounds(), (Rect{30.0f, 1.0f, 6.0f, 1.0f}));
  EXPECT_EQ(map->findObject("bridge")->properties.getInt("planks"), 3);
  EXPECT_EQ(map->objectsOfType("exit").size(), 1u);
  EXPECT_EQ(map->properties.getInt("level"), 1);
  // Ground covers the bottom row; ice replaces it above at 12..17.
  const TileLayer* ground = map->tileLayer("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->hasTile({0, 0}));
  EXPECT_FALSE(ground->hasTile({12, 1}));
  EXPECT_TRUE(map->tileLayer("Ice")->hasTile({12, 1}));
  // World positions round down to a cell: x 12.5 lies in column 12 and y 1.2 in row 1.
  EXPECT_EQ(map->worldToCell({12.5f, 1.2f}), (Vector2Int{12, 1}));
}

// Tiles in a row first form horizontal runs, and a run grows upwards only while the row above has
// a run with the same start and width.
TEST(TileMapTest, CellsMergeIntoRunsJoinedWithSameSpanRowsAbove) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<RectInt> expected;
  };
  // Expected rectangles are x, y, width, height with row 0 at the bottom, listed from the bottom
  // up and left to right. In the fifth case the bottom and top runs are both 2 wide, but the 4
  // wide run between them keeps them apart, which gives three rectangles.
  const std::vector<Case> cases = {
      {{"....", "####"}, {{0, 0, 4, 1}}},
      {{"####", "####"}, {{0, 0, 4, 2}}},
      {{".##.", "####"}, {{0, 0, 4, 1}, {1, 1, 2, 1}}},
      {{"#..#", "#..#"}, {{0, 0, 1, 2}, {3, 0, 1, 2}}},
      {{"##..", "####", "##.."}, {{0, 0, 2, 1}, {0, 1, 4, 1}, {0, 2, 2, 1}}},
      {{"....", "...."}, {}},
  };
  for (const Case& c : cases) {
    const auto merged = TileMap::mergeCells(layerFrom(c.rows));
    // The message reads rows[1], so every case needs at least two rows.
    EXPECT_EQ(merged, c.expected) << c.rows[0] << " / " << c.rows[1];
  }
}

TEST(TileMapTest, BrokenMapsNameTheFileAndField) {
  struct Case {
    std::string json;
    std::string expected;
  };
  // The layers array and the map object are left open here; each case that uses this prefix closes
  // them with its final "]}". The map is 2 by 1, hence the two tiles expected of a layer.
  const std::string layerStart = R"({"width":2,"height":1,"tilewidth":16,"tileheight":16,"layers":[)";
  const std::vector<Case> cases = {
      {"{not json", "not valid JSON"},
      {R"({"height":1,"tilewidth":16,"tileheight":16,"layers":[]})", "map.width: missing"},
      {layerStart + R"({"type":"tilelayer","name":"g","width":2,"height":1,"data":[1]}]})",
       "layers[0].data: holds 1 tiles, expected 2"},
      {layerStart + R"({"type":"tilelayer","name":"g","width":3,"height":1,"data":[1,1,1]}]})",
       "layers[0]: size differs"},
      {layerStart + R"({"type":"objectgroup","name":"o","objects":[{"polygon":[{"x":0,"y":0}]}]}]})",
       "layers[0].objects[0].polygon: has too few points"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The JSON is handed over as text, and the path serves to name the source in the error.
    EXPECT_FALSE(TileMap::parse(c.json, "maps/broken.tmj", &error));
    EXPECT_NE(error.find("maps/broken.tmj"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(TileMap::load("/nonexistent/none.tmj", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// The physics settings are static and outlive a single test, so they are reset once the base class
// has torn the engine down. Without that, a setting changed in one test could reach the next.
class TileMapSceneTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    Physics2D::resetSettings();
  }
};

TEST_F(TileMapSceneTest, TileLayersBecomeCollidersOnTheirLayersAndObjectsBecomeNamedObjects) {
  const auto map = testMap();
  ASSERT_TRUE(map);
  GameObject* root = instantiateTileMap(map);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "testmap");

  // Casts straight down from y 10 and sees a single layer, so surfaces on other layers do not
  // block the ray. At x 14 the ice answers with its top at 2, while the Ground ray passes through
  // it to the ground top at 1.
  const auto down = [](float x, const char* layer) {
    return Physics2D::raycast({x, 10.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, LayerMask::getMask({layer}));
  };
  EXPECT_NEAR(down(2.0f, "Ground").point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(down(14.0f, "IceGround").point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(down(14.0f, "Ground").point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(down(6.0f, "PlatformGround").point.y, 6.0f, 1e-4f);
  EXPECT_EQ(down(14.0f, "IceGround").collider->effectiveMaterial().friction, 0.01f);
  EXPECT_TRUE(down(6.0f, "PlatformGround").collider->isOneWay());
  // The whole bottom row is one box, so walking along it meets no seams.
  const int groundBoxes = static_cast<int>(root->findChild("Ground")->getAll<BoxCollider2D>().size());
  // The count is tied to the ground layout of testmap and changes when its ground cells are
  // edited.
  EXPECT_EQ(groundBoxes, 5);

  // Map objects hang below a child named after their group, so the lookup takes two steps.
  GameObject* water = root->findChild("LIQUID")->findChild("water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->layer, LayerMask::nameToLayer("WaterGround"));
  EXPECT_TRUE(water->get<BoxCollider2D>()->isTrigger());
  // The object stands at the centre of its rectangle: 30 + 6 / 2 = 33 and 1 + 1 / 2 = 1.5.
  EXPECT_EQ(water->transform().position(), (Vec3{33.0f, 1.5f, 0.0f}));
  EXPECT_EQ(water->get<TileMapObject>()->object.type, "water");
  GameObject* spawn = root->findChild("SPAWN")->findChild("spawnPoint");
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->transform().position(), (Vec3{2.5f, 2.0f, 0.0f}));
  // The camera bounds are geometry to read, not a body.
  auto* restraint = root->findChild("CAMERA")->findChild("CAMRESTRAINS")->get<PolygonCollider2D>();
  ASSERT_NE(restraint, nullptr);
  EXPECT_FALSE(restraint->enabled());
  // Local points are offsets from the object's position at (24, 10). Point 0 adds its half extents
  // to reach the corner (48, 20), and point 2 is the opposite corner at the map's origin.
  EXPECT_EQ(restraint->points()[0], (Vec2{24.0f, 10.0f}));
  EXPECT_EQ(restraint->worldPoints()[0], (Vec2{48.0f, 20.0f}));
  EXPECT_EQ(restraint->worldPoints()[2], (Vec2{0.0f, 0.0f}));
}

TEST_F(TileMapSceneTest, AnActorWalkingIntoTheExitEdgeEntersItsTrigger) {
  // Counts entries instead of setting a flag, so a trigger reported twice would show up as 2.
  struct Exit : Component {
    int entered = 0;
    void onTriggerEnter2D(Collider2D&) override { ++entered; }
  };
  GameObject* root = instantiateTileMap(testMap());
  GameObject* port = root->findChild("PORT")->findChild("port0");
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->layer, LayerMask::nameToLayer("Port"));
  auto* edge = port->get<EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->isTrigger());
  // The exit is an upright line half a unit inside the map's right end, rising from the ground top
  // at 2 to 6.
  EXPECT_EQ(edge->worldPoints(), (std::vector<Vec2>{{47.5f, 2.0f}, {47.5f, 6.0f}}));
  auto* exit = port->add<Exit>();
  GameObject* actor = GameObject::create("player");
  actor->layer = LayerMask::nameToLayer("Player");
  // The capsule is 1.6 high, so a centre at 2.8 puts its lower end at 2.0, right on the ground.
  // Its right side starts at 45.8, leaving 1.7 units to walk to the edge.
  actor->transform().setPosition({45.5f, 2.8f});
  auto* body = actor->add<Rigidbody2D>();
  body->setFreezeRotation(true);
  actor->add<CapsuleCollider2D>()->setSize({0.6f, 1.6f});
  // The loop ends at the first entry, and the limit of 100 frames makes a missed trigger fail the
  // test instead of hanging it.
  for (int n = 0; n < 100 && !exit->entered; ++n) {
    // The horizontal speed is renewed each frame so that friction cannot stop the actor; the
    // vertical part is passed through to leave falling to the physics.
    body->setVelocity({5.0f, body->velocity().y});
    frames(1);
  }
  EXPECT_EQ(exit->entered, 1);
}

TEST_F(TileMapSceneTest, CapsuleDroppedOnTheTestMapRestsOnTheGround) {
  instantiateTileMap(testMap());
  GameObject* actor = GameObject::create("actor");
  actor->transform().setPosition({2.5f, 6.0f});
  actor->add<Rigidbody2D>()->setFreezeRotation(true);
  actor->add<CapsuleCollider2D>()->setSize({0.6f, 1.6f});
  frames(120);
  // Ground top 2.0 plus half the capsule height 0.8 gives 2.8; the tolerance allows for a small
  // contact gap or overlap.
  EXPECT_NEAR(actor->transform().position().y, 2.8f, 0.03f);
}

TEST(TileMapRenderTest, GroundCellsAreDrawnInTheirTileColourThroughTheCamera) {
  testing_support::TempFolder folder;
  EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 160, 90);
  Engine engine(options);
  GameObject* root = instantiateTileMap(testMap());
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->add<Camera>();
  camera->orthographicSize = 4.5f;  // 9 units high: 10 pixels a unit
  // The view covers x 0 to 16 and y 0 to 9, so world (x, y) lands on pixel (10x, 90 - 10y).
  cameraObject->transform().setPosition({8.0f, 4.5f, -10.0f});
  engine.renderer().beginFrame(Color::black());
  const DrawContext context{engine.renderer(), *camera, engine.facility<TextureCache>()};
  const int drawn = root->get<TileMapRenderer>()->drawCells(context);
  // The visible part of the bottom row alone fills 16 cells, so more than that proves higher rows
  // are drawn too. The view holds 16 * 9 = 144 cells, and the empty sky must keep the count below
  // it.
  EXPECT_GT(drawn, 16);
  EXPECT_LT(drawn, 16 * 9);  // only what the camera sees
  const auto pixels = engine.renderer().readPixels();
  ASSERT_EQ(pixels.size(), 160u * 90u);
  // Pixels are stored row by row from the top, 160 to a row. The mask clears the lowest byte, the
  // alpha, so only red, green and blue are compared.
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 160 + x)] & 0xFFFFFF00u; };
  // Cell (2, 0) (ground, #6e543a) spans screen x 20..30, y 80..90; the sky above is clear.
  EXPECT_EQ(at(25, 85), 0x6E543A00u);
  EXPECT_EQ(at(25, 40), 0x00000000u);
  // Cell (14, 1) is ice (#a8d8f0).
  EXPECT_EQ(at(145, 75), 0xA8D8F000u);
  engine.renderer().present();

  // A tile whose tileset names a sprite draws that sprite.
  SpriteLibrary::shared().addSprite(
      "TILES/test/red", makeSprite("red", std::make_shared<Texture>(2, 2, std::vector<std::uint32_t>(4, packRgba(200, 10, 10, 255))), 2.0f));
  // With firstgid 1, the layer's tile value 1 refers to the tileset's tile id 0, the one that
  // carries the sprite property.
  const std::string json = R"({"width":1,"height":1,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"name":"t","tiles":[{"id":0,"properties":[{"name":"sprite","type":"string","value":"TILES/test/red"}]}]}],
    "layers":[{"type":"tilelayer","name":"g","width":1,"height":1,"data":[1]}]})";
  auto spriteMap = TileMap::parse(json, "sprite.tmj");
  ASSERT_TRUE(spriteMap);
  root->setActive(false);
  GameObject* small = instantiateTileMap(std::make_shared<const TileMap>(std::move(*spriteMap)));
  // The single cell now covers x 8 to 9 and y 4 to 5, which is pixels 80 to 90 across and 40 to 50
  // down. The sample at (85, 45) is its middle, and the colour 200, 10, 10 reads as C80A0A.
  small->transform().setPosition({8.0f, 4.0f});
  engine.renderer().beginFrame(Color::black());
  EXPECT_EQ(small->get<TileMapRenderer>()->drawCells(context), 1);
  EXPECT_EQ(engine.renderer().readPixels()[static_cast<size_t>(45 * 160 + 85)] & 0xFFFFFF00u, 0xC80A0A00u);
  engine.renderer().present();
}

// The cells are painted into chunk pictures once and drawn from them; the
// pictures of a part of the map out of view go after a while, and a zoom
// paints what it shows anew.
TEST(TileMapRenderTest, ChunkPicturesAreKeptWhileInViewAndLetGoOutOfIt) {
  testing_support::TempFolder folder;
  Engine engine(testing_support::softwareWindowOptions(folder.path(), 160, 90));
  GameObject* root = instantiateTileMap(testMap());
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->add<Camera>();
  camera->orthographicSize = 4.5f;
  cameraObject->transform().setPosition({8.0f, 4.5f, -10.0f});
  const DrawContext context{engine.renderer(), *camera, engine.facility<TextureCache>()};
  const TileMapRenderer& tiles = *root->get<TileMapRenderer>();
  // Runs one whole frame, from clear to present, and passes on the number of cells drawn.
  const auto frame = [&] {
    engine.renderer().beginFrame(Color::black());
    const int drawn = tiles.drawCells(context);
    engine.renderer().present();
    return drawn;
  };
  ASSERT_GT(frame(), 0);
  const size_t kept = tiles.chunkCount();
  EXPECT_GT(kept, 0u);
  // Repeating an unchanged view must neither add pictures nor drop those in use.
  for (int n = 0; n < 20; ++n) frame();
  EXPECT_EQ(tiles.chunkCount(), kept);
  // The same picture as drawn cell by cell: ground and ice where they were.
  const auto pixels = engine.renderer().readPixels();
  EXPECT_EQ(pixels[static_cast<size_t>(85 * 160 + 25)] & 0xFFFFFF00u, 0x6E543A00u);
  EXPECT_EQ(pixels[static_cast<size_t>(75 * 160 + 145)] & 0xFFFFFF00u, 0xA8D8F000u);
  // Far off the map nothing is drawn and the pictures go.
  cameraObject->transform().setPosition({500.0f, 4.5f, -10.0f});
  // The view now spans x 492 to 508 while the map ends at 48. Drawing stops at once, whereas the
  // pictures need only be gone by the end of the 200 frames.
  for (int n = 0; n < 200; ++n) EXPECT_EQ(frame(), 0);
  EXPECT_EQ(tiles.chunkCount(), 0u);
  // Back and zoomed in: painted again at the new size.
  cameraObject->transform().setPosition({8.0f, 4.5f, -10.0f});
  // Half the former size shows 4.5 units over 90 pixels, so a unit grows from 10 to 20 pixels.
  camera->orthographicSize = 2.25f;
  EXPECT_GT(frame(), 0);
  EXPECT_GT(tiles.chunkCount(), 0u);
}

}  // namespace

// The test map moved by its origin properties: cells, objects, colliders and
// the navigation nodes all stand that far off, the same in every way.
TEST_F(TileMapSceneTest, AMapWithAnOriginStandsThereInEveryPart) {
  const auto text = files::readAll(TileMap::pathOf("testmap"));
  ASSERT_TRUE(text);
  auto json = nlohmann::json::parse(*text);
  // The braces build a JSON object, because each inner pair starts with a string. The value is
  // written as a whole number although its type says float, so the parser has to accept both
  // forms.
  json["properties"].push_back({{"name", "originX"}, {"type", "float"}, {"value", -40}});
  json["properties"].push_back({{"name", "originY"}, {"type", "float"}, {"value", -27}});
  std::string error;
  auto parsed = TileMap::parse(json.dump(), "maps/moved.tmj", &error);
  ASSERT_TRUE(parsed) << error;
  const auto map = std::make_shared<const TileMap>(std::move(*parsed));
  // Added to positions known from the unmoved map, so each expectation below reads as old place
  // plus offset.
  const Vec2 at{-40.0f, -27.0f};
  EXPECT_EQ(map->bounds(), (Rect{-40.0f, -27.0f, 48.0f, 20.0f}));
  EXPECT_EQ(map->findObject("spawnPoint")->position, (at + Vec2{2.5f, 2.0f}));
  EXPECT_EQ(map->cellToWorld({12, 1}), (at + Vec2{12.0f, 1.0f}));
  // Cell indices do not move with the origin: world (-27.5, -25.8) is still cell (12, 1). Code
  // that asks a layer for a tile must therefore convert through worldToCell first.
  EXPECT_EQ(map->worldToCell(at + Vec2{12.5f, 1.2f}), (Vector2Int{12, 1}));
  EXPECT_TRUE(map->tileLayer("Ground")->hasTile(map->worldToCell(at + Vec2{2.0f, 0.5f})));

  GameObject* root = instantiateTileMap(map);
  const auto down = [](Vec2 from, const char* layer) {
    return Physics2D::raycast(from, {0.0f, -1.0f}, Physics2D::kInfinity, LayerMask::getMask({layer}));
  };
  EXPECT_NEAR(down(at + Vec2{2.0f, 10.0f}, "Ground").point.y, at.y + 2.0f, 1e-4f);
  EXPECT_NEAR(down(at + Vec2{6.0f, 10.0f}, "PlatformGround").point.y, at.y + 6.0f, 1e-4f);
  EXPECT_EQ(root->findChild("SPAWN")->findChild("spawnPoint")->transform().position(), (Vec3{-37.5f, -25.0f, 0.0f}));
  EXPECT_EQ(root->get<TileMapRenderer>()->worldBounds(), map->bounds());
  // A node stands on the ground where the spawn point is, and a path runs along it.
  const NavGraph& graph = *root->get<NavMap>()->graph;
  const int node = graph.nearestNode(at + Vec2{2.5f, 2.0f}, 1.0f);
  // A negative index means no node was found, so the test stops here before the index is used.
  ASSERT_GE(node, 0);
  EXPECT_NEAR(graph.node(node).position.y, at.y + 2.0f, 1e-4f);
  EXPECT_NEAR(graph.node(node).position.x, at.x + 2.5f, 1e-4f);
  // The asked position floats 0.6 above the ground; the result must be brought down to the surface
  // at y -25.
  const auto placed = graph.nearestWalkablePosition(at + Vec2{3.2f, 2.6f});
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->y, at.y + 2.0f, 1e-4f);
}
