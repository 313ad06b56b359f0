#pragma once
// The world entered, with a map file of the test's own (ground, spawn points,
// people and monster points) and a population of NPC records.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerStats.h"
#include "model/playerInitData.h"
#include "engine/core/ContentFolder.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "world/Spawner.h"
#include "world/WorldFixture.h"

namespace world_test {

class PopulationTest : public WorldTest {
 protected:
  void TearDown() override {
    engine::ContentFolder::set(real);
    WorldTest::TearDown();
  }

  // Record 0 is the player's, then `count` NPC records; the listed ones are static.
  void makePopulation(int count, const std::vector<int>& statics = {}) {
    NpcManager* manager = NpcManager::current();
    ASSERT_NE(manager, nullptr);
    manager->npcDatabase = {std::dynamic_pointer_cast<CharacterStats>(db->playerStats.lock())};
    for (int n = 1; n <= count; ++n) {
      auto record = CharacterStats::create<NpcStats>();
      playerInitData drawn;
      record->INIT(&drawn);
      record->index = n;
      record->characterName = "Resident " + std::to_string(n);
      record->isStaticNpc = std::find(statics.begin(), statics.end(), n) != statics.end();
      manager->npcDatabase.push_back(record);
    }
  }

  // A map of 60 × 12 tiles, ground at the two lowest rows, with the given
  // object layers (JSON objects, comma-separated) after the ground.
  std::shared_ptr<MapObject> writeMap(const std::string& objectLayers) {
    std::filesystem::create_directories(folder.path() / "content" / "maps");
    std::ofstream(folder.path() / "content" / "maps" / "own.tmj")
        << R"({"width":60,"height":12,"tilewidth":16,"tileheight":16,"orientation":"orthogonal","layers":[)" << ground()
        << (objectLayers.empty() ? "" : ",") << objectLayers << "]}";
    // One record per scene name: an earlier "own" gives way.
    std::erase_if(maps->map, [](const auto& m) { return m && m->sceneName == "own"; });
    auto own = std::make_shared<MapObject>();
    own->sceneName = "own";
    own->mapName = "bamboovalley";
    own->index = static_cast<int>(maps->map.size());
    own->respawnPoint = {9.0f, 2.0f, 0.0f};
    maps->map.push_back(own);
    return own;
  }
  void load(const std::shared_ptr<MapObject>& map) {
    engine::ContentFolder::set(folder.path() / "content");
    maps->LoadMap(map, -1, 0, {4.0f, 3.0f, 0.0f}, false);
    engine::ContentFolder::set(real);
    ASSERT_TRUE(untilLoaded(900));
  }
  // Frames until the spawner has finished (at most `limit`).
  bool untilPopulated(int limit = 600) {
    for (int n = 0; n < limit; ++n) {
      if (!spawner()->isPopulating()) return true;
      frames(1);
    }
    return !spawner()->isPopulating();
  }

  static std::string ground() {
    std::string data;
    for (int n = 0; n < 60 * 12; ++n) data += (n ? "," : "") + std::string(n >= 60 * 10 ? "1" : "0");
    return R"({"type":"tilelayer","name":"Ground","width":60,"height":12,"data":[)" + data +
           R"(],"properties":[{"name":"physicsLayer","value":"Ground"}]})";
  }
  // An object layer of points at the given x (in tiles), standing on the ground.
  static std::string points(const std::string& layer, const std::vector<float>& xs,
                            const std::vector<std::string>& names = {}, const std::vector<int>& mapIndex = {}) {
    std::string out = R"({"type":"objectgroup","name":")" + layer + R"(","objects":[)";
    for (size_t k = 0; k < xs.size(); ++k) {
      const std::string name = k < names.size() ? names[k] : layer + std::to_string(k);
      out += (k ? "," : "") + std::string(R"({"id":)") + std::to_string(100 + k) + R"(,"name":")" + name +
             R"(","x":)" + std::to_string(xs[k] * 16.0f) + R"(,"y":160,"point":true)";
      if (k < mapIndex.size())
        out += R"(,"properties":[{"name":"mapIndex","type":"int","value":)" + std::to_string(mapIndex[k]) + "}]";
      out += "}";
    }
    return out + "]}";
  }

  Spawner* spawner() const { return db->spw.get(); }
  std::filesystem::path real = engine::ContentFolder::path();
};

}  // namespace world_test
