// The player's controller in the world: a new character entered into the
// town with the real HUD, its stick, buttons and bars.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/everythingDatabase.h"
#include "model/atkData.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "world/TaskSelf.h"
#include "engine/render/WorldText.h"
#include "actors/kiConsumeSource.h"
#include "model/StatsObject.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/WorldFixture.h"

namespace {

// An active skill that records that it was asked and is never used.
class recordingSkill : public activeSkill {
 public:
  // The vector is borrowed, not owned: it has to outlive every call that asks this skill.
  explicit recordingSkill(std::vector<int>* asked, int slot) : asked_(asked), slot_(slot) {}
  std::string checkUseCondition(Controller2D&) override {
    // The slot is written down before the answer is given, so the order in the vector is the order
    // in which the slots were asked.
    asked_->push_back(slot_);
    return "noteless";
  }

 private:
  std::vector<int>* asked_;
  int slot_;
};

class PlayerControllerTest : public world_test::WorldTest {
 protected:
  // The base fixture has to be up before the world can be entered, and the five frames give the
  // HUD time to come up around the player. A failed ASSERT in SetUp makes gtest skip the test
  // body, so tests may use p without a null check.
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
  // Controls are addressed by their position under the joystick holder. The tests here rely on 1
  // being the remote attack, 2 flight, 3 cultivation and 4 the target button, so reordering the
  // children of the holder breaks them.
  engine::GameObject* holderChild(int n) { return hud().UIJoystick->child(n); }
  // Waits for the player to stand still on the ground.
  void settle() {
    // The wait is capped at 200 frames, which is 4 s at the 0.02 s step. It then returns without
    // failing, so a player that never comes to rest shows up only in the checks of the test
    // itself.
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
  }

  PlayerControllerv4* p = nullptr;
};

// ---- The stick and the pad -------------------------------------------------------

struct stickCase {
  // The value stored under "controllert": 0 is the floating stick, 1 the direction pad.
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
    // updateControllerType takes no argument, so the layout reaches it through the stored
    // preference. Saving has to come first, or the row would run in the layout of the row before.
    StaticTool::savePlayPref("controllert", c.layout);
    p->updateControllerType();
    stick().setInput(c.stick);
    p->inputFromJoyStick();
    EXPECT_EQ(p->inputX, c.inputX) << "layout " << c.layout << " stick " << c.stick.x << ", " << c.stick.y;
    EXPECT_EQ(p->inputY, c.inputY) << "layout " << c.layout << " stick " << c.stick.x << ", " << c.stick.y;
    // joyStickX keeps the raw deflection, so 0.31 stays 0.31 even where inputX has become 1.
    EXPECT_EQ(p->joyStickX, c.stick.x);
  }
}

TEST_F(PlayerControllerTest, ThePadShowsOnlyInItsLayoutAndDimsThePressedArrow) {
  engine::GameObject* pad = hud().UIDirectPad.get();
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(pad->activeSelf()) << "the floating stick is the default";
  // The change of layout reaches the pad inside this call; no frame is stepped before the check.
  everythingDatabase::setControllerT(1);
  EXPECT_TRUE(pad->activeSelf());
  stick().setInput({0.0f, 0.9f});
  p->inputFromJoyStick();
  // The picture of an arrow sits two levels below the pad: arrow n, its first child, the Image.
  // The arrows are ordered up, down, left, right, and a pressed one is drawn at half alpha.
  const auto alphaOf = [pad](int n) { return pad->child(n)->child(0)->get<engine::ui::Image>()->color.a; };
  EXPECT_FLOAT_EQ(alphaOf(0), 0.5f) << "up";
  for (int n : {1, 2, 3}) EXPECT_FLOAT_EQ(alphaOf(n), 1.0f) << n;
  // A diagonal presses two arrows together. The up arrow dimmed by the previous reading has to
  // come back to full alpha, so each reading must set all four and not just the pressed ones.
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
  // The rows sit on both sides of two limits. 0.8 is not enough and 0.81 is, so the comparison is
  // strict. With two jumps allowed, a count of 1 still jumps and 2 does not; 3 of 2 is refused
  // too, which a test for equality with the maximum would let through.
  struct {
    float inputY;
    int jCount, jMax;
    bool jump;
  } cases[] = {{0.8f, 0, 2, false}, {0.81f, 0, 2, true}, {1.0f, 1, 2, true}, {1.0f, 2, 2, false}, {1.0f, 3, 2, false}};
  for (const auto& c : cases) {
    p->inputY = c.inputY;
    p->jCount = c.jCount;
    p->jMax = c.jMax;
    // The fourth row follows two that set jumpPressed, so the call has to write false as well as
    // true.
    p->CheckCrouchAndJump();
    EXPECT_EQ(p->jumpPressed, c.jump) << c.inputY << " with " << c.jCount << " of " << c.jMax;
  }
}

TEST_F(PlayerControllerTest, TheMainMissionsGrantJumpsInARowAndFlight) {
  // Each step is tested on the mission before it and on the mission itself: the second jump comes
  // at 20, flight at 25, four jumps at 33 and six at 47. Missions between two steps keep what the
  // lower one gave.
  const struct {
    int mission, jumps;
    bool fly;
  } cases[] = {{0, 1, false}, {19, 1, false}, {20, 2, false}, {24, 2, false}, {25, 2, true},
               {32, 2, true}, {33, 4, true},  {46, 4, true},  {47, 6, true}};
  for (const auto& c : cases) {
    // The mission number is set directly, with no mission handed in, so the jumps and flight
    // checked below are worked out by resetControllerData from the number alone.
    stats().currentMainM = c.mission;
    p->resetControllerData();
    EXPECT_EQ(p->jMax, c.jumps) << "mission " << c.mission;
    EXPECT_EQ(holderChild(2)->activeSelf(), c.fly) << "the fly button at mission " << c.mission;
    EXPECT_EQ(p->canFly(), c.fly);
  }
}

TEST_F(PlayerControllerTest, AControlRewardAddsItsFlagsAndNoneDoesNothing) {
  // This is a copy by value. A reference would follow the stats and the comparison could never
  // fail.
  const playercontrolStats before = stats().playerControlData;
  p->takeControllerReward(nullptr);
  EXPECT_EQ(stats().playerControlData.canfly, before.canfly);
  EXPECT_EQ(stats().playerControlData.jcout, before.jcout);

  playercontrolStats fly;
  fly.canfly = true;
  p->takeControllerReward(&fly);
  // The second reward leaves canfly unset. Were rewards assigned instead of merged, this one would
  // take back the flight granted just before.
  playercontrolStats water;
  water.canWalkOnWater = true;
  p->takeControllerReward(&water);
  EXPECT_TRUE(stats().playerControlData.canfly) << "an earlier flag stays";
  EXPECT_TRUE(stats().playerControlData.canWalkOnWater);
  EXPECT_FALSE(stats().playerControlData.canCul);
  // The controller holds a water flag of its own beside the one in the stats, and taking the
  // reward has to bring both up to date.
  EXPECT_TRUE(p->canWalOnWater);
  EXPECT_TRUE(holderChild(2)->activeSelf()) << "the fly button";
  EXPECT_FALSE(holderChild(3)->activeSelf()) << "the cultivate button";
  EXPECT_FALSE(holderChild(1)->activeSelf()) << "the remote-attack control";
  EXPECT_EQ(p->equipedRemoteAtk, nullptr);
}

TEST_F(PlayerControllerTest, UnlockingTheRemoteAttackEquipsTheFlyingSwordsAndSwapsTheIcons) {
  // Without a melee attack in hand there would be nothing to swap with, and its icon could not be
  // looked up below.
  ASSERT_NE(p->equipedMeleeAtk, nullptr);
  playercontrolStats remote;
  remote.canRemote = true;
  p->takeControllerReward(&remote);
  ASSERT_NE(p->equipedRemoteAtk, nullptr);
  EXPECT_EQ(p->equipedRemoteAtk->index, 3);
  // Entry 1 of the equipped normal attacks is the remote one. It must be the same object that the
  // controller holds, not an equal copy, since the pointers are compared.
  EXPECT_EQ(stats().equipednormalatk[1], p->equipedRemoteAtk);
  EXPECT_TRUE(holderChild(1)->activeSelf());
  // The weapon buttons are bound over the following frames rather than inside the reward call, so
  // they are looked at only after a short wait.
  frames(3);
  ASSERT_NE(p->firstWeapon.get(), nullptr);
  ASSERT_NE(p->secondWeapon.get(), nullptr);
  const auto iconOf = [](engine::ui::Button* b) { return b->gameObject().get<engine::ui::Image>()->sprite; };
  const auto meleeIcon = db->getSkillSprite(*p->equipedMeleeAtk);
  const auto remoteIcon = db->getSkillSprite(*p->equipedRemoteAtk);
  // Two equal icons would let the checks below pass without any swap, so the difference is a
  // precondition.
  ASSERT_NE(meleeIcon, remoteIcon);
  EXPECT_EQ(iconOf(p->firstWeapon.get()), meleeIcon) << "the attack in use";
  EXPECT_EQ(iconOf(p->secondWeapon.get()), remoteIcon);
  // firstWeapon shows the attack in use and secondWeapon the one that a change would bring.
  // Changing to type 1 therefore exchanges the two pictures; the buttons themselves stay where
  // they are.
  p->forceChangeAtkType(1);
  EXPECT_EQ(iconOf(p->firstWeapon.get()), remoteIcon);
  EXPECT_EQ(iconOf(p->secondWeapon.get()), meleeIcon);
  // A second unlock does not add a second copy.
  const size_t held = stats().skillinv.elements().size();
  // Calling the grant directly goes past the reward's flags, so the grant itself has to notice
  // that the attack is already held.
  p->getRemoteAtk();
  EXPECT_EQ(stats().skillinv.elements().size(), held);
}

// ---- Keyboard --------------------------------------------------------------------

TEST_F(PlayerControllerTest, QERTPressSkillSlotsZeroToThreeOutsideATalk) {
  std::vector<int> asked;
  // The first four slots are overwritten, whatever the new character had in them, so that each key
  // leads to a skill that reports its slot number.
  for (int slot = 0; slot < 4; ++slot)
    stats().equipedactiveskill[static_cast<size_t>(slot)] = std::make_shared<recordingSkill>(&asked, slot);
  const engine::Key keys[] = {engine::Key::q, engine::Key::e, engine::Key::r, engine::Key::t};
  for (engine::Key k : keys) {
    input().press(k);
    p->keyBoardSkillInput();
    input().release(k);
    // Starting a new input frame ends the press just made. The next round then sees its own key
    // alone, and one press cannot be counted for two rounds.
    input().beginFrame();
  }
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
  asked.clear();
  // The recording skills are still equipped here, so an empty list can only come from the dialog
  // state.
  p->changeState(controlState::dialog);
  input().press(engine::Key::q);
  p->keyBoardSkillInput();
  EXPECT_TRUE(asked.empty()) << "no skill in a talk";
}

TEST_F(PlayerControllerTest, CAndPInATalkEndThatFramesReadingAxesIncluded) {
  for (engine::Key k : {engine::Key::c, engine::Key::p}) {
    p->changeState(controlState::dialog);
    // Zeroed so that a value of 1 later on can come from the D key and from nothing else.
    p->inputX = 0.0f;
    input().press(k);
    // D is held along with the talk key. If the reading went on to the axes, inputX would become 1
    // and show it.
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
    // This half proves that D does move the axis in this setup, without which the zero checked
    // above would mean little.
    EXPECT_EQ(p->inputX, 1.0f);
    input().releaseAll();
    input().beginFrame();
  }
}

TEST_F(PlayerControllerTest, TheAxesReplaceTheStickOnlyWhileAKeyIsHeld) {
  // The stick at -0.7 passes through the mobile reading first and becomes -1; the keyboard reading
  // after it must leave that alone while no key is down. The order is that of stick first, keys
  // second, so a held key wins.
  stick().setInput({-0.7f, 0.0f});
  p->getInputFromMobile();
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->inputX, -1.0f) << "no key: the stick's value stays";
  input().press(engine::Key::right);
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->inputX, 1.0f);
  // The keys overwrite the raw stick value as well: joyStickX goes from -0.7 to 1, not just the
  // snapped inputX.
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
    // The state is assigned directly, since changeState may have conditions of its own and these
    // rows need exactly the state they name.
    p->currentState = c.state;
    p->blackList.clear();
    p->blackList.emplace_back(targetControl);  // a marker the cycle clears when it runs
    input().press(engine::Key::f);
    p->keyboardDialogInput();
    input().releaseAll();
    input().beginFrame();
    // A cycle may empty the list or refill it with a target it has picked, so either an empty list
    // or a different first entry counts as having run.
    const bool ran = p->blackList.empty() || p->blackList.front().get() != targetControl;
    cycles += ran ? 1 : 0;
    EXPECT_EQ(ran, c.cycles) << static_cast<int>(c.state);
  }
  // Two of the six states allow cycling, idle and move. The total guards against a table edited so
  // that no row cycles at all.
  EXPECT_EQ(cycles, 2);
}

// ---- Attack and interact ----------------------------------------------------------

TEST_F(PlayerControllerTest, SpaceWithNothingNearStartsTheEquippedMeleeAttack) {
  settle();
  input().press(engine::Key::space);
  frames(1);
  // After a single frame the press may still be waiting in atkPressed or may already have become
  // the attack state. Both are accepted here; two frames later only the state counts.
  EXPECT_TRUE(p->atkPressed || p->currentState == controlState::atk);
  frames(2);
  EXPECT_EQ(p->currentState, controlState::atk);
  input().releaseAll();
}

// ---- Attack and interact: the cases ------------------------------------------------

class PlayerInteractTest : public PlayerControllerTest {
 protected:
  // A thing or actor standing `dx` beside the player's feet: child 0 its
  // feet, child 1 its hurt box.
  engine::GameObject* standing(const std::string& name, float dx, const char* layer, const std::string& tag = "") {
    engine::GameObject* o = engine::GameObject::create(name);
    o->layer = engine::LayerMask::nameToLayer(layer);
    o->tag = tag;
    // Placed from the player's feet and not from its origin, so that dx is the distance between
    // the two on the ground, which the reach checks work with.
    o->transform().setPosition(p->getFeet()->position() + engine::Vec3{dx, 0.0f, 0.0f});
    // The order of creation fixes the child index. Creating the hurt box first would swap the two
    // places.
    engine::GameObject::create("feet", o);
    engine::GameObject* hurt = engine::GameObject::create("hurtbox", o);
    auto* box = hurt->add<engine::BoxCollider2D>();
    box->setSize({1.0f, 2.0f});
    // As a trigger the box can be found by a search but does not push the player away from the
    // distance set up above.
    box->setTrigger(true);
    return o;
  }
  // Side 0 gives a friend that can be talked to, side 2 a foe that is attacked.
  NpcControllerv4* npc(float dx, int side = 0) {
    engine::GameObject* o = standing("npc", dx, "Player");
    auto* c = o->add<NpcControllerv4>();
    c->setEnabled(false);  // stands still; only its answers count here
    c->controllerType = side;
    return c;
  }
  // The ASSERT leaves only this helper when it fails, not the test that called it, so the rest of
  // that test still runs without the target.
  void target(engine::GameObject* o) { ASSERT_TRUE(p->setTargetAlly(&o->transform())); }
  // Counts lines whose text matches exactly in the two queues of the pool. A pool or a queue that
  // does not exist yet counts as holding nothing. Lines already taken out of the queues are not
  // seen.
  int floated(const std::string& text) const {
    int n = 0;
    if (!UIObjectPool::sharedI) return 0;
    for (const auto* queue : {&UIObjectPool::sharedI->statusLines, &UIObjectPool::sharedI->lines})
      if (*queue)
        for (const ALINE& l : **queue) n += l.line == text ? 1 : 0;
    return n;
  }
};

TEST_F(PlayerInteractTest, InABreakthroughNothingHappens) {
  NpcControllerv4* near = npc(2.0f);
  target(&near->gameObject());
  // The friend is in reach and already targeted, so the state is the only thing left that can stop
  // the talk.
  p->currentState = controlState::breakthrough;
  p->checkAtkPressed(-1);
  EXPECT_EQ(near->interactionRequests, 0);
  EXPECT_FALSE(p->atkPressed);
}

TEST_F(PlayerInteractTest, InATalkItSkipsALine) {
  // Cleared first, so that finding it true afterwards proves that this call set it.
  DialogManagerv2::ins->nextline = false;
  p->currentState = controlState::dialog;
  p->checkAtkPressed(-1);
  EXPECT_TRUE(DialogManagerv2::ins->nextline);
  EXPECT_FALSE(p->atkPressed);
}

TEST_F(PlayerInteractTest, AFriendlyNpcInReachIsAskedToTalk) {
  // One unit inside the reach, measured from the player's own interactRange so that the case holds
  // if that range is tuned.
  NpcControllerv4* near = npc(p->interactRange - 1.0f);
  target(&near->gameObject());
  p->checkAtkPressed(-1);
  EXPECT_EQ(near->interactionRequests, 1);
  EXPECT_EQ(near->requestedBy.get(), p);
  EXPECT_FALSE(p->atkPressed) << "no swing at a friend";
}

// The Space that ends a talk is held a few frames more: those frames open
// nothing and swing at nothing; a press after letting go talks again.
TEST_F(PlayerInteractTest, ASpaceHeldOnFromATalkOpensNoTalkUntilPressedAnew) {
  NpcControllerv4* near = npc(p->interactRange - 1.0f);
  target(&near->gameObject());
  DialogManagerv2::ins->nextline = false;
  // The state has to be dialog before Space is read, because the same key means the next line in a
  // talk and a request to the target outside one.
  p->currentState = controlState::dialog;
  input().press(engine::Key::space);
  p->getInputFromKeyBoard();
  EXPECT_TRUE(DialogManagerv2::ins->nextline) << "the press went to the talk";
  p->currentState = controlState::idle;
  // Each beginFrame without a release turns the key from freshly pressed into merely held. Five
  // readings in that state must neither ask the NPC nor set the attack.
  for (int frame = 0; frame < 5; ++frame) {
    input().beginFrame();
    p->getInputFromKeyBoard();
  }
  EXPECT_EQ(near->interactionRequests, 0) << "the talk ended; held on, Space does not start the next";
  EXPECT_FALSE(p->atkPressed) << "no swing at a friend either";
  // The release needs an input frame of its own before the next press. Only then does the key
  // count as pressed anew.
  input().release(engine::Key::space);
  input().beginFrame();
  input().press(engine::Key::space);
  p->getInputFromKeyBoard();
  EXPECT_EQ(near->interactionRequests, 1) << "a fresh press talks";
  input().releaseAll();
}

TEST_F(PlayerInteractTest, ASpaceHeldOnOpensNoBoardButAFreshPressDoes) {
  engine::GameObject* board = standing("board", 2.0f, "missionpanel", "subMissionPanel");
  target(board);
  input().press(engine::Key::space);
  // The frame begins before the controller has read the key even once, so it meets Space as held
  // and never sees the press itself.
  input().beginFrame();
  p->getInputFromKeyBoard();
  // Panel 4 is the one that a sub-mission board opens.
  EXPECT_NE(hud().getCurrentPanel(), 4) << "held from before: the board stays shut";
  EXPECT_FALSE(p->atkPressed);
  input().release(engine::Key::space);
  input().beginFrame();
  input().press(engine::Key::space);
  p->getInputFromKeyBoard();
  EXPECT_EQ(hud().getCurrentPanel(), 4);
  input().releaseAll();
}

TEST_F(PlayerInteractTest, AFriendlyNpcOutOfReachIsTooFarAndTheSearchGoesOn) {
  // The NPC at reach plus 1.5 has to be too far to talk to and still well within attack distance.
  // Should the ranges be tuned closer together, this stops the test before it checks something
  // else.
  ASSERT_GT(StaticTool::getMaxAtkRange(), p->interactRange + 2.0f);
  NpcControllerv4* far = npc(p->interactRange + 1.5f);
  target(&far->gameObject());
  // The flying swords in hand: the second look finds no foe in reach, so the
  // target is dropped and no sword is sent. (A search for foes only, seek
  // type 0; the maps' kinds 1 and 2 fall back to friends and find it again.)
  p->setSeekType(0);
  p->equipedAtkType = 1;
  // The table is at hand, so the line is posted at once.
  StaticTool::setLocalOnText("combat", "toofarfromtalk", [](const std::string&) {});
  frames(2);
  p->checkAtkPressed(-1);
  EXPECT_EQ(far->interactionRequests, 0);
  EXPECT_EQ(floated("Too far away to talk"), 1) << "once; the second look finds nothing to talk to";
  EXPECT_EQ(p->target.get(), nullptr) << "the search went on and found nothing near";
  EXPECT_FALSE(p->atkPressed);
}

TEST_F(PlayerInteractTest, AHostileTargetSetsTheAttackInput) {
  // Two units away is where a friend would be asked to talk; here the side alone turns the same
  // press into an attack.
  NpcControllerv4* foe = npc(2.0f, 2);
  target(&foe->gameObject());
  p->checkAtkPressed(-1);
  EXPECT_TRUE(p->atkPressed);
  EXPECT_EQ(foe->interactionRequests, 0);
}

TEST_F(PlayerInteractTest, ASubMissionBoardInReachOpensItsPanel) {
  engine::GameObject* board = standing("board", 2.0f, "missionpanel", "subMissionPanel");
  target(board);
  // A board is selected through the same call as an actor, and this flag is what marks the target
  // as a thing.
  EXPECT_TRUE(p->isSelectItem);
  p->checkAtkPressed(-1);
  EXPECT_EQ(hud().getCurrentPanel(), 4);
  EXPECT_FALSE(p->atkPressed);
}

TEST_F(PlayerInteractTest, AnIdleRuneStoneInReachOpensItsTalk) {
  engine::GameObject* stone = standing("stone", 2.0f, "obelisk", "obelisk");
  auto* rune = stone->add<obeliskController>();
  // The stone is put together by hand, so the talk it offers and the text object of its bubble
  // have to be given to it before it can be used.
  rune->obeliskMission = db->getTaskSelf(selfTaskType::cantenter);
  engine::GameObject* bubble = engine::GameObject::create("bubble", stone);
  rune->dialogBox = engine::GameObject::create("text", bubble)->add<engine::WorldText>();
  target(stone);
  // The same press is tried twice with nothing but this flag changed, so the refusal can be due
  // only to the running defence.
  rune->active = true;
  p->checkAtkPressed(-1);
  EXPECT_FALSE(DialogManagerv2::ins->isOnDialog) << "a defence runs: nothing to offer";
  rune->active = false;
  p->checkAtkPressed(-1);
  EXPECT_TRUE(DialogManagerv2::ins->isOnDialog);
  EXPECT_EQ(DialogManagerv2::ins->currentTask, rune->obeliskMission);
}

TEST_F(PlayerInteractTest, AClickOnAnEnemyTargetsItAndOneOnThePlayerDoesNot) {
  engine::GameObject* foe = standing("foe", 3.0f, "Enemy");
  // A second box on the object itself, not a trigger, unlike the hurt box on its child. The two
  // frames after it let the world take the new object in before it is clicked.
  foe->add<engine::BoxCollider2D>()->setSize({1.0f, 2.0f});
  frames(2);
  const engine::Camera* eye = engine::Camera::main();
  ASSERT_NE(eye, nullptr);
  // The camera turns the world position into the pixel under the mouse, so the click lands on the
  // figure wherever the view stands.
  input().setMousePosition(eye->worldToScreenPoint(p->transform().position()));
  input().pressMouse(0);
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->target.get(), nullptr) << "the player is no target of its own";
  // Without the release and the new frame, the second pressMouse would not be a fresh click.
  input().releaseAll();
  input().beginFrame();
  input().setMousePosition(eye->worldToScreenPoint(foe->transform().position()));
  input().pressMouse(0);
  p->getInputFromKeyBoard();
  EXPECT_EQ(p->target.get(), foe);
  input().releaseAll();
}

// ---- The attack state and the walk -------------------------------------------------

TEST_F(PlayerControllerTest, TheAttacksEndFrameLeadsOnByTheInput) {
  settle();
  // Sideways leads to move on the ground or in flight, otherwise to fall. Up gives a jump from the
  // ground only, and in the air the attack state stays. Down crouches on the ground and falls in
  // the air. With no input the attack goes on in either place.
  const struct {
    float inputX, inputY;
    bool ground, fly;
    controlState next;
  } rows[] = {
      {1, 0, true, false, controlState::move},     {-1, 0, false, true, controlState::move},
      {1, 0, false, false, controlState::fall},     {0, 1, true, false, controlState::jump},
      {0, 1, false, false, controlState::atk},      {0, -1, true, false, controlState::crouch},
      {0, -1, false, false, controlState::fall},    {0, 0, true, false, controlState::atk},
      {0, 0, false, false, controlState::atk},
  };
  for (const auto& row : rows) {
    // Everything the previous row may have changed is set again, so the rows do not depend on
    // their order.
    p->currentState = controlState::atk;
    p->changeStateAble = false;
    p->inCriticalAtk = false;
    p->equipedAtkType = 0;
    // The previous values are set equal to the current ones, so no landing, take-off or switch of
    // flight is seen in this step.
    p->onGround = p->previousOnGround = row.ground;
    p->flyPressed = p->previousFlyPressed = row.fly;
    p->inputX = row.inputX;
    p->inputY = row.inputY;
    // This marks the last frame of the swing. It has to be set again for each row, before doingAtk
    // reads it.
    p->endAtkFrame = true;
    p->doingAtk();
    EXPECT_EQ(p->currentState, row.next) << row.inputX << ", " << row.inputY << (row.ground ? " on the ground" : " in the air")
                                        << (row.fly ? " flying" : "");
  }
  p->flyPressed = false;
}

TEST_F(PlayerControllerTest, TheWalkMovesByStepTimeSpeedAndRatio) {
  settle();
  frames(1);
  for (const bool flying : {false, true}) {
    p->flyPressed = flying;
    p->flyDelay = false;
    p->inputX = -1.0f;
    p->inputY = 1.0f;
    p->move(1.0f);
    // The distance is scaled by 2 and then by 10. With a step of 0.02 s, a speed of 5 and a dash
    // ratio of 1, that is 0.02 * 5 * 2 * 10 = 2 units per second, negative in x because inputX is
    // -1.
    const float d = engine::Time::deltaTime() * 1.0f * p->getMoveSpd() * p->flyDashRatio * 2.0f * 10.0f;
    EXPECT_FLOAT_EQ(p->rb->velocity().x, -d) << (flying ? "flying" : "walking");
    // The upward input counts as movement only in flight, so the vertical speed is compared in
    // that round alone.
    if (flying) {
      EXPECT_FLOAT_EQ(p->rb->velocity().y, d);
    }
  }
  p->flyPressed = false;
}

// ---- Map changes -----------------------------------------------------------------

TEST_F(PlayerControllerTest, AMapChangeStopsTheAttackDrainsHitsAndRoutines) {
  settle();
  // Five kinds of leftovers are prepared: an attack input with its state, a running ki drain, a
  // queued hit, a waiting routine and a player marked as taken. Each one could otherwise act on
  // the new map.
  p->atkPressed = true;
  p->changeState(controlState::atk);
  ASSERT_EQ(p->currentState, controlState::atk);
  p->addKiConsume(std::make_shared<kiConsumeSource>(3, p, kiConsumeType::evs, sourceType::external));
  ASSERT_TRUE(p->kiDrainRunning());
  p->ApplyHitQueue.push_back({[] {}});
  bool stopped = true;
  // The pointer comes in as a parameter because a coroutine keeps its parameters in its own frame,
  // while captures stay in the lambda object. The co_await in the endless loop hands control back
  // each frame, so only a stop from outside can end it.
  auto forever = [](bool* alive) -> engine::Routine {
    *alive = false;
    while (true) co_await engine::nextFrame();
  };
  engine::RoutineHandle waiting = p->startRoutine(forever(&stopped), "waiting");
  // Seen running first, so that finding it stopped later shows the work of the map change and not
  // a routine that never began.
  ASSERT_TRUE(waiting.running());
  p->isAvailableForManager = false;

  // The checks follow this call directly, before any wait for the map, so the clearing has to
  // happen at the start of the change.
  maps->LoadMap(maps->getMap(0), -1, 0, {44.0f, 3.0f, 0.0f}, false);
  EXPECT_EQ(p->currentState, controlState::idle);
  EXPECT_FALSE(p->atkPressed);
  EXPECT_TRUE(p->kiConsume->allKi.empty());
  EXPECT_TRUE(p->ApplyHitQueue.empty());
  EXPECT_FALSE(waiting.running());
  EXPECT_TRUE(p->isAvailableForManager) << "free for the NPCs again";
  ASSERT_TRUE(untilLoaded());
}

TEST_F(PlayerControllerTest, APlayerFlyingThroughAnExitStillFliesOnTheNewMap) {
  // The flag is written straight into the stats, so resetControllerData has to run for the
  // controller and its button to take it up.
  stats().playerControlData.canfly = true;
  p->resetControllerData();
  settle();
  p->checkFlyPressed();
  // 40 frames are 0.8 s, enough for the take-off to be over before the map changes.
  frames(40);
  ASSERT_TRUE(p->flyPressed);
  maps->LoadMap(maps->getMap(0), -1, 0, {44.0f, 8.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(80);  // past the entry's second
  EXPECT_TRUE(p->flyPressed);
  EXPECT_FLOAT_EQ(p->rb->gravityScale(), 0.0f);
  // The height is taken after the arrival has settled and compared half a second later. Checking
  // the position as well as the gravity scale also catches a slow sinking caused by a leftover
  // velocity.
  const float height = p->getFeet()->position().y;
  frames(25);
  EXPECT_NEAR(p->getFeet()->position().y, height, 0.2f) << "it hovers";
}

TEST_F(PlayerControllerTest, FlightNeedsTheUnlock) {
  settle();
  p->checkFlyPressed();
  EXPECT_FALSE(p->flyPressed);
  stats().playerControlData.canfly = true;
  // The same call switches flight on and then off again. The unlock is read at the press, so no
  // reset of the controller is needed in between.
  p->checkFlyPressed();
  EXPECT_TRUE(p->flyPressed);
  p->checkFlyPressed();
  EXPECT_FALSE(p->flyPressed);
}

// ---- Automatic food --------------------------------------------------------------

TEST_F(PlayerControllerTest, TheAutomaticSettingsAreStoredAsWholePercentsAndReadBack) {
  // The percent is cut off, not rounded: 0.456 is stored as 45 and 0.999 as 99. The controller
  // keeps the exact fraction until the settings are loaded again. The default of -1 cannot be
  // mistaken for a stored percent.
  p->changeAutoHp(0.456f);
  EXPECT_EQ(StaticTool::loadPlayPref("autohp", -1), 45);
  EXPECT_FLOAT_EQ(p->autoHp, 0.456f);
  p->changeAutoKi(0.999f);
  EXPECT_EQ(StaticTool::loadPlayPref("autoki", -1), 99);
  StaticTool::savePlayPref("enablefoodauto", 1);
  StaticTool::savePlayPref("enablehpauto", 0);
  StaticTool::savePlayPref("enablekiauto", 1);
  // Two different percents, so that a mix-up of health and ki would show: 30 comes back as 0.3 and
  // 70 as 0.7.
  StaticTool::savePlayPref("autohp", 30);
  StaticTool::savePlayPref("autoki", 70);
  p->loadAutomatic();
  EXPECT_TRUE(p->autoUseFood);
  EXPECT_FALSE(p->autoUseHp);
  EXPECT_TRUE(p->autoUseKi);
  EXPECT_FLOAT_EQ(p->autoHp, 0.3f);
  EXPECT_FLOAT_EQ(p->autoKi, 0.7f);
}

// ---- The HUD ---------------------------------------------------------------------

TEST_F(PlayerControllerTest, TheBarsReadCurrentOverMaximum) {
  StatsObject* s = p->getStats();
  const float full = s->gethp();
  // A negative amount takes health away. A quarter of the maximum leaves 75 percent, which is the
  // width of the bar checked below.
  p->TakeHp(-full * 0.25f, false, false);
  const auto* hp = p->hptxt.get();
  ASSERT_NE(hp, nullptr);
  // The separator has a blank after the slash and none before it.
  EXPECT_EQ(hp->text(), StaticTool::numBeautify(s->getcurrenthp(), 4) + "/ " + StaticTool::numBeautify(full, 4));
  // The fill is drawn by scaling the bar along x, so its local scale is the fraction itself.
  EXPECT_NEAR(p->hpSlider->transform().localScale().x, 0.75f, 0.01f);
  ASSERT_NE(p->mptxt.get(), nullptr);
  EXPECT_NE(p->mptxt->text().find("/ "), std::string::npos);
}

TEST_F(PlayerControllerTest, AMissingAttackButtonIsLoggedOnceAfterFiveSecondsAndStillWaitedFor) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it has to be removed before the test ends. Only lines
  // naming the control in quotes are kept, which leaves out unrelated log output.
  const int sink = engine::Log::addSink([&lines](engine::LogLevel, const std::string& line) {
    if (line.find("\"ATK\"") != std::string::npos) lines.emplace_back(line);
  });
  engine::GameObject* atkControl = hud().UIJoystick->findChild("ATK");
  ASSERT_NE(atkControl, nullptr);
  engine::GameObject::destroy(atkControl);
  // One frame lets the destruction take effect, so that the search started by resetControlUI
  // cannot find the old control.
  frames(1);
  p->resetControlUI();
  frames(240);  // 4.8 s
  EXPECT_TRUE(lines.empty());
  // The 20 frames bring the wait from 4.8 s to 5.2 s, just past the limit. The 150 after that add
  // 3 s in which a repeated message would turn up.
  frames(20);
  EXPECT_EQ(lines.size(), 1u);
  frames(150);
  EXPECT_EQ(lines.size(), 1u) << "once";
  // The replacement repeats the nesting that the binding looks through: the control, a frame below
  // it and the button below that.
  engine::GameObject* again = engine::GameObject::create("ATK", hud().UIJoystick.get());
  engine::GameObject* frame = engine::GameObject::create("frame", again);
  engine::GameObject::create("button", frame)->add<engine::ui::Button>();
  frames(2);
  EXPECT_NE(p->firstWeapon.get(), nullptr) << "the wait went on and bound the new one";
  engine::Log::removeSink(sink);
}

// ---- Skills of the stats -------------------------------------------------------------

// The first shipped skill of the kind that the player has not learned.
template <class Kind>
std::shared_ptr<oneSkill> unlearned(const everythingDatabase& db, const PlayerStats& stats) {
  for (const auto& definition : db.skillDatabase) {
    // Empty places in the database and skills without levels are passed over, since the kind is
    // read from the first level.
    if (!definition || definition->skillOnLevel.empty()) continue;
    if (!std::dynamic_pointer_cast<Kind>(definition->skillOnLevel.front())) continue;
    const auto& learned = stats.skillinv.elements();
    // Learned skills are matched by index and not by pointer, because the player holds clones.
    // Empty entries in the inventory never match.
    if (std::none_of(learned.begin(), learned.end(), [&](const auto& s) { return s && s->index == definition->index; }))
      return definition;
  }
  // Null means that the player already knows every skill of the kind; the callers assert on it.
  return nullptr;
}

TEST_F(PlayerControllerTest, LoadingTheStatsSkillsDrawsTheSkillBarAgain) {
  const auto definition = unlearned<activeSkill>(*db, stats());
  ASSERT_NE(definition, nullptr);
  int freeSlot = -1;
  // The search starts at slot 1, leaving slot 0 aside, and ends at the first empty one.
  for (int slot = 1; slot < static_cast<int>(stats().equipedactiveskill.size()) && freeSlot < 0; ++slot)
    if (!stats().equipedactiveskill[static_cast<size_t>(slot)]) freeSlot = slot;
  ASSERT_GE(freeSlot, 0);
  atkData record;
  record.index = definition->index;
  record.equiped = true;
  record.equipedSlot = freeSlot;
  // The count is compared with its earlier value because entering the world may already have drawn
  // the bar. One load must add exactly one redraw.
  const int redraws = hud().skillBarRedraws();
  stats().loadSkill({record});
  EXPECT_EQ(hud().skillBarRedraws(), redraws + 1);
  ASSERT_NE(stats().equipedactiveskill[static_cast<size_t>(freeSlot)], nullptr);
  EXPECT_EQ(stats().equipedactiveskill[static_cast<size_t>(freeSlot)]->index, definition->index);
}

TEST_F(PlayerControllerTest, BindingTheStatsGivesEveryLearnedSkillItsOwner) {
  // A skill learned but never equipped nor pressed, and a passive one.
  const auto active = unlearned<activeSkill>(*db, stats());
  const auto passive = unlearned<passiveSkill>(*db, stats());
  ASSERT_NE(active, nullptr);
  ASSERT_NE(passive, nullptr);
  // A clone, so that adding it and giving it an owner does not touch the definition shared through
  // the database.
  const std::shared_ptr<atk> resting = active->skillOnLevel.front()->clone();
  const std::shared_ptr<atk> lasting = passive->skillOnLevel.front()->clone();
  // Added straight to the stats and not through the player, which is why no owner is set yet.
  ASSERT_TRUE(stats().Add(resting, false));
  ASSERT_TRUE(stats().Add(lasting, false));
  EXPECT_EQ(resting->getOwner(), nullptr);
  // The same stats are bound again. This has to walk the whole inventory, as the resting skill is
  // in no slot through which it could otherwise be reached.
  p->SetStats(p->stats);
  int actives = 0;
  for (const auto& learned : stats().skillinv.elements()) {
    if (!learned) continue;
    SCOPED_TRACE(learned->skillName);
    if (std::dynamic_pointer_cast<activeSkill>(learned)) {
      ++actives;
      EXPECT_EQ(learned->getOwner(), p);
    } else if (std::dynamic_pointer_cast<passiveSkill>(learned)) {
      EXPECT_EQ(learned->getOwner(), nullptr) << "a passive has no use for one";
    }
  }
  // At least one active skill besides the one added here, so the loop has not just checked its own
  // addition.
  EXPECT_GE(actives, 2);
  EXPECT_EQ(resting->getOwner(), p);
  // A new character may have no remote attack yet, so it is checked only when there is one.
  if (p->equipedRemoteAtk) {
    EXPECT_EQ(p->equipedRemoteAtk->getOwner(), p);
  }
}

}  // namespace
