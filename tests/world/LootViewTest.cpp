// Loot in a window: on a wild map a dropped piece lands and its beam of light
// stands over it in its rank's colour; a plain piece has none. Set
// CULTIVATION_ART_DIR to keep the picture (loot.png).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "characters/PlayerControllerv4.h"
#include "engine/render/Camera.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "support/EnterWorld.h"
#include "support/GameWindowTest.h"
#include "toolbox/StaticToolFormat.h"
#include "game/objectPool.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/Spawner.h"

namespace {

class LootViewTest : public testing_support::GameWindowTest {
 protected:
  // How much of the rank's colour a pixel shows over the scene behind it.
  static float likeness(engine::Color seen, engine::Color rank) {
    return 1.0f - (std::abs(seen.r - rank.r) + std::abs(seen.g - rank.g) + std::abs(seen.b - rank.b)) / 3.0f;
  }
};

TEST_F(LootViewTest, LootOnAWildMapStandsUnderABeamOfItsRanksColour) {
  untilTitle();
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  db->enterScene();
  ASSERT_TRUE(untilStanding());
  db->map->LoadMap(db->map->getMap(2), -1, 0, {8.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilStanding());
  const float xs[3] = {6.0f, 9.0f, 12.0f};
  const int ranks[3] = {-1, 1, 3};
  DropItem* drops[3] = {};
  for (int k = 0; k < 3; ++k) {
    auto thing = std::make_shared<Things>();
    thing->rank = ranks[k];
    drops[k] = objectPool::sharedI->getDropItemInPool();
    ASSERT_NE(drops[k], nullptr);
    drops[k]->initDropItem({xs[k], 5.0f, 0.0f}, 1.0f, thing);
  }
  step(60);
  keep("loot.png");
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (int k = 0; k < 3; ++k) {
    ASSERT_FALSE(drops[k]->isFalling) << "rank " << ranks[k] << " has landed";
    // Sample the middle of the beam, a unit above the piece.
    const engine::Vec3 at = drops[k]->transform().position() + engine::Vec3{0.0f, 1.5f, 0.0f};
    const engine::Vec2 screen = camera->worldToScreenPoint(at);
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);
    ASSERT_TRUE(x >= 0 && x < kWindowWidth && y >= 0 && y < kWindowHeight) << x << "," << y;
    const engine::Color seen = testing_support::colorAt(pixels, kWindowWidth, x, y);
    if (ranks[k] == -1) continue;
    const engine::Color rank = StaticTool::getRankColor(ranks[k]);
    EXPECT_GT(likeness(seen, rank), 0.75f) << "rank " << ranks[k] << " beam at " << x << "," << y << ": " << seen.r
                                            << " " << seen.g << " " << seen.b;
  }
}

}  // namespace
