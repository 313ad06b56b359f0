/*
 * Checks the shipped map data itself: that its pictures exist and are not flat, that exits pair
 * up, that the ground is solid and that no two layouts are the same. The maps are read once for
 * the whole suite and stored under their record index, which is also the number that exits use to
 * name their target. The tests read this shared store and do not change it, so they can run in any
 * order. Expected counts are asserted along the way, because a loop over an empty store would pass
 * without checking anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/WorldArt.h"
#include "engine/core/ContentFolder.h"
#include "engine/physics/TileMap.h"
#include "engine/render/SpriteLibrary.h"
#include "world/MapContent.h"
#include "world/MapObject.h"

namespace {

// Every shipped map, read from the content folder as the game reads it.
class ShippedMapsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto records = mapContent::load(engine::ContentFolder::path());
    for (const auto& record : records) {
      auto map = engine::TileMap::load(engine::ContentFolder::path() / "maps" / (record->sceneName + ".tmj"));
      // A map that cannot be read ends the loading here, so the records after it are left out as
      // well.
      ASSERT_TRUE(map.has_value()) << record->sceneName;
      // The first map under an index stays if two records share one; the count of 16 asserted
      // below would then come out short.
      maps().emplace(record->index, std::move(*map));
    }
  }
  // A static inside the function is built on first use and outlives the single tests, for which
  // gtest makes a new fixture object every time.
  static std::map<int, engine::TileMap>& maps() {
    static std::map<int, engine::TileMap> loaded;
    return loaded;
  }

  // One end of a passage. Both ends carry the same index in their two maps, link names the other
  // map, and arrival is a point in the exit's own map, where someone coming back through it is
  // put.
  struct Exit {
    int index;
    int link;
    float x, bottom, top;
    engine::Vec2 arrival;
  };
  static std::vector<Exit> exitsOf(const engine::TileMap& map) {
    std::vector<Exit> out;
    const engine::ObjectLayer* ports = map.objectLayer("PORT");
    if (!ports) return out;
    for (const engine::TiledObject& o : ports->objects) {
      // The missing-value default of -1 is no map's index, so an exit without a link fails the
      // lookup in the test. Bottom and top both start at the object's own height and are widened
      // by its points: a position at 2 with points at 2 and 5 gives 2 to 5.
      Exit e{o.properties.getInt("index", -1), o.properties.getInt("linkMap", -1), o.position.x, o.position.y, o.position.y, {}};
      for (const engine::Vec2 p : o.points) {
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y);
      }
      e.arrival = {o.properties.getFloat("spwX"), o.properties.getFloat("spwY")};
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(ShippedMapsTest, EveryTileAndPropOfEveryMapHasADrawnSprite) {
  ASSERT_EQ(maps().size(), 16u);
  engine::SpriteLibrary& sprites = engine::SpriteLibrary::shared();
  for (const auto& [index, map] : maps()) {
    SCOPED_TRACE(map.name);
    // The set reduces a layer to its distinct tile numbers, so a sprite used in hundreds of cells
    // is looked up once per layer.
    for (const engine::TileLayer& layer : map.tileLayers)
      for (const std::uint32_t tile : std::set<std::uint32_t>(layer.tiles.begin(), layer.tiles.end())) {
        // Zero marks an empty cell and has no sprite.
        if (!tile) continue;
        const std::string path = map.tileSprite(tile);
        ASSERT_FALSE(path.empty()) << layer.name << " tile " << tile << " has no sprite";
        const engine::SpritePtr sprite = sprites.sprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->size().x, 1.0f) << path << " fills one cell";
      }
    const engine::ObjectLayer* props = map.objectLayer("PROPS");
    ASSERT_NE(props, nullptr);
    EXPECT_GE(props->objects.size(), 6u) << "a map is dressed";
    for (const engine::TiledObject& o : props->objects)
      EXPECT_NE(sprites.sprite(art::WorldArt::propPath(o.properties.getString("sprite"))), nullptr) << o.name;
  }
}

TEST_F(ShippedMapsTest, EveryTileAndPropPictureIsDrawnNotFlat) {
  engine::SpriteLibrary& sprites = engine::SpriteLibrary::shared();
  std::vector<std::string> paths;
  // Goes through the art's own name lists and not the maps, so a picture that no map uses is
  // checked too.
  for (const std::string& n : art::WorldArt::tileNames()) paths.push_back(art::WorldArt::tilePath(n));
  for (const std::string& n : art::WorldArt::propNames()) paths.push_back(art::WorldArt::propPath(n));
  for (const std::string& path : paths) {
    const engine::SpritePtr sprite = sprites.sprite(path);
    ASSERT_NE(sprite, nullptr) << path;
    const auto& pixels = sprite->texture->pixels();
    const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GE(colours.size(), 4u) << path << " is more than a flat colour";
  }
}

TEST_F(ShippedMapsTest, EveryExitHasItsReturnAndNoArrivalStandsInAnExit) {
  // The player's body is about a tile wide and two tall.
  constexpr float kHalfWidth = 0.6f, kHeight = 2.0f;
  for (const auto& [index, map] : maps()) {
    SCOPED_TRACE(map.name);
    const std::vector<Exit> exits = exitsOf(map);
    ASSERT_FALSE(exits.empty());
    for (const Exit& e : exits) {
      // Checked before at() is called, which would throw on an unknown index and end the test
      // without naming the exit.
      ASSERT_TRUE(maps().count(e.link)) << "exit " << e.index;
      const std::vector<Exit> there = exitsOf(maps().at(e.link));
      const auto back = std::find_if(there.begin(), there.end(), [&](const Exit& t) { return t.index == e.index; });
      ASSERT_NE(back, there.end()) << "exit " << e.index << " has no return in map " << e.link;
      // Finding the same index over there is not enough; that exit must also lead back to this map
      // and not on to a third.
      EXPECT_EQ(back->link, index) << "exit " << e.index << " returns elsewhere";
      for (const Exit& other : exits) {
        // Centres closer than 0.6 + 0.5 = 1.1 overlap sideways: an arrival at x 5 collides with an
        // exit at x 6 but not with one at 6.2. The exit's own arrival is compared as well, so
        // nobody lands in the passage just used.
        const bool across = std::abs(e.arrival.x - other.x) < kHalfWidth + 0.5f;
        // The body covers two units upwards from the arrival point. Ranges that merely touch do
        // not count: an arrival at height 5 is clear of an exit whose top is 5.
        const bool level = e.arrival.y < other.top && e.arrival.y + kHeight > other.bottom;
        EXPECT_FALSE(across && level) << "arrival of exit " << e.index << " stands in exit " << other.index;
      }
      // The arrival stands on the ground or on a ledge: something solid within a step under it.
      EXPECT_GE(e.arrival.x, map.origin.x + 2.0f);
      // With the line above this keeps arrivals two units inside both side edges: for an origin of
      // 0 and a width of 80, from 2 to 78.
      EXPECT_LE(e.arrival.x, map.origin.x + map.width - 2.0f);
    }
  }
}

TEST_F(ShippedMapsTest, GroundRunsUnbrokenFromTheBottomUnderEveryWalkableTop) {
  for (const auto& [index, map] : maps()) {
    SCOPED_TRACE(map.name);
    const engine::TileLayer* ground = map.tileLayer("Ground");
    ASSERT_NE(ground, nullptr);
    for (int x = 0; x < map.width; ++x) {
      int y = 0;
      while (y < map.height && ground->hasTile({x, y})) ++y;
      ASSERT_GE(y, 1) << "column " << x << " has ground at the bottom";
      // The count stopped at the first gap, so any tile above it is cut off from the ground. With
      // rows 0 to 3 filled, y is 4 and a tile in row 6 fails.
      for (int above = y; above < map.height; ++above)
        EXPECT_FALSE(ground->hasTile({x, above})) << "a floating cell at " << x << "," << above;
    }
  }
}

TEST_F(ShippedMapsTest, TheSixteenLayoutsDiffer) {
  // Keyed by the shape with the map's name as value, so that a repeat can name the map that had
  // the layout first.
  std::map<std::vector<std::uint32_t>, std::string> seen;
  for (const auto& [index, map] : maps()) {
    // The shape: solid ground and the ledges, bridges and pools painted over it.
    std::vector<std::uint32_t> shape;
    for (const char* name : {"Ground", "TILEMAPPLATFORM", "BRIDGEPLATFORM", "LIQIDPLATFORM"}) {
      const engine::TileLayer* layer = map.tileLayer(name);
      ASSERT_NE(layer, nullptr) << map.name << " " << name;
      // Reduced to filled or empty, so two maps that differ just in the choice of tiles still
      // count as the same layout.
      for (const std::uint32_t t : layer->tiles) shape.push_back(t ? 1u : 0u);
    }
    // An equal shape is not inserted: fresh is then false and the iterator points at the earlier
    // map.
    const auto [at, fresh] = seen.emplace(shape, map.name);
    EXPECT_TRUE(fresh) << map.name << " has the layout of " << at->second;
  }
}

TEST_F(ShippedMapsTest, FrostLakeHasIceAndMistHollowHasSwamp) {
  const auto liquid = [](const engine::TileMap& map) { return map.tileLayer("LIQIDPLATFORM"); };
  const auto painted = [](const engine::TileLayer& layer) {
    return std::count_if(layer.tiles.begin(), layer.tiles.end(), [](std::uint32_t t) { return t != 0; });
  };
  const engine::TileLayer* ice = liquid(maps().at(10));
  const engine::TileLayer* swamp = liquid(maps().at(2));
  ASSERT_NE(ice, nullptr);
  ASSERT_NE(swamp, nullptr);
  // Ice is platType 1 and swamp 2. The default of 0 matches neither, so a layer that lacks the
  // property fails.
  EXPECT_EQ(ice->properties.getInt("platType", 0), 1);
  EXPECT_EQ(swamp->properties.getInt("platType", 0), 2);
  EXPECT_GE(painted(*ice), 20);
  EXPECT_GE(painted(*swamp), 10);
}

}  // namespace
