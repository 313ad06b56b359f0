#pragma once
// A headless engine with real physics for actor tests: ground pieces on the
// game's layers and actor bodies built as the actor templates are (feet as
// the first child, 1.45 below the centre).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/parentController2D.h"
#include "model/petData.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "model/fixedStats.h"
#include "support/TestSupport.h"

namespace testing_support {

// Stats with exactly the values a test gives; by default 100 health and Ki,
// no defence, no crits, no dodging.
class FixedStats : public fixedStats {
 public:
  FixedStats()
      : fixedStats({{attributeCate::hp, 100.0f},
                    {attributeCate::ki, 100.0f},
                    {attributeCate::def, 0.0f},
                    {attributeCate::critrate, 0.0f},
                    {attributeCate::critresist, 0.0f},
                    {attributeCate::dodgerate, 0.0f},
                    {attributeCate::hitrate, 100.0f}}) {}
};

using FixedStatsObject = heldStatsObject;

// An actor of the base class only: it records its state steps.
class RecordingActor : public parentController2D {
 public:
  std::vector<std::string> calls;
  // Names of actors its own target test turns down.
  std::vector<std::string> refused;

  StatsObject* getStats() override { return gameObject().get<FixedStatsObject>(); }
  bool predicateCheckTarget(engine::Transform* t) override {
    if (!t) return false;
    for (const auto& name : refused)
      if (t->gameObject().name == name) return false;
    return IsValidTarget(t);
  }
  void useClock(std::function<double()> clock) { realClock = std::move(clock); }
  double budget = hitQueueBudgetFor(hitQueueClass::other);
  double hitQueueBudget() const override { return budget; }

  void startIdle() override { calls.push_back("start idle"); }
  void doingIdle() override { calls.push_back("doing idle"); }
  void endIdle() override { calls.push_back("end idle"); }
  void startAtk() override { calls.push_back("start atk"); }
  void doingAtk() override { calls.push_back("doing atk"); }
  void endAtk() override { calls.push_back("end atk"); }
  void startHurt() override { calls.push_back("start takedmg"); }
  void doingHurt() override { calls.push_back("doing takedmg"); }
  void endHurt() override { calls.push_back("end takedmg"); }
  void startDialog() override { calls.push_back("start dialog"); }
  void doingDialog() override { calls.push_back("doing dialog"); }
  void endDialog() override { calls.push_back("end dialog"); }
};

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
  // An actor object laid out as the templates are: feet (child 0), a hurt
  // box on "EHurtBox" (child 1), a head marker (child 2); its stats have the
  // given values on top of 100 health and 100 Ki.
  template <class Actor = RecordingActor>
  Actor* actor(engine::Vec2 at, const std::map<attributeCate, float>& values = {}, const std::string& name = "actor",
               bool withBody = false) {
    engine::GameObject* object = withBody ? body({at.x, at.y - kFeetDepth}, name) : engine::GameObject::create(name);
    if (!withBody) {
      object->transform().setPosition(at);
      engine::GameObject::create("feet", object)->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
    }
    engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
    hurt->layer = engine::LayerMask::nameToLayer("EHurtBox");
    auto* box = hurt->add<engine::BoxCollider2D>();
    box->setSize({0.8f, 2.0f});
    box->setTrigger(true);
    engine::GameObject* head = engine::GameObject::create("head", object);
    head->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    object->add<FixedStatsObject>();
    auto* controller = object->add<Actor>();
    controller->feet = object->child(0);
    controller->onHead = head;
    controller->rb = object->get<engine::Rigidbody2D>();
    auto stats = std::make_shared<FixedStats>();
    for (const auto& [category, value] : values) stats->values[category] = value;
    controller->SetStats(stats);
    return controller;
  }
  static Stats& statsOf(parentController2D* a) { return *a->getStats()->getStats(); }

  // Fixed steps of 0.02 s, one per frame.
  void steps(int count) { frames(count, 0.02f); }
};

}  // namespace testing_support
