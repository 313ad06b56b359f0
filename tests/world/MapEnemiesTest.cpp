// The maps' monsters: their lists linked to the enemy table, their points
// checked, and a map's points standing as monsters.

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TileMap.h"
#include "model/ItemDatabase.h"
#include "model/ItemContent.h"
#include "support/TestSupport.h"
#include "world/MapContent.h"
#include "world/MapEnemies.h"
#include "world/MapObject.h"
#include "support/FaultLines.h"

namespace {

using testing_support::mentions;

// Gives each test the enemy table filled from the real content, standing on an object of the test
// scene.
class MapEnemiesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* central = scene().createObject("central");
    auto* items = central->add<ItemDatabase>();
    table = central->add<EnemyDatabase>();
    // The items must be loaded first, because the enemy table takes them as an argument when it
    // loads.
    itemContent::load(*items, engine::ContentFolder::path());
    ASSERT_TRUE(table->load(*items, engine::ContentFolder::path()).empty());
  }
  // Sets just the three values a test chooses for a map's entry. Whatever else the entry holds
  // after linking has come from the table.
  static enemyData named(const std::string& name, int lv, bool boss) {
    enemyData d;
    d.enemyName = name;
    d.lv = lv;
    d.isBoss = boss;
    return d;
  }
  EnemyDatabase* table = nullptr;
};

// The unknown kind in the middle gives a fault but keeps its place, so the boar is still at 2. The
// 4 in the fault is the map's own index, not its place in the list handed over, which holds a
// single map.
TEST_F(MapEnemiesTest, AMapsListTakesItsKindsFromTheTableAndKeepsItsLevelAndBossFlag) {
  auto map = std::make_shared<MapObject>();
  map->index = 4;
  map->setEnemyList({named("fox", 33, false), named("nosuchbeast", 2, false), named("boar", 40, true)});
  const auto faults = mapEnemies::linkEnemyLists({map}, *table);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(mentions(faults, "maps/world.json: entry 4, field \"enemy\"[1]: \"nosuchbeast\""));
  const enemyData* fox = table->getEnemyData("fox");
  const enemyData& linked = map->getEnemyList()[0];
  EXPECT_EQ(linked.animator, fox->animator);
  EXPECT_EQ(linked.avatar, fox->avatar);
  EXPECT_EQ(linked.index, fox->index) << "a kind is known everywhere by its table index";
  EXPECT_EQ(linked.eskill.size(), fox->eskill.size());
  EXPECT_EQ(linked.lv, 33);
  EXPECT_FALSE(linked.isBoss);
  EXPECT_TRUE(map->getEnemyList()[2].isBoss);
  // Linking concerns the table too: the kind's list of locations must hold the map's index 4
  // afterwards.
  ASSERT_TRUE(fox->location.has_value());
  EXPECT_NE(std::find(fox->location->begin(), fox->location->end(), 4), fox->location->end()) << "the fox lives there now";
}

// The map's list holds the fox at 0 and the boar, a boss, at 1. A point's name must end in "boss"
// just when its mapIndex leads to a boss, and capitals do not matter: "boar" and "foxBoss" are
// faults, "boarBOSS" is not. Faults count the objects from 0, so the one with id 2 is objects[1].
TEST_F(MapEnemiesTest, EveryPointFaultNamesTheFileAndTheChild) {
  const std::string file = R"({"width":10,"height":4,"tilewidth":16,"tileheight":16,"orientation":"orthogonal","layers":[
    {"type":"objectgroup","name":"ENEMY","objects":[
      {"id":1,"name":"fox","x":16,"y":32,"point":true,"properties":[{"name":"mapIndex","type":"int","value":0}]},
      {"id":2,"name":"nameless","x":32,"y":32,"point":true},
      {"id":3,"name":"far","x":48,"y":32,"point":true,"properties":[{"name":"mapIndex","type":"int","value":2}]},
      {"id":4,"name":"boar","x":64,"y":32,"point":true,"properties":[{"name":"mapIndex","type":"int","value":1}]},
      {"id":5,"name":"foxBoss","x":80,"y":32,"point":true,"properties":[{"name":"mapIndex","type":"int","value":0}]},
      {"id":6,"name":"boarBOSS","x":96,"y":32,"point":true,"properties":[{"name":"mapIndex","type":"int","value":1}]}]}]})";
  const auto tiles = engine::TileMap::parse(file, "maps/small.tmj");
  ASSERT_TRUE(tiles.has_value());
  MapObject map;
  map.setEnemyList({named("fox", 1, false), named("boar", 2, true)});
  const auto faults = mapEnemies::checkEnemyPoints(*tiles, map, "maps/small.tmj");
  EXPECT_EQ(faults.size(), 4u);
  EXPECT_TRUE(mentions(faults, "maps/small.tmj: ENEMY.objects[1] \"nameless\": needs the property \"mapIndex\""));
  // With two kinds the valid values are 0 and 1, so 2 is the first one outside.
  EXPECT_TRUE(mentions(faults, "maps/small.tmj: ENEMY.objects[2] \"far\": mapIndex 2 is outside the map's enemy list of 2"));
  EXPECT_TRUE(mentions(faults, "ENEMY.objects[3] \"boar\": a boss's point"));
  EXPECT_TRUE(mentions(faults, "ENEMY.objects[4] \"foxBoss\": a boss's point"));
  EXPECT_FALSE(mentions(faults, "boarBOSS"));
}

TEST_F(MapEnemiesTest, TheWorldsMapsAndPointsAreSound) {
  const auto folder = engine::ContentFolder::path();
  auto maps = mapContent::load(folder);
  ASSERT_FALSE(maps.empty());
  // The lists are linked before the check, so the check sees entries already filled from the
  // table.
  EXPECT_TRUE(mapEnemies::linkEnemyLists(maps, *table).empty());
  const auto faults = mapContent::check(maps, folder);
  EXPECT_TRUE(faults.empty()) << faults.front();
  int wild = 0;
  for (const auto& m : maps) {
    // Maps without monsters and the training court are left out of the count of wild maps.
    if (m->getEnemyList().empty() || m->mapName == "atrainingcourt") continue;
    ++wild;
    const auto tiles = engine::TileMap::load(folder / ("maps/" + m->sceneName + ".tmj"));
    ASSERT_TRUE(tiles.has_value());
    const engine::ObjectLayer* points = tiles->objectLayer("ENEMY");
    ASSERT_NE(points, nullptr);
    EXPECT_GE(points->objects.size(), 8u) << m->sceneName << ": a wild map holds its monsters";
  }
  // Guards the loop: if too many maps were skipped, the point counts above would prove little.
  EXPECT_GE(wild, 8);
}

}  // namespace
