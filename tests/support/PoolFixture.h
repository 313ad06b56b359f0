#pragma once
// A headless engine with the scene-wide pools as the first scene builds them.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/TestSupport.h"
#include "game/PoolTemplates.h"
#include "game/objectPool.h"

namespace testing_support {

// The pooled objects now out of their pool, in the pool's order.
template <class T>
std::vector<T*> outOfPool(const std::map<int, engine::Handle<T>>& pool) {
  std::vector<T*> list;
  for (const auto& [index, handle] : pool)
    if (T* p = handle.get(); p && !p->isInPool()) list.push_back(p);
  return list;
}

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
