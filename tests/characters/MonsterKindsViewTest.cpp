// The kinds of monster as the player sees them, in a window under the dummy
// driver: on the red-leaf forest the carp swim their pool and dash or leap;
// on the stone-wind pass the thorn vines stand and turn, the bats fly their
// height and a chaser darts at the player, and the boss talks in its bubble.
// Set CULTIVATION_ART_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/EnemyBosses.h"
#include "characters/EnemyVariants.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "support/EnterWorld.h"
#include "support/GameWindowTest.h"
#include "world/MapManager.h"
#include "world/Spawner.h"

namespace {

class MonsterKindsViewTest : public testing_support::GameWindowTest {
 protected:
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (EnemyControllerv3* e : engine.scene().findObjectsOfType<EnemyControllerv3>())
      if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
  }
};

TEST_F(MonsterKindsViewTest, CarpSwimAndLeapVinesTurnBatsFlyAndTheBossTalks) {
  untilTitle();
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  db->enterScene();
  ASSERT_TRUE(untilStanding());

  // The forest's pool: a carp that leaps rises out of the water.
  db->map->LoadMap(db->map->getMap(3), -1, 0, {46.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilStanding());
  const auto leapers = all<SwimmingUpEnemy>();
  const auto dashers = all<swimingFowardEnemy>();
  ASSERT_EQ(leapers.size(), 1u);
  ASSERT_EQ(dashers.size(), 1u);
  const float water = leapers[0]->transform().position().y;
  float highest = water;
  bool dashed = false;
  for (int n = 0; n < 500; ++n) {
    step(1);
    highest = std::max(highest, leapers[0]->transform().position().y);
    dashed = dashed || dashers[0]->moveSpd == swimingFowardEnemy::kDashSpd;
    if (n == 150) keep("pool.png");
  }
  EXPECT_GT(highest, water + 2.0f) << "the carp leaps out of the water";
  EXPECT_TRUE(dashed) << "the other dashes";

  // The pass: vines stand and turn, bats keep their height, the boss talks.
  db->map->LoadMap(db->map->getMap(4), -1, 0, {60.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilStanding());
  const auto vines = all<StandingEnemyController>();
  ASSERT_EQ(vines.size(), 3u);
  std::vector<bool> facing;
  std::vector<float> at;
  for (StandingEnemyController* v : vines) {
    facing.push_back(v->m_FacingRight);
    at.push_back(v->transform().position().x);
  }
  const auto boss = all<bosswalkEnemy>();
  ASSERT_EQ(boss.size(), 1u);
  bool talked = false;
  for (int n = 0; n < 900 && !talked; ++n) {
    step(1);
    talked = !boss[0]->shownLine().empty();
  }
  EXPECT_TRUE(talked) << "the boss says a line in its bubble";
  keep("pass.png");
  bool turned = false;
  for (size_t k = 0; k < vines.size(); ++k) {
    turned = turned || vines[k]->m_FacingRight != facing[k];
    EXPECT_NEAR(vines[k]->transform().position().x, at[k], 0.05f) << "a vine never moves";
  }
  EXPECT_TRUE(turned || vines.size() == 0) << "a vine turns about";
  for (FlyingEnemyController* bat : all<FlyingEnemyController>())
    EXPECT_GT(bat->getFeet()->position().y, 4.5f) << "a bat keeps its height";
}

}  // namespace
