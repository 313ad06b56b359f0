/*
 * Leads a Walker through its control states and checks the timers, animations, sounds, effects and
 * speeds that go with them. Where a start on firm ground matters the walker is settled first; then
 * input fields or pressed flags are set and the scene is stepped, or changeState or doingIdle is
 * called directly to look at one transition alone. Time is counted in steps of 0.02 s, with checks
 * placed just before and just after a limit. The dialog test works through events instead, raised
 * by a dialog manager and a canvas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/WalkerFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

using engine::GameObject;
using engine::Vec2;
using testing_support::Walker;
using testing_support::WalkerOf;

namespace {

// One sound request as it was made; the sound type is not kept.
struct sound {
  std::string track;
  float spd;
  bool loop;
};

// Records the sounds it asks for.
class StateListener : public Walker {
 public:
  std::vector<sound> sounds;
  // Notes the request before passing it on, so the normal playback still takes place.
  void playSoundExternal(const std::string& track, float spd, bool isLoop, const std::string& sType) override {
    sounds.push_back({track, spd, isLoop});
    Walker::playSoundExternal(track, spd, isLoop, sType);
  }
};

class ControlStatesTest : public testing_support::WalkerTest {};

// ---- Landing ---------------------------------------------------------------------

TEST_F(ControlStatesTest, ALongFallOntoFirmGroundEndsInALandingCrouch) {
  struct Case {
    std::string layer;
    bool crouches;
  };
  for (const Case& c : std::vector<Case>{{"PlatformGround", true}, {"BridgeGround", true}, {"IceGround", true},
                                         {"Ground", true}, {"SwampGround", false}}) {
    SCOPED_TRACE(c.layer);
    ground(c.layer, {0, -0.5f}, {20, 1}, "landing");
    // A drop from 8 is well over the fall of five that the next test finds to be the limit for a
    // landing crouch.
    Walker* w = walker({0, 8});
    w->changeState(controlState::fall);
    // Stops at the first contact, after 200 steps at the most; the extra step after it lets the
    // fall state react to the ground.
    for (int n = 0; n < 200 && !w->onGround; ++n) steps(1);
    steps(1);
    if (c.crouches) {
      EXPECT_EQ(w->currentState, controlState::crouch);
      EXPECT_EQ(animation(w), "land");
      EXPECT_TRUE(showing("landsmoke"));
      // The landing crouch holds for 0.3 s whatever the input says.
      w->inputX = 1;
      // After 0.24 s the crouch must still hold; six more steps make 0.36 s and must have ended
      // it.
      steps(12);
      EXPECT_EQ(w->currentState, controlState::crouch);
      steps(6);
      EXPECT_NE(w->currentState, controlState::crouch);
      EXPECT_FALSE(w->landingcrouch);
    } else {
      // Only the crouch is ruled out, since the swamp case makes no claim about which state
      // follows.
      EXPECT_NE(w->currentState, controlState::crouch);
    }
    freshScene();
  }
}

TEST_F(ControlStatesTest, AFallOfExactlyFiveLandsStanding) {
  // The limit is strict: a drop of 5.0 still lands standing, while 5.01 crouches and raises smoke.
  for (const auto& [drop, crouches] : std::vector<std::pair<float, bool>>{{5.0f, false}, {5.01f, true}}) {
    SCOPED_TRACE(drop);
    ground("PlatformGround", {0, -0.5f}, {20, 1}, "platform");
    Walker* w = walker({0, 0});
    settle(w);
    ASSERT_TRUE(w->onGround);
    w->changeState(controlState::fall);
    // The height fallen is measured from fallPos down to the feet. Writing it by hand gives an
    // exact drop that a simulated fall could not, and doing so after changeState keeps the entry
    // from replacing it.
    w->fallPos = feetY(w) + drop;
    steps(1);
    EXPECT_EQ(w->currentState == controlState::crouch, crouches);
    EXPECT_EQ(showing("landsmoke"), crouches);
    freshScene();
  }
}

// ---- Crouch ----------------------------------------------------------------------

TEST_F(ControlStatesTest, CrouchingDropsThroughAOneWayPlatformAfterAFifthOfASecond) {
  floorAndPlatform(4.0f);
  Walker* w = walker({12, 4.2f});
  settle(w);
  // Makes sure the walker stands on the platform and not on the floor, or the drop would prove
  // nothing.
  ASSERT_NEAR(feetY(w), 4.0f, 0.1f);
  w->inputY = -1;
  w->crouchPressed = true;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::crouch);
  EXPECT_EQ(animation(w), "crouch");
  steps(8);  // 0.16 s
  EXPECT_NEAR(feetY(w), 4.0f, 0.1f);
  // Now 0.24 s have passed since the crouch began, just beyond the fifth of a second.
  steps(4);
  EXPECT_LT(feetY(w), 3.7f);
  // The platform is remembered as ignored, which lets the body pass through it instead of being
  // caught again.
  EXPECT_EQ(w->ignoredGround.size(), 1u);
  steps(100);
  EXPECT_NEAR(feetY(w), 0.0f, 0.1f);  // on the floor beneath
}

TEST_F(ControlStatesTest, CrouchingOnHardGroundNeverDrops) {
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  w->inputY = -1;
  w->crouchPressed = true;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::crouch);
  // Pressed again while already crouching, so that a second press cannot start a drop either.
  w->crouchPressed = true;
  // 1.2 s is six times the delay after which a one-way platform would have let go.
  steps(60);
  EXPECT_EQ(w->currentState, controlState::crouch);
  EXPECT_NEAR(feetY(w), 0.0f, 0.1f);
  EXPECT_TRUE(w->ignoredGround.empty());
  // No timer means that a drop was not even begun, as opposed to begun and then stopped.
  EXPECT_FALSE(w->crouchTimer);
  // Letting go stands up.
  w->inputY = 0;
  // Releasing the downward input is enough; crouchPressed is not cleared by the test.
  steps(1);
  EXPECT_EQ(w->currentState, controlState::idle);
}

// ---- Hurt ------------------------------------------------------------------------

TEST_F(ControlStatesTest, AHurtLastsAtLeastAThirdOfASecondThenASecondOfCoolDown) {
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  w->dmgForce = {-300, 0, 0};
  w->isHit = true;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::takedmg);
  EXPECT_EQ(animation(w), "hit");
  // Entering the state uses up the flag, so one blow cannot start the hurt a second time.
  EXPECT_FALSE(w->isHit);
  w->inputX = 1;  // walking away must wait
  steps(13);      // 0.26 s
  EXPECT_EQ(w->currentState, controlState::takedmg);
  // 17 steps are 0.34 s, just past a third of a second, and the input that was held all along now
  // takes effect.
  steps(4);
  EXPECT_EQ(w->currentState, controlState::move);
  ASSERT_TRUE(w->hitCoolDownTimer);
  // The cool-down starts when the hurt ends and not when the blow lands, so nearly the whole
  // second is still left.
  EXPECT_NEAR(w->hitCoolDownTimer->timer, 1.0f, 0.05f);
  steps(45);
  EXPECT_TRUE(w->hitCoolDownTimer);
  // 45 steps, 0.9 s, left it running; 55 steps, 1.1 s, must have ended it.
  steps(10);
  EXPECT_FALSE(w->hitCoolDownTimer);
}

// ---- Jump ------------------------------------------------------------------------

TEST_F(ControlStatesTest, JumpsCountUpWithTheirSoundsAnimationsAndPuffs) {
  struct Case {
    int count;
    std::string track, anim, puff;
  };
  floorAndPlatform();
  auto* w = walker<StateListener>({2, 0.2f});
  settle(w);
  // The first jump is a case of its own. After it, even counts use jump3 with jump2 and odd counts
  // jump2 with jump, both with the water puff.
  for (const Case& c : std::vector<Case>{{1, "jump1", "jump", "landsmoke"},
                                         {2, "jump3", "jump2", "moveWater"},
                                         {3, "jump2", "jump", "moveWater"},
                                         {4, "jump3", "jump2", "moveWater"},
                                         {5, "jump2", "jump", "moveWater"}}) {
    SCOPED_TRACE(c.count);
    // Cleared for each round, so that front() is the sound of this jump and not of an earlier one.
    w->sounds.clear();
    w->changeState(controlState::jump);
    EXPECT_EQ(w->jCount, c.count);
    ASSERT_FALSE(w->sounds.empty());
    EXPECT_EQ(w->sounds.front().track, c.track);
    EXPECT_FLOAT_EQ(w->sounds.front().spd, 1.5f);
    EXPECT_EQ(animation(w), c.anim);
    EXPECT_TRUE(showing(c.puff));
    // One step is too short to land, so the count carries on into the next round instead of
    // starting over.
    steps(1);
  }
}

TEST_F(ControlStatesTest, AJumpLeapsUpAndAlongTwiceAsSlowlyAlongInWater) {
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  w->inputX = -1;
  w->changeState(controlState::jump);
  EXPECT_FLOAT_EQ(w->rb->velocity().x, -3.0f);
  EXPECT_FLOAT_EQ(w->rb->velocity().y, Controller2D::jumpForceDefault);
  // Set by hand, with no water in the scene. The jump follows without a step, so the state cannot
  // be worked out anew in between.
  w->currentPlatformState = PlatformState::insideWater;
  w->changeState(controlState::jump);
  // The speed along falls from 3 to 2 in water.
  EXPECT_FLOAT_EQ(w->rb->velocity().x, -2.0f);
  EXPECT_FALSE(w->jumpPressed);
}

TEST_F(ControlStatesTest, AJumpRisesSomersaultsFallsAndLands) {
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  w->jumpPressed = true;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::jump);
  bool scrolled = false;
  for (int n = 0; n < 100 && w->currentState == controlState::jump; ++n) {
    steps(1);
    // The somersault is a passing animation, so it is looked for at each step and remembered once
    // seen.
    scrolled = scrolled || animation(w) == "scroll";
  }
  EXPECT_TRUE(scrolled);
  EXPECT_EQ(w->currentState, controlState::fall);
  settle(w);
  EXPECT_EQ(w->currentState, controlState::idle);
}

// ---- Idle ------------------------------------------------------------------------

TEST_F(ControlStatesTest, StoppingAfterAWalkSlowsDownThenIdles) {
  floorAndPlatform();
  auto* w = walker<StateListener>({2, 0.2f});
  settle(w);
  w->inputX = 1;
  steps(5);
  ASSERT_EQ(w->currentState, controlState::move);
  EXPECT_GT(w->moves, 0);
  // Drops the sounds of the walk, so that what is found below was asked for while stopping.
  w->sounds.clear();
  w->inputX = 0;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::idle);
  EXPECT_TRUE(w->shouldSlowingDown);
  EXPECT_FLOAT_EQ(w->animator->speed, 0.8f);
  // The state is idle already, but the walking animation goes on at reduced speed until the
  // slowdown is over.
  EXPECT_EQ(animation(w), "move");
  ASSERT_FALSE(w->sounds.empty());
  EXPECT_EQ(w->sounds.back().track, "move");
  EXPECT_TRUE(w->sounds.back().loop);
  EXPECT_FLOAT_EQ(w->sounds.back().spd, 0.6f * w->getMoveSoundSpd());
  steps(23);  // 0.46 s
  EXPECT_FALSE(w->startPlayIdleAfterSlowingDown);
  // 27 steps are 0.54 s, just past the half second after which the idle animation takes over at
  // normal speed.
  steps(4);
  EXPECT_TRUE(w->startPlayIdleAfterSlowingDown);
  EXPECT_EQ(animation(w), "idle");
  EXPECT_FLOAT_EQ(w->animator->speed, 1.0f);
}

TEST_F(ControlStatesTest, IdleTakesTheFirstOfItsTransitionsThatApplies) {
  using Set = std::function<void(Walker&)>;
  struct Row {
    std::string what;
    Set set;
    controlState expected;
  };
  // The order of the rows is the order of precedence under test, so moving one changes what is
  // checked.
  const std::vector<Row> rows = {
      {"hit", [](Walker& w) { w.isHit = true; }, controlState::takedmg},
      {"atk", [](Walker& w) { w.atkPressed = true; }, controlState::atk},
      {"cultivate", [](Walker& w) { w.cultivationPressed = true; }, controlState::cultivate},
      {"dialog", [](Walker& w) { w.dialogPressed = true; }, controlState::dialog},
      {"breakthrough", [](Walker& w) { w.breakthroughPressed = true; }, controlState::breakthrough},
      // Flying with the crouch key down moves, before anything below.
      {"fly", [](Walker& w) { w.flyPressed = true; }, controlState::move},
      {"jump", [](Walker& w) { w.jumpPressed = true; }, controlState::jump},
      {"fall", [](Walker& w) { w.onGround = false; }, controlState::fall},
      {"crouch", [](Walker& w) { w.inputY = -1; w.crouchPressed = true; }, controlState::crouch},
      {"move", [](Walker& w) { w.inputX = 1; }, controlState::move},
  };
  floorAndPlatform();
  for (size_t first = 0; first < rows.size(); ++first) {
    SCOPED_TRACE(rows[first].what);
    // Walkers of earlier rounds stay in the scene, so each new one starts 3 units further along
    // and does not overlap them.
    Walker* w = walker({2.0f + static_cast<float>(first) * 3.0f, 0.2f}, "w" + rows[first].what);
    settle(w);
    ASSERT_EQ(w->currentState, controlState::idle);
    // Sets the row under test and all those below it at once. With first at "jump", for example,
    // fall, crouch and move apply as well, and jump must still win.
    for (size_t n = first; n < rows.size(); ++n) rows[n].set(*w);
    // Called directly because a whole step could probe the ground and undo the onGround = false of
    // the fall row.
    w->doingIdle();
    EXPECT_EQ(w->currentState, rows[first].expected);
  }
}

// ---- Cultivate and dialog --------------------------------------------------------

TEST_F(ControlStatesTest, CultivatingShowsItsAuraUntilItEnds) {
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  w->cultivationPressed = true;
  steps(1);
  ASSERT_EQ(w->currentState, controlState::cultivate);
  EXPECT_EQ(animation(w), "cultivate");
  ASSERT_EQ(w->followEffect.size(), 1u);
  EXPECT_EQ(w->followEffect.front().deName, "cultivate");
  EXPECT_TRUE(showing("cultivatingef"));
  EXPECT_TRUE(w->isInvoking("cultivateRecover"));
  // Switched off by hand so that the check at the end proves that leaving the state turns it on
  // again.
  w->hurtBox()->setActive(false);
  w->inputX = 1;
  steps(1);
  EXPECT_EQ(w->currentState, controlState::move);
  EXPECT_TRUE(w->followEffect.empty());
  EXPECT_FALSE(showing("cultivatingef"));
  // The repeating recovery must stop along with the state, or it would go on while the actor
  // walks.
  EXPECT_FALSE(w->isInvoking("cultivateRecover"));
  EXPECT_FALSE(w->cultivationPressed);
  EXPECT_TRUE(w->hurtBox()->activeSelf());
}

TEST_F(ControlStatesTest, DialogsHoldTheActorAndNeverSubscribeTwice) {
  // Created before the walker, so that there is a manager to subscribe to when the walker starts.
  auto* dialogs = GameObject::create("DialogManager")->add<DialogManagerv2>();
  floorAndPlatform();
  Walker* w = walker({2, 0.2f});
  settle(w);
  EXPECT_EQ(dialogs->onDialog.count(), 1u);
  EXPECT_EQ(dialogs->offDialog.count(), 1u);
  // Disabling and enabling again subscribes afresh, once.
  w->setEnabled(false);
  // Disabling takes the handler off again; left in place, it would be joined by a second one on
  // enabling.
  EXPECT_EQ(dialogs->onDialog.count(), 0u);
  w->setEnabled(true);
  steps(2);
  EXPECT_EQ(dialogs->onDialog.count(), 1u);
  EXPECT_EQ(dialogs->offDialog.count(), 1u);

  // Panels hold it the same way.
  auto* ui = GameObject::create("canvas")->add<canvasManager>();
  // The canvas arrives after the walker has started, so the walker has to be disabled and enabled
  // once to subscribe to it.
  central->canvas = ui;
  w->setEnabled(false);
  w->setEnabled(true);
  steps(2);
  // A second round with the canvas present would show a doubled handler as a count of 2.
  w->setEnabled(false);
  w->setEnabled(true);
  steps(2);
  EXPECT_EQ(ui->onUI.count(), 1u);
  EXPECT_EQ(ui->offUI.count(), 1u);
  // The flag is set before the event is raised because it is the state the actor looks at, while
  // the event only tells it to look.
  ui->onUIBool = true;
  ui->onUI.raise();
  EXPECT_TRUE(w->dialogPressed);
  ui->onUIBool = false;
  ui->offUI.raise();
  EXPECT_FALSE(w->dialogPressed);

  dialogs->beginDialog();
  EXPECT_TRUE(w->dialogPressed);
  steps(1);
  EXPECT_EQ(w->currentState, controlState::dialog);
  w->inputX = 1;
  // The walking input is held for five steps to show that dialog does not give way to it.
  steps(5);
  EXPECT_EQ(w->currentState, controlState::dialog);
  // An end call while a dialog or a panel still shows keeps the actor held.
  w->dialogEventSubcriberOff();
  EXPECT_TRUE(w->dialogPressed);
  ui->onUIBool = true;
  // The dialog is over, but the panel flag is still set, so the actor must not be released.
  dialogs->finishDialog();
  EXPECT_TRUE(w->dialogPressed);
  ui->onUIBool = false;
  // Clearing the panel flag by hand raises no event, so another dialog is begun and ended to let
  // the actor check again.
  dialogs->beginDialog();
  dialogs->finishDialog();
  EXPECT_FALSE(w->dialogPressed);
  steps(2);
  // inputX has been 1 since before the release, so the actor goes straight to move and not to
  // idle.
  EXPECT_EQ(w->currentState, controlState::move);
}

TEST_F(ControlStatesTest, AnActorStartedWithoutStatsSwitchesItselfOff) {
  GameObject* object = GameObject::create("bare");
  // The component is there but its stats are never filled in, which is the case under test.
  object->add<testing_support::FixedStatsObject>();
  object->add<Walker>();
  steps(1);
  // The whole object is switched off, not just the Walker component.
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
