#pragma once
// Skills on real physics: actors beside the scene-wide pools, on a map whose
// bounds each suite names, in the view of a camera 17.8 by 10 units (the
// longest attack range is 10). The bounds are cleared after every test.

#include <gtest/gtest.h>

#include "actors/ActorFixture.h"
#include "engine/core/Math.h"
#include "support/PoolFixture.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace testing_support {

class SkillArenaTest : public ActorPhysicsTest {
 protected:
  SkillArenaTest(engine::Vec3 center, engine::Vec2 extend) : arenaCenter(center), arenaExtend(extend) {}

  void SetUp() override {
    ActorPhysicsTest::SetUp();
    buildPools(scene());
    pools = objectPool::sharedI;
    ASSERT_NE(pools, nullptr);
    StaticTool::mapCenter = arenaCenter;
    StaticTool::mapExtend = arenaExtend;
    StaticTool::camBounds = {17.8f, 10.0f};
  }
  void TearDown() override {
    StaticTool::mapCenter = {};
    StaticTool::mapExtend = {};
    StaticTool::camBounds = {};
    ActorPhysicsTest::TearDown();
  }

  objectPool* pools = nullptr;

 private:
  engine::Vec3 arenaCenter;
  engine::Vec2 arenaExtend;
};

}  // namespace testing_support
