/*
 * Drives a character's skill-use state and skill list in fixed 0.02 s steps. The cast tests enter
 * useskill through changeState, set input or hit flags, and step until doneUseSkill rises or
 * another state takes over. The list tests call the character's equip, learn, upgrade and reset
 * methods and read the outcome from the stats object behind it, comparing skills by pointer. SetUp
 * lays one floor whose top is at y 0, and a test that loops over cases with freshScene has to lay
 * it again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "model/buffv2.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

// A toggled skill whose press switches it on, as the skill kinds do.
class PressedToggle : public sequenceSkill {
 public:
  int presses = 0;
  // The count separates a real second press from an activating flag that was simply left on, which
  // the reset test relies on.
  std::string checkUseCondition(Controller2D&) override {
    ++presses;
    activate();
    return "none";
  }
};

class CharacterSkillStatesTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  }
  // Rounds instead of truncating, because a float quotient can land just under a whole number and
  // lose a step; run(1.1f) gives 55 steps.
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }
  // The character high in the air, falling.
  TestCharacter* inTheAir() {
    TestCharacter* c = humanoid({0, 30});
    steps(3);
    return c;
  }
};

// ---- The cast ----------------------------------------------------------------------

TEST_F(CharacterSkillStatesTest, AGroundCastEndsWhenItsClipAndAFurtherFifteenHundredthsAreOverAndHitsDoNotBreakIt) {
  TestCharacter* c = humanoid({0, 0});
  // Settling first makes this a ground cast; one begun while still falling would be ended by the
  // landing instead.
  settle(c);
  c->changeState(controlState::useskill);
  EXPECT_EQ(animation(c), "atk");
  EXPECT_FALSE(c->doneUseSkill);
  float clock = 0.0f, clipOver = -1.0f;
  while (!c->doneUseSkill && clock < 5.0f) {
    c->isHit = true;  // a blow on the ground does not break the cast
    steps(1);
    clock += 0.02f;
    // Only the first step past the clip's end is kept. The negative start value marks "not seen
    // yet", so later steps cannot move the mark.
    if (clipOver < 0.0f && c->animator->normalizedTime(0) >= 1.0f) clipOver = clock;
    if (!c->doneUseSkill) {
      ASSERT_EQ(c->currentState, controlState::useskill) << "at " << clock;
    }
  }
  ASSERT_GT(clipOver, 0.0f);
  // Both times are sampled once per 0.02 s step, so the tolerance of 0.045 allows a little over
  // two steps of error.
  EXPECT_NEAR(clock - clipOver, 0.15f, 0.045f);
  // The hit flag was raised before each step of the loop; it is cleared so that idle is the only
  // state left to go to.
  c->isHit = false;
  steps(1);
  EXPECT_EQ(c->currentState, controlState::idle);
}

TEST_F(CharacterSkillStatesTest, AFinishedCastGoesOnByTheInput) {
  struct Case {
    const char* name;
    void (*press)(TestCharacter*);
    controlState next;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TestCharacter*) {}, controlState::idle},
      {"walk", [](TestCharacter* c) { c->inputX = 1.0f; }, controlState::move},
      {"jump", [](TestCharacter* c) { c->jumpPressed = true; }, controlState::jump},
      {"crouch",
       [](TestCharacter* c) {
         c->inputY = -1.0f;
         c->crouchPressed = true;
       },
       controlState::crouch},
      {"cultivate", [](TestCharacter* c) { c->cultivationPressed = true; }, controlState::cultivate},
  };
  for (const Case& each : cases) {
    // Each case needs a character that has not already left the cast, so the scene is rebuilt,
    // floor included.
    freshScene();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    TestCharacter* c = humanoid({0, 0});
    settle(c);
    c->changeState(controlState::useskill);
    // Setting the flag by hand skips the clip, so the single step below does nothing but choose
    // the next state.
    c->doneUseSkill = true;
    each.press(c);
    steps(1);
    EXPECT_EQ(c->currentState, each.next) << each.name;
  }
}

TEST_F(CharacterSkillStatesTest, LandingEndsACastBegunInTheAirBeforeItsClipIsOver) {
  // From 1.5 up the fall is short enough to finish while the clip is still playing, which the test
  // checks after the landing.
  TestCharacter* c = humanoid({0, 1.5f});
  // The ground is probed every step, so the landing is seen when it happens.
  c->groundCheckConst = 0;
  c->groundCheckCoolDown = 0;
  steps(1);
  ASSERT_FALSE(c->onGround);
  c->changeState(controlState::useskill);
  int n = 0;
  // The cap of 100 steps, 2 s, turns a character that never lands into a failed assertion instead
  // of an endless loop.
  while (!c->onGround && n++ < 100) {
    steps(1);
    if (!c->onGround) {
      // A cast that finished while still airborne would mean something other than the landing
      // ended it.
      ASSERT_FALSE(c->doneUseSkill);
    }
  }
  ASSERT_TRUE(c->onGround);
  EXPECT_LT(c->animator->normalizedTime(0), 1.0f) << "the clip still plays";
  EXPECT_TRUE(c->doneUseSkill) << "touching down ends the cast at once";
  // doneUseSkill only marks the end; the state itself changes on the following step.
  steps(1);
  EXPECT_EQ(c->currentState, controlState::idle);
}

TEST_F(CharacterSkillStatesTest, ACastHighInTheAirEndsByItsClipAndFalls) {
  TestCharacter* c = inTheAir();
  c->changeState(controlState::useskill);
  for (int n = 0; n < 200 && !c->doneUseSkill; ++n) steps(1);
  ASSERT_TRUE(c->doneUseSkill);
  // Guards the premise: had the character reached the floor by now, fall would be the wrong state
  // to expect.
  ASSERT_FALSE(c->onGround);
  steps(1);
  EXPECT_EQ(c->currentState, controlState::fall);
}

TEST_F(CharacterSkillStatesTest, InTheAirAHitAnAttackOrADialogBreaksTheCast) {
  struct Case {
    const char* name;
    void (*press)(TestCharacter*);
    controlState next;
  };
  const std::vector<Case> cases = {
      {"hit", [](TestCharacter* c) { c->isHit = true; }, controlState::takedmg},
      {"attack", [](TestCharacter* c) { c->atkPressed = true; }, controlState::atk},
      {"dialog", [](TestCharacter* c) { c->dialogPressed = true; }, controlState::dialog},
  };
  for (const Case& each : cases) {
    freshScene();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    TestCharacter* c = inTheAir();
    c->changeState(controlState::useskill);
    // Two undisturbed steps show that the cast holds by itself in the air, so the change below is
    // due to the press.
    steps(2);
    ASSERT_EQ(c->currentState, controlState::useskill) << each.name;
    each.press(c);
    steps(1);
    EXPECT_EQ(c->currentState, each.next) << each.name;
  }
}

TEST_F(CharacterSkillStatesTest, AFlyingCastHangsInTheAirAndSteers) {
  TestCharacter* c = inTheAir();
  // Must be set before the state is entered, since gravity and animation are checked right after
  // changeState with no step between.
  c->flyPressed = true;
  c->changeState(controlState::useskill);
  EXPECT_FLOAT_EQ(c->rb->gravityScale(), 0.0f);
  EXPECT_EQ(animation(c, 3), "mountstand");
  c->inputX = 1.0f;
  const float x = c->transform().position().x;
  steps(5);
  EXPECT_EQ(c->currentState, controlState::useskill);
  // Five steps are 0.1 s, so covering more than 0.3 means an average of over 3 units per second
  // sideways.
  EXPECT_GT(c->transform().position().x, x + 0.3f);
}

TEST_F(CharacterSkillStatesTest, ASecondCastIsNotEndedByTheFirstOnesCount) {
  TestCharacter* c = humanoid({0, 0});
  settle(c);
  c->changeState(controlState::useskill);
  run(0.1f);
  c->changeState(controlState::useskill);  // a second skill at once
  float clock = 0.0f;
  while (!c->doneUseSkill && clock < 5.0f) {
    steps(1);
    clock += 0.02f;
  }
  // The clock started at the second entry, so an end caused by something the first entry had set
  // going would show up as a short time.
  EXPECT_GT(clock, 0.2f) << "the second cast counts from its own start";
}

// ---- The skill list --------------------------------------------------------------------

TEST_F(CharacterSkillStatesTest, EquippingABasicAttackRefreshesTheEquippedAttacks) {
  TestCharacter* c = humanoid({0, 0});
  CharacterStats& s = statsOf(c);
  auto remote = std::make_shared<basicRemoteAtk>();
  remote->index = 7;
  EXPECT_EQ(c->equipedRemoteAtk, nullptr);
  c->equipSkill(remote, 1);
  EXPECT_EQ(c->equipedRemoteAtk, remote);
  EXPECT_EQ(s.equipednormalatk[1], remote);
  // Nothing in this test equips a melee attack, so the pointer comes from the character's own
  // setup and must outlive the refresh.
  EXPECT_NE(c->equipedMeleeAtk, nullptr) << "the melee attack stays";
  c->unequipSkill(remote);
  EXPECT_EQ(s.equipednormalatk[1], nullptr);
  EXPECT_FALSE(remote->equiped);
}

TEST_F(CharacterSkillStatesTest, LearningASkillTwiceIsRefused) {
  TestCharacter* c = humanoid({0, 0});
  auto skill = std::make_shared<activeAtk>();
  skill->index = 12;
  EXPECT_TRUE(c->addSkill(skill));
  auto again = std::make_shared<activeAtk>();
  // A separate object of the same type and index counts as already learned; being a different
  // instance does not help. Null is refused the same way, with false.
  again->index = 12;
  EXPECT_FALSE(c->addSkill(again));
  EXPECT_FALSE(c->addSkill(nullptr));
}

TEST_F(CharacterSkillStatesTest, AnUpgradedSkillIsWornAgainInItsSlotOnlyWhenItWasWorn) {
  // Two active skills of two levels each.
  for (int index = 0; index < 2; ++index) {
    auto definition = std::make_shared<oneSkill>();
    for (int level = 0; level < 2; ++level) {
      auto skill = std::make_shared<activeAtk>();
      // The level number equals the position in skillOnLevel, so upgrading from proficient 0
      // should yield the entry at position 1.
      skill->proficient = level;
      definition->skillOnLevel.push_back(skill);
    }
    // The index matches the definition's position in skillDatabase, which is how learn finds it.
    definition->setIndex(index);
    central->skillDatabase.push_back(definition);
  }
  TestCharacter* c = humanoid({0, 0});
  CharacterStats& s = statsOf(c);
  const auto learn = [&](int index) {
    const auto& definition = *central->skillDatabase[static_cast<size_t>(index)];
    // The clone keeps the database entry untouched. The unchecked cast holds because only
    // activeAtk objects were put into the definitions.
    auto skill = std::static_pointer_cast<activeSkill>(definition.skillOnLevel[0]->clone());
    EXPECT_TRUE(c->addSkill(skill));
    return skill;
  };
  const auto worn = learn(0);
  const auto inTheBag = learn(1);
  std::array<std::shared_ptr<activeSkill>, 4> others;
  for (auto& other : others) other = std::make_shared<activeAtk>();
  // All four slots are filled, so a skill wrongly put on during an upgrade would have to displace
  // one of these.
  s.equipedactiveskill.assign(others.begin(), others.end());
  c->equipSkill(worn, 2);
  ASSERT_EQ(s.equipedactiveskill[2], worn);

  const auto raised = c->upgradeSkill(worn);
  ASSERT_NE(raised, nullptr);
  EXPECT_EQ(raised->proficient, 1);
  // upgradeSkill hands back another object, so the slot must be pointed at it; otherwise the old
  // level would stay worn.
  EXPECT_EQ(s.equipedactiveskill[2], raised) << "the next level takes the same slot";
  EXPECT_TRUE(raised->equiped);

  const auto raisedInTheBag = c->upgradeSkill(inTheBag);
  ASSERT_NE(raisedInTheBag, nullptr);
  EXPECT_EQ(raisedInTheBag->proficient, 1);
  EXPECT_FALSE(raisedInTheBag->equiped);
  EXPECT_EQ(s.equipedactiveskill[0], others[0]) << "no worn skill was pushed out";
  EXPECT_EQ(s.equipedactiveskill[2], raised);
}

TEST_F(CharacterSkillStatesTest, ResettingRestartsCoolDownsAndSwitchesRunningSkillsOnAgain) {
  TestCharacter* c = humanoid({0, 0});
  CharacterStats& s = statsOf(c);
  settle(c);
  auto cooling = std::make_shared<activeAtk>();
  cooling->coolDown = 10.0f;
  cooling->currentCoolDown = 3.0f;
  cooling->inCoolDown = true;
  auto running = std::make_shared<PressedToggle>();
  // Set directly, without a press, so the count starts at 0 and one press after the reset can only
  // come from the reset.
  running->activating = true;
  auto idleToggle = std::make_shared<PressedToggle>();
  // The last slot is left empty on purpose: the reset has to pass over a null skill.
  s.equipedactiveskill = {cooling, running, idleToggle, nullptr};
  auto pill = std::make_shared<bill>();
  pill->coolDown = 5.0f;
  pill->currentCoolDown = 2.0f;
  pill->isInCoolDown = true;
  s.equipedItem[0] = pill;
  c->ResetActiveSkill();
  EXPECT_EQ(running->presses, 1) << "switched off and pressed again";
  EXPECT_TRUE(running->activating);
  EXPECT_EQ(idleToggle->presses, 0) << "a skill that was off stays off";
  EXPECT_FALSE(idleToggle->activating);
  // currentCoolDown is the time left. Were the reset to start again from the full 10 s, it would
  // be above 3 here.
  run(1.1f);
  EXPECT_LT(cooling->currentCoolDown, 3.0f) << "its cool-down counts on";
  EXPECT_TRUE(cooling->inCoolDown);
  EXPECT_LT(pill->getCurrentCoolDown(), 2.0f);
  // Together 3.6 s have run, past the 3 s left on the skill and the 2 s left on the pill.
  run(2.5f);
  EXPECT_FALSE(cooling->inCoolDown);
  EXPECT_FALSE(pill->getIsInCoolDown());
}

}  // namespace
