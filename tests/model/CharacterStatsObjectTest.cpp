/*
 * Takes a stats component from a rejected stats object through one level-up, and checks that the
 * breakthrough sends out one pooled decoration.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "model/CharacterFixture.h"
#include "model/CharacterStatsObject.h"
#include "game/PoolTemplates.h"
#include "game/objectPool.h"

namespace {

using character_fixture::CharacterTest;

TEST_F(CharacterTest, StatsComponentBreaksThroughWithTheLevelUpEffect) {
  buildPools(scene());
  ASSERT_NE(objectPool::sharedI, nullptr);
  engine::GameObject* body = engine::GameObject::create("npc");
  engine::GameObject::create("sprite", body);
  auto* component = body->add<CharacterStatsObject>();

  component->setStats(std::make_shared<EnemyStats>());
  EXPECT_EQ(component->getStats(), nullptr) << "only character stats are kept";
  auto stats = std::make_shared<CharacterStats>();
  stats->lv = 9;
  stats->allStats = allAttributes(9, 1, nullptr, nullptr);
  stats->setLvupExp(9);
  component->setStats(stats);

  // Exactly the needed experience only opens the breakthrough at level 9; the level moves to 10
  // when normalBreakThrough is called.
  EXPECT_TRUE(component->takeExp(stats->lvupexp));
  EXPECT_TRUE(stats->breakthoughable);
  // Read beforehand so that the later check counts just what the breakthrough takes out.
  const int out = objectPool::sharedI->decoPool->OutForDuty;
  component->normalBreakThrough();
  EXPECT_EQ(stats->lv, 10);
  EXPECT_FALSE(stats->breakthoughable);
  EXPECT_EQ(objectPool::sharedI->decoPool->OutForDuty, out + 1);
  EXPECT_EQ(component->getCulspd(), stats->getCulSpd());
}

}  // namespace
