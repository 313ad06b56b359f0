#include <gtest/gtest.h>

#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Random.h"
#include "model/CharacterFixture.h"
#include "npc/NpcStats.h"

namespace {

// New characters built from the shipped item and trait content.
class CharacterContentTest : public character_fixture::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    items->equipmentFac = EquipmentFactory();
    items->consumableFac = consumableFactory();
    items->datalessFac = ThingFactory();
    items->materialFac = materialFactory();
    items->materialMap.clear();
    central->allInnate.clear();
    const auto faults = central->loadContent(*items, engine::ContentFolder::path());
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_GE(central->allInnate.size(), 30u);
  }
};

TEST_F(CharacterContentTest, PlayerStartsWithRankZeroClothesOfItsGender) {
  for (int gender : {0, 1}) {
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData init;
    init.resetInitData();
    bodyTraits look;
    look.gender = gender;
    init.setBasis("Hero", look);
    init.addAFinal(init.innateRandomFive[0]);
    player->INIT(&init);
    for (int slot = 0; slot < 3; ++slot) {
      ASSERT_NE(player->equipment[slot], nullptr) << slot;
      EXPECT_EQ(player->equipment[slot]->rank, 0);
      EXPECT_FALSE(player->equipment[slot]->isNotSetUp());
    }
    EXPECT_EQ(static_cast<const Armor&>(*player->equipment[1]).gender, gender);
    EXPECT_EQ(static_cast<const Pants&>(*player->equipment[2]).gender, gender);
    for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(player->equipment[slot], nullptr);
    EXPECT_EQ(player->getWeaponLv(), player->equipment[0]->reqlv);
    EXPECT_EQ(player->getArmorLv(), player->equipment[1]->reqlv);
    EXPECT_EQ(player->getPantsLv(), player->equipment[2]->reqlv);
    bool hasFood = false, hasHpBill = false;
    for (const auto& t : player->inventory.elements()) {
      hasFood = hasFood || std::dynamic_pointer_cast<food>(t) != nullptr;
      if (auto b = std::dynamic_pointer_cast<bill>(t)) hasHpBill = hasHpBill || b->billT == billType::hp;
    }
    EXPECT_TRUE(hasFood);
    EXPECT_TRUE(hasHpBill);
    EXPECT_EQ(player->innateTraits.size(), 1u);
  }
}

TEST_F(CharacterContentTest, NpcsOfEveryTierAreFullyDressed) {
  for (int gen = 0; gen <= 4; ++gen) {
    engine::Random::shared().seed(100 + static_cast<std::uint64_t>(gen));
    auto npc = CharacterStats::create<NpcStats>();
    npc->index = 10 + gen;
    npc->gen = gen;
    npc->INIT(nullptr);
    SCOPED_TRACE("gen " + std::to_string(gen));
    for (int slot = 0; slot < 3; ++slot) ASSERT_NE(npc->equipment[slot], nullptr) << slot;
    for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(npc->equipment[slot] != nullptr, npc->lv >= 16) << slot;
    for (const auto& e : npc->equipment)
      if (e) {
        EXPECT_LE(e->reqlv, npc->lv);
        EXPECT_GT(e->reqlv, npc->lv - 40);
      }
    // Its drop ring holds something.
    auto ring = npc->toStoreRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_GE(ring->itemL.size(), 1u);
  }
}

}  // namespace
