// A new character's world: the population of the first scene gets its
// families, builds and places when the player enters the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "characters/PlayerControllerv4.h"
#include "actors/CharacterControllerv1.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/SaveLoadSystem.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "support/EnterWorld.h"
#include "support/TestSupport.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"

namespace {

// Each test starts in the begin scene with the population not yet built. enter() goes through the
// whole entry into the town, while buildWorld() runs just the building routine.
class NewWorldTest : public testing_support::EngineTest {
 protected:
  // The scene has to be loaded and two frames run before the database and the manager are looked
  // up. A fatal failure here makes gtest skip the test body, so the tests use both pointers
  // unchecked.
  void SetUp() override {
    EngineTest::SetUp();
    registerScenes(scene());
    ASSERT_TRUE(scene().loadNow(kBeginScene));
    frames(2);
    db = everythingDatabase::i;
    ASSERT_NE(db, nullptr);
    manager = NpcManager::current();
    ASSERT_NE(manager, nullptr);
  }
  void enter() {
    testing_support::enterWillowTown(*db);
    // Entry takes several frames, so this waits for the loaded flag and for the map to stop
    // loading. The cap of 400 turns a hang into a failed assertion.
    for (int n = 0; n < 400 && !(db->mapLoaded && !db->map->isLoading()); ++n) frames(1);
    ASSERT_TRUE(db->mapLoaded);
  }

  // A new world is built one NPC a frame: runs it to its end.
  void buildWorld() {
    engine::RoutineHandle building = db->saveLoad->startRoutine(db->saveLoad->firstTimeEnter(), "build");
    for (int n = 0; n < 400 && building.running(); ++n) frames(1);
    ASSERT_FALSE(building.running());
  }

  everythingDatabase* db = nullptr;
  NpcManager* manager = nullptr;
};

TEST_F(NewWorldTest, TheFirstSceneHoldsThePopulationUnbuilt) {
  // Index 0 belongs to the player, so 81 records are the player and 80 NPCs.
  ASSERT_EQ(manager->npcDatabase.size(), 81u);
  auto npc = std::dynamic_pointer_cast<NpcStats>(manager->npcDatabase[1]);
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->age, 0);
}

TEST_F(NewWorldTest, ANewWorldSpreadsTheNpcsOverTheMaps) {
  engine::LogCapture log;
  enter();
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
  ASSERT_EQ(manager->npcDatabase.size(), 81u);
  EXPECT_EQ(manager->getChar(0).get(), db->getPlayer()->stats.get());

  const auto& maps = db->map->map;
  // A multiset keeps duplicates, so an NPC listed on two maps would make the two size checks below
  // differ.
  std::multiset<int> placed;
  for (const auto& m : maps)
    for (int npc : m->getAllyList()) {
      placed.insert(npc);
      EXPECT_EQ(manager->getChar(npc)->currentMap, m->index) << npc;
      EXPECT_FALSE(manager->getChar(npc)->isStaticNpc) << npc;
    }
  // The sum closes: 71 placed NPCs, 9 static ones (three in each of three towns) and the player
  // make 81.
  EXPECT_EQ(placed.size(), 71u);
  EXPECT_EQ(std::set<int>(placed.begin(), placed.end()).size(), 71u) << "each NPC lives on one map";

  for (int town : {15, 8, 9}) {
    const auto& listed = maps[static_cast<size_t>(town)]->npcAlly;
    ASSERT_EQ(listed.size(), 3u);
    for (int npc : listed) {
      EXPECT_TRUE(manager->getChar(npc)->isStaticNpc);
      EXPECT_EQ(manager->getChar(npc)->currentMap, town);
    }
  }
  for (size_t n = 1; n < manager->npcDatabase.size(); ++n) {
    const auto& npc = dynamic_cast<const NpcStats&>(*manager->npcDatabase[n]);
    // The level band follows the generation: gen 0 gives levels 1 to 10, gen 2 gives 41 to 50.
    EXPECT_GE(npc.lv, npc.gen * 20 + 1);
    EXPECT_LE(npc.lv, npc.gen * 20 + 10);
    EXPECT_GT(npc.age, 0);
    EXPECT_EQ(npc.freePoint, 0);
  }
  // The player has a mother and a father and no siblings.
  int parents = 0;
  for (const relationship& r : manager->getChar(0)->getRelationshipInfo()) {
    EXPECT_NE(r.getType(), relationshipType::sibling);
    parents += r.getType() == relationshipType::parent ? 1 : 0;
  }
  EXPECT_EQ(parents, 2);
}

TEST_F(NewWorldTest, BuildingThePopulationLeavesTheWorldsDrawsAlone) {
  engine::Random& random = engine::Random::shared();
  // This copies the whole generator state. A single draw from the shared generator during the
  // build would make the comparison below fail.
  const std::mt19937_64 before = random.generator();
  ASSERT_TRUE(db->saveLoad);
  buildWorld();
  EXPECT_TRUE(random.generator() == before);
  // Without this check, a build that did nothing would pass the comparison above.
  EXPECT_GT(manager->getChar(1)->age, 0) << "the population is built all the same";
  // The same seed builds the same population.
  const std::string firstLook = manager->getChar(5)->characterName + std::to_string(manager->getChar(5)->lv) +
                                std::to_string(manager->getChar(5)->age);
  // The second build runs over records that are already filled, and must still give NPC 5 the same
  // name, level and age.
  buildWorld();
  EXPECT_EQ(manager->getChar(5)->characterName + std::to_string(manager->getChar(5)->lv) +
                std::to_string(manager->getChar(5)->age),
            firstLook);
}

TEST_F(NewWorldTest, TheEnteredTownHoldsItsResidentsAndItsThreeStaticNpcs) {
  engine::LogCapture log;
  enter();
  for (int n = 0; n < 100 && db->spw->isPopulating(); ++n) frames(1);
  const auto town = db->map->getCurrentMap();
  ASSERT_TRUE(town);
  ASSERT_EQ(town->index, 15);
  // The spawn order does not matter, but a resident missing or spawned twice does, which comparing
  // multisets shows.
  std::multiset<int> expected(town->getAllyList().begin(), town->getAllyList().end());
  expected.insert(town->npcAlly.begin(), town->npcAlly.end());
  std::multiset<int> present(db->spw->spawnedIndex.begin(), db->spw->spawnedIndex.end());
  EXPECT_EQ(present, expected);
  int statics = 0;
  for (size_t k = 0; k < db->spw->spawnedNpc.size(); ++k) {
    CharacterControllerv1* npc = db->spw->spawnedNpc[k].get();
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->gameObject().activeInHierarchy());
    CharacterStats* stats = npc->getAttachedStats();
    ASSERT_NE(stats, nullptr);
    // spawnedNpc and spawnedIndex run in parallel: entry k of one describes entry k of the other.
    EXPECT_EQ(stats->index, db->spw->spawnedIndex[k]);
    // The pointers are compared, so a copy with equal values would fail.
    EXPECT_EQ(stats, manager->getChar(stats->index).get()) << "the character carries its population record";
    if (npc->isStatic) {
      ++statics;
      EXPECT_TRUE(stats->isStaticNpc);
    }
  }
  EXPECT_EQ(statics, 3);
  // Everyone of the town stands in the manager's lists, the player with them.
  EXPECT_EQ(manager->allInMapNpc.size(), expected.size() + 1);
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
}

}  // namespace
