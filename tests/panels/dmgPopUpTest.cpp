/*
 * Checks the damage digits that come from the object pool: their drawing order, their stacking on
 * one spot, and their life from showing to being handed back. A digit is taken from the pool,
 * setNormalString starts its time and runs a first step at once, and the following frames move,
 * scale and finally fade it. The pools have to be built on the scene before a digit is taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"
#include "panels/dmgPopUp.h"
#include "support/TestSupport.h"
#include "game/PoolTemplates.h"
#include "game/objectPool.h"

namespace {

class dmgPopUpTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    buildPools(scene());
    // The counter is static and outlives a test, so it is saved here and put back in TearDown;
    // otherwise the tests would depend on the order they run in.
    saved = dmgPopUp::sortingCounter;
  }
  void TearDown() override {
    dmgPopUp::sortingCounter = saved;
    EngineTest::TearDown();
  }
  int saved = 1000;
};

TEST_F(dmgPopUpTest, TheSortingOrderWrapsWithinOneThousandToNineteenNinetyNine) {
  struct Case {
    int counter;
    int order;
    int next;
  };
  // The order handed out is the counter's value before it moves on, so 1999 is still used and the
  // next one is 1000.
  const std::vector<Case> cases = {{1000, 1000, 1001}, {1500, 1500, 1501}, {1998, 1998, 1999}, {1999, 1999, 1000}};
  for (const Case& c : cases) {
    dmgPopUp::sortingCounter = c.counter;
    EXPECT_EQ(dmgPopUp::nextSortingOrder(), c.order) << c.counter;
    EXPECT_EQ(dmgPopUp::sortingCounter, c.next) << c.counter;
  }
}

TEST_F(dmgPopUpTest, ADigitTakesTheNextOrderAndShowsItsText) {
  dmgPopUp::sortingCounter = 1999;
  dmgPopUp* first = objectPool::sharedI->getDigitObjectInPool(1);
  dmgPopUp* second = objectPool::sharedI->getDigitObjectInPool(1);
  first->setNormalString("Sword Rain", 0.5f);
  second->setNormalString("77", 0.5f);
  EXPECT_EQ(first->txt->sortingOrder, 1999);
  EXPECT_EQ(second->txt->sortingOrder, 1000);
  EXPECT_EQ(first->txt->text(), "Sword Rain");
  EXPECT_TRUE(first->gameObject().activeSelf());
}

// Two dodges and a damage digit shown on one spot in one frame stand one above
// the other; a digit elsewhere, or on that spot once they have risen away,
// starts where it was asked for.
TEST_F(dmgPopUpTest, DigitsThatStartTogetherOnOneSpotStandOneAboveTheOther) {
  objectPool& pools = *objectPool::sharedI;
  const engine::Vec3 spot{4.0f, 2.0f, 0.0f};
  std::vector<float> ys;
  for (const char* text : {"Dodge", "Dodge", "-348"}) {
    pools.setDigitObjectInpool(text, spot, 1, 0.3f);
    for (dmgPopUp* d : scene().findObjectsOfType<dmgPopUp>())
      if (d->txt && d->txt->text() == text && std::find(ys.begin(), ys.end(), d->transform().position().y) == ys.end())
        ys.push_back(d->transform().position().y);
  }
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_FLOAT_EQ(ys[0], spot.y) << "the first starts where it was asked for";
  EXPECT_GE(ys[1] - ys[0], objectPool::kDigitHeight - 1e-4f);
  EXPECT_GE(ys[2] - ys[1], objectPool::kDigitHeight - 1e-4f);
  pools.setDigitObjectInpool("far", {spot.x + 10.0f, spot.y, 0.0f}, 1, 0.3f);
  frames(20);
  pools.setDigitObjectInpool("later", spot, 1, 0.3f);
  for (dmgPopUp* d : scene().findObjectsOfType<dmgPopUp>()) {
    if (!d->txt || d->txt->text() != "later") continue;
    EXPECT_FLOAT_EQ(d->transform().position().y, spot.y);
  }
}

TEST_F(dmgPopUpTest, ShowingAgainRestartsTheDisplay) {
  dmgPopUp* digit = objectPool::sharedI->getDigitObjectInPool(1);
  digit->setNormalString("1", 0.2f);
  frames(8);
  digit->setNormalString("2", 0.4f);
  frames(12);
  EXPECT_TRUE(digit->gameObject().activeSelf()) << "the first display's end does not cut the second short";
  EXPECT_EQ(digit->txt->text(), "2");
  frames(30);
  EXPECT_TRUE(digit->isInPool());
  // The digit was shown twice but taken once, so the count of digits in use must come back to
  // exactly 0.
  EXPECT_EQ(objectPool::sharedI->dpPool->OutForDuty, 0);
}

TEST_F(dmgPopUpTest, ItSwellsWhileMoreThanHalfItsTimeIsLeftThenShrinksAndRisesFiveUnitsASecond) {
  dmgPopUp* digit = objectPool::sharedI->getDigitObjectInPool(1);
  digit->transform().setPosition({0.0f, 0.0f, 0.0f});
  // A frame of 0.05 s goes first, so that the step run inside setNormalString also counts as 0.05
  // s.
  frames(1, 0.05f);
  digit->setNormalString("5", 2.0f);  // its first step runs at once
  frames(10, 0.05f);                  // 11 steps in all, each with more than half the time left
  // Scale grows by 0.5 a second: 11 steps make 0.55 s, so 1.275, and the rise is 2.75. The time
  // left is then 1.45 of 2 seconds, still above half.
  EXPECT_NEAR(digit->transform().localScale().x, 1.0f + 11 * 0.05f * 0.5f, 1e-3f);
  EXPECT_NEAR(digit->transform().position().y, 11 * 0.05f * 5.0f, 1e-3f);
  const float early = digit->transform().localScale().x;
  frames(10, 0.05f);  // up to half the time left: still growing
  const float top = digit->transform().localScale().x;
  EXPECT_GT(top, early);
  frames(10, 0.05f);  // past the half: shrinking
  EXPECT_LT(digit->transform().localScale().x, top);
  frames(40, 0.05f);
  EXPECT_TRUE(digit->isInPool()) << "the fade ends by handing it back";
  // The scale is back at 1 in the pool, so the next user does not inherit the shrunken size.
  EXPECT_FLOAT_EQ(digit->transform().localScale().x, 1.0f);
}

TEST_F(dmgPopUpTest, TimeZeroShrinksOnTheFirstStepAndFadesOnTheSecond) {
  dmgPopUp* digit = objectPool::sharedI->getDigitObjectInPool(1);
  frames(1, 0.05f);
  // With no time given, none is left above half, so the digit shrinks from the start; the fade
  // waits for the following step.
  digit->setNormalString("0", 0.0f);  // its first step runs at once
  EXPECT_LT(digit->transform().localScale().x, 1.0f);
  EXPECT_FALSE(digit->fading);
  frames(1, 0.05f);
  EXPECT_TRUE(digit->fading);
  EXPECT_TRUE(digit->anim->isInState("fading", 0));
  frames(20, 0.05f);
  EXPECT_TRUE(digit->isInPool());
}

TEST_F(dmgPopUpTest, ANewTextRestartsTheTiming) {
  dmgPopUp* digit = objectPool::sharedI->getDigitObjectInPool(1);
  digit->setNormalString("1", 0.3f);
  // With the step run at once this uses up 0.25 of the 0.3 seconds, so the first display is nearly
  // over when the second text arrives.
  frames(4, 0.05f);
  digit->setNormalString("2", 1.0f);
  EXPECT_NEAR(digit->timeUntilDisappear, 0.95f, 1e-4f) << "its first step ran at once";
  // The full time is kept apart from the time that runs down, and both must take the new value.
  EXPECT_FLOAT_EQ(digit->non_constExistTime, 1.0f);
  // Another 0.75 s leaves about 0.2 of the new second, long after the first text's time would have
  // ended.
  frames(15, 0.05f);
  EXPECT_FALSE(digit->fading) << "the first timing would have run out";
}

}  // namespace
