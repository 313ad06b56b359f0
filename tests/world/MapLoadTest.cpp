#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "world/Port.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

class MapLoadTest : public WorldTest {};

TEST_F(MapLoadTest, EnteringTheWorldLoadsTownFifteenWithThePlayerAtItsRespawnPoint) {
  EXPECT_EQ(maps->getCurrentMap()->index, 15) << "before any load the current map is 15";
  engine::LogCapture log;
  enterWorld();
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
  EXPECT_EQ(sceneName(), "map15");
  const auto& spawn = maps->getMap(15)->respawnPoint;
  EXPECT_NEAR(feet().x, spawn[0], 0.05f);
  EXPECT_NEAR(feet().y, spawn[1], 0.05f);
  EXPECT_TRUE(db->isInCity);
  EXPECT_EQ(player()->gameObject().layer, engine::LayerMask::nameToLayer("Player"));
}

}  // namespace
