/*
 * Drives the engine loop with frames of a chosen length and checks how many fixed steps and
 * updates a component gets. The component counts and journals its own hooks, while frames(count,
 * seconds) from the fixture moves the clock. The expected numbers rest on a fixed step of 0.02 s.
 * The time scale is shared state, so the test that changes it puts it back to 1 between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::EngineTest;

namespace {

class Counter : public Component {
 public:
  std::vector<std::string> order;
  int fixed = 0;
  int updates = 0;
  void fixedUpdate() override {
    ++fixed;
    order.push_back("fixed");
  }
  void update() override {
    ++updates;
    order.push_back("update");
  }
};

class LoopTest : public EngineTest {};

TEST_F(LoopTest, ATenthOfASecondRunsFiveFixedStepsBeforeUpdate) {
  auto* counter = GameObject::create("c")->add<Counter>();
  frames(1, 0.1f);
  EXPECT_EQ(counter->fixed, 5);
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(counter->order, (std::vector<std::string>{"fixed", "fixed", "fixed", "fixed", "fixed", "update"}));
}

TEST_F(LoopTest, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    float frame;
    int frames;
    int expectedSteps;
  };
  // Expected steps are frames times frame length times scale, divided by 0.02. At scale 0.5, ten
  // frames of 0.02 s make 0.1 s of scaled time, hence 5 steps.
  const Case cases[] = {{1.0f, 0.02f, 10, 10}, {0.5f, 0.02f, 10, 5}, {2.0f, 0.01f, 10, 10}, {0.0f, 0.1f, 10, 0}};
  for (const Case& c : cases) {
    auto* counter = GameObject::create("c")->add<Counter>();
    engine::Time::setTimeScale(c.scale);
    frames(c.frames, c.frame);
    EXPECT_EQ(counter->fixed, c.expectedSteps) << "scale " << c.scale;
    GameObject::destroy(&counter->gameObject());
    engine::Time::setTimeScale(1.0f);
    // Destruction waits for the end of a frame, so a frame of zero length removes the old counter
    // without adding time to the next case.
    frames(1, 0.0f);
  }
}

TEST_F(LoopTest, ALongFrameCatchesUpABoundedNumberOfSteps) {
  auto* counter = GameObject::create("c")->add<Counter>();
  frames(1, 5.0f);
  // Adding 0.5 rounds to the nearest whole step, because the float quotient may fall just under it
  // and the cast would then lose one.
  const int bound = static_cast<int>(engine::Time::maximumDeltaTime() / engine::Time::fixedDeltaTime() + 0.5f);
  EXPECT_LE(counter->fixed, bound);
  EXPECT_GT(counter->fixed, 0);
}

TEST_F(LoopTest, DeltaTimeIsTheFixedStepInsideFixedUpdate) {
  struct Probe : Component {
    float seenFixed = -1, seenFrame = -1;
    void fixedUpdate() override { seenFixed = engine::Time::deltaTime(); }
    void update() override { seenFrame = engine::Time::deltaTime(); }
  };
  auto* probe = GameObject::create("p")->add<Probe>();
  frames(1, 0.05f);
  EXPECT_FLOAT_EQ(probe->seenFixed, 0.02f);
  EXPECT_FLOAT_EQ(probe->seenFrame, 0.05f);
}

}  // namespace
