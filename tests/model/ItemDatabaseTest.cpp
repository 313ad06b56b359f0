/*
 * Fills an item database with a small known set of templates and checks what lookups hand out:
 * clamped or refused indexes, copies against shared templates, supplies by level, random drops and
 * identities rebuilt from saved numbers. The expected names, counts and levels follow from the
 * loops in SetUp, so changing a template there changes them, above all the sizes in the listing
 * and drop tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "support/ItemDatabaseFixture.h"
#include "support/TestSupport.h"

namespace {

using TT = ThingType;

// A small fixture of templates: 40 weapons over five bands, armour, pills of
// ranks 0 to 2 at two levels, food, materials and the dataless list.
class ItemDatabaseTest : public testing_support::ItemDatabaseTest {
 protected:
  void SetUp() override {
    // The inherited part comes first because the remaining lines add to its database.
    testing_support::ItemDatabaseTest::SetUp();
    for (int n = 0; n < 40; ++n) {
      const auto w = addWeapon(n);
      // Four weapons share a band: 0 to 3 get level 0, 4 to 7 level 20, and so on, until min holds
      // everything from 16 up at level 80. Weapon 11 thus has level 40 and rank 3.
      w->reqlv = std::min(n / 4, 4) * 20;
      w->rank = n % 4;
      // Any value but 1 would do: tests that expect single weapons would notice this 9 passing
      // through.
      w->amount = 9;
    }
    auto armour = std::make_shared<Armor>();
    armour->reqlv = 20;
    armour->identity = equipmentIdentity(TT::equipment, 0, equipmentType::Armor);
    database->equipmentFac.Armor.database.push_back(armour);
    for (int lv : {0, 20})
      for (int rank : {0, 1, 2}) {
        auto b = std::make_shared<bill>();
        b->reqlv = lv;
        b->rank = rank;
        b->billT = billType::ki;
        b->amount = 5;
        // The size is read before the push, so it equals the index the pill is about to get. Index
        // 2 is level 0, rank 2; index 4 is level 20, rank 1.
        b->identity = consumableIdentity(TT::consumable, static_cast<int>(database->consumableFac.Bill.database.size()),
                                         consumableType::bill);
        database->consumableFac.Bill.database.push_back(b);
      }
    auto f = std::make_shared<food>();
    f->reqlv = 20;
    f->rank = 1;
    database->consumableFac.Food.database.push_back(f);
    database->datalessFac.database = {std::make_shared<storering>(), std::make_shared<goldItem>(),
                                      std::make_shared<gold1Item>()};
    auto ore = std::make_shared<MaterialItem>();
    ore->identity = materialIdentity(TT::material, 0, materialType::material);
    database->materialFac.Material.database.push_back(ore);
    database->materialMap.push_back({0, {3, 7}});
  }
};

TEST_F(ItemDatabaseTest, IndexesClampInsideAndPlainIdentitiesGiveNone) {
  // Indexes past either end are pulled to the nearest template: 999 gives weapon 39, -3 gives
  // weapon 0. An identity without a sub-type, or one whose list is empty, gives null instead.
  auto last = database->getItem(equipmentIdentity(TT::equipment, 999, equipmentType::Weapon));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->itemName, "weapon39");
  EXPECT_EQ(last->amount, 1);
  EXPECT_EQ(database->getItem(equipmentIdentity(TT::equipment, -3, equipmentType::Weapon))->itemName, "weapon0");
  EXPECT_EQ(database->getItem(thingIdentity(TT::equipment, 2)), nullptr);
  EXPECT_EQ(database->getItem(equipmentIdentity(TT::equipment, 0, equipmentType::Ring)), nullptr);  // empty list
  EXPECT_EQ(database->getItem(materialIdentity(TT::material, 0, materialType::herb)), nullptr);

  // The checked lookup does not clamp: 40 is one past the last weapon and gives null plus a log
  // line. The capture has to exist before the call to see that line.
  engine::LogCapture log;
  EXPECT_EQ(database->getItemChecked(equipmentIdentity(TT::equipment, 40, equipmentType::Weapon)), nullptr);
  EXPECT_TRUE(log.contains("no item template has the identity (1, 0, 40)"));
  EXPECT_TRUE(database->getItemChecked(equipmentIdentity(TT::equipment, 39, equipmentType::Weapon)));
}

TEST_F(ItemDatabaseTest, CopiesAreDistinctTemplatesAreShared) {
  const equipmentIdentity id(TT::equipment, 5, equipmentType::Weapon);
  auto a = database->getItem(id), b = database->getItem(id);
  EXPECT_NE(a, b);
  EXPECT_EQ(database->getItemRef(id), database->getItemRef(id));
  EXPECT_EQ(database->getItemRef(id), database->equipmentFac.Weapon.database[5]);
  EXPECT_EQ(database->getItemRef(id)->amount, 1);  // equipment templates read as one piece
  const consumableIdentity pillId(TT::consumable, 2, consumableType::bill);
  EXPECT_EQ(database->getItemRef(pillId)->amount, 5);
  EXPECT_EQ(database->getItem(pillId)->amount, 5);
}

TEST_F(ItemDatabaseTest, DatalessDefaultsAndLevelSupplies) {
  EXPECT_TRUE(database->getStoreRing());
  EXPECT_EQ(database->getGold()->dType, datalessType::gold);
  EXPECT_EQ(database->getGold1()->dType, datalessType::gold1);
  EXPECT_EQ(database->getDefaultWeapon()->itemName, "weapon0");
  EXPECT_EQ(database->getDefaultArmor(), nullptr);  // no armour of level 0
  EXPECT_EQ(database->getDefaultRing(), nullptr);
  // Level 20 has ki pills of ranks 0, 1 and 2; the one of rank 1 is expected.
  auto ki = database->getBillOnLv(20, billType::ki);
  ASSERT_TRUE(ki);
  EXPECT_EQ(ki->reqlv, 20);
  EXPECT_EQ(ki->rank, 1);
  EXPECT_EQ(database->getBillOnLv(20, billType::hp), nullptr);
  EXPECT_TRUE(database->getFoodOnLv(20));
  EXPECT_EQ(database->getFoodOnLv(0), nullptr);
  EXPECT_EQ(database->getAllITEM().size(), 6u + 1u + 41u + 3u + 1u);
}

TEST_F(ItemDatabaseTest, DropTables) {
  // An item level serves the levels from 9 below it to 10 above it, so 11 to 30 give 20. Past 90
  // the result falls back to 0.
  const std::pair<int, int> levels[] = {{0, 0}, {10, 0}, {11, 20}, {30, 20}, {31, 40}, {70, 60}, {90, 80}, {91, 0}, {95, 0}};
  for (auto [level, item] : levels) EXPECT_EQ(ItemDatabase::dropItemLevel(level), item) << level;

  database->resetMapItemDrop(25, -1);
  EXPECT_EQ(database->currentMapDropableEquipment.size(), 5u);  // 4 weapons and the armour of level 20
  EXPECT_EQ(database->currentMapDropableConsumable.size(), 3u);
  database->resetMapItemDrop(25, 0);
  EXPECT_EQ(database->currentMapDropableEquipment.size(), 4u);

  // The fixed seed makes the 2000 rounds repeatable. Adding or reordering draws in the loop can
  // shift the counts checked after it.
  engine::Random::shared().seed(42);
  database->resetMapItemDrop(25, -1);
  std::map<int, int> ranks;
  std::map<int, int> equipmentRanks;
  std::set<std::int64_t> amounts;
  for (int n = 0; n < 2000; ++n) {
    auto drop = database->getDropConsumable();
    ASSERT_TRUE(drop);
    ++ranks[drop->rank];
    amounts.insert(drop->amount);
    auto e = database->getDropEquipment();
    // A null is let through here and caught by the sum further down, which reaches 2000 just when
    // no round came back empty.
    if (e) {
      EXPECT_TRUE(e->rank == 0 || e->rank == 2);
      EXPECT_EQ(e->amount, 1);
      ++equipmentRanks[e->rank];
    }
  }
  // Rank 2 comes one time in a hundred, a rank-1 pill another one in a
  // hundred; everything else is rank 0 (about 20 of 2000 each).
  ASSERT_EQ(ranks.size(), 3u);
  for (int rare : {1, 2}) {
    EXPECT_GE(ranks[rare], 5) << "pill rank " << rare;
    EXPECT_LE(ranks[rare], 45) << "pill rank " << rare;
  }
  EXPECT_GE(equipmentRanks[2], 5);
  EXPECT_LE(equipmentRanks[2], 45);
  EXPECT_EQ(equipmentRanks[0] + equipmentRanks[2], 2000);  // the band holds both ranks: something always drops
  // Stacks come out as 1 or 2 pieces, not as the 5 stored in the pill templates.
  EXPECT_EQ(amounts, (std::set<std::int64_t>{1, 2}));

  database->currentMapDropableEquipment.clear();
  database->currentMapDropableConsumable.clear();
  EXPECT_EQ(database->getDropEquipment(), nullptr);
  EXPECT_EQ(database->getDropConsumable(), nullptr);
}

TEST_F(ItemDatabaseTest, MaterialMapsAndCentralAccess) {
  const auto* maps = database->getMapOfThing(materialIdentity(TT::material, 0, materialType::material));
  ASSERT_NE(maps, nullptr);
  EXPECT_EQ(*maps, (std::vector<std::int32_t>{3, 7}));
  EXPECT_EQ(database->getMapOfThing(consumableIdentity(TT::consumable, 0, consumableType::bill)), nullptr);
  EXPECT_EQ(ItemDatabase::current(), database);
}

TEST_F(ItemDatabaseTest, WeaponCombatPictureIsTheRankZeroOfItsBand) {
  auto sprite = std::make_shared<engine::Sprite>();
  // Weapon 11 has rank 3, so the rank 0 weapon of its level sits at 11 - 3 = 8. The picture is put
  // on that template alone, so weapon 11 can show it just by looking there.
  database->equipmentFac.Weapon.database[8]->itemSprite = sprite;
  auto w = std::dynamic_pointer_cast<Weapon>(database->getItem(equipmentIdentity(TT::equipment, 11, equipmentType::Weapon)));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->getCombatSprite(), sprite);
}

}  // namespace

namespace {

// Identities read back from a saved triple are plain values that only carry
// their family; the factories must take them as they are.
TEST_F(ItemDatabaseTest, IdentitiesReadFromSavedTriplesFindTheirTemplates) {
  // The triple holds family 1, sub-type 0 and index 5. It is kept as a plain thingIdentity, so the
  // lookup cannot rely on the C++ type of its argument to recognise a weapon.
  const thingIdentity weapon = thingIdentity::getIdentityFromItemData(1, 0, 5);
  std::shared_ptr<Things> item = database->getItem(weapon);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemName, "weapon5");
  ASSERT_NE(item->getIdentity(), nullptr);
  EXPECT_TRUE(item->getIdentity()->Equals(&weapon));
  EXPECT_EQ(database->getItem(thingIdentity::getIdentityFromItemData(1, 1, 0))->getIdentity()->subType(), 1);
}

}  // namespace
