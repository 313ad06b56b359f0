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
    melee->fcombo.pop_back();
  }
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
  run(0.2f);
  EXPECT_EQ(melee->currentAtkFrame, 0);
}

TEST_F(ComboTest, ASwingWithinTheWaitGoesOnFromTheSameStep) {
  melee->gotEquiped(1);
  melee->nextCombo();
  basicMeleeAtk::waitNextCombo(melee, *owner);
  run(2.0f);
  melee->nextCombo();  // the next swing
  run(2.0f);
  EXPECT_EQ(melee->currentAtkFrame, 2) << "the old wait ended with the swing";
}

TEST_F(ComboTest, AnAttackNobodyHoldsEndsItsWait) {
  melee->gotEquiped(1);
  melee->nextCombo();
  const engine::RoutineHandle wait = basicMeleeAtk::waitNextCombo(melee, *owner);
  EXPECT_TRUE(wait.running());
  melee.reset();
  frames(1);
  EXPECT_FALSE(wait.running());
}

}  // namespace
