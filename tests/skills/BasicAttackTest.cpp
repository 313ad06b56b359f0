// The shipped melee chain swung by real humanoids, one press a step: the
// chain goes on within its window and starts over after its last step or a
// long pause; each gender swings its own steps with their own sounds.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/HumanoidFixture.h"
#include "engine/core/ContentFolder.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

class BasicAttackTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    // One shared definition for the whole test; swordsman() clones its level 0 for each character.
    chain = skillContent::load(engine::ContentFolder::path()).at(skillContent::meleeIndex);
  }
  // A step lasts 0.02 s, so 1 s is 50 steps. Rounding keeps a quotient just below a whole number
  // from losing a step.
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }

  TestCharacter* swordsman(bool male) {
    TestCharacter* c = humanoid({male ? 0.0f : 10.0f, 0}, male ? "he" : "she", male, {}, 0);
    // currentAtkFrame changes with each swing, so every character needs its own copy of the
    // attack.
    c->equipedMeleeAtk = std::static_pointer_cast<basicMeleeAtk>(chain->getAtkByLv(0)->clone());
    c->equipedMeleeAtk->gotEquiped(male ? 1 : 0);
    settle(c);
    return c;
  }
  // One press of the attack: a single step, then the attack state ends.
  struct swung {
    std::string sound, hitSound;
    int stepAfter;
  };
  swung press(TestCharacter* c) {
    c->atkPressed = true;
    c->changeState(controlState::atk);
    // The sounds are noted as soon as the state is entered, before a step runs, while the chain
    // position is read after the swing has ended.
    const swung s{c->currentNormalSwingSound, c->currentNormalHitSound, 0};
    steps(1);
    c->atkPressed = false;
    // At most 150 steps, or 3 s, so an attack that does not end fails the check below and does not
    // hang the test.
    for (int n = 0; n < 150 && c->currentState == controlState::atk; ++n) steps(1);
    EXPECT_NE(c->currentState, controlState::atk);
    return {s.sound, s.hitSound, c->equipedMeleeAtk->currentAtkFrame};
  }

  std::shared_ptr<oneSkill> chain;
};

TEST_F(BasicAttackTest, ThreeSwingsEachWithinTheWindowThenTheFourthStartsOver) {
  TestCharacter* c = swordsman(true);
  // This name hides the fixture's steps() function inside the test, so time has to pass through
  // run().
  const auto& steps = c->equipedMeleeAtk->finalCombo;
  ASSERT_EQ(steps.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("swing " + std::to_string(n));
    const swung s = press(c);
    EXPECT_EQ(s.sound, steps[static_cast<size_t>(n)].combo.sound);
    EXPECT_EQ(s.hitSound, steps[static_cast<size_t>(n)].combo.hitSound);
    // The position goes 1, 2, 0. The pause of 1 s after each swing stays well inside the window.
    EXPECT_EQ(s.stepAfter, n < 2 ? n + 1 : 0) << "after the last step the chain starts over";
    run(1.0f);
  }
  EXPECT_EQ(press(c).sound, steps[0].combo.sound) << "the fourth swing is the first step";
}

TEST_F(BasicAttackTest, APauseLongerThanTheWindowAfterTheSecondStepStartsOver) {
  TestCharacter* c = swordsman(true);
  press(c);
  EXPECT_EQ(press(c).stepAfter, 2);
  // 2.8 s and then 3.2 s in total enclose the 3 s limit from both sides.
  run(2.8f);
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 2) << "still within 3 s";
  run(0.4f);
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 0);
  EXPECT_EQ(press(c).sound, c->equipedMeleeAtk->finalCombo[0].combo.sound);
}

TEST_F(BasicAttackTest, EachGenderSwingsItsOwnStepsAndSounds) {
  const auto level = std::static_pointer_cast<basicMeleeAtk>(chain->getAtkByLv(0));
  for (const bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    TestCharacter* c = swordsman(male);
    const std::vector<comboSpecs>& own = male ? level->combo : level->fcombo;
    for (size_t n = 0; n < own.size(); ++n) {
      const swung s = press(c);
      // A comboSpecs entry carries sounds for both genders, so the list and the field have to be
      // chosen together.
      EXPECT_EQ(s.sound, male ? own[n].combo.sound : own[n].combo.fsound) << n;
      EXPECT_EQ(s.hitSound, male ? own[n].combo.hitSound : own[n].combo.fhitSound) << n;
      run(0.5f);
    }
  }
  // If both chains began with the same sound, the checks above could not tell a swing of the wrong
  // chain there.
  EXPECT_NE(level->combo[0].combo.sound, level->fcombo[0].combo.fsound) << "the two chains sound apart";
}

}  // namespace
