/*
 * Checks the camera rig twice over: alone, with a target the test moves by hand, and in a loaded
 * world with a map and a player. The rig holds two follow cameras, one for the player and one for
 * a speaker, and switches between them by turning their objects on and off. Settling and transit
 * checks run as routines that compare the camera's place from one look to the next, so the tests
 * must step frames for them to get anywhere. In the world, a map load leads to measuring,
 * confining and settling, and then to the map's banner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "panels/mapOpenHeader.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "world/BlockYaxis.h"
#include "world/CameraOnload.h"
#include "world/DialogManagerv2.h"
#include "world/WorldFixture.h"

namespace {

using engine::FollowCamera;
using engine::GameObject;
using engine::Vec3;

// The rig on its own, both follow cameras taken as its set-up takes them,
// the main one on a target the test moves.
class RigAloneTest : public testing_support::EngineTest {
 protected:
  // The template must be registered before it can be instantiated. Child 1 carries the player's
  // camera and child 2 the speaker's; the handles are filled by hand from that order. The two
  // frames at the end let the view take its place on the target.
  void SetUp() override {
    EngineTest::SetUp();
    CameraOnload::registerTemplate();
    GameObject* made = engine::TemplateRegistry::shared().instantiate(CameraOnload::kTemplate);
    ASSERT_NE(made, nullptr);
    rig = made->get<CameraOnload>();
    rig->vcamMain = engine::Handle<FollowCamera>(made->child(1)->get<FollowCamera>());
    rig->vcamNpc = engine::Handle<FollowCamera>(made->child(2)->get<FollowCamera>());
    target = GameObject::create("target");
    target->transform().setPosition({3.0f, 2.0f, 0.0f});
    rig->vcamMain->setFollowTarget(target);
    frames(2, 0.01f);
  }
  Vec3 camera() const { return rig->cameraPosition(); }
  // The noise is left out of SetUp() so that a test can also look at the rig before it has one.
  // Shakes need this call first.
  void usePerlin() {
    rig->perlin = engine::Handle<engine::CameraNoise>(rig->vcamMain->gameObject().get<engine::CameraNoise>());
  }

  CameraOnload* rig = nullptr;
  GameObject* target = nullptr;
};

TEST_F(RigAloneTest, ASettleCheckEndsWhenTheCameraRests) {
  engine::LogCapture log;
  const engine::RoutineHandle check = rig->startRoutine(rig->checkMovement(), "check");
  // The flag is already up when startRoutine() returns, so a caller can wait on it at once without
  // first stepping a frame.
  EXPECT_TRUE(rig->isMoving);
  EXPECT_FALSE(rig->getDoneMoving());
  frames(5, 0.01f);
  EXPECT_FALSE(rig->isMoving) << "a camera on a still target rests at once";
  // Without this check a settle that ended by running out of time could pass for a camera at rest.
  EXPECT_FALSE(log.contains("did not come to rest within 2 s"));
  EXPECT_FALSE(check.running());
}

TEST_F(RigAloneTest, ASettleCheckGivesUpAfterTwoSecondsOnACameraThatNeverRests) {
  engine::LogCapture log;
  rig->startRoutine(rig->checkMovement(), "check");
  float x = 3.0f;
  auto moving = [&](float seconds) {
    // Rounding matters, as a float quotient such as 1.95 / 0.01 may fall just under 195 and plain
    // truncation would then lose a frame.
    for (int n = 0; n < static_cast<int>(std::lround(seconds / 0.01f)); ++n) {
      x += 1.0f;
      target->transform().setPosition({x, 2.0f, 0.0f});
      frames(1, 0.01f);
    }
  };
  moving(1.95f);
  EXPECT_TRUE(rig->isMoving) << "still moving before the allowance runs out";
  EXPECT_FALSE(log.contains("did not come to rest within 2 s"));
  // Ten more frames bring the total to 2.05 s, just past the allowance. The camera is still being
  // pulled along a unit a frame, so only the time limit can have ended the check.
  moving(0.1f);
  EXPECT_FALSE(rig->isMoving);
  EXPECT_EQ(log.count("did not come to rest within 2 s"), 1);
}

TEST_F(RigAloneTest, ACameraMovingLessThanATenthBetweenChecksCountsAsResting) {
  // Without damping the camera takes the same 0.05 steps as its target, which keeps each move
  // below a tenth. The loop covers at most 0.2 s, so the two-second limit cannot be what ends the
  // check.
  rig->vcamMain->damping = {0.0f, 0.0f};
  rig->startRoutine(rig->checkMovement(), "check");
  float x = 3.0f;
  for (int n = 0; n < 20 && rig->isMoving; ++n) {
    x += 0.05f;
    target->transform().setPosition({x, 2.0f, 0.0f});
    frames(1, 0.01f);
  }
  EXPECT_FALSE(rig->isMoving) << "a slow drift settles";
}

TEST_F(RigAloneTest, AShakeFadesLinearlyToNothing) {
  usePerlin();
  engine::CameraNoise* noise = rig->perlin.get();
  rig->shakeCam(3.0f, 1.0f);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 3.0f);
  EXPECT_FLOAT_EQ(rig->startingIntensity, 3.0f);
  EXPECT_FLOAT_EQ(rig->shakeTimerTotal, 1.0f);
  // Half of the second has passed after 25 frames of 0.02 s, so the strength is 3 * (1 - 0.5) =
  // 1.5. Another 25 bring it to nothing.
  frames(25, 0.02f);
  EXPECT_NEAR(noise->amplitudeGain, 1.5f, 0.01f);
  frames(25, 0.02f);
  EXPECT_NEAR(noise->amplitudeGain, 0.0f, 1e-3f);
  // The few frames past the end allow for rounding in the summed time; after them the strength
  // must be exactly zero, so no faint shaking is left.
  frames(5, 0.02f);
  EXPECT_EQ(noise->amplitudeGain, 0.0f);
}

TEST_F(RigAloneTest, WithoutNoiseOrTimeAShakeDoesNothing) {
  engine::CameraNoise* noise = rig->vcamMain->gameObject().get<engine::CameraNoise>();
  // The noise exists on the camera, but the rig has not taken it yet. The call must leave the
  // timer untouched as well, or a shake would be pending once the noise arrives.
  rig->shakeCam(3.0f, 1.0f);
  EXPECT_EQ(noise->amplitudeGain, 0.0f) << "before the set-up took the noise";
  EXPECT_EQ(rig->shakeTimer, 0.0f);
  usePerlin();
  // A length of zero leaves nothing to divide the fade by, so this case must not set a strength
  // that no later frame takes away.
  rig->shakeCam(3.0f, 0.0f);
  frames(10, 0.02f);
  EXPECT_EQ(noise->amplitudeGain, 0.0f) << "a shake of no length never lingers";
}

TEST_F(RigAloneTest, TheNpcCameraTakesOverAndGivesBackAfterATenth) {
  GameObject* speaker = GameObject::create("speaker");
  speaker->transform().setPosition({9.0f, 2.0f, 0.0f});
  rig->setFollowTarget(speaker);
  EXPECT_FALSE(rig->vcamMain->gameObject().activeSelf());
  EXPECT_TRUE(rig->vcamNpc->gameObject().activeSelf());
  EXPECT_EQ(rig->vcamNpc->followTarget(), speaker);
  rig->resetCamToPlayer();
  // Nine frames make 0.09 s, just short of the tenth after which the player's camera returns.
  frames(9, 0.01f);
  EXPECT_TRUE(rig->vcamNpc->gameObject().activeSelf()) << "not yet";
  rig->setFollowTarget(speaker);
  // These 0.2 s reach well past the moment of the first return, so a return that was only delayed
  // and not cancelled would show.
  frames(20, 0.01f);
  EXPECT_TRUE(rig->vcamNpc->gameObject().activeSelf()) << "a new target within the tenth cancels the return";
  rig->resetCamToPlayer();
  frames(11, 0.01f);
  EXPECT_TRUE(rig->vcamMain->gameObject().activeSelf());
  EXPECT_FALSE(rig->vcamNpc->gameObject().activeSelf());
}

TEST_F(RigAloneTest, ATransitEndsOnceTheCameraStops) {
  GameObject* stone = GameObject::create("stone");
  stone->transform().setPosition({20.0f, 6.0f, 0.0f});
  rig->setFollowTarget(stone);
  const engine::RoutineHandle transit = rig->startRoutine(rig->checkCamDoneTransit(), "transit");
  std::vector<Vec3> seen;
  // The cap keeps a transit that never ends from hanging the test; the check after the loop then
  // fails instead.
  for (int n = 0; n < 1000 && transit.running(); ++n) {
    frames(1, 0.01f);
    seen.push_back(camera());
  }
  ASSERT_FALSE(transit.running());
  // This also makes sure that the indexes down to n - 4 used below exist.
  ASSERT_GE(seen.size(), 20u) << "a damped move takes a while";
  EXPECT_NEAR(camera().x, 20.0f, 1e-3f);
  EXPECT_NEAR(camera().y, 6.0f, 1e-3f);
  // The look of a frame sees where the previous frame left the camera.
  const size_t n = seen.size();
  // Positions are stored after each frame, but the routine looks before the camera moves. Its last
  // look, in frame n - 1, therefore compares the places stored at n - 2 and n - 3. The look before
  // that used n - 3 and n - 4 and must still have been over the limit, or the routine ended late.
  EXPECT_LE((seen[n - 2] - seen[n - 3]).length(), CameraOnload::kTransitDone);
  EXPECT_GT((seen[n - 3] - seen[n - 4]).length(), CameraOnload::kTransitDone) << "it ended at the first still look";
}

TEST_F(RigAloneTest, BlockYaxisHoldsTheHeightWhileTheCameraFollowsSideways) {
  // With damping off the camera reaches its place at once, so three frames are enough and any
  // difference in height is the block's doing.
  rig->vcamMain->damping = {0.0f, 0.0f};
  auto* block = rig->vcamMain->gameObject().add<BlockYaxis>();
  EXPECT_FLOAT_EQ(block->m_Yposition, -10.0f);
  target->transform().setPosition({5.0f, 20.0f, 0.0f});
  frames(3, 0.02f);
  EXPECT_NEAR(camera().x, 5.0f, 1e-4f);
  EXPECT_NEAR(camera().y, -10.0f, 1e-4f);
  target->transform().setPosition({12.0f, 30.0f, 0.0f});
  // The held height is read anew while running, so changing the field moves the camera without
  // adding the component again.
  block->m_Yposition = -4.0f;
  frames(3, 0.02f);
  EXPECT_NEAR(camera().x, 12.0f, 1e-4f);
  EXPECT_NEAR(camera().y, -4.0f, 1e-4f);
  block->setEnabled(false);
  frames(3, 0.02f);
  EXPECT_NEAR(camera().y, 30.0f, 1e-4f) << "off, the height follows again";
}

// ---- in the world ------------------------------------------------------------

class CameraInTheWorldTest : public world_test::WorldTest {
 protected:
  CameraOnload* rig() const { return db->camOnLoad.get(); }
  GameObject* header() const { return scene().find(mapOpenHeader::kTemplate); }
  std::string headerText() const {
    // Gives an empty text both when there is no banner and when the object found carries no banner
    // component, so callers need no null checks of their own.
    GameObject* banner = header();
    const mapOpenHeader* shown = banner ? banner->get<mapOpenHeader>() : nullptr;
    return shown ? shown->text() : std::string();
  }
  // Frames until the set-up of the map has shown its banner.
  bool untilHeader(int limit = 400) {
    // The text is checked before a frame is run, so a banner that is already up ends the wait
    // without time passing.
    for (int n = 0; n < limit; ++n) {
      if (!headerText().empty()) return true;
      frames(1);
    }
    return false;
  }
  std::string expectedHeader(int mapIndex, const std::string& name) const {
    // The level comes from the map's own record and sets both the number and the colour, so the
    // expected text follows the map data.
    const int level = maps->getMap(mapIndex)->level;
    return StaticTool::coloring("LV " + std::to_string(level) + " " + name, StaticTool::getStringLvColor(level));
  }
  engine::Rect polygonBounds() const {
    // The shape is looked up by name on each call, because a map change brings another one;
    // keeping the pointer would leave it referring to the old map.
    const auto* shape = scene().find("CAMRESTRAINS")->get<engine::PolygonCollider2D>();
    const std::vector<engine::Vec2> points = shape->worldPoints();
    return engine::boundingRect(points);
  }
  // Keeps scene() usable from const helpers.
  engine::Scene& scene() const { return engine->scene(); }
};

TEST_F(CameraInTheWorldTest, AfterALoadTheViewAndTheMapAreMeasuredAndBothCamerasConfined) {
  enterWorld();
  ASSERT_TRUE(untilHeader());
  const CameraOnload* camera = rig();
  ASSERT_NE(camera, nullptr);
  const engine::Camera* eye = camera->gameObject().child(0)->get<engine::Camera>();
  ASSERT_NE(eye, nullptr);
  // The orthographic size is half the height of the view. The full height is twice that, and the
  // width is the height times the aspect.
  EXPECT_FLOAT_EQ(StaticTool::camBounds.x, 2.0f * CameraOnload::kOrthographicSize * eye->aspect());
  EXPECT_FLOAT_EQ(StaticTool::camBounds.y, 2.0f * CameraOnload::kOrthographicSize);
  GameObject* bounds = scene().find("CAMRESTRAINS");
  const auto* shape = bounds->get<engine::PolygonCollider2D>();
  EXPECT_EQ(StaticTool::mapCenter, bounds->transform().position());
  // The extent is a half size, read from the polygon's first point in its own coordinates. The
  // sign is dropped because that corner may lie on any side of the middle.
  EXPECT_FLOAT_EQ(StaticTool::mapExtend.x, std::fabs(shape->points()[0].x));
  EXPECT_FLOAT_EQ(StaticTool::mapExtend.y, std::fabs(shape->points()[0].y));
  const engine::Rect r = polygonBounds();
  ASSERT_TRUE(camera->vcamMain->confinerBounds().has_value());
  ASSERT_TRUE(camera->vcamNpc->confinerBounds().has_value());
  EXPECT_EQ(*camera->vcamMain->confinerBounds(), r);
  EXPECT_EQ(*camera->vcamNpc->confinerBounds(), r);
  EXPECT_EQ(camera->vcamMain->followTarget(), &player()->gameObject());
  // On the player, as far as the map's edges let it.
  const float halfW = StaticTool::camBounds.x / 2.0f, halfH = StaticTool::camBounds.y / 2.0f;
  const Vec3 body = player()->transform().position();
  const Vec3 at = camera->cameraPosition();
  // The view may not pass the map's edge, so its middle stays half a view inside. On a map from x
  // = 0 to 40 with a half width of 8, a player at 3 leaves the camera at 8. The tolerance of 0.3
  // leaves room for a camera still closing in.
  EXPECT_NEAR(at.x, std::clamp(body.x, r.x + halfW, r.x + r.w - halfW), 0.3f);
  EXPECT_NEAR(at.y, std::clamp(body.y, r.y + halfH, r.y + r.h - halfH), 0.3f);
  EXPECT_GE(at.x - halfW, r.x - 1e-3f);
  EXPECT_LE(at.x + halfW, r.x + r.w + 1e-3f);
  frames(2);
  EXPECT_NE(camera->perlin.get(), nullptr) << "the set-up took the noise once the first map's set-up ended";
}

TEST_F(CameraInTheWorldTest, TheBannerComesHalfASecondAfterTheCameraRests) {
  enterWorld();
  ASSERT_TRUE(untilHeader());
  ASSERT_EQ(headerText(), expectedHeader(15, "Willow Town"));
  maps->LoadMap(maps->getMap(0), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  bool wasMoving = false;
  double restedAt = -1.0, shownAt = -1.0;
  for (int n = 0; n < 600 && shownAt < 0.0; ++n) {
    frames(1);
    // The flag is also down before the settle check begins, so rest counts only once movement has
    // been seen. Otherwise the time of rest would be taken too early.
    if (rig()->isMoving) wasMoving = true;
    if (wasMoving && !rig()->isMoving && restedAt < 0.0) restedAt = engine::Time::time();
    // The scene's name is part of the condition, so that a banner still showing from the first map
    // is not taken for the new one.
    if (!headerText().empty() && scene().name() == "map0") shownAt = engine::Time::time();
  }
  ASSERT_TRUE(wasMoving);
  ASSERT_GE(restedAt, 0.0);
  ASSERT_GE(shownAt, 0.0);
  EXPECT_GE(shownAt - restedAt, CameraOnload::kHeaderDelay - 1e-3);
  // The upper limit allows a little over the delay, since the banner can appear only on a frame
  // and the times are read after each one.
  EXPECT_LE(shownAt - restedAt, CameraOnload::kHeaderDelay + 0.05);
  EXPECT_EQ(headerText(), expectedHeader(0, "Bamboo Valley"));
  const Vec3 at = rig()->cameraPosition();
  const Vec3 banner = header()->transform().position();
  EXPECT_FLOAT_EQ(banner.x, at.x);
  // Over the middle, in the upper band of the view.
  EXPECT_FLOAT_EQ(banner.y, rig()->bannerPosition().y);
  EXPECT_GT(banner.y, at.y + 1.0f);
  EXPECT_FLOAT_EQ(banner.z, 1.0f);
  // It fades and takes itself away.
  frames(static_cast<int>(mapOpenHeader::kShowTime / 0.02f) + 5);
  EXPECT_EQ(header(), nullptr);
}

TEST_F(CameraInTheWorldTest, OnlyTheFirstLoadRunsTheOneTimeSetUp) {
  enterWorld();
  ASSERT_TRUE(untilHeader());
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  ASSERT_NE(dialogs, nullptr);
  EXPECT_TRUE(dialogs->onDialog.has(rig()));
  EXPECT_TRUE(dialogs->offDialog.has(rig()));
  // The numbers of handlers are taken after the first load, so the later loads are compared with a
  // rig that is already hooked up.
  const size_t opens = dialogs->onDialog.count(), closes = dialogs->offDialog.count();
  // Map 0 comes twice, so returning to a map already visited is covered as well as reaching a new
  // one.
  for (int index : {0, 2, 0}) {
    maps->LoadMap(maps->getMap(index), -1, 0, {12.0f, 3.0f, 0.0f}, false);
    ASSERT_TRUE(untilLoaded());
    ASSERT_TRUE(untilHeader()) << "a banner after every arrival, map " << index;
  }
  EXPECT_EQ(dialogs->onDialog.count(), opens) << "each handler once";
  EXPECT_EQ(dialogs->offDialog.count(), closes);
  // Taken off by hand, the hooks stay off: later loads skip the one-time part.
  dialogs->onDialog.unsubscribeOwner(rig());
  maps->LoadMap(maps->getMap(2), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  ASSERT_TRUE(untilHeader());
  EXPECT_FALSE(dialogs->onDialog.has(rig()));
  EXPECT_EQ(*rig()->vcamMain->confinerBounds(), polygonBounds()) << "but they re-confine";
  EXPECT_EQ(StaticTool::mapCenter, scene().find("CAMRESTRAINS")->transform().position());
}

TEST_F(CameraInTheWorldTest, ADialogTurnsTheViewToTheSpeakerAndBack) {
  enterWorld();
  ASSERT_TRUE(untilHeader());
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  GameObject* speaker = GameObject::create("speaker");
  speaker->transform().setPosition(player()->transform().position() + Vec3{3.0f, 0.0f, 0.0f});
  // The speaker has to be set before the dialog begins, as the rig turns to this target when the
  // dialog opens.
  dialogs->targetForCam = engine::Handle<GameObject>(speaker);
  dialogs->beginDialog();
  EXPECT_FALSE(rig()->vcamMain->gameObject().activeSelf());
  EXPECT_TRUE(rig()->vcamNpc->gameObject().activeSelf());
  EXPECT_EQ(rig()->vcamNpc->followTarget(), speaker);
  dialogs->finishDialog();
  // Two frames are less than the tenth before the return, so the second dialog opens while the
  // return is still pending. The 15 frames after it would have been enough for that return to
  // happen.
  frames(2);
  dialogs->beginDialog();
  frames(15);
  EXPECT_TRUE(rig()->vcamNpc->gameObject().activeSelf()) << "a talk right after keeps the NPC camera";
  dialogs->finishDialog();
  // Six frames outlast the tenth, and with no new dialog the player's camera takes over again.
  frames(6);
  EXPECT_TRUE(rig()->vcamMain->gameObject().activeSelf());
  EXPECT_FALSE(rig()->vcamNpc->gameObject().activeSelf());
}

}  // namespace
