#pragma once
// A headless engine with the scene-wide pools as the first scene builds them.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/TestSupport.h"
#include "toolbox/PoolTemplates.h"
#include "toolbox/objectPool.h"

namespace testing_support {

class ObjectPoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = buildPools(scene());
    pools = objectPool::sharedI;
    ASSERT_NE(pools, nullptr);
  }

  engine::GameObject* root = nullptr;
  objectPool* pools = nullptr;
};

}  // namespace testing_support
