/*
 * Checks items apart from the database: how an inventory sorts, what prices, pills, books, recipes
 * and food compute, which identities an item accepts, and how a cool-down runs. Small helpers
 * build items with the few fields the tests need. The cool-down tests also need an owner component
 * and simulated frames, since the count advances with game time on that owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "model/Equipment.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "support/TestSupport.h"

namespace {

using TT = ThingType;

// Gives the item the index its level and rank imply, four ranks to each 20 levels: level 40, rank
// 3 becomes 40 / 20 * 4 + 3 = 11.
template <class T>
std::shared_ptr<T> equipment(equipmentType type, int reqlv, int rank, bool equiped = false) {
  auto e = std::make_shared<T>();
  e->identity = equipmentIdentity(TT::equipment, reqlv / 20 * 4 + rank, type);
  e->reqlv = reqlv;
  e->rank = rank;
  e->equiped = equiped;
  e->itemName = std::string(typeid(T).name()) + std::to_string(reqlv) + "/" + std::to_string(rank);
  return e;
}

// Pills made here share index 0, so an order between two of them has to come from their kind or
// level.
std::shared_ptr<bill> itemPill(billType t, int reqlv) {
  auto b = std::make_shared<bill>();
  b->identity = consumableIdentity(TT::consumable, 0, consumableType::bill);
  b->billT = t;
  b->reqlv = reqlv;
  b->itemName = "pill" + std::to_string(static_cast<int>(t)) + "/" + std::to_string(reqlv);
  return b;
}

// Sorts its own copy of the list. Items that compare equal keep the order given, which makes the
// resulting string predictable.
std::string orderOf(std::vector<std::shared_ptr<Things>> list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
  std::string out;
  for (const auto& t : list) out += t->itemName + " ";
  return out;
}

TEST(Things, InventoryOrder) {
  auto lowWeapon = equipment<Weapon>(equipmentType::Weapon, 0, 1);
  auto highWeapon = equipment<Weapon>(equipmentType::Weapon, 40, 0);
  auto bestWeapon = equipment<Weapon>(equipmentType::Weapon, 40, 3);
  auto worn = equipment<Ring>(equipmentType::Ring, 0, 0, true);
  auto hpPill = itemPill(billType::hp, 20);
  auto kiPill = itemPill(billType::ki, 40);
  auto stone = std::make_shared<MaterialItem>();
  stone->identity = materialIdentity(TT::material, 0, materialType::material);
  stone->itemName = "stone";
  lowWeapon->itemName = "w0";
  highWeapon->itemName = "w40";
  bestWeapon->itemName = "w40r3";
  worn->itemName = "ring";
  // Worn items lead, even a ring of level 0. Weapons follow from high to low level, with rank 3
  // before rank 0 inside level 40. The hp pill precedes the ki pill despite its lower level, and
  // materials come last.
  EXPECT_EQ(orderOf({stone, kiPill, lowWeapon, hpPill, highWeapon, worn, bestWeapon}),
            "ring w40r3 w40 w0 pill0/20 pill1/40 stone ");
}

TEST(Things, ArmourByGenderFirstEvenWhenEquipped) {
  auto male = equipment<Armor>(equipmentType::Armor, 0, 0, true);
  auto female = equipment<Armor>(equipmentType::Armor, 0, 0, false);
  male->gender = 1;
  female->gender = 0;
  // Gender decides before the equipped flag does: the worn armour of gender 1 still sorts after
  // the unworn one of gender 0.
  EXPECT_LT(female->CompareTo(male.get()), 0);
  EXPECT_GT(male->CompareTo(female.get()), 0);
  EXPECT_EQ(male->CompareTo(nullptr), 1);
  EXPECT_FALSE(Things::less(nullptr, male.get()));
  EXPECT_TRUE(Things::greaterOrEqual(nullptr, nullptr));
}

TEST(Things, PricesPillsBooksAndRecipes) {
  Things t;
  t.amount = 3;
  t.buyprice = 250;
  t.buyDiamondPrice = 2;
  EXPECT_EQ(t.getPriceAmount(), 750);
  EXPECT_EQ(t.getDiamondPriceAmount(), 6);

  const std::pair<billType, const char*> kinds[] = {{billType::hp, ""}, {billType::ki, "kirecover"},
                                                    {billType::exp, "exprecover"}, {billType::age, "agerecover"},
                                                    {billType::stats, "statsreecover"}};
  for (auto [kind, anim] : kinds) EXPECT_EQ(itemPill(kind, 0)->getAnim(), anim);
  auto stats = itemPill(billType::stats, 0);
  stats->minor.attri = 3;
  EXPECT_EQ(stats->getDescribe(), "atrpill");
  EXPECT_FLOAT_EQ(stats->getBillBuffValue(), 3);

  SkillBook book;
  book.progress = 199;
  EXPECT_FALSE(book.finishLearn());
  book.progress = 200;
  EXPECT_TRUE(book.finishLearn());

  auto material = [](const char* name, int amount) {
    auto m = std::make_shared<MaterialItem>();
    m->itemName = name;
    m->amount = amount;
    return m;
  };
  Recipe r;
  r.recipe = {material("herb", 2), material("ore", 1)};
  // An ingredient needs a stack of the exact amount. The herb stack of 2 fits and the extra stack
  // of 5 does no harm, while a single stack of 3 fails in the next check.
  EXPECT_TRUE(r.checkRecipe({material("ore", 1), material("herb", 5), material("herb", 2)}));
  EXPECT_FALSE(r.checkRecipe({material("ore", 1), material("herb", 3)}));
}

TEST(Things, IdentityOfAnotherFamilyStoresNone) {
  Weapon w;
  w.setIdentity(equipmentIdentity(TT::equipment, 2, equipmentType::Weapon));
  ASSERT_NE(w.getIdentity(), nullptr);
  // A refused identity also wipes the one stored before, so the weapon ends up with none rather
  // than its old one.
  w.setIdentity(thingIdentity(TT::equipment, 2));
  EXPECT_EQ(w.getIdentity(), nullptr);
  Item i;
  i.setIdentity(materialIdentity(TT::material, 0, materialType::material));
  EXPECT_EQ(i.getIdentity(), nullptr);
}

TEST(Things, PillOnStatsWithoutAnActor) {
  Stats s;
  s.allStats.add(attributeCate::hp, attribute(100, "F0", attributeType::normalAttribute, -1));
  s.allStats.add(attributeCate::ki, attribute(100, "F0", attributeType::normalAttribute, -1));
  s.currentHp = 10;
  s.currentKi = 95;
  auto p = itemPill(billType::hp, 0);
  p->minor.hp = 15;
  p->minor.ki = 5;
  // Two pills at once: health becomes 10 + 15 * 2 = 40, and Ki 95 + 5 * 2 = 105 is held at its
  // maximum of 100. The Ki part counts although the pill is of the hp kind.
  p->useBill(s, 2);
  EXPECT_FLOAT_EQ(s.currentHp, 40);
  EXPECT_FLOAT_EQ(s.currentKi, 100);
  p->setDescription();
  EXPECT_EQ(p->description, "<color=#2EFF00>Hp +15</color>\n<color=#00FFF9>Ki +5</color>\n");
}

TEST(Things, FoodGivesATimedBuffOfItself) {
  auto f = std::make_shared<food>();
  f->minor.hp = 4;
  f->setDuration(30);
  auto b = f->getBuff();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->item, f);
  EXPECT_EQ(b->duration, 30);
  EXPECT_TRUE(b->isEverySec);
  EXPECT_TRUE(b->timeCount);
  EXPECT_FLOAT_EQ(b->minorStats->hp, 4);
}

class CoolDownTest : public testing_support::EngineTest {};

TEST_F(CoolDownTest, CountsDownWholeSecondsOfGameTime) {
  auto* owner = engine::GameObject::create("owner")->add<engine::Component>();
  auto net = std::make_shared<UseableItem>();
  net->setCoolDown(2.5f);
  net->endUse(owner);
  EXPECT_TRUE(net->getIsInCoolDown());
  EXPECT_FALSE(net->useable());
  std::vector<float> seen = {net->getCurrentCoolDown()};
  for (int s = 0; s < 3; ++s) {
    // Four frames of 0.25 make one second, and the count drops by whole seconds, so from 2.5 it
    // passes zero and ends at -0.5 with the flag cleared. These fractions are exact in binary,
    // which allows the plain comparison of vectors.
    frames(4, 0.25f);
    seen.push_back(net->getCurrentCoolDown());
  }
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 1.5f, 0.5f, -0.5f}));
  EXPECT_FALSE(net->getIsInCoolDown());

  auto instant = std::make_shared<UseableItem>();
  instant->endUse(owner);
  EXPECT_FALSE(instant->getIsInCoolDown());

  // Starts a new cool-down first, so that the clone is taken from an item that is not ready.
  net->endUse(owner);
  auto fresh = std::dynamic_pointer_cast<UseableItem>(net->cloneObject());
  EXPECT_FALSE(fresh->getIsInCoolDown());  // copies start ready
}

TEST_F(CoolDownTest, DisabledOwnerLeavesTheFlagUntilRestarted) {
  auto* owner = engine::GameObject::create("owner")->add<engine::Component>();
  auto net = std::make_shared<UseableItem>();
  net->setCoolDown(3);
  net->endUse(owner);
  frames(4, 0.25f);
  owner->gameObject().setActive(false);
  // Five seconds pass while the owner is inactive; the count stays at 2 and the flag stays set.
  frames(20, 0.25f);
  EXPECT_TRUE(net->getIsInCoolDown());
  EXPECT_FLOAT_EQ(net->getCurrentCoolDown(), 2);
  owner->gameObject().setActive(true);
  // Goes on from the remaining 2 seconds, which 8 frames of 0.25 use up. Starting over from 3
  // would leave the flag set.
  net->startCoolDown(owner);
  frames(8, 0.25f);
  EXPECT_FALSE(net->getIsInCoolDown());
}

}  // namespace
