// The map's population: NPCs at the spawn points, the scene's NPCs, the
// monsters sorted and readied, the training court's levels, the failures.

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "model/StatsObject.h"
#include "npc/NpcTemplate.h"
#include "toolbox/StaticToolConstants.h"
#include "world/MapEnemies.h"
#include "world/PopulationFixture.h"

namespace world_test {
namespace {

enemyData kind(const char* name, int lv, bool boss = false) {
  // Works on a copy, so the level and boss mark set here do not reach the database's own entry. An
  // unknown name is reported as a failure and goes on with a blank kind, which avoids reading
  // through null.
  const enemyData* found = EnemyDatabase::current()->getEnemyData(name);
  EXPECT_NE(found, nullptr) << name;
  enemyData d = found ? *found : enemyData{};
  d.lv = lv;
  d.isBoss = boss;
  return d;
}

std::vector<float> xsOf(const std::vector<engine::Handle<CharacterControllerv1>>& people) {
  std::vector<float> xs;
  // A handle whose character is gone gives -1, which keeps the positions in step with the list and
  // matches no expected place.
  for (const auto& p : people) xs.push_back(p ? p->transform().position().x : -1.0f);
  return xs;
}

TEST_F(PopulationTest, FiveNpcsTakeThreeSpawnPointsInTurnAndRepeatsAreCreatedOnce) {
  enterWorld();
  makePopulation(6, {6});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20, 30}) + "," + points("ALLY", {}));
  map->setAllyList({1, 2, 2, 3, 1, 4, 6, 5});
  load(map);
  ASSERT_TRUE(untilPopulated());
  EXPECT_EQ(map->getAllyList(), (std::vector<int>{1, 2, 3, 4, 6, 5})) << "the first of each index stays, in order";
  EXPECT_EQ(spawner()->spawnedIndex, (std::vector<int>{1, 2, 3, 4, 5})) << "the static NPC 6 stands in the scene";
  // Points are handed out in turn, the fourth NPC starting again at 10. The static NPC 6 stands
  // before 5 in the list but uses up no turn, otherwise 5 would stand at 30.
  const std::vector<float> expected{10, 20, 30, 10, 20};
  const std::vector<float> xs = xsOf(spawner()->spawnedNpc);
  // Stops here on a different count, because the loop below indexes both lists.
  ASSERT_EQ(xs.size(), expected.size());
  for (size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], expected[k], 1e-3f) << "NPC " << k;
  engine::GameObject* ally = scene().find("ALLY");
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->childCount(), 5);
  EXPECT_EQ(ally->child(0)->name, "Resident 1");
  for (const auto& npc : spawner()->spawnedNpc) {
    ASSERT_TRUE(npc);
    // Compares addresses: the character must hold the manager's own record, not one with equal
    // contents.
    EXPECT_EQ(npc->getAttachedStats(), NpcManager::current()->getChar(npc->getAttachedStats()->index).get())
        << "each holds the record of its index";
  }
}

TEST_F(PopulationTest, TheScenesNpcsComeAfterTheCreatedOnesPairedWithTheMapsList) {
  enterWorld();
  makePopulation(4, {3, 4});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," +
                      points("NPC", {40, 44}, {"keeper", "smith"}));
  map->setAllyList({1, 2, 3});
  // Paired by position with the objects of the NPC layer: the first, keeper, becomes 4 and the
  // second, smith, becomes 3. The reversed order shows that the list decides and not the size of
  // the numbers.
  map->npcAlly = {4, 3};
  load(map);
  ASSERT_TRUE(untilPopulated());
  engine::GameObject* placed = scene().find("NPC");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(spawner()->spawnedIndex, (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(spawner()->spawnedNpc[2].get(), placed->child(0)->getInChildren<CharacterControllerv1>());
  EXPECT_EQ(spawner()->spawnedNpc[3].get(), placed->child(1)->getInChildren<CharacterControllerv1>());
  EXPECT_EQ(spawner()->spawnedNpc[3]->getAttachedStats()->characterName, "Resident 3");
  EXPECT_NEAR(spawner()->spawnedNpc[3]->transform().position().x, 44.0f, 1e-3f) << "where the scene put it";
  NpcManager* manager = NpcManager::current();
  // Two created, two from the scene and the player, who comes last.
  EXPECT_EQ(manager->allInMapNpc.size(), 5u) << "four NPCs and the player";
  EXPECT_EQ(manager->allInMapNpc.back().get(), player());
}

TEST_F(PopulationTest, InAnEventMapOnlyTheParticipantsAreCreatedStaticOnesIncluded) {
  enterWorld();
  makePopulation(3, {3});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}));
  // Number 3 is a static NPC, which an ordinary map would skip when creating. Here it is made and
  // keeps its place at the front, while 2 from the other list does not appear.
  map->setAllyList({3, 1});
  map->npcAlly = {2};
  // Both event fields are set before the load, since the population is made while the map comes
  // up.
  db->inEventMap = true;
  db->currentGameEvent = 1;
  load(map);
  ASSERT_TRUE(untilPopulated());
  EXPECT_EQ(spawner()->spawnedIndex, (std::vector<int>{3, 1}));
}

TEST_F(PopulationTest, AMapWithoutSpawnPointsPutsItsNpcsAtItsRespawnPoint) {
  enterWorld();
  makePopulation(2);
  // The layer is present but holds no objects, so there is no point to take turns on. The expected
  // 9 is the x of the respawn point in the fixture's map.
  auto map = writeMap(R"({"type":"objectgroup","name":"ALLYSPAWNPOINTS","objects":[]},)" + points("ALLY", {}));
  map->setAllyList({1, 2});
  load(map);
  ASSERT_TRUE(untilPopulated());
  ASSERT_EQ(spawner()->spawnedNpc.size(), 2u);
  for (const auto& npc : spawner()->spawnedNpc) EXPECT_NEAR(npc->transform().position().x, 9.0f, 1e-3f);
}

TEST_F(PopulationTest, MonstersAreSortedIntoCommonAndBossesAndStandAtTheirStartPoints) {
  enterWorld();
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10}) + "," +
                      points("ENEMY", {12, 24, 36, 48}, {"slime", "KingBoSsSlime", "fox", "stray"}, {0, 2, 1, 7}));
  // Objects choose an entry by its position in this list: slime takes 0, fox 1 and the boss 2,
  // although the boss is placed second on the map. Index 7 has no entry.
  map->setEnemyList({kind("slime", 2), kind("fox", 4), kind("kingslime", 9, true)});
  int raised = 0;
  // Subscribed before the load, so the single raise at its end is counted.
  spawner()->allyLoaded.subscribe(spawner(), "count", [&raised] { ++raised; });
  engine::LogCapture log;
  load(map);
  ASSERT_TRUE(untilPopulated());
  EXPECT_EQ(raised, 1);
  // Sorting into the lists comes apart from readying: the stray is listed here even though it gets
  // no data and is switched off.
  ASSERT_EQ(spawner()->enemyL.size(), 3u) << "slime, fox and the stray";
  ASSERT_EQ(spawner()->bossL.size(), 1u);
  EXPECT_EQ(spawner()->bossL[0]->name, "KingBoSsSlime");
  EXPECT_EQ(spawner()->enemyDataL.size(), 3u);
  EXPECT_EQ(spawner()->enemyDataL[1].enemyName, "fox");
  auto* fox = scene().find("fox")->get<EnemyControllerv3>();
  EXPECT_EQ(fox->enemyDa.enemyName, "fox");
  EXPECT_EQ(fox->getStats()->getStats()->lv, 4);
  EXPECT_NEAR(fox->transform().position().x, fox->originalPos.x, 1e-4f);
  // The feet are what is put on the point, so the transform's own position is compared with
  // originalPos and not with the map's 36.
  EXPECT_NEAR(fox->feet->transform().position().x, 36.0f, 1e-3f);
  EXPECT_NEAR(fox->feet->transform().position().y, 2.0f, 0.05f) << "feet on the point";
  // Slime, fox and the boss have a start position recorded.
  EXPECT_EQ(spawner()->ePos.size(), 3u) << "the stray is not readied";
  // The mapIndex 7 lies outside the list: it stays away, and says so.
  engine::GameObject* stray = scene().find("ENEMY")->findChild("stray");
  ASSERT_NE(stray, nullptr);
  EXPECT_FALSE(stray->activeSelf());
  EXPECT_TRUE(log.contains("\"stray\" has mapIndex 7"));
}

TEST_F(PopulationTest, AMapWithoutEnemiesGetsEmptyListsAndStillRaisesAllyLoaded) {
  enterWorld();
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10}));
  // Kinds are given although the map has no ENEMY layer, so the empty lists below come from the
  // missing objects and not from a missing list.
  map->setEnemyList({kind("slime", 2)});
  int raised = 0;
  spawner()->allyLoaded.subscribe(spawner(), "count", [&raised] { ++raised; });
  load(map);
  ASSERT_TRUE(untilPopulated());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(spawner()->enemyL.empty());
  EXPECT_TRUE(spawner()->bossL.empty());
  EXPECT_EQ(spawner()->getActiveEnemyTarget(), nullptr);
  EXPECT_EQ(spawner()->getActiveBossTarget(), nullptr);
  // A guide target held over the change gets its arrow once the people stand.
  player()->getAttachedStats()->currentMap = map->index;
  // Clears any guide left from before, so that an arrow found at the end must come from the second
  // population.
  maps->stopFindPath();
  maps->pathFindTarget = pathFindTarget(map->index, 0, MyObjectType::character);
  ASSERT_EQ(maps->currentArrow.get(), nullptr);
  // Populates the standing map again without loading it, which raises allyLoaded a second time.
  spawner()->spawnAllNpc();
  ASSERT_TRUE(untilPopulated());
  frames(5);
  EXPECT_EQ(raised, 2);
  EXPECT_NE(maps->currentArrow.get(), nullptr) << "the guide is asked again";
}

TEST_F(PopulationTest, AFailingRegistrationIsReportedAndTheMonstersAreStillReadied) {
  enterWorld();
  makePopulation(2, {1, 2});
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("NPC", {14, 18}) + "," +
                      points("ENEMY", {30}, {"slime"}, {0}));
  map->npcAlly = {1, 2};
  map->setEnemyList({kind("slime", 2)});
  load(map);
  ASSERT_TRUE(untilPopulated());
  ASSERT_EQ(spawner()->spawnedNpc.size(), 2u);
  // One pet listed for both scene NPCs: its transform comes twice.
  auto* shared = scene().createObject("pet")->add<WalkPetController>();
  // Both characters now list the same controller, which makes the registration fail on the next
  // run; the first one had to succeed to provide these characters.
  for (const auto& npc : spawner()->spawnedNpc) npc->equipedPetController.emplace_back(shared);
  auto* slime = scene().find("slime")->get<EnemyControllerv3>();
  // Blanked so that the name found at the end can only have been written by the second run.
  slime->enemyDa = enemyData{};
  // Starts listening after the first population, so the message must belong to the run that
  // follows.
  engine::LogCapture log;
  spawner()->spawnAllNpc();
  ASSERT_TRUE(untilPopulated());
  EXPECT_TRUE(log.contains("updateControllerDict failed"));
  EXPECT_EQ(slime->enemyDa.enemyName, "slime") << "the monsters are readied all the same";
}

TEST_F(PopulationTest, TheTrainingCourtsMonstersFollowThePlayersLevel) {
  enterWorld();
  struct Case {
    int player, low, high;
  };
  // At the player's level or up to two below it, within 1 and the highest level.
  for (const Case c : {Case{10, 8, 10}, Case{139, 137, 139}, Case{1, 1, 1}}) {
    auto map = writeMap(points("ENEMY", {12, 24}, {"slime", "fox"}, {0, 1}));
    map->mapName = Spawner::kTrainingCourt;
    // Level 50 lies outside all three ranges, so a monster that kept its listed level would fail.
    map->setEnemyList({kind("slime", 50), kind("fox", 50)});
    player()->getAttachedStats()->lv = c.player;
    std::set<int> seen;
    for (int seed = 0; seed < 12; ++seed) {
      // Seeding before every load makes the draws repeatable; twelve seeds are there to reach
      // every level of the range.
      engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
      load(map);
      ASSERT_TRUE(untilPopulated());
      for (const enemyData& e : map->getEnemyList()) {
        EXPECT_GE(e.lv, c.low) << c.player;
        EXPECT_LE(e.lv, c.high) << c.player;
        seen.insert(e.lv);
      }
      // The level drawn into the map's list must also arrive in the monster's stats. The fox has
      // index 1.
      EXPECT_EQ(scene().find("fox")->get<EnemyControllerv3>()->getStats()->getStats()->lv, map->getEnemyList()[1].lv);
    }
    // Three different levels for the first two cases, one for the last.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << "the draws spread over the range";
  }
}

TEST(CourtLevel, IsThePlayersLevelPlusTheDrawKeptInRange) {
  struct Case {
    int player, draw, expected;
  };
  // Covers both ends: 1 - 2 = -1 is raised to 1 and 139 + 3 = 142 is lowered to the highest level,
  // while 137 + 2 = 139 passes unchanged.
  for (const Case c : {Case{10, -2, 8}, Case{10, 3, 13}, Case{1, -2, 1}, Case{139, 3, StaticTool::maxLv}, Case{137, 2, 139}})
    EXPECT_EQ(Spawner::courtLevel(c.player, c.draw), c.expected) << c.player << " " << c.draw;
}

}  // namespace
}  // namespace world_test
