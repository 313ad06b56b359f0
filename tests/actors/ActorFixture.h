#pragma once
// A headless engine with real physics for actor tests: ground pieces on the
// game's layers and actor bodies built as the actor templates are (feet as
// the first child, 1.45 below the centre).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestSupport.h"

namespace testing_support {

class ActorPhysicsTest : public EngineTest {
 protected:
  static constexpr float kFeetDepth = 1.45f;

  void TearDown() override {
    EngineTest::TearDown();
    engine::Physics2D::loadSettings(engine::ContentFolder::path() / "settings" / "physics.json");
    engine::Physics2D::resetSettings();
  }

  // A box of ground whose top is at `top`.
  engine::GameObject* ground(const std::string& layer, engine::Vec2 center, engine::Vec2 size,
                             const std::string& name = "ground") {
    engine::GameObject* object = engine::GameObject::create(name);
    object->layer = engine::LayerMask::nameToLayer(layer);
    object->transform().setPosition(center);
    object->add<engine::BoxCollider2D>()->setSize(size);
    return object;
  }
  // A walking body with its feet at `feetAt`: a dynamic body with a capsule
  // 0.8 wide and 2.9 high and the feet as its first child.
  engine::GameObject* body(engine::Vec2 feetAt, const std::string& name = "actor") {
    engine::GameObject* object = engine::GameObject::create(name);
    object->layer = engine::LayerMask::nameToLayer("Player");
    object->transform().setPosition({feetAt.x, feetAt.y + kFeetDepth});
    engine::GameObject* feet = engine::GameObject::create("feet", object);
    feet->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
    auto* rb = object->add<engine::Rigidbody2D>();
    rb->setFreezeRotation(true);
    object->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
    return object;
  }
  // Fixed steps of 0.02 s, one per frame.
  void steps(int count) { frames(count, 0.02f); }
};

}  // namespace testing_support
