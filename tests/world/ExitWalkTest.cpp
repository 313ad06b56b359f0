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

TEST_F(ExitWalkTest, EachOfWillowTownsExitsLoadsItsMapOnceAndLeadsBack) {
  struct Case {
    int exit;
    const char* there;
  };
  // The road east to the valley, west to the court, and the terrace gate to the hunting grounds.
  for (const Case c : {Case{0, "map0"}, Case{1, "map1"}, Case{2, "map12"}}) {
    SCOPED_TRACE(c.there);
    maps->LoadMap(maps->getMap(15), c.exit, 0, {}, false);
    ASSERT_TRUE(untilLoaded());
    frames(30);
    loads = 0;
    Port* out = exit(c.exit);
    ASSERT_NE(out, nullptr);
    expectArrivedBeside(*out);
    walkInto(*out);
    EXPECT_EQ(sceneName(), c.there);
    EXPECT_EQ(loads, 1) << "one map load for one walk into the exit";
    Port* in = exit(c.exit);
    ASSERT_NE(in, nullptr);
    expectArrivedBeside(*in);

    walkInto(*in);
    EXPECT_EQ(sceneName(), "map15");
    EXPECT_EQ(loads, 2);
    Port* home = exit(c.exit);
    ASSERT_NE(home, nullptr);
    expectArrivedBeside(*home);
  }
}

TEST_F(ExitWalkTest, StandingAtAnArrivalLoadsNothing) {
  maps->LoadMap(maps->getMap(0), 3, 0, {}, false);
  ASSERT_TRUE(untilLoaded());
  loads = 0;
  frames(150);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(sceneName(), "map0");
}

}  // namespace
