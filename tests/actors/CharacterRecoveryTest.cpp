/*
 * Tests the routine that takes pills and food for a character by itself. The switches are set
 * through ApplyAutoFoodbill, which runs a first pass at once; further passes follow at
 * statusCheckInterval, here 1 s, and take what is needed from the quick slots through useItem.
 * AutoUser overrides that method to count the uses and then normally lets the real one go on. The
 * tests run the clock to just after a pass and compare the counts, so the times in them only make
 * sense together with the 1 s interval.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "model/buffv2.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

// Counts what the automatic use takes; with `emptyMeals` a meal gives no buff.
class AutoUser : public TestCharacter {
 public:
  int pills = 0;
  int meals = 0;
  bool emptyMeals = false;
  // The count goes up before the base method decides anything, so it tells how often the routine
  // asked for an item, not how often one was used up.
  std::string useItem(std::shared_ptr<Item> x, std::int64_t amount, int index) override {
    if (std::dynamic_pointer_cast<food>(x)) {
      ++meals;
      if (emptyMeals) {
        userJustUseFood = true;
        // Returning here skips the base method, so no buff is added and the next pass again finds
        // the character without one.
        return "none";
      }
    } else if (std::dynamic_pointer_cast<bill>(x)) {
      ++pills;
    }
    return TestCharacter::useItem(std::move(x), amount, index);
  }
};

// Only the field of the pill's own kind gets the gain; any kind other than health is treated as
// Ki.
std::shared_ptr<bill> pillOf(billType kind, float gain, std::int64_t amount) {
  auto pill = std::make_shared<bill>();
  pill->billT = kind;
  (kind == billType::hp ? pill->minor.hp : pill->minor.ki) = gain;
  pill->amount = amount;
  pill->coolDown = 5.0f;
  return pill;
}

std::shared_ptr<food> mealOf(int seconds, std::int64_t amount) {
  auto meal = std::make_shared<food>();
  meal->duration = seconds;
  meal->minor.hp = 1.0f;
  meal->amount = amount;
  return meal;
}

class CharacterRecoveryTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  }
  // Rounded and not cut off, because 4.1f / 0.02f need not come out as exactly 205 and a cast
  // alone could lose a step.
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }
  // A standing character checking every second, with the items in its quick slots.
  AutoUser* user(const std::vector<std::shared_ptr<Item>>& quick) {
    AutoUser* c = humanoid<AutoUser>({0, 0});
    CharacterStats& s = statsOf(c);
    for (size_t n = 0; n < quick.size(); ++n) {
      s.equipedItem[n] = quick[n];
      s.inventory.Add(quick[n]);
    }
    c->statusCheckInterval = 1.0f;
    c->autoHp = 0.5f;
    c->autoKi = 0.5f;
    settle(c);
    return c;
  }
  static int foodBuffs(AutoUser* c) {
    const auto* buffs = c->getBuffL();
    // The list may hold null entries, and buffs from other items are left out.
    return static_cast<int>(std::count_if(buffs->begin(), buffs->end(), [](const std::shared_ptr<buffv2>& b) {
      return b && std::dynamic_pointer_cast<food>(b->item);
    }));
  }
};

// ---- Pills -----------------------------------------------------------------------

TEST_F(CharacterRecoveryTest, APillIsTakenOnlyWhenItsSwitchIsOnTheRatioLowAndThePillReady) {
  struct Case {
    const char* name;
    bool ki;           // the Ki pill rather than the health pill
    bool switchOn;
    float ratio;       // of health or Ki
    bool coolingDown;
    bool dead;
    std::int64_t amount;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"low health", false, true, 0.3f, false, false, 3, true},
      {"low Ki", true, true, 0.3f, false, false, 3, true},
      {"switch off", false, false, 0.3f, false, false, 3, false},
      {"health high enough", false, true, 0.6f, false, false, 3, false},
      {"cooling down", false, true, 0.3f, true, false, 3, false},
      {"dead", false, true, 0.3f, false, true, 3, false},
      {"none left", true, true, 0.3f, false, false, 0, false},
  };
  for (const Case& each : cases) {
    // Each case starts from an empty scene, so the ground laid in SetUp has to be laid again.
    freshScene();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    auto pill = pillOf(each.ki ? billType::ki : billType::hp, 30.0f, each.amount);
    pill->isInCoolDown = each.coolingDown;
    AutoUser* c = user({pill});
    CharacterStats& s = statsOf(c);
    (each.ki ? s.currentKi : s.currentHp) = each.ratio * 100.0f;
    c->isDied = each.dead;
    AutomaticSignalData signal;
    (each.ki ? signal.c : signal.b) = each.switchOn;
    c->ApplyAutoFoodbill(signal);
    steps(1);
    EXPECT_EQ(c->pills, each.taken ? 1 : 0) << each.name;
    if (!each.taken) continue;
    EXPECT_EQ(pill->amount, each.amount - 1) << each.name;
    EXPECT_NEAR(each.ki ? s.currentKi : s.currentHp, each.ratio * 100.0f + 30.0f, 0.01f) << each.name;
    EXPECT_TRUE(pill->getIsInCoolDown()) << each.name << ": a quick-slot pill cools down after use";
  }
}

TEST_F(CharacterRecoveryTest, AStillLowCharacterWaitsForThePillsCoolDown) {
  auto pill = pillOf(billType::hp, 10.0f, 5);
  AutoUser* c = user({pill});
  // One pill brings health from 10 to 20 and the threshold is 50, so health alone would allow a
  // pill on each pass. Only the cool-down of 5 s holds the routine back.
  statsOf(c).currentHp = 10.0f;
  c->ApplyAutoFoodbill({std::nullopt, true, std::nullopt});
  EXPECT_EQ(c->pills, 1) << "the first pass runs at once";
  run(4.1f);
  EXPECT_EQ(c->pills, 1) << "passes at 1 to 4 s find it cooling down";
  run(2.5f);
  EXPECT_EQ(c->pills, 2) << "taken again once ready, 5 s on";
  EXPECT_EQ(pill->amount, 3);
}

// ---- Food ------------------------------------------------------------------------

TEST_F(CharacterRecoveryTest, WithoutAFoodBuffTheRoutineEatsOnEveryPass) {
  AutoUser* c = user({nullptr, nullptr, mealOf(30, 10)});
  c->emptyMeals = true;
  c->ApplyAutoFoodbill({true, std::nullopt, std::nullopt});
  EXPECT_EQ(c->meals, 1);
  // The extra 0.05 s makes sure the pass at 3 s has run and is well short of the next.
  run(3.05f);
  EXPECT_EQ(c->meals, 4) << "passes at 0, 1, 2 and 3 s";
}

TEST_F(CharacterRecoveryTest, WithAFoodBuffItEatsAgainOnlyOnceTheBuffTimeReadHasRunOut) {
  auto meal = mealOf(3, 10);
  AutoUser* c = user({nullptr, nullptr, meal});
  // This buff comes from a separate meal, so the one in the quick slot still has all 10 portions
  // until the routine eats.
  c->AddBuff(mealOf(3, 1)->getBuff());
  ASSERT_EQ(foodBuffs(c), 1);
  c->ApplyAutoFoodbill({true, std::nullopt, std::nullopt});
  EXPECT_EQ(c->meals, 0) << "3 s read, 2 left after this pass";
  // The routine counts the buff down in passes: the pass at 0 s reads 3 and leaves 2, the one at 1
  // s leaves 1, the one at 2 s reaches 0 and eats. The pass at 3 s reads the new buff, so the next
  // meal comes at 5 s, and the last check at 7.5 s finds two meals.
  run(1.5f);
  EXPECT_EQ(c->meals, 0) << "1 left";
  run(1.0f);
  EXPECT_EQ(c->meals, 1) << "run out at the third pass";
  EXPECT_EQ(meal->amount, 9);
  EXPECT_EQ(foodBuffs(c), 1) << "the new meal replaced the old buff";
  run(1.0f);
  EXPECT_EQ(c->meals, 1) << "the next pass reads the new buff instead of eating";
  run(4.0f);
  EXPECT_EQ(c->meals, 2);
  EXPECT_EQ(foodBuffs(c), 1);
}

TEST_F(CharacterRecoveryTest, NoFoodLeftMeansNoMeal) {
  // The slot is filled but the amount is 0, so the routine has to look at the amount and not only
  // at whether there is an item. Passes run at 0, 1 and 2 s.
  AutoUser* c = user({nullptr, nullptr, mealOf(3, 0)});
  c->ApplyAutoFoodbill({true, std::nullopt, std::nullopt});
  run(2.1f);
  EXPECT_EQ(c->meals, 0);
  EXPECT_EQ(foodBuffs(c), 0);
}

// ---- Switches --------------------------------------------------------------------

TEST_F(CharacterRecoveryTest, EmptyFlagsReapplyTheSwitchesAsTheyStand) {
  AutoUser* c = user({});
  c->ApplyAutoFoodbill({std::nullopt, true, std::nullopt});
  EXPECT_TRUE(c->autoFoodC.running());
  c->ApplyAutoFoodbill({});
  EXPECT_TRUE(c->autoUseHp);
  EXPECT_FALSE(c->autoUseFood);
  EXPECT_FALSE(c->autoUseKi);
  EXPECT_TRUE(c->autoFoodC.running()) << "one switch on keeps the routine";
  // The copied handle goes on referring to this one routine, so it shows both that no second one
  // was started and, later, that this one was stopped.
  const engine::RoutineHandle first = c->autoFoodC;
  c->ApplyAutoFoodbill({true, std::nullopt, std::nullopt});
  EXPECT_TRUE(c->autoFoodC == first) << "a running routine is not started twice";
  c->ApplyAutoFoodbill({false, false, false});
  EXPECT_FALSE(c->autoFoodC.running());
  EXPECT_FALSE(first.running());
  c->ApplyAutoFoodbill({});
  EXPECT_FALSE(c->autoFoodC.running()) << "all off stays off";
}

TEST_F(CharacterRecoveryTest, ADisabledCharacterResumesWhenTheSwitchesAreNextApplied) {
  auto pill = pillOf(billType::hp, 10.0f, 5);
  // Without a cool-down a pill is taken on each pass while health is low, so the pill count shows
  // whether a pass ran.
  pill->coolDown = 0.0f;
  AutoUser* c = user({pill});
  statsOf(c).currentHp = 10.0f;
  c->ApplyAutoFoodbill({std::nullopt, true, std::nullopt});
  ASSERT_EQ(c->pills, 1);
  c->gameObject().setActive(false);
  EXPECT_FALSE(c->autoFoodC.running());
  run(2.0f);
  c->gameObject().setActive(true);
  EXPECT_FALSE(c->autoFoodC.running()) << "enabling alone does not restart it";
  EXPECT_EQ(c->pills, 1);
  // Empty flags are enough to restart the routine, since the health switch was never turned off.
  // The restart runs a pass at once, which takes the second pill.
  c->ApplyAutoFoodbill({});
  EXPECT_TRUE(c->autoFoodC.running());
  EXPECT_EQ(c->pills, 2);
}

TEST_F(CharacterRecoveryTest, TheChosenItemsAreTheQuickSlotsPillsAndFood) {
  auto health = pillOf(billType::hp, 10.0f, 1);
  auto ki = pillOf(billType::ki, 10.0f, 1);
  auto meal = mealOf(5, 1);
  // The slots are filled as meal, Ki, health, the reverse of the result: the chosen places go by
  // the kind of item, health first, then Ki, then food.
  AutoUser* c = user({meal, ki, health});
  c->UpdateEquipedItems();
  EXPECT_EQ(c->equipedBill[0], health);
  EXPECT_EQ(c->equipedBill[1], ki);
  EXPECT_EQ(c->equipedBill[2], meal);
}

}  // namespace
