// The player's controller in the world: a new character entered into the
// town with the real HUD, its stick, buttons and bars.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/FloatingJoystick.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/playercontrolStats.h"
#include "npc/NpcControllerv4.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/WorldFixture.h"

namespace {

// An active skill that records that it was asked and is never used.
class recordingSkill : public activeSkill {
 public:
  explicit recordingSkill(std::vector<int>* asked, int slot) : asked_(asked), slot_(slot) {}
  std::string checkUseCondition(Controller2D&) override {
    asked_->push_back(slot_);
    return "noteless";
  }

 private:
  std::vector<int>* asked_;
  int slot_;
};

class PlayerControllerTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    frames(5);
    p = player();
    ASSERT_NE(p, nullptr);
  }
  engine::Input& input() { return engine->input(); }
  canvasManager& hud() { return *db->canvas; }
  FloatingJoystick& stick() { return *hud().floatingJoystick(); }
  PlayerStats& stats() { return *p->stats; }
  engine::GameObject* holderChild(int n) { return hud().UIJoystick->child(n); }
  // Waits for the player to stand still on the ground.
  void settle() {
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
  }

  PlayerControllerv4* p = nullptr;
};

// ---- The stick and the pad -------------------------------------------------------

struct stickCase {
  int layout;
  engine::Vec2 stick;
  float inputX, inputY;
};

TEST_F(PlayerControllerTest, TheStickBecomesInputByTheLayout) {
  const stickCase cases[] = {
      {0, {0.01f, 0.0f}, 1.0f, 0.0f},   {0, {-0.01f, 0.0f}, -1.0f, 0.0f}, {0, {0.0f, 0.3f}, 0.0f, 0.0f},
      {0, {0.0f, 0.31f}, 0.0f, 1.0f},   {0, {0.0f, -0.31f}, 0.0f, -1.0f}, {1, {0.3f, 0.0f}, 0.0f, 0.0f},
      {1, {0.31f, 0.0f}, 1.0f, 0.0f},   {1, {-0.31f, 0.0f}, -1.0f, 0.0f}, {1, {0.0f, 0.31f}, 0.0f, 1.0f},
      {1, {0.01f, -0.3f}, 0.0f, 0.0f},
  };
  for (const stickCase& c : cases) {
    StaticTool::savePlayPref("controllert", c.layout);
    p->updateControllerType();
    stick().setInput(c.stick);
    p->inputFromJoyStick();
    EXPECT_EQ(p->inputX, c.inputX) << "layout " << c.layout << " stick " << c.stick.x << ", " << c.stick.y;
    EXPECT_EQ(p->inputY, c.inputY) << "layout " << c.layout << " stick " << c.stick.x << ", " << c.stick.y;
    EXPECT_EQ(p->joyStickX, c.stick.x);
  }
}

TEST_F(PlayerControllerTest, ThePadShowsOnlyInItsLayoutAndDimsThePressedArrow) {
  engine::GameObject* pad = hud().UIDirectPad.get();
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(pad->activeSelf()) << "the floating stick is the default";
  everythingDatabase::setControllerT(1);
  EXPECT_TRUE(pad->activeSelf());
  stick().setInput({0.0f, 0.9f});
  p->inputFromJoyStick();
  const auto alphaOf = [pad](int n) { return pad->child(n)->child(0)->get<engine::ui::Image>()->color.a; };
  EXPECT_FLOAT_EQ(alphaOf(0), 0.5f) << "up";
  for (int n : {1, 2, 3}) EXPECT_FLOAT_EQ(alphaOf(n), 1.0f) << n;
  stick().setInput({-0.9f, -0.9f});
  p->inputFromJoyStick();
  EXPECT_FLOAT_EQ(alphaOf(0), 1.0f);
  EXPECT_FLOAT_EQ(alphaOf(1), 0.5f) << "down";
  EXPECT_FLOAT_EQ(alphaOf(2), 0.5f) << "left";
  EXPECT_FLOAT_EQ(alphaOf(3), 1.0f);
  everythingDatabase::setControllerT(0);
  EXPECT_FALSE(pad->activeSelf());
}

// ---- Jumps and unlocks -----------------------------------------------------------

TEST_F(PlayerControllerTest, AJumpNeedsMoreThanPointEightUpAndAJumpLeft) {
  struct {
    float inputY;
    int jCount, jMax;
    bool jump;
  } cases[] = {{0.8f, 0, 2, false}, {0.81f, 0, 2, true}, {1.0f, 1, 2, true}, {1.0f, 2, 2, false}, {1.0f, 3, 2, false}};
  for (const auto& c : cases) {
    p->inputY = c.inputY;
    p->jCount = c.jCount;
    p->jMax = c.jMax;
    p->CheckCrouchAndJump();
    EXPECT_EQ(p->jumpPressed, c.jump) << c.inputY << " with " << c.jCount << " of " << c.jMax;
  }
}

TEST_F(PlayerControllerTest, TheMainMissionsGrantJumpsInARowAndFlight) {
  const struct {
    int mission, jumps;
    bool fly;
  } cases[] = {{0, 1, false}, {19, 1, false}, {20, 2, false}, {24, 2, false}, {25, 2, true},
               {32, 2, true}, {33, 4, true},  {46, 4, true},  {47, 6, true}};
  for (const auto& c : cases) {
    stats().currentMainM = c.mission;
    p->resetControllerData();
    EXPECT_EQ(p->jMax, c.jumps) << "mission " << c.mission;
    EXPECT_EQ(holderChild(2)->activeSelf(), c.fly) << "the fly button at mission " << c.mission;
    EXPECT_EQ(p->canFly(), c.fly);
  }
}

TEST_F(PlayerControllerTest, AControlRewardAddsItsFlagsAndNoneDoesNothing) {
  const playercontrolStats before = stats().playerControlData;
  p->takeControllerReward(nullptr);
  EXPECT_EQ(stats().playerControlData.canfly, before.canfly);
  EXPECT_EQ(stats().playerControlData.jcout, before.jcout);

  playercontrolStats fly;
  fly.canfly = true;
  p->takeControllerReward(&fly);
  playercontrolStats water;
  water.canWalkOnWater = true;
  p->takeControllerReward(&water);
  EXPECT_TRUE(stats().playerControlData.canfly) << "an earlier flag stays";
  EXPECT_TRUE(stats().playerControlData.canWalkOnWater);
  EXPECT_FALSE(stats().playerControlData.canCul);
  EXPECT_TRUE(p->canWalOnWater);
  EXPECT_TRUE(holderChild(2)->activeSelf()) << "the fly button";
  EXPECT_FALSE(holderChild(3)->activeSelf()) << "the cultivate button";
  EXPECT_FALSE(holderChild(1)->activeSelf()) << "the remote-attack control";
  EXPECT_EQ(p->equipedRemoteAtk, nullptr);
}

TEST_F(PlayerControllerTest, UnlockingTheRemoteAttackEquipsTheFlyingSwordsAndSwapsTheIcons) {
  ASSERT_NE(p->equipedMeleeAtk, nullptr);
  playercontrolStats remote;
  remote.canRemote = true;
  p->takeControllerReward(&remote);
  ASSERT_NE(p->equipedRemoteAtk, nullptr);
  EXPECT_EQ(p->equipedRemoteAtk->index, 3);
  EXPECT_EQ(stats().equipednormalatk[1], p->equipedRemoteAtk);
  EXPECT_TRUE(holderChild(1)->activeSelf());
  frames(3);
  ASSERT_NE(p->firstWeapon.get(), nullptr);
  ASSERT_NE(p->secondWeapon.get(), nullptr);
  const auto iconOf = [](engine::ui::Button* b) { return b->gameObject().get<engine::ui::Image>()->sprite; };
  const auto meleeIcon = db->getSkillSprite(*p->equipedMeleeAtk);
  const auto remoteIcon = db->getSkillSprite(*p->equipedRemoteAtk);
  ASSERT_NE(meleeIcon, remoteIcon);
  EXPECT_EQ(iconOf(p->firstWeapon.get()), meleeIcon) << "the attack in use";
  EXPECT_EQ(iconOf(p->secondWeapon.get()), remoteIcon);
  p->forceChangeAtkType(1);
  EXPECT_EQ(iconOf(p->firstWeapon.get()), remoteIcon);
  EXPECT_EQ(iconOf(p->secondWeapon.get()), meleeIcon);
  // A second unlock does not add a second copy.
  const size_t held = stats().skillinv.elements().size();
  p->getRemoteAtk();
  EXPECT_EQ(stats().skillinv.elements().size(), held);
}

// ---- Keyboard --------------------------------------------------------------------

TEST_F(PlayerControllerTest, QERTPressSkillSlotsZeroToThreeOutsideATalk) {
  std::vector<int> asked;
  for (int slot = 0; slot < 4; ++slot)
    stats().equipedactiveskill[static_cast<size_t>(slot)] = std::make_shared<recordingSkill>(&asked, slot);
  const engine::Key keys[] = {engine::Key::q, engine::Key::e, engine::Key::r, engine::Key::t};
  for (engine::Key k : keys) {
    input().press(k);
    p->keyBoardSkillInput();
    input().release(k);
    input().beginFrame();
  }
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
  asked.clear();
  p->changeState(controlState::dialog);
  input().press(engine::Key::q);
  p->keyBoardSkillInput();
  EXPECT_TRUE(asked.empty()) << "no skill in a talk";
}

TEST_F(PlayerControllerTest, CAndPInATalkEndThatFramesReadingAxesIncluded) {
  for (engine::Key k : {engine::Key::c, engine::Key::p}) {
    p->changeState(controlState::dialog);
    p->inputX = 0.0f;
    input().press(k);
    input().press(engine::Key::d);
    p->getInputFromKeyBoard();
    EXPECT_EQ(p->inputX, 0.0f) << "the axes were not read";
    input().releaseAll();
    input().beginFrame();
    // Outside a talk the same keys go on to the axes.
    p->changeState(controlState::idle);
    input().press(k);
    input().press(engine::Key::d);
    p->getInputFromKeyBoard();
    EXPECT_EQ(p->inputX, 1.0f);
    input().releaseAll();
    input().beginFrame();
  }
}

TEST_F(PlayerControllerTest, TheAxesReplaceTheStickOnlyWhileAKeyIsHeld) {
  stick().setInput({-0.7f, 0.0f});
  p->getInputFromMobile();
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->inputX, -1.0f) << "no key: the stick's value stays";
  input().press(engine::Key::right);
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->inputX, 1.0f);
  EXPECT_EQ(p->joyStickX, 1.0f);
  input().releaseAll();
}

TEST_F(PlayerControllerTest, FCyclesTheTargetOnlyInIdleOrMove) {
  int cycles = 0;
  // The target button runs the same cycling; count its calls through the button.
  engine::GameObject* targetControl = holderChild(4);
  ASSERT_NE(targetControl, nullptr);
  const struct {
    controlState state;
    bool cycles;
  } cases[] = {{controlState::idle, true},     {controlState::move, true},   {controlState::jump, false},
               {controlState::fall, false},    {controlState::dialog, false}, {controlState::crouch, false}};
  for (const auto& c : cases) {
    p->currentState = c.state;
    p->blackList.clear();
    p->blackList.emplace_back(targetControl);  // a marker the cycle clears when it runs
    input().press(engine::Key::f);
    p->keyboardDialogInput();
    input().releaseAll();
    input().beginFrame();
    const bool ran = p->blackList.empty() || p->blackList.front().get() != targetControl;
    cycles += ran ? 1 : 0;
    EXPECT_EQ(ran, c.cycles) << static_cast<int>(c.state);
  }
  EXPECT_EQ(cycles, 2);
}

// ---- Attack and interact ----------------------------------------------------------

TEST_F(PlayerControllerTest, SpaceWithNothingNearStartsTheEquippedMeleeAttack) {
  settle();
  input().press(engine::Key::space);
  frames(1);
  EXPECT_TRUE(p->atkPressed || p->currentState == controlState::atk);
  frames(2);
  EXPECT_EQ(p->currentState, controlState::atk);
  input().releaseAll();
}

}  // namespace
