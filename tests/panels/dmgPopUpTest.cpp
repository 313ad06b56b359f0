#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "panels/dmgPopUp.h"
#include "support/TestSupport.h"
#include "toolbox/PoolTemplates.h"
#include "toolbox/objectPool.h"

namespace {

class dmgPopUpTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    buildPools(scene());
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
  EXPECT_EQ(objectPool::sharedI->dpPool->OutForDuty, 0);
}

TEST_F(dmgPopUpTest, TheScaleSwellsWhileRisingAndIsOneAfterReturn) {
  dmgPopUp* digit = objectPool::sharedI->getDigitObjectInPool(1);
  digit->setNormalString("5", 0.4f);
  frames(10);
  EXPECT_GT(digit->transform().localScale().x, 1.2f);
  frames(40);
  EXPECT_TRUE(digit->isInPool());
  EXPECT_FLOAT_EQ(digit->transform().localScale().x, 1.0f);
}

}  // namespace
