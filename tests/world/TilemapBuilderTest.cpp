/*
 * Checks how painted tile cells become platforms, bridges and liquids. A test paints one row of a
 * small map, hands the layer and a parent object to a TilemapMANAGER builder, and reads position,
 * size and layer from the objects returned. Positions are local to the parent, and adjoining cells
 * are expected to merge into one object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestSupport.h"
#include "world/PlatformManager.h"
#include "world/TilemapMANAGER.h"

namespace {

class TilemapBuilderTest : public testing_support::EngineTest {
 protected:
  // A map 12 wide and 6 high with one painted row of cells.
  static engine::TileMap mapWithRun(int row, std::initializer_list<int> columns) {
    engine::TileMap map;
    map.width = 12;
    map.height = 6;
    engine::TileLayer layer;
    layer.name = "paint";
    layer.width = 12;
    layer.height = 6;
    layer.tiles.assign(72, 0);
    // Rows count from the bottom here but are stored from the top, hence 5 - row. Row 2, column 5
    // lands at (5 - 2) * 12 + 5 = 41.
    for (int x : columns) layer.tiles[static_cast<size_t>((5 - row) * 12 + x)] = 1;
    map.tileLayers.push_back(layer);
    return map;
  }
};

TEST_F(TilemapBuilderTest, EachRunOfCellsBecomesOnePlatformCentredOnIt) {
  // Column 1 stands alone and 5 to 7 touch, so two platforms are due, from left to right.
  const engine::TileMap map = mapWithRun(2, {1, 5, 6, 7});
  engine::GameObject* parent = engine::GameObject::create("PLATFORM");
  const auto made = TilemapMANAGER::createPlatforms(map, map.tileLayers[0], *parent);
  ASSERT_EQ(made.size(), 2u);
  // A single tile: half-length 0.5, centred on the tile, 1.5 above the cell.
  EXPECT_FLOAT_EQ(made[0]->transform().localPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(made[0]->transform().localPosition().y, 3.5f);
  EXPECT_FLOAT_EQ(made[0]->get<engine::SpriteRenderer>()->size.x, 1.0f);
  EXPECT_FLOAT_EQ(made[0]->get<engine::BoxCollider2D>()->size().x, 1.0f);
  // Cells 5 to 7 cover x from 5 to 8, which puts the centre at 6.5 and the width at 3.
  EXPECT_FLOAT_EQ(made[1]->transform().localPosition().x, 6.5f);
  EXPECT_FLOAT_EQ(made[1]->get<engine::SpriteRenderer>()->size.x, 3.0f);
  EXPECT_TRUE(made[1]->get<engine::BoxCollider2D>()->isOneWay());
  EXPECT_EQ(made[1]->layer, engine::LayerMask::nameToLayer("PlatformGround"));
}

TEST_F(TilemapBuilderTest, AFourTileBridgeGetsTwoPlanksAtMinusOneAndOne) {
  const engine::TileMap map = mapWithRun(1, {3, 4, 5, 6});
  engine::GameObject* parent = engine::GameObject::create("PLATFORM");
  const auto made = TilemapMANAGER::createBridges(map, map.tileLayers[0], *parent);
  ASSERT_EQ(made.size(), 1u);
  engine::GameObject* bridge = made[0];
  EXPECT_EQ(bridge->layer, engine::LayerMask::nameToLayer("BridgeGround"));
  ASSERT_EQ(bridge->childCount(), 2);
  // Four tiles reach from -2 to 2 about the bridge's centre, so the middles of the two halves are
  // at -1 and 1.
  EXPECT_FLOAT_EQ(bridge->child(0)->transform().localPosition().x, -1.0f);
  EXPECT_FLOAT_EQ(bridge->child(1)->transform().localPosition().x, 1.0f);
  // The platform set-up puts the collider on the plank and draws the planks above.
  parent->add<PlatformManager>();
  // PlatformManager does its work when a frame runs, so the offset and sorting order cannot be
  // read before this.
  frames(1);
  EXPECT_FLOAT_EQ(bridge->get<engine::BoxCollider2D>()->offset().y, 0.25f);
  EXPECT_EQ(bridge->child(0)->get<engine::SpriteRenderer>()->sortingOrder, 3);
}

TEST_F(TilemapBuilderTest, WaterAndSwampSitLowerThanIce) {
  struct Case {
    int platType;
    const char* layer;
    float y;
  };
  // For row 2, ice sits at 2 + 1.5 = 3.5 like a platform, and water and swamp 0.8 below that.
  const Case cases[] = {{0, "WaterGround", 2.7f}, {1, "IceGround", 3.5f}, {2, "SwampGround", 2.7f}};
  const engine::TileMap map = mapWithRun(2, {2, 3});
  for (const Case& c : cases) {
    engine::GameObject* parent = engine::GameObject::create("PLATFORM");
    const auto made = TilemapMANAGER::createLiquids(map, map.tileLayers[0], *parent, c.platType);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->layer, engine::LayerMask::nameToLayer(c.layer)) << c.layer;
    EXPECT_NEAR(made[0]->transform().localPosition().y, c.y, 1e-5f) << c.layer;
  }
  engine::GameObject* parent = engine::GameObject::create("PLATFORM");
  // A kind outside the three still yields an object, left on layer 0.
  EXPECT_EQ(TilemapMANAGER::createLiquids(map, map.tileLayers[0], *parent, 7)[0]->layer, 0) << "unknown kind: Default";
}

}  // namespace
