/*
 * Runs the map guide in an entered world by giving findPathTo a target, stepping a few frames and
 * examining the arrow that maps->currentArrow then holds. The arrow hangs from the camera when the
 * way leads out through a side exit, and from the target itself once that is on screen. Both tests
 * of a target in the current map expect its map index to become -1, the value that stops further
 * guiding. The fixture enters the world first, so the cases start from town 15 with no target set.
 */
#include <gtest/gtest.h>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerStats.h"
#include "model/Stats.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "toolbox/StaticToolConstants.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

class GuideTest : public WorldTest {
 protected:
  // The base set-up has to come first, since enterWorld works on what it built; the ten frames let
  // the entered scene run before a case asks for a path.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    frames(10);
  }
};

TEST_F(GuideTest, ACharacterTargetIsFollowedToItsMapAndGetsTheSideExitArrow) {
  // The character of index 0 (the player's record) says it is in map 3: from
  // town 15 the way leads through map 0, whose exit is at the right end.
  player()->getAttachedStats()->currentMap = 3;
  // The target is passed with map 9, but a character target is looked up by its own record, so the
  // 9 must give way to the 3 set above.
  maps->findPathTo(pathFindTarget(9, 0, MyObjectType::character));
  ASSERT_TRUE(maps->pathFindTarget);
  EXPECT_EQ(maps->pathFindTarget->mapIndex, 3) << "the character's own map";
  frames(2);
  engine::GameObject* arrow = maps->currentArrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->parent()->name, "Main Camera");
  const float halfW = StaticTool::camBounds.x / 2.0f, halfH = StaticTool::camBounds.y / 2.0f;
  // With camera bounds of zero the expected x would be a mere -2, so a real view size is required
  // before the positions are compared.
  ASSERT_GT(halfW, 0.0f);
  const engine::Vec3 local = arrow->transform().localPosition();
  EXPECT_FLOAT_EQ(local.x, halfW - 2.0f) << "right edge: the exit to map 0 is right of the centre";
  // The height is 30 percent of the half view less two units: a half height of 10 would give 3 - 2
  // = 1.
  EXPECT_FLOAT_EQ(local.y, 0.3f * halfH - 2.0f);
  EXPECT_FLOAT_EQ(arrow->transform().localScale().x, 2.0f);
  // The arrow stays put whatever the camera does.
  player()->enterMapInit({10.0f, 3.0f, 0.0f});
  // The player has just been moved, so the camera has thirty frames to follow; the arrow's local x
  // must not change with it.
  frames(30);
  EXPECT_FLOAT_EQ(maps->currentArrow->transform().localPosition().x, halfW - 2.0f);
}

TEST_F(GuideTest, ASideExitOnTheLeftPointsLeft) {
  maps->LoadMap(maps->getMap(0), -1, 0, {30.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  // Town 15 lies behind the left exit of map 0, so this is the mirror image of the case above: the
  // x is negated and the negative x scale turns the picture round.
  maps->findPathTo(pathFindTarget(15, 0, MyObjectType::submissionpanel));
  frames(2);
  engine::GameObject* arrow = maps->currentArrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, -(StaticTool::camBounds.x / 2.0f - 2.0f));
  EXPECT_FLOAT_EQ(arrow->transform().localScale().x, -2.0f);
}

TEST_F(GuideTest, ATargetHereDropsTheMapIndexAndItsArrowGoesAfterFiveSecondsOnScreen) {
  // The player's record now names the town it stands in, so the target is already in the loaded
  // map and no exit is needed.
  player()->getAttachedStats()->currentMap = 15;
  maps->findPathTo(pathFindTarget(15, 0, MyObjectType::character));
  ASSERT_TRUE(maps->pathFindTarget);
  EXPECT_EQ(maps->pathFindTarget->mapIndex, -1) << "later loads do not restart it";
  frames(5);
  engine::GameObject* arrow = maps->currentArrow.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->parent(), &player()->gameObject()) << "on a visible target, resting above it";
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, -90.0f);
  // A frame is 0.02 s. The 5 frames before and these 200 make 4.1 s, still inside the five; the 75
  // that follow bring it to 5.6 s.
  frames(200);  // 4 s
  EXPECT_NE(maps->currentArrow.get(), nullptr);
  frames(75);  // past 5 s
  EXPECT_EQ(maps->currentArrow.get(), nullptr) << maps->c.running() << " t " << engine::Time::time();
  // Asks the guide to look again, as a later load would; the target is still stored, and only its
  // index of -1 keeps a new arrow from appearing.
  maps->checkPathFind();
  frames(2);
  EXPECT_EQ(maps->currentArrow.get(), nullptr) << "a target with map index -1 is not guided to again";
}

// Either no target at all or one with map index -1 counts as unguided, so the helper below accepts
// both.
TEST_F(GuideTest, NoGuideWithoutATargetMapOrDuringAnEventFight) {
  // Entering the world left the guide without a target (map -1).
  const auto noTarget = [this] { return !maps->pathFindTarget || maps->pathFindTarget->mapIndex == -1; };
  ASSERT_TRUE(noTarget());
  maps->findPathTo(pathFindTarget(-1, 0, MyObjectType::character));
  EXPECT_TRUE(noTarget());
  EXPECT_EQ(maps->currentArrow.get(), nullptr);
  // Both event fields are set before the call. Map 3 is a valid target in itself, so the refusal
  // comes from the event.
  db->inEventMap = true;
  db->currentGameEvent = 1;
  maps->findPathTo(pathFindTarget(3, 0, MyObjectType::submissionpanel));
  EXPECT_TRUE(noTarget());
  EXPECT_EQ(maps->currentArrow.get(), nullptr);
}

// A hunt's target: guided across the maps, then, on arrival in the map where
// the monsters stand, to the first monster of the kind.
TEST_F(GuideTest, AMonsterTargetKeepsItsArrowOnArrivalInItsMap) {
  const std::shared_ptr<MapObject> hunt = maps->getMap(0);
  ASSERT_NE(hunt, nullptr);
  ASSERT_FALSE(hunt->getEnemyList().empty());
  // The kind is read from the map's own enemy list, so the case holds whichever monsters that map
  // has.
  const std::int32_t kind = hunt->getEnemyList().front().index;
  maps->findPathTo(pathFindTarget(0, kind, MyObjectType::enemy));
  ASSERT_TRUE(maps->pathFindTarget);
  EXPECT_EQ(maps->pathFindTarget->mapIndex, 0) << "still another map's";
  frames(2);
  ASSERT_NE(maps->currentArrow.get(), nullptr) << "the exit arrow in town";
  // An arrow object without a sprite would pass the null check above and still be invisible, hence
  // the look at its renderer.
  const auto* drawn = maps->currentArrow->get<engine::SpriteRenderer>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn->sprite, nullptr) << "the arrow has a picture";

  maps->LoadMap(hunt, -1, 0, {30.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  // The monsters are readied a moment after the load; then the guide looks again.
  for (int n = 0; n < 300 && !maps->currentArrow; ++n) frames(1);
  ASSERT_NE(maps->currentArrow.get(), nullptr) << "the arrival keeps an arrow";
  EXPECT_EQ(maps->pathFindTarget->mapIndex, -1);

  // The first standing monster of the kind is the one pointed at.
  engine::GameObject* monsters = scene().find("ENEMY");
  ASSERT_NE(monsters, nullptr);
  engine::GameObject* first = nullptr;
  // Takes the first active child of this kind in child order; children without an enemy controller
  // or stats, and inactive ones, are passed over.
  for (int n = 0; n < monsters->childCount() && !first; ++n) {
    engine::GameObject* child = monsters->child(n);
    EnemyControllerv3* enemy = child->get<EnemyControllerv3>();
    const EnemyStats* stats = enemy ? enemy->getEnemyStats() : nullptr;
    if (stats && stats->index == kind && child->activeInHierarchy()) first = child;
  }
  ASSERT_NE(first, nullptr);
  // One unit beside the monster brings it into view, which the arrow needs to move from the
  // screen's edge onto its target.
  player()->enterMapInit(first->transform().position() + engine::Vec3{1.0f, 0.0f, 0.0f});
  bool resting = false;
  for (int n = 0; n < 30 && !resting; ++n) {
    frames(1);
    resting = maps->currentArrow && maps->currentArrow->parent() == first;
  }
  EXPECT_TRUE(resting) << "the arrow rests above the monster";
}

}  // namespace
