/*
 * Exercises a character's inventory, slots, sales, currencies and item loading on a plain
 * CharacterStats without INIT, so each test starts from an empty inventory. potion and sword make
 * the items, Add puts them into the inventory, Equip and Unequip move them in and out of slots,
 * and Remove, QuickSell and toStoreRing take them away. The checks look at both sides of a step:
 * what the inventory holds, and what the slots, the item's own flags and the attribute set say.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "toolbox/StaticToolFormulas.h"
#include "characters/PetStats.h"
#include "model/CharacterFixture.h"

namespace {

using character_fixture::CharacterTest;
using TT = ThingType;

// Potions with different indices are different items and take an inventory slot each; the same
// index stacks.
std::shared_ptr<bill> potion(int index, std::int64_t amount, billType t = billType::hp, int reqlv = 0) {
  auto b = std::make_shared<bill>();
  b->identity = consumableIdentity(TT::consumable, index, consumableType::bill);
  b->amount = amount;
  b->billT = t;
  b->reqlv = reqlv;
  return b;
}

// Adds the fixed +4 strength that piece leaves out, tagged with the sword's own source. The swords
// share index 0, yet equipment does not stack, so each one added is an entry of its own.
std::shared_ptr<Weapon> sword(int reqlv, int rank = 0, int rankCate = 0) {
  auto w = character_fixture::piece<Weapon>(equipmentType::Weapon, 0, reqlv, rank);
  w->statsModifier.push_back(makeModifier(4, attributeCate::strength, modifierType::flat, w->source()));
  w->rankCate = rankCate;
  return w;
}

class InventoryTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // No INIT runs here, so the attributes that the equipment test compares have to be made by
    // hand.
    c.allStats = allAttributes(10, 1, nullptr, nullptr);
  }
  void fill(int count) {
    // The index grows with the inventory, so the potions do not merge and a second call goes on
    // where the first stopped: fill(59) uses 100 to 158, fill(1) then 159.
    for (int n = 0; n < count; ++n) c.Add(potion(100 + static_cast<int>(c.inventory.size()), 1), false);
  }
  CharacterStats c;
};

TEST_F(InventoryTest, FullInventoryStillStacksAMatchingPotion) {
  fill(60);
  EXPECT_TRUE(c.checkInvFull());
  // Index 100 is the first potion of fill, so 1 + 4 = 5 in the same entry. With true, Add refuses
  // with null what would need a 61st slot.
  auto more = c.Add(potion(100, 4), true);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->amount, 5);
  EXPECT_EQ(c.inventory.size(), 60u);
  EXPECT_EQ(c.Add(potion(999, 1), true), nullptr);
  EXPECT_EQ(c.Add(sword(0), true), nullptr);
  EXPECT_EQ(c.inventory.size(), 60u);
  EXPECT_NE(c.Add(potion(999, 1), false), nullptr) << "without the check nothing is refused";
}

TEST_F(InventoryTest, FullnessAnswers) {
  fill(59);
  EXPECT_EQ(c.checkInventoryFull(1), "none");
  fill(1);
  // The answers with all 60 slots taken: a positive number of new slots is refused, 0 or -1 is
  // not.
  const struct {
    int coming;
    const char* answer;
  } slots[] = {{0, "none"}, {1, "invfull"}, {-1, "none"}};
  for (const auto& s : slots) EXPECT_EQ(c.checkInventoryFull(s.coming), s.answer) << s.coming;
  // The item overload looks for a matching stack first: index 100 has one and takes 500 more,
  // index 5 has none and is refused even for 0.
  EXPECT_EQ(c.checkInventoryFull(*potion(100, 1), 500), "none");
  EXPECT_EQ(c.checkInventoryFull(*potion(5, 1), 0), "invfull");
  EXPECT_EQ(c.getInvCapacity(), 60);
}

TEST_F(InventoryTest, RemovePartOfAStackThenAllOfIt) {
  auto stack = c.Add(potion(1, 5), false);
  c.Equip(std::static_pointer_cast<Item>(stack), 2);
  // Remove returns true only once the entry is gone: 5 - 3 = 2 leaves it, 2 - 2 = 0 takes it out
  // and also empties quick slot 2.
  EXPECT_FALSE(c.Remove(stack, 3));
  EXPECT_EQ(stack->amount, 2);
  EXPECT_EQ(c.inventory.size(), 1u);
  EXPECT_TRUE(c.Remove(stack, 2));
  EXPECT_EQ(c.inventory.size(), 0u);
  EXPECT_EQ(c.equipedItem[2], nullptr);
  EXPECT_FALSE(c.Remove(std::shared_ptr<Things>(), 1));
}

TEST_F(InventoryTest, QuickSlotsReplaceSlotZeroWhenFull) {
  std::vector<std::shared_ptr<Item>> held;
  for (int n = 0; n < 4; ++n) {
    held.push_back(std::static_pointer_cast<Item>(c.Add(potion(n, 1), false)));
    // -1 asks for a free slot, lowest first, so the four potions land in 0 to 3. With none free,
    // the fifth pushes out slot 0.
    c.Equip(held.back(), -1);
    EXPECT_EQ(held.back()->equipedSlot, n);
  }
  auto fifth = std::static_pointer_cast<Item>(c.Add(potion(9, 1), false));
  c.Equip(fifth, -1);
  EXPECT_EQ(c.equipedItem[0], fifth);
  EXPECT_EQ(fifth->equipedSlot, 0);
  EXPECT_FALSE(held[0]->equiped);
  EXPECT_TRUE(held[1]->equiped);
  // A slot number from a damaged save takes a free slot instead.
  c.Unequip(held[1], 0);
  auto sixth = std::static_pointer_cast<Item>(c.Add(potion(10, 1), false));
  c.Equip(sixth, 9);
  // held[1] sat in slot 1, so that is the slot Unequip freed, although it was given 0; the 9 lies
  // beyond the four slots.
  EXPECT_EQ(c.equipedItem[1], sixth);
}

TEST_F(InventoryTest, BestQuickUseBillAndFood) {
  auto low = potion(1, 1, billType::hp, 0);
  auto high = potion(2, 1, billType::hp, 20);
  auto ki = potion(3, 1, billType::ki, 40);
  auto twin = potion(4, 1, billType::hp, 20);
  // Equipped without being added first: the search looks at the quick slots, not the inventory.
  // They go into slots 0 to 3 in this order, which puts high ahead of twin.
  for (auto& b : {low, high, ki, twin}) c.Equip(std::static_pointer_cast<Item>(b), -1);
  EXPECT_EQ(c.findBillOfType(0), high) << "the lower slot wins on equal levels";
  // Type 0 is hp and 1 is ki; 2 matches no bill and gives null.
  EXPECT_EQ(c.findBillOfType(1), ki);
  EXPECT_EQ(c.findBillOfType(2), nullptr);
  EXPECT_EQ(c.findFood(), nullptr);
}

TEST_F(InventoryTest, EquipmentModifiersEnterAndLeaveTheSet) {
  const float before = c.allStats.getAttribute(attributeCate::strength);
  auto first = sword(20);
  auto second = sword(40);
  c.Add(first, false);
  c.Add(second, false);
  // A weapon goes to slot 0 even when 5 is passed.
  c.Equip(first, 5);
  EXPECT_EQ(c.equipment[0], first);
  EXPECT_EQ(c.getWeaponLv(), 20);
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), before + 4);
  c.Equip(second, 0);
  EXPECT_FALSE(first->equiped);
  EXPECT_TRUE(second->equiped);
  EXPECT_EQ(c.getWeaponLv(), 40);
  // It is +4 and not +8: the displaced sword took its modifier with it.
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), before + 4);
  c.Unequip(second, 0);
  EXPECT_EQ(c.equipment[0], nullptr);
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), before);
}

TEST_F(InventoryTest, QuickSellKeepsEquippedHigherTierAndRankedPieces) {
  // Level 19 still belongs to the tier below 20, so swords of level 0 and 19 are sold and the one
  // of level 20 stays. Rank alone does not keep a piece: rank 2 stays with rankCate 1 and is sold
  // with rankCate 0.
  c.lv = 19;
  auto sold0 = sword(0);
  auto sold19 = sword(19);
  auto higher = sword(20);
  auto worn = sword(0);
  auto ranked = sword(0, 2, 1);
  auto rankNoCate = sword(0, 2, 0);
  for (auto& w : {sold0, sold19, higher, worn, ranked, rankNoCate}) c.Add(w, false);
  c.Add(potion(1, 3), false);
  c.Equip(worn, 0);
  c.gold = 5;
  c.QuickSell();
  std::vector<std::shared_ptr<Things>> left(c.inventory.elements().begin(), c.inventory.elements().end());
  // Three swords and the potion stack, which QuickSell leaves alone.
  EXPECT_EQ(left.size(), 4u);
  for (auto& kept : std::vector<std::shared_ptr<Things>>{higher, worn, ranked})
    EXPECT_NE(std::find(left.begin(), left.end(), kept), left.end());
  // 5 + 10 + 29 + 10 = 54, as piece prices a sword at 10 plus its level.
  EXPECT_EQ(c.gold, 5 + sold0->sellprice + sold19->sellprice + rankNoCate->sellprice);
}

TEST_F(InventoryTest, StoreRingTakesTenOfAStack) {
  c.lv = 45;
  auto worn = sword(0);
  c.Add(worn, false);
  c.Equip(worn, 0);
  auto stack = c.Add(potion(1, 25), false);
  // The worn sword is passed over. The ring gets a new stack of 10 split off the 25, and a gold
  // entry after it, 0 here.
  auto ring = c.toStoreRing();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->rank, 2);
  ASSERT_EQ(ring->itemL.size(), 2u);
  EXPECT_EQ(ring->itemL[0]->amount, 10);
  EXPECT_NE(ring->itemL[0], stack);
  EXPECT_EQ(std::dynamic_pointer_cast<goldItem>(ring->itemL[1])->amount, 0);
  EXPECT_EQ(stack->amount, 15);
  EXPECT_EQ(c.inventory.size(), 2u);
}

TEST_F(InventoryTest, StoreRingWithoutSpareItemsHoldsRewardGold) {
  auto worn = sword(0);
  c.Add(worn, false);
  c.Equip(worn, 0);
  auto ring = c.toStoreRing();
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->itemL.size(), 1u);
  // A worn sword is not spare, so gold is the ring's single entry. The expected amount comes from
  // the game's own formula and follows it when the balance changes.
  EXPECT_EQ(ring->itemL[0]->amount, StaticTool::getEnemyRewardGold(1, false));
}

TEST_F(InventoryTest, CurrenciesNeverGoBelowZero) {
  const struct {
    std::int64_t start, change, after;
  } cases[] = {{300, -1000, 0}, {300, -300, 0}, {300, 50, 350}, {0, -1, 0}};
  // Each currency has its own field and method, so both run through the same cases: 300 - 1000
  // stops at 0, 300 - 300 reaches it exactly.
  for (const auto& k : cases) {
    c.gold = k.start;
    c.takeGold(k.change);
    EXPECT_EQ(c.getGold(), k.after);
    c.gold1 = k.start;
    c.takeGold1(k.change);
    EXPECT_EQ(c.getGold1(), k.after);
  }
  c.gold = 10;
  EXPECT_TRUE(c.checkEnoughGold(10));
  EXPECT_FALSE(c.checkEnoughGold(11));
}

TEST_F(InventoryTest, PetSlotTakesTheNewestPet) {
  auto a = std::make_shared<PetStats>();
  auto b = std::make_shared<PetStats>();
  c.Add(a, false);
  c.Add(b, false);
  c.Equip(a, 0);
  c.Equip(b, 0);
  EXPECT_EQ(c.equipedPet[0], b);
  EXPECT_FALSE(a->equiped);
  EXPECT_TRUE(b->equiped);
  // The displaced pet lost its slot, not its place in the inventory, so the first Remove finds it
  // and the second does not.
  EXPECT_TRUE(c.Remove(a, 1));
  EXPECT_FALSE(c.Remove(a, 1));
}

TEST_F(InventoryTest, MissingInventoryListLoadsEmptyWithDefaults) {
  c.index = 7;
  // The capture has to exist before the call whose message it checks.
  engine::LogCapture log;
  // A null list counts as empty, and then three default pieces fill slots 0 to 2.
  c.loadInventory(nullptr);
  EXPECT_TRUE(log.contains("Inv Null 7"));
  ASSERT_NE(c.equipment[0], nullptr);
  EXPECT_EQ(c.equipment[0]->reqlv, 0);
  EXPECT_NE(c.equipment[1], nullptr);
  EXPECT_NE(c.equipment[2], nullptr);
  EXPECT_EQ(c.inventory.size(), 3u);
}

TEST_F(InventoryTest, LoadInventoryRestoresSlotsAndSkipsUnknownItems) {
  auto w = sword(20);
  // Index 3 is the fixture's weapon of band 20 and rank 0, since the three ranks of band 0 come
  // before it; the saved identity thus leads to a template that fits the sword.
  w->identity = equipmentIdentity(TT::equipment, 3, equipmentType::Weapon);
  w->equiped = true;
  auto pill = potion(1, 7);
  pill->equiped = true;
  pill->equipedSlot = 3;
  std::vector<itemData> records = {itemData(*w), itemData(*pill)};
  // No fixture list reaches index 999, so this record finds nothing and is missing from the count
  // below.
  itemData unknown;
  unknown.thingT = 1;
  unknown.subT = 0;
  unknown.index = 999;
  records.push_back(unknown);
  c.loadInventory(&records);
  ASSERT_NE(c.equipment[0], nullptr);
  EXPECT_EQ(c.equipment[0]->reqlv, 20);
  ASSERT_EQ(c.equipment[0]->statsModifier.size(), 1u);
  EXPECT_FLOAT_EQ(c.equipment[0]->statsModifier[0]->value, 4);
  ASSERT_NE(c.equipedItem[3], nullptr);
  EXPECT_EQ(c.equipedItem[3]->amount, 7);
  EXPECT_EQ(c.inventory.size(), 4u) << "weapon, pill, default armour and pants";
}

}  // namespace
