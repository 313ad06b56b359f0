/*
 * Follows one resident of a loaded map through recovering from a wound and through death.
 * `resident()` builds the world, a population of two and a flat map, loads it and returns the
 * first NPC spawned, or null if the spawning fails. The tests then write health, force or state
 * straight into the NPC and let frames run where its own logic has to react. Results are read from
 * the NPC, the maps' ally lists, the manager's presence list and the pool of dropped items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/PathSearcher.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "game/objectPool.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/PopulationFixture.h"

namespace {

using world_test::PopulationTest;

class NpcInTheWorldTest : public PopulationTest {
 protected:
  // Two residents on a flat map with three meeting points; the first one.
  NpcControllerv4* resident() {
    enterWorld();
    makePopulation(2);
    own = writeMap(points("ALLYSPAWNPOINTS", {10, 20, 30}) + "," + points("ALLY", {}));
    // Set before the load, since the spawner takes the residents from this list.
    own->setAllyList({1, 2});
    load(own);
    if (!untilPopulated()) return nullptr;
    frames(60);
    return spawner()->spawnedNpc.empty() ? nullptr : dynamic_cast<NpcControllerv4*>(spawner()->spawnedNpc[0].get());
  }
  // Writes the health directly, without `TakeHp`, so no hit or pop-up takes part.
  static void setHp(NpcControllerv4* n, float ratio) {
    CharacterStats* s = n->getAttachedStats();
    s->currentHp = ratio * s->allStats.getAttribute(attributeCate::hp);
  }
  std::shared_ptr<MapObject> own;
};

TEST_F(NpcInTheWorldTest, AWoundedResidentWalksToTheNextMeetingPointAndSitsDownToCultivate) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->pathSearcher.get(), nullptr);
  EXPECT_EQ(n->currentJob, NpcJobType::none);
  EXPECT_TRUE(n->IsAvailable());
  EXPECT_NEAR(n->getFeet()->position().x, 10.0f, 0.5f);
  EXPECT_FLOAT_EQ(n->getAttachedStats()->gethpratio(), 1.0f) << "a resident enters with full health";
  EXPECT_EQ(n->currentBrainState, BrainState::idle);
  setHp(n, 0.29f);
  frames(2);
  ASSERT_EQ(n->currentBrainState, BrainState::fleetorecover);
  EXPECT_EQ(n->currentJob, NpcJobType::recover);
  // The first meeting point is handed out last.
  EXPECT_NEAR(n->point.x, 20.0f, 0.01f);
  const engine::Vec3 goal = n->point;
  // Ends as soon as the NPC stops following its point; 900 frames is the limit for the walk from
  // 10 to 20.
  for (int f = 0; f < 900 && n->followPoint; ++f) frames(1);
  ASSERT_FALSE(n->followPoint) << "feet at " << n->getFeet()->position().x;
  EXPECT_FLOAT_EQ(n->getFeet()->position().x, goal.x);
  frames(5);
  EXPECT_EQ(n->currentState, controlState::cultivate);
  EXPECT_TRUE(n->dmgImmune) << "alone and on no side, it is left in peace";
}

TEST_F(NpcInTheWorldTest, AResidentWhoDiesGoesBackToATownAndLeavesAStorageRing) {
  NpcControllerv4* n = resident();
  ASSERT_NE(n, nullptr);
  CharacterStats* record = n->getAttachedStats();
  const int index = record->index;
  // The force points left, and the ring is expected to fly the same way, hence the negative speed
  // below.
  n->dmgForce = {-300.0f, 100.0f, 0.0f};
  n->changeState(controlState::died);
  const std::vector<std::int32_t> towns = db->mapWithPlayerRespawn;
  ASSERT_NE(std::find(towns.begin(), towns.end(), record->currentMap), towns.end());
  // The record must move, not be copied: gone from the old map's list and present in the new
  // one's.
  const auto& left = own->getAllyList();
  EXPECT_EQ(std::find(left.begin(), left.end(), index), left.end());
  const auto& home = maps->getMap(record->currentMap)->getAllyList();
  EXPECT_NE(std::find(home.begin(), home.end(), index), home.end());
  NpcManager* manager = NpcManager::current();
  EXPECT_TRUE(std::none_of(manager->allInMapNpc.begin(), manager->allInMapNpc.end(),
                           [n](const auto& h) { return h.get() == n; }));
  DropItem* drop = nullptr;
  for (const auto& [k, d] : objectPool::sharedI->dropPool->pool)
    if (d && !d->isInPool() && std::dynamic_pointer_cast<storering>(d->item)) drop = d.get();
  ASSERT_NE(drop, nullptr);
  EXPECT_LT(drop->horizontalSpeed, 0.0f);
  frames(200);
  EXPECT_FALSE(n->gameObject().activeSelf());
}

}  // namespace
