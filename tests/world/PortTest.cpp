/*
 * Walks and jumps a player through loaded maps to check what happens at an exit and how the body
 * moves. The exit tests find a Port by its index, many of them hold a key until the player changes
 * map or speaks, and then compare the scene, the feet's position and the last line said with the
 * port's data and the string tables. The events in MapEventManager that list a port give the
 * reason it is closed, and checkAllEvent opens or shuts it. Both fixtures enter the world first,
 * since the lookups need a loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include <string>

#include "characters/PlayerStats.h"
#include "engine/core/Input.h"
#include "engine/core/StringTables.h"
#include "world/MapEventManager.h"
#include "world/Port.h"
#include "world/TaskSelf.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

class PortTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
  }
  void load(int index, engine::Vec3 at) {
    maps->LoadMap(maps->getMap(index), -1, 0, at, false);
    ASSERT_TRUE(untilLoaded());
  }
  // Exits are children of PORT named by their index. Gives null without a PORT object, such a
  // child or a Port on it. The pointer belongs to the current scene, so look the exit up again
  // after a load.
  Port* exit(int index) {
    engine::GameObject* ports = scene().find("PORT");
    engine::GameObject* o = ports ? ports->findChild(std::to_string(index)) : nullptr;
    return o ? o->get<Port>() : nullptr;
  }
  // Walks toward +x (or -x) for at most `frameLimit` frames or until the scene changes.
  void walk(engine::Key key, int frameLimit) {
    const std::string before = sceneName();
    engine->input().press(key);
    // Stops on the player's first spoken line too, so lastSelfLine has to be empty beforehand or
    // no frame runs at all.
    for (int n = 0; n < frameLimit && sceneName() == before && !maps->isLoading() && player()->lastSelfLine.empty(); ++n)
      frames(1);
    engine->input().release(key);
  }
  std::string text(const std::string& table, const std::string& key) {
    // The key has to be in the table, as the result is dereferenced at once.
    return *engine::StringTables::current()->findEntry(table, key);
  }
};

TEST_F(PortTest, AnOpenExitTakesThePlayerToTheExitOfTheSameIndexInTheLinkedMap) {
  // Town 15's exit 0 is at its right end and leads to map 0.
  Port* out = exit(0);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->linkMapOb->index, 0);
  player()->enterMapInit({out->transform().position().x - 3.0f, 3.0f, 0.0f});
  walk(engine::Key::d, 200);
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(sceneName(), "map0");
  Port* in = exit(0);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->linkMapOb->index, 15);
  EXPECT_NEAR(feet().x, in->spawnPosition().x, 0.05f);
  EXPECT_NEAR(feet().y, in->spawnPosition().y, 0.05f);
}

TEST_F(PortTest, ABlockedExitDuringAGameEventPutsThePlayerBackWithoutALoad) {
  Port* out = exit(0);
  out->isBlock = true;
  db->currentGameEvent = 1;
  player()->enterMapInit({out->transform().position().x - 3.0f, 3.0f, 0.0f});
  walk(engine::Key::d, 60);
  frames(3);
  EXPECT_FALSE(maps->isLoading());
  EXPECT_EQ(sceneName(), "map15");
  EXPECT_NEAR(feet().x, out->spawnPosition().x, 0.3f) << "back at the exit's spawn point";
  EXPECT_EQ(player()->lastSelfLine, text("TASK", "onevent"));
}

TEST_F(PortTest, ALevelGateTellsTheLevelAndTheMapBehindIt) {
  // Jade City's gate 13 on the terrace over its east end opens at level 20;
  // a new player is level 1.
  load(8, {80.0f, 9.0f, 0.0f});
  Port* door = exit(13);
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->isBlock);
  walk(engine::Key::d, 120);
  frames(3);
  EXPECT_EQ(sceneName(), "map8");
  EXPECT_NEAR(feet().x, door->spawnPosition().x, 0.5f);
  const std::string expected = engine::StringTables::fillPlaceholders(
      text("TASK", "cantenter"), {{"lv", "20"}, {"target", text("map", "duelarena")}});
  EXPECT_EQ(player()->lastSelfLine, expected);
}

TEST_F(PortTest, TheInnerSectSaysFlightIsNeededInItsOwnWords) {
  load(5, {66.0f, 3.0f, 0.0f});
  walk(engine::Key::d, 120);
  frames(3);
  EXPECT_EQ(sceneName(), "map5");
  // The level is filled in as 0 because a flight requirement passes no level on to the talk.
  const std::string expected =
      engine::StringTables::fillPlaceholders(text("TASK", "needfly1"), {{"lv", "0"}, {"target", text("map", "cloudpeak")}});
  EXPECT_EQ(player()->lastSelfLine, expected);
}

TEST_F(PortTest, TheReasonOfAClosedExitFollowsItsEvent) {
  struct Case {
    RequirementType need;
    int lvReq;
    selfTaskType talk;
    int lvShown;
  };
  // Only the lv requirement hands its level to the talk: 30 stays 30, while the 7 of the other two
  // must come out as 0.
  const Case cases[] = {
      {RequirementType::lv, 30, selfTaskType::cantenter, 30},
      {RequirementType::canfly, 7, selfTaskType::needfly, 0},
      {RequirementType::canwalkonwater, 7, selfTaskType::needwalkonwater, 0},
  };
  Port* out = exit(1);
  ASSERT_NE(MapEventManager::i, nullptr);
  for (const Case& c : cases) {
    MapEvent e;
    e.requirementType = c.need;
    e.lvReq = c.lvReq;
    e.unblockPort.emplace_back(out);
    // Replaces the whole list, so the reason can come from this event alone.
    MapEventManager::i->realTimeEvent = {e};
    const auto talk = out->blockedTalk();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->kind, c.talk);
    EXPECT_EQ(talk->lvRequire, c.lvShown);
    EXPECT_EQ(talk->fobidMap, out->linkMapOb);
  }
  MapEvent other;
  other.requirementType = RequirementType::year;
  other.unblockPort.emplace_back(out);
  MapEventManager::i->realTimeEvent = {other};
  EXPECT_EQ(out->blockedTalk(), nullptr) << "no talk for other requirements";
  MapEventManager::i->realTimeEvent.clear();
  EXPECT_EQ(out->blockedTalk(), nullptr) << "no event: the player is only put back";
}

TEST_F(PortTest, AStandingEventOpensItsExitOnceTheRequirementHolds) {
  load(8, {38.0f, 3.0f, 0.0f});
  Port* door = exit(13);
  ASSERT_TRUE(door->isBlock);
  // 20 is the lowest level that opens the gate; dropping to 19 has to shut it again, so the check
  // works in both directions and doesn't latch.
  player()->getAttachedStats()->lv = 20;
  MapEventManager::i->checkAllEvent();
  EXPECT_FALSE(door->isBlock);
  player()->getAttachedStats()->lv = 19;
  MapEventManager::i->checkAllEvent();
  EXPECT_TRUE(door->isBlock);
}

}  // namespace

namespace {

class PlayerBodyTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
  }
};

TEST_F(PlayerBodyTest, TheKeyboardWalksAndJumpsTheBodyOverTheMap) {
  player()->enterMapInit({40.0f, 3.0f, 0.0f});
  frames(10);
  const float startX = feet().x;
  engine->input().press(engine::Key::d);
  frames(10);
  // Measured from the tenth frame on, so getting up to speed is left out; the next ten frames
  // count as 0.2 seconds, hence the factor below.
  const float walking = feet().x;
  frames(10);
  // The walk's speed: step time x speed x ratio x 20 units a second.
  const float perSecond = engine::Time::fixedDeltaTime() * player()->getMoveSpd() * player()->flyDashRatio * 20.0f;
  engine->input().release(engine::Key::d);
  EXPECT_GT(walking - startX, 0.0f);
  EXPECT_NEAR(feet().x - walking, perSecond * 0.2f, 0.3f);
  frames(10);
  ASSERT_TRUE(player()->onGround);
  bool jump = true;
  // The flag lets the hook press w in one frame only; the loop releases it after that frame, which
  // makes a single jump.
  engine->addInputHook(0, [&] {
    if (jump) engine->input().press(engine::Key::w);
    jump = false;
  });
  float highest = feet().y;
  for (int n = 0; n < 30; ++n) {
    frames(1);
    engine->input().release(engine::Key::w);
    highest = std::max(highest, feet().y);
  }
  EXPECT_GT(highest, 3.0f + 2.0f) << "a jump clears two tiles";
}

TEST_F(PlayerBodyTest, APoolTakesInAPlayerWhoCannotWalkOnWater) {
  maps->LoadMap(maps->getMap(0), -1, 0, {44.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  engine->input().press(engine::Key::d);
  for (int n = 0; n < 100 && player()->currentPlatformState != PlatformState::insideWater; ++n) frames(1);
  EXPECT_EQ(player()->currentPlatformState, PlatformState::insideWater);
  // Jumping while walking on takes the player out on the far side.
  int jumpAt = 0;
  // Every tenth call presses w and the loop releases it after the frame, so each press is a new
  // one, while d stays held from before the water until the far side.
  engine->addInputHook(0, [&] {
    if (++jumpAt % 10 == 0) engine->input().press(engine::Key::w);
  });
  for (int n = 0; n < 300 && feet().x < 55.0f; ++n) {
    frames(1);
    engine->input().release(engine::Key::w);
  }
  engine->input().release(engine::Key::d);
  EXPECT_GT(feet().x, 55.0f);
  EXPECT_NE(player()->currentPlatformState, PlatformState::insideWater);
}

}  // namespace
