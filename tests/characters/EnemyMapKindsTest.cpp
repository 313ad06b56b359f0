// The shipped maps' monsters: every enemy point names a kind of monster the
// game knows, every kind is found somewhere, and swimmers swim in water.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "characters/EnemyTemplate.h"
#include "engine/core/ContentFolder.h"
#include "engine/physics/TileMap.h"

namespace {

// Checks the maps against the monster classes in both directions. The test walks the map files,
// asks enemyTemplate about the class of each enemy point and collects the names it meets, then
// goes through this fixed list to see that none is absent. A new class has to be added here by
// hand before its absence from the maps is noticed.
const std::set<std::string>& allKinds() {
  static const std::set<std::string> kinds = {
      "WalkingEnemyController", "FlyingEnemyController", "FlyingEnemyChaseController", "swimingFowardEnemy",
      "SwimmingUpEnemy", "WalkingShootEnemyController", "WalkingActiveAtkController", "StandingEnemyController",
      "standingShootEnemy", "StandingStillEnemy", "bosswalkEnemy", "bossstandingEnemy"};
  return kinds;
}

TEST(EnemyMapKindsTest, EveryPointNamesAKnownKindAndEveryKindStandsSomewhereSwimmersInWater) {
  std::set<std::string> found;
  int swimmers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::ContentFolder::path() / "maps")) {
    if (entry.path().extension() != ".tmj") continue;
    const std::string name = entry.path().stem().string();
    auto map = engine::TileMap::load(entry.path());
    ASSERT_TRUE(map) << name;
    const engine::ObjectLayer* points = map->objectLayer("ENEMY");
    // A map without enemy points is fine. A missing water layer is too, until a swimmer turns up.
    if (!points) continue;
    const engine::TileLayer* water = map->tileLayer("LIQIDPLATFORM");
    for (const engine::TiledObject& o : points->objects) {
      const std::string kind = o.properties.getString("class");
      EXPECT_TRUE(enemyTemplate::knownClass(kind)) << name << " / " << o.name << ": \"" << kind << "\"";
      found.insert(kind);
      if (kind != "swimingFowardEnemy" && kind != "SwimmingUpEnemy") continue;
      ++swimmers;
      // Water lies right above where it swims.
      ASSERT_NE(water, nullptr) << name;
      const engine::Vector2Int cell = map->worldToCell(o.position);
      // Either cell will do: a swimmer in cell (5, 2) passes with water at (5, 2) or (5, 3).
      EXPECT_TRUE(water->hasTile(cell) || water->hasTile({cell.x, cell.y + 1})) << name << " / " << o.name;
    }
  }
  for (const std::string& kind : allKinds()) EXPECT_TRUE(found.count(kind)) << "no map holds a " << kind;
  EXPECT_GE(swimmers, 2);
}

}  // namespace
