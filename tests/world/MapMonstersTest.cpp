// The wild maps in the game: their monsters stand, come back 5 s after a
// kill and leave loot that the player walks over to take.

#include <gtest/gtest.h>

#include "characters/EnemyControllerv3.h"
#include "characters/WalkingEnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "support/PoolFixture.h"
#include "game/objectPool.h"
#include "world/DropItem.h"
#include "world/PopulationFixture.h"

namespace world_test {
namespace {

class MapMonstersTest : public PopulationTest {
 protected:
  std::vector<EnemyControllerv3*> monsters() {
    std::vector<EnemyControllerv3*> out;
    if (engine::GameObject* parent = scene().find("ENEMY"))
      for (int c = 0; c < parent->childCount(); ++c)
        if (auto* e = parent->child(c)->get<EnemyControllerv3>()) out.push_back(e);
    return out;
  }
  static void kill(EnemyControllerv3& e) {
    if (StatsObject* s = e.getStats()) s->setcurrenthp(0.0f);
    e.changeState(controlState::died);
  }
  std::vector<DropItem*> drops() const { return testing_support::outOfPool(objectPool::sharedI->dropPool->pool); }
};

TEST_F(MapMonstersTest, AWildMapHoldsItsMonstersWhichComeBackAndLeaveLoot) {
  enterWorld();
  // Mist Hollow's monsters come once the cultivator is of its level (under
  // it the village stands there instead).
  player()->getAttachedStats()->lv = 10;
  maps->LoadMap(maps->getMap(2), -1, 0, {5.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  ASSERT_TRUE(untilPopulated());
  const auto all = monsters();
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(spawner()->bossL.size(), 1u);
  EXPECT_EQ(spawner()->enemyL.size(), 8u);
  for (EnemyControllerv3* e : all) {
    EXPECT_TRUE(e->gameObject().activeInHierarchy()) << e->gameObject().name;
    ASSERT_NE(e->getStats(), nullptr);
    EXPECT_GT(e->getStats()->getcurrenthp(), 0.0f);
    EXPECT_EQ(e->enemyDa.enemyName, maps->getMap(2)->getEnemyList()[static_cast<size_t>(e->mapIndex)].enemyName);
  }
  frames(100);
  // Walkers stand on the ground; flyers keep 3 above it.
  for (EnemyControllerv3* e : all) {
    const float height = dynamic_cast<FlyingEnemyController*>(e) ? 6.0f : 3.0f;
    EXPECT_NEAR(e->feet->transform().position().y, height, 0.3f) << e->gameObject().name << " stands at its height";
  }

  // Kill the common ones in turn until one leaves loot.
  EnemyControllerv3* dropper = nullptr;
  for (EnemyControllerv3* e : all) {
    if (e == spawner()->bossL[0]->get<EnemyControllerv3>()) continue;
    kill(*e);
    frames(1);
    if (!drops().empty()) {
      dropper = e;
      break;
    }
  }
  ASSERT_NE(dropper, nullptr) << "some monster leaves loot";
  DropItem* loot = drops().front();
  frames(100);  // 2 s: the loot has landed, the monster is gone
  EXPECT_FALSE(loot->isFalling);
  EXPECT_FALSE(dropper->gameObject().activeSelf());
  frames(160);  // 5.2 s after the kill
  EXPECT_TRUE(dropper->gameObject().activeSelf()) << "back 5 s after its death";
  EXPECT_FLOAT_EQ(dropper->getStats()->getcurrenthp(), dropper->getStats()->gethp());
  EXPECT_NEAR(dropper->transform().position().x, dropper->originalPos.x, 0.5f);

  // The player walks over the loot and takes it.
  const auto bag = player()->getAttachedStats();
  const auto held = [bag] { return static_cast<std::int64_t>(bag->inventory.size()) + bag->getGold() + bag->getGold1(); };
  const std::int64_t before = held();
  const engine::Vec3 at = loot->transform().position();
  player()->transform().setPosition({at.x, at.y + 1.45f, 0.0f});
  frames(3);
  EXPECT_TRUE(loot->isInPool());
  EXPECT_GT(held(), before) << "the loot is in the bag";
}

}  // namespace
}  // namespace world_test
