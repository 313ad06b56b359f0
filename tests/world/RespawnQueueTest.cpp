// The respawn queue on a fake clock: frames of a known length.

#include <gtest/gtest.h>

#include <vector>

#include "characters/EnemyControllerv3.h"
#include "engine/core/GameObject.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "world/MapManager.h"
#include "world/Spawner.h"
#include "world/spawnEnemy.h"

namespace {

// A monster that only notes its rebirths.
class notedEnemy : public EnemyControllerv3 {
 public:
  std::vector<notedEnemy*>* order = nullptr;
  int rebirths = 0;
  // Overrides the real rebirth without calling it, so these tests measure when and in what order
  // the queue calls, not what a revived monster does.
  void reborn() override {
    ++rebirths;
    if (order) order->push_back(this);
  }
};

class RespawnQueueTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the scene and the frame helper used below belong to it.
    EngineTest::SetUp();
    engine::GameObject* central = scene().createObject("central");
    maps = central->add<MapManager>();
    spawner = central->add<Spawner>();
    // One frame passes before the spawner's queue is fetched, and the assertion below stops a test
    // whose queue is not there yet.
    frames(1);
    queue = spawner->spawn.get();
    ASSERT_NE(queue, nullptr);
  }
  notedEnemy* enemy(const char* name, int mapIndex = 0) {
    auto* e = scene().createObject(name)->add<notedEnemy>();
    // The index points into the spawner's enemyDataL, which stays empty unless a test fills it.
    e->mapIndex = mapIndex;
    e->order = &order;
    return e;
  }
  // Seconds of frames of 0.1 s.
  void seconds(float s) { frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

  MapManager* maps = nullptr;
  Spawner* spawner = nullptr;
  spawnEnemy* queue = nullptr;
  std::vector<notedEnemy*> order;
};

TEST_F(RespawnQueueTest, ACommonEnemyIsRebornFiveSecondsAfterItsDeath) {
  // Pins the cooldown on which the waiting times in these tests are built.
  ASSERT_FLOAT_EQ(StaticTool::enemyRespawnCooldown, 5.0f);
  notedEnemy* slime = enemy("slime");
  EXPECT_FALSE(queue->enabled()) << "idle while empty";
  spawner->getKilledEnemyIndex(*slime);
  EXPECT_TRUE(queue->enabled());
  // 4.9 s become 49 frames, just short of the cooldown. The two frames after them reach 5.1 s, so
  // the result does not hang on rounding at exactly 5.
  seconds(4.9f);
  EXPECT_EQ(slime->rebirths, 0);
  seconds(0.2f);
  EXPECT_EQ(slime->rebirths, 1);
  frames(1, 0.1f);
  EXPECT_FALSE(queue->enabled()) << "it disables itself once everything is back";
  EXPECT_EQ(queue->havePassed, 0);
  EXPECT_EQ(queue->doneTasktimes, 0);
  EXPECT_TRUE(queue->needSpawn.empty());
  seconds(10.0f);
  EXPECT_EQ(slime->rebirths, 1) << "once";
}

TEST_F(RespawnQueueTest, ThreeKilledInOneFrameComeBackTogetherInKillOrder) {
  notedEnemy* a = enemy("a");
  notedEnemy* b = enemy("b");
  notedEnemy* c = enemy("c");
  // Killed in another order than created, so a queue that followed creation order would fail the
  // comparison below.
  for (notedEnemy* e : {b, a, c}) spawner->getKilledEnemyIndex(*e);
  seconds(4.9f);
  EXPECT_TRUE(order.empty());
  frames(2, 0.1f);
  EXPECT_EQ(order, (std::vector<notedEnemy*>{b, a, c}));
}

TEST_F(RespawnQueueTest, AKillDuringAMapChangeIsNeverQueuedAndTheChangeEmptiesTheQueue) {
  notedEnemy* early = enemy("early");
  notedEnemy* during = enemy("during");
  spawner->getKilledEnemyIndex(*early);
  seconds(2.0f);
  // The event is raised by hand and no map is loaded, which leaves the queue's own reaction as the
  // thing tested.
  maps->startMapChange.raise();
  EXPECT_TRUE(queue->needSpawn.empty());
  EXPECT_FALSE(queue->takeOrder);
  spawner->getKilledEnemyIndex(*during);
  EXPECT_EQ(queue->doneTasktimes, 0);
  maps->endMapChange.raise();
  // Longer than the cooldown for both monsters, so a kill that was still held would show up as a
  // rebirth.
  seconds(8.0f);
  EXPECT_EQ(early->rebirths, 0) << "dropped with the old map";
  EXPECT_EQ(during->rebirths, 0);
  notedEnemy* after = enemy("after");
  spawner->getKilledEnemyIndex(*after);
  seconds(5.2f);
  EXPECT_EQ(after->rebirths, 1) << "kills are taken again once the map stands";
}

TEST_F(RespawnQueueTest, AnObeliskEnemyLeavesItsListAndIsNotQueued) {
  notedEnemy* attacker = enemy("attacker", 1);
  notedEnemy* boss = enemy("boss", 0);
  attacker->eMode = enemyMode::obelisk;
  boss->eMode = enemyMode::obelisk;
  spawner->enemyDataL.resize(2);
  // The entry at a monster's mapIndex tells which list it leaves: index 0 is marked as a boss and
  // matches the boss list, index 1 the common one.
  spawner->enemyDataL[0].isBoss = true;
  spawner->enemyL = {&attacker->gameObject()};
  spawner->bossL = {&boss->gameObject()};
  EXPECT_EQ(spawner->getKilledEnemyIndex(*attacker), nullptr) << "a kind without loot drops nothing";
  spawner->getKilledEnemyIndex(*boss);
  EXPECT_TRUE(spawner->enemyL.empty());
  EXPECT_TRUE(spawner->bossL.empty());
  EXPECT_EQ(queue->doneTasktimes, 0);
  EXPECT_FALSE(queue->enabled());
  // Past the end of the list (the round has emptied it): nothing, not even a look.
  notedEnemy* late = enemy("late", 5);
  // Index 5 lies beyond the two entries, so the call returns before it touches the list, and the
  // monster put there by hand stays in it.
  late->eMode = enemyMode::obelisk;
  spawner->enemyL = {&late->gameObject()};
  EXPECT_EQ(spawner->getKilledEnemyIndex(*late), nullptr);
  EXPECT_EQ(spawner->enemyL.size(), 1u);
}

TEST_F(RespawnQueueTest, AMapIndexBeyondTheTemplatesGivesNoDropButTheEnemyStillComesBack) {
  notedEnemy* stray = enemy("stray", 9);
  EXPECT_EQ(spawner->getKilledEnemyIndex(*stray), nullptr);
  // Unlike the obelisk case, an ordinary monster with an index out of range is still queued; just
  // its drop is missing.
  seconds(5.2f);
  EXPECT_EQ(stray->rebirths, 1);
}

TEST_F(RespawnQueueTest, AGoneEnemyIsSkippedAndTheOthersStillComeBack) {
  notedEnemy* gone = enemy("gone");
  notedEnemy* kept = enemy("kept");
  spawner->getKilledEnemyIndex(*gone);
  spawner->getKilledEnemyIndex(*kept);
  // Destroyed after it was queued, so the queue has to notice at rebirth time that the monster is
  // gone and carry on with the next one.
  engine::GameObject::destroy(&gone->gameObject());
  seconds(5.2f);
  EXPECT_EQ(order, (std::vector<notedEnemy*>{kept}));
  EXPECT_FALSE(queue->enabled());
}

}  // namespace
