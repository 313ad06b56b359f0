// The player's targets and life as the player sees them, in a window under
// the dummy driver: on the training court the monsters walk their stretches,
// the marker hangs over the one the player walks up to, blows show digits and
// turn it on the player, it strikes back, the flying swords fell it, it comes
// back, the label and the skill points move, and a fall among the monsters
// brings the death note, whose return puts the player back at the respawn
// point. Set CULTIVATION_ART_DIR
// to keep the pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "panels/playerDieManager.h"
#include "support/PoolFixture.h"
#include "support/Screenshots.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "game/objectPool.h"
#include "panels/dmgPopUp.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

class PlayerViewScreenshotTest : public testing_support::GameWindowTest {};

TEST_F(PlayerViewScreenshotTest, OnTheTrainingCourtTheMarkerTheSwordsTheMonstersAndADeath) {
  untilTitle();
  step(1);
  // A key pressed in a frame: scripted after the frame's events are polled.
  bool pressF = false;
  engine.addInputHook(0, [&] {
    if (pressF) engine.input().press(engine::Key::f);
    pressF = false;
  });
  enterThroughTitle();
  untilLoaded();
  ASSERT_TRUE(loaded());
  PlayerControllerv4* player = db()->getPlayer();
  ASSERT_NE(player, nullptr);

  // Through the door left of the start into the court.
  engine.input().press(engine::Key::a);
  for (int n = 0; n < 400 && engine.scene().name() == "map15"; ++n) step(1);
  engine.input().release(engine::Key::a);
  untilLoaded();
  ASSERT_EQ(engine.scene().name(), "map1");
  step(60);
  EXPECT_TRUE(engine.scene().findObjectsOfType<trainingCourtDummy>().empty()) << "the dummies left the court";
  const std::vector<EnemyControllerv3*> monsters = engine.scene().findObjectsOfType<EnemyControllerv3>();
  ASSERT_EQ(monsters.size(), 4u) << "the court's monsters, once";
  ASSERT_TRUE(player->canRemote()) << "the court teaches the flying swords";
  std::vector<float> startX;
  for (EnemyControllerv3* m : monsters) startX.push_back(m->transform().position().x);
  step(100);
  bool patrolled = false;
  for (size_t n = 0; n < monsters.size(); ++n)
    patrolled = patrolled || (monsters[n]->isVisible && std::abs(monsters[n]->transform().position().x - startX[n]) > 0.5f);
  EXPECT_TRUE(patrolled) << "a monster in view walks its stretch";
  keep("court.png");

  // Walk up to the first monster: in melee reach it becomes the target.
  engine.input().press(engine::Key::d);
  for (int n = 0; n < 300 && !player->target; ++n) step(1);
  engine.input().release(engine::Key::d);
  step(3);
  ASSERT_NE(player->target.get(), nullptr);
  auto* first = player->target->get<EnemyControllerv3>();
  ASSERT_NE(first, nullptr) << "the marker hangs over a monster";
  EXPECT_TRUE(player->arrow->activeSelf());
  keep("marker.png");

  // Blows: digits over it, and it turns on the player. Its health is held
  // full until the swords finish it: at a new cultivator's level a few blows
  // would fell it before it strikes back.
  const int holdFirst = engine.addInputHook(1, [first] {
    if (!first->isDied)
      if (StatsObject* s = first->getStats()) s->setcurrenthp(s->gethp());
  });
  const auto digitsOut = [] { return testing_support::outOfPool(objectPool::sharedI->dpPool->pool).size(); };
  const std::string before = player->expHolder->text();
  const std::int32_t pointsBefore = player->stats->getskillPoint();
  engine.input().press(engine::Key::space);
  bool digits = false;
  for (int n = 0; n < 60 && !digits; ++n) {
    step(1);
    digits = digitsOut() > 0;
  }
  EXPECT_TRUE(digits) << "damage digits over the monster";
  // One blow: the court's monsters stand at a new cultivator's level, and a
  // few more would fell this one before it strikes back.
  engine.input().release(engine::Key::space);
  step(20);
  EXPECT_EQ(first->target.get(), &player->gameObject()) << "a hit monster chases its hitter";
  keep("blows.png");

  // It strikes back.
  const float full = player->getStats()->getcurrenthp();
  for (int n = 0; n < 600 && player->getStats()->getcurrenthp() >= full; ++n) step(1);
  EXPECT_LT(player->getStats()->getcurrenthp(), full) << "the monster strikes the player";
  keep("struck.png");

  // The swords finish it: it falls with its loot, and the player learns.
  engine.removeHook(holdFirst);
  player->changeAtkType();
  step(30);
  engine.input().press(engine::Key::space);
  for (int n = 0; n < 1500 && !first->isDied; ++n) {
    if (player->target.get() != &first->gameObject()) player->setTargetAlly(&first->transform());
    step(1);
  }
  engine.input().release(engine::Key::space);
  ASSERT_TRUE(first->isDied) << "the monster falls";
  step(2);
  keep("fallen.png");
  EXPECT_NE(player->expHolder->text(), before) << "the blows taught something: " << before;
  EXPECT_GT(player->stats->getskillPoint(), pointsBefore) << "a kill gives skill points";
  for (int n = 0; n < 150 && first->gameObject().activeSelf(); ++n) step(1);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "it lies gone after its fall";
  for (int n = 0; n < 300 && !first->gameObject().activeSelf(); ++n) step(1);
  EXPECT_TRUE(first->gameObject().activeSelf()) << "it comes back";
  EXPECT_FALSE(first->isDied);
  EXPECT_EQ(first->getStats()->getcurrenthp(), first->getStats()->gethp());
  step(10);
  keep("reborn.png");

  // The level the kill brought shows its panel once the fight is over: read and closed.
  for (int n = 0; n < 600 && player->inCombat; ++n) step(1);
  step(2);
  if (db()->canvas->lvupGapShown()) db()->canvas->closeLvupGap();
  ASSERT_FALSE(db()->canvas->lvupGapShown());

  // Standing among the monsters until the fall: the death note.
  player->changeAtkType();
  for (EnemyControllerv3* m : monsters) m->setTarget(&player->transform());
  for (int n = 0; n < 6000 && !player->isDied; ++n) {
    for (EnemyControllerv3* m : monsters)
      if (m->gameObject().activeSelf() && !m->target) m->setTarget(&player->transform());
    step(1);
  }
  ASSERT_TRUE(player->isDied) << "the monsters fell a player who stays";
  engine::GameObject* note = nullptr;
  for (int n = 0; n < 400 && !note; ++n) {
    step(1);
    note = db()->canvas->gameObject().findInTree([](engine::GameObject& o) { return o.name == playerDieManager::kName; });
  }
  ASSERT_NE(note, nullptr);
  step(10);
  keep("deathnote.png");
  note->get<playerDieManager>()->normalRevive();
  step(2);
  untilLoaded();
  step(60);
  EXPECT_EQ(db()->map->getCurrentMap()->index, player->stats->currentInn);
  EXPECT_FALSE(player->isDied);
  keep("respawn.png");
}

}  // namespace
