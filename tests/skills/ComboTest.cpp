/*
 * Checks how a basic melee attack walks through its combo chain, when the chain starts over, and
 * how buffs are taken back. The fixture builds one shared attack with a three-step combo and a
 * two-step fcombo. Equipping copies one of them into finalCombo, and the current step is read from
 * that copy, so the chain tests equip first. The wait for the next swing runs as a routine on the
 * owner component and puts the step back to 0 when its time is up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "skills/atk.h"
#include "support/TestSupport.h"

namespace {

class Owner : public engine::Component {};

class ComboTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = engine::GameObject::create("character")->add<Owner>();
    melee = std::make_shared<basicMeleeAtk>();
    for (int n = 0; n < 3; ++n) {
      comboSpecs step;
      step.combo.atk = "atk" + std::to_string(n);
      step.combo.fatk = "fatk" + std::to_string(n);
      melee->combo.push_back(step);
    }
    melee->fcombo = melee->combo;
    // One step shorter than combo, so the size of finalCombo alone tells which chain was picked.
    melee->fcombo.pop_back();
  }
  // Rounds to the nearest frame, because a quotient such as 2.9 / 0.02 may fall just below 145 and
  // a plain cast would drop a frame.
  void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.02f))); }
  Owner* owner = nullptr;
  std::shared_ptr<basicMeleeAtk> melee;
};

TEST_F(ComboTest, TheWearersGenderPicksTheChainAndItsClips) {
  melee->gotEquiped(1);
  ASSERT_EQ(melee->finalCombo.size(), 3u);
  EXPECT_EQ(melee->currentStep()->combo.getAtk(), "atk0");
  melee->gotEquiped(0);
  ASSERT_EQ(melee->finalCombo.size(), 2u);
  EXPECT_EQ(melee->currentStep()->combo.getAtk(), "fatk0");
  // Two advances on a two-step chain leave the index at 2, one past the end, where there is no
  // frame and the step is null.
  melee->nextCombo();
  melee->nextCombo();
  EXPECT_FALSE(melee->thereAreFrame());
  EXPECT_EQ(melee->currentStep(), nullptr);
  melee->endskill(true);
  EXPECT_EQ(melee->currentAtkFrame, 0);
}

TEST_F(ComboTest, WithoutANewSwingWithinTheWaitTheChainStartsOver) {
  melee->gotEquiped(1);
  melee->nextCombo();
  basicMeleeAtk::waitNextCombo(melee, *owner);
  run(2.9f);
  EXPECT_EQ(melee->currentAtkFrame, 1) << "the chain still waits";
  // 145 frames and then 10 more reach 3.1 s, so the default wait ends between 2.9 s and 3.1 s.
  run(0.2f);
  EXPECT_EQ(melee->currentAtkFrame, 0);
}

TEST_F(ComboTest, ASwingWithinTheWaitGoesOnFromTheSameStep) {
  melee->gotEquiped(1);
  melee->nextCombo();
  basicMeleeAtk::waitNextCombo(melee, *owner);
  run(2.0f);
  melee->nextCombo();  // the next swing
  // Four seconds have now passed since the wait began. Had it survived the swing, it would have
  // put the step back to 0.
  run(2.0f);
  EXPECT_EQ(melee->currentAtkFrame, 2) << "the old wait ended with the swing";
}

TEST_F(ComboTest, AnAttackNobodyHoldsEndsItsWait) {
  melee->gotEquiped(1);
  melee->nextCombo();
  const engine::RoutineHandle wait = basicMeleeAtk::waitNextCombo(melee, *owner);
  EXPECT_TRUE(wait.running());
  // Drops the fixture's own pointer. The routine must not keep the attack alive, and it ends on
  // the next frame although its window is still open.
  melee.reset();
  frames(1);
  EXPECT_FALSE(wait.running());
}

TEST_F(ComboTest, AWindowOfZeroOrLessResetsAtOnce) {
  // 0.01 s is half a frame, so that window lasts until the next frame, while 0 and -1 reset inside
  // the call itself.
  for (const float window : {0.0f, -1.0f, 0.01f}) {
    SCOPED_TRACE(window);
    melee->gotEquiped(1);
    melee->waitTime = window;
    melee->nextCombo();
    basicMeleeAtk::waitNextCombo(melee, *owner);
    EXPECT_EQ(melee->currentAtkFrame, window > 0 ? 1 : 0) << "before any frame";
    frames(1);
    EXPECT_EQ(melee->currentAtkFrame, 0);
  }
}

TEST_F(ComboTest, EquippingAgainGivesFreshCopiesOfTheChain) {
  melee->gotEquiped(1);
  melee->finalCombo[0].combo.atk = "changed";
  EXPECT_EQ(melee->combo[0].combo.atk, "atk0") << "the chain in use is a copy";
  EXPECT_EQ(melee->combo[0].combo.gender, 0) << "the template keeps its gender";
  melee->gotEquiped(1);
  EXPECT_EQ(melee->finalCombo[0].combo.getAtk(), "atk0");
  EXPECT_EQ(melee->finalCombo[0].combo.gender, 1);
  const auto copy = std::static_pointer_cast<basicMeleeAtk>(melee->clone());
  melee->nextCombo();
  EXPECT_EQ(std::static_pointer_cast<basicMeleeAtk>(melee->clone())->currentAtkFrame, 0) << "a new instance starts at 0";
  EXPECT_EQ(copy->finalCombo.size(), 3u);
}

TEST_F(ComboTest, BuffsGivenToABasicAttackAreTakenBackBySource) {
  // Both hold 0 on purpose: a source is told apart by the object's address, not by its value.
  const int giver = 0, other = 0;
  buffElement a, b, c;
  a.source = modifierSource::of(&giver);
  b.source = modifierSource::of(&other);
  c.source = modifierSource::of(&giver);
  melee->addBuff({a, b});
  melee->addBuff({c});
  ASSERT_EQ(melee->buffE.size(), 3u);
  melee->removeBuff(modifierSource::of(&giver));
  ASSERT_EQ(melee->buffE.size(), 1u);
  EXPECT_TRUE(melee->buffE[0].source.sameObject(modifierSource::of(&other)));
}

}  // namespace
