#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "world/Port.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

// Walking into an exit and back in the real world: the player's own body in
// Box2D, the keys held down frame by frame.
class ExitWalkTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    maps->startMapChange.subscribe(this, "count", [this] { ++loads; });
  }
  void TearDown() override {
    maps->startMapChange.unsubscribe(this, "count");
    WorldTest::TearDown();
  }
  Port* exit(int index) {
    engine::GameObject* ports = scene().find("PORT");
    engine::GameObject* o = ports ? ports->findChild(std::to_string(index)) : nullptr;
    return o ? o->get<Port>() : nullptr;
  }
  // Holds the key toward the exit until the scene changes, then lets the
  // new map settle with the player standing still.
  void walkInto(Port& port) {
    const engine::Vec3 at = feet();
    const engine::Key key = port.transform().position().x > at.x ? engine::Key::d : engine::Key::a;
    const std::string before = sceneName();
    engine->input().press(key);
    for (int n = 0; n < 400 && sceneName() == before && !maps->isLoading(); ++n) frames(1);
    engine->input().release(key);
    ASSERT_TRUE(untilLoaded());
    frames(60);
  }
  // The player stands at the exit's arrival point, clear of the exit's line.
  void expectArrivedBeside(Port& port) {
    EXPECT_NEAR(feet().x, port.spawnPosition().x, 0.6f);
    EXPECT_GT(std::abs(feet().x - port.transform().position().x), 1.2f) << "clear of the exit";
  }

  int loads = 0;
};

// A way between two maps: the exit of that index in each.
struct Way {
  int index;
  int from;
  int to;
};

class WayWalkTest : public ExitWalkTest, public ::testing::WithParamInterface<Way> {};

// Out through the exit and back through its return, closed exits opened
// first: one load each way, and the player arrives beside the exit each time.
TEST_P(WayWalkTest, OneStepThroughLoadsTheMapBehindOnceAndTheReturnLeadsBack) {
  const Way& w = GetParam();
  const std::string from = "map" + std::to_string(w.from), to = "map" + std::to_string(w.to);
  maps->LoadMap(maps->getMap(w.from), w.index, 0, {}, false);
  ASSERT_TRUE(untilLoaded());
  frames(30);
  loads = 0;
  Port* out = exit(w.index);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->linkMapOb->index, w.to);
  expectArrivedBeside(*out);
  out->isBlock = false;
  walkInto(*out);
  ASSERT_EQ(sceneName(), to);
  EXPECT_EQ(loads, 1) << "one map load for one walk into the exit";
  Port* in = exit(w.index);
  ASSERT_NE(in, nullptr);
  expectArrivedBeside(*in);

  in->isBlock = false;
  walkInto(*in);
  ASSERT_EQ(sceneName(), from);
  EXPECT_EQ(loads, 2);
  Port* home = exit(w.index);
  ASSERT_NE(home, nullptr);
  expectArrivedBeside(*home);
}

// Every way of the world, as the map records join them.
INSTANTIATE_TEST_SUITE_P(
    World, WayWalkTest,
    ::testing::Values(Way{0, 15, 0}, Way{1, 15, 1}, Way{2, 15, 12}, Way{3, 0, 2}, Way{4, 2, 3}, Way{5, 3, 8},
                      Way{6, 8, 4}, Way{7, 4, 5}, Way{8, 5, 6}, Way{9, 6, 9}, Way{10, 9, 7}, Way{11, 7, 10},
                      Way{12, 10, 11}, Way{13, 8, 13}, Way{14, 9, 14}),
    [](const ::testing::TestParamInfo<Way>& info) {
      return "map" + std::to_string(info.param.from) + "_to_map" + std::to_string(info.param.to);
    });

TEST_F(ExitWalkTest, StandingAtAnArrivalLoadsNothing) {
  maps->LoadMap(maps->getMap(0), 3, 0, {}, false);
  ASSERT_TRUE(untilLoaded());
  loads = 0;
  frames(150);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(sceneName(), "map0");
}

}  // namespace
