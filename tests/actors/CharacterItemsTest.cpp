/*
 * Drives the calls by which a character uses, throws and collects things, and checks the answer,
 * the item's amount and the effect on the stats or the scene. Small helpers build the items, and
 * held puts them in the bag and, if asked, in a quick slot. useItem then takes either an item with
 * index -1 or no item with a slot number. PickUpTest goes the other way: things start in a pooled
 * DropItem and end in the bag or a purse, and a refused pick-up must leave the drop as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "actors/GearFixture.h"
#include "characters/PetController.h"
#include "characters/PetNetController.h"
#include "characters/PetStats.h"
#include "engine/core/Scene.h"
#include "game/objectPool.h"
#include "model/PetNet.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "world/DropItem.h"

namespace {

using testing_support::GearTest;
using testing_support::TestCharacter;

// Gives hp and ki at once; a test sets the one it doesn't want to 0. Pills with different indexes
// have different identities and so do not share a stack.
std::shared_ptr<bill> pill(int index, billType kind, float hp, float ki, std::int64_t amount = 5) {
  auto p = std::make_shared<bill>();
  p->identity = consumableIdentity(ThingType::consumable, index, consumableType::bill);
  p->billT = kind;
  p->minor.hp = hp;
  p->minor.ki = ki;
  p->coolDown = 20;
  p->amount = amount;
  return p;
}

// Three portions each, so one eaten leaves 2. The duration is carried over to the buff, which lets
// a test tell whose buff is running.
std::shared_ptr<food> meal(int index, float hp, int duration) {
  auto f = std::make_shared<food>();
  f->identity = consumableIdentity(ThingType::consumable, index, consumableType::food);
  f->minor.hp = hp;
  f->duration = duration;
  f->amount = 3;
  return f;
}

// The level picks the band of monsters the net can take: a net of 0 takes kinds up to and
// including level 20.
std::shared_ptr<PetNet> net(int reqlv) {
  auto n = std::make_shared<PetNet>();
  n->identity = consumableIdentity(ThingType::consumable, 0, consumableType::petnet);
  n->reqlv = reqlv;
  n->coolDown = 5;
  n->amount = 4;
  return n;
}

class CharacterItemsTest : public GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    c = humanoid({0, 0}, "user");
    stats = &statsOf(c);
  }
  // Into the bag and, for a slot of 0 or more, into that quick slot.
  template <class T>
  std::shared_ptr<T> held(std::shared_ptr<T> item, int slot = -1) {
    // The item goes into the bag before the quick slot. The caller gets back the same pointer it
    // gave, so it can watch the amount fall.
    stats->Add(item, false);
    if (slot >= 0) stats->Equip(std::static_pointer_cast<Item>(item), slot);
    return item;
  }
  // Inactive objects are left out, so a net that is switched off but still in the scene does not
  // count as thrown.
  int thrownNets() {
    int n = 0;
    for (const auto& o : scene().roots())
      if (auto* thrown = o->get<PetNetController>(); thrown && o->activeSelf()) ++n;
    return n;
  }

  TestCharacter* c = nullptr;
  CharacterStats* stats = nullptr;
};

// ---- useItem: every refusal leaves the item, every use takes the amount -------------

TEST_F(CharacterItemsTest, UseItemAnswersAndTakesTheAmountOnlyWhenUsed) {
  struct Case {
    std::string name;
    // Makes the item and gives the call's item (none for the quick slot) and index.
    std::function<std::pair<std::shared_ptr<Item>, int>(std::shared_ptr<Item>&)> setUp;
    std::string answer;
    std::int64_t left;  // of the item's amount before (the item's own count)
  };
  // Three targets for the net cases: one it can take, one marked as never tamed by the third
  // argument, and one whose level 45 is above the first band.
  const enemyData wolf = addKind("wolf", 15);
  const enemyData spirit = addKind("ghost", 15, false);
  const enemyData elder = addKind("alphawolf", 45);
  // Spawns a new monster on each call, so it is called inside a case's setUp, after the loop has
  // cleared the target.
  const auto aimAt = [&](const enemyData& kind) { c->target = &monster(kind, 3)->gameObject(); };
  // The setUp functions run later, in the loop, and all on the same character, so bag, slots and
  // skills carry over from case to case. This is why the pills, and likewise the books, have
  // different indexes.
  const std::vector<Case> cases = {
      {"a pill in a quick slot in cool-down",
       [&](std::shared_ptr<Item>& it) {
         auto p = held(pill(1, billType::hp, 10, 0), 0);
         // Starts the cool-down directly, without using a pill, so the amount is still the full 5
         // when useItem is refused.
         p->endUse(c);
         it = p;
         return std::make_pair(std::shared_ptr<Item>(), 0);
       },
       "incooldown", 5},
      {"the same pill used from the bag",
       [&](std::shared_ptr<Item>& it) {
         auto p = held(pill(2, billType::hp, 10, 0), 0);
         // This pill is cooling down too, but index -1 goes by the bag, where the cool-down does
         // not block the use: 5 becomes 4.
         p->endUse(c);
         it = p;
         return std::make_pair(it, -1);
       },
       "none", 4},
      {"a skill book of a skill already known",
       [&](std::shared_ptr<Item>& it) {
         auto definition = std::make_shared<oneSkill>();
         auto level = std::make_shared<atk>();
         level->index = 7;
         definition->skillOnLevel.push_back(level);
         // The known skill is a clone, so the answer "alreadylearned" cannot come from comparing
         // pointers.
         stats->skillinv.Add(level->clone());
         auto book = std::make_shared<SkillBook>();
         book->identity = consumableIdentity(ThingType::consumable, 0, consumableType::skillbook);
         book->skill = definition;
         it = held(book);
         return std::make_pair(it, -1);
       },
       "alreadylearned", 1},
      {"a skill book of a new skill",
       [&](std::shared_ptr<Item>& it) {
         auto definition = std::make_shared<oneSkill>();
         auto level = std::make_shared<atk>();
         // Index 8 is not among the skills known so far. The check after the loop looks for this
         // number.
         level->index = 8;
         definition->skillOnLevel.push_back(level);
         auto book = std::make_shared<SkillBook>();
         book->identity = consumableIdentity(ThingType::consumable, 1, consumableType::skillbook);
         book->skill = definition;
         it = held(book);
         return std::make_pair(it, -1);
       },
       "none", 0},
      {"nothing in the quick slot",
       [&](std::shared_ptr<Item>& it) {
         // Never given to the character. It is there because the loop reads item->amount for each
         // case, and its untouched amount is 1.
         it = std::make_shared<Talisman>();
         return std::make_pair(std::shared_ptr<Item>(), 5);
       },
       "noitem", 1},
      {"a pet net at nothing",
       [&](std::shared_ptr<Item>& it) {
         // The loop has just cleared the target, so the net is refused before it is thrown and all
         // 4 remain.
         it = held(net(0));
         return std::make_pair(it, -1);
       },
       "targetnull", 4},
      {"a pet net at a kind that is never tamed",
       [&](std::shared_ptr<Item>& it) {
         aimAt(spirit);
         it = held(net(0));
         return std::make_pair(it, -1);
       },
       "cannotbepet", 4},
      {"a net of the first band (to level 20) at level 45",
       [&](std::shared_ptr<Item>& it) {
         aimAt(elder);
         it = held(net(0));
         return std::make_pair(it, -1);
       },
       "petlvhigh", 4},
      {"a net in a quick slot in cool-down",
       [&](std::shared_ptr<Item>& it) {
         aimAt(wolf);
         auto n = held(net(0), 1);
         n->endUse(c);
         it = n;
         return std::make_pair(std::shared_ptr<Item>(), 1);
       },
       "incooldown", 4},
      {"a net at a tameable kind of its band",
       [&](std::shared_ptr<Item>& it) {
         aimAt(wolf);
         // Takes quick slot 1 over from the cooling net of the case before; the answer "none"
         // shows that the new net has its own cool-down.
         it = held(net(0), 1);
         return std::make_pair(std::shared_ptr<Item>(), 1);
       },
       "none", 3},
      {"a talisman, which has no use of its own and is used up",
       [&](std::shared_ptr<Item>& it) {
         auto t = std::make_shared<Talisman>();
         t->identity = consumableIdentity(ThingType::consumable, 0, consumableType::talisma);
         t->amount = 2;
         it = held(t);
         return std::make_pair(it, -1);
       },
       "none", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this, a monster aimed at in an earlier case would still be the target in the next.
    c->target = {};
    std::shared_ptr<Item> item;
    // setUp fills item, whose amount is checked, and returns what the call is given; for a
    // quick-slot case that is a null item, so the two must be kept apart.
    const auto [given, index] = k.setUp(item);
    EXPECT_EQ(c->useItem(given, 1, index), k.answer);
    EXPECT_EQ(item->amount, k.left);
  }
  // Exactly one, so the book taught its skill and did not add it twice. Empty entries are skipped
  // before the index is read.
  EXPECT_EQ(std::count_if(stats->skillinv.elements().begin(), stats->skillinv.elements().end(),
                          [](const std::shared_ptr<atk>& a) { return a && a->index == 8; }),
            1)
      << "the new skill was learned";
}

TEST_F(CharacterItemsTest, AThrownNetFliesFromTheUserAndCoolsDown) {
  // Level 20 is the upper edge of the first band and still belongs to it.
  c->target = &monster(addKind("wolf", 20), 4)->gameObject();
  auto n = held(net(0), 1);
  ASSERT_EQ(c->useItem(nullptr, 1, 1), "none");
  EXPECT_TRUE(n->getIsInCoolDown()) << "a level-20 wolf is still in the first net's band";
  // This search also accepts inactive nets, so whether the net is switched on is checked
  // separately below.
  PetNetController* thrown = nullptr;
  for (const auto& o : scene().roots())
    if (auto* t = o->get<PetNetController>()) thrown = t;
  ASSERT_NE(thrown, nullptr);
  EXPECT_TRUE(thrown->gameObject().activeSelf());
  EXPECT_EQ(thrown->thrower.get(), c);
  EXPECT_EQ(thrown->net, n);
  EXPECT_FLOAT_EQ(thrown->transform().position().x, c->transform().position().x);
  EXPECT_EQ(c->useItem(nullptr, 1, 1), "incooldown");
  // The refused second throw must not have put another net in the air.
  EXPECT_EQ(thrownNets(), 1);
}

TEST_F(CharacterItemsTest, APillHealsAndStartsTheCoolDownOfItsQuickSlot) {
  // Low enough that the whole 25 shows: 40 becomes 65.
  stats->setcurrenthp(40);
  auto p = held(pill(1, billType::hp, 25, 0), 2);
  ASSERT_EQ(c->useItem(nullptr, 1, 2), "none");
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 65);
  EXPECT_TRUE(p->getIsInCoolDown());
  EXPECT_EQ(p->amount, 4);
  // The last pill leaves the bag and its slot.
  auto last = held(pill(3, billType::ki, 0, 5, 1), 3);
  EXPECT_EQ(c->useItem(last, 1, -1), "none");
  EXPECT_EQ(stats->equipedItem[3], nullptr);
  EXPECT_EQ(stats->findStack(*last), nullptr);
}

TEST_F(CharacterItemsTest, MoreThanIsHeldIsRefused) {
  auto p = held(pill(1, billType::hp, 25, 0, 2));
  // Asking for 3 of 2 is refused as a whole; the 2 that are there are not used.
  EXPECT_EQ(c->useItem(p, 3, -1), "cannotuse");
  EXPECT_EQ(p->amount, 2);
}

TEST_F(CharacterItemsTest, EatingWhileAFoodBuffRunsReplacesIt) {
  auto first = held(meal(1, 2, 30));
  auto second = held(meal(2, 3, 60));
  ASSERT_EQ(c->useItem(first, 1, -1), "none");
  // Cleared by hand so that the check below can only pass if the second meal sets it again.
  c->userJustUseFood = false;
  ASSERT_EQ(c->useItem(second, 1, -1), "none");
  EXPECT_TRUE(c->userJustUseFood);
  int foodBuffs = 0;
  for (const auto& b : stats->buffList)
    if (b && std::dynamic_pointer_cast<food>(b->item)) {
      ++foodBuffs;
      EXPECT_EQ(b->duration, 60) << "the second meal's buff";
    }
  EXPECT_EQ(foodBuffs, 1);
  EXPECT_EQ(first->amount, 2);
  EXPECT_EQ(second->amount, 2);
}

TEST_F(CharacterItemsTest, APillOnAPetIsUsedAndAnythingElseUsedUp) {
  // The pet is handed straight to usePetItem, so it need not be equipped or even belong to the
  // character.
  petData record;
  record.lv = 2;
  auto pet = std::make_shared<PetStats>();
  pet->INIT(record);
  pet->setcurrenthp(1);
  auto p = held(pill(1, billType::hp, 5, 0));
  // The pet goes from 1 to 6 and the pills from 5 to 4.
  EXPECT_EQ(c->usePetItem(pet, p, 1), "none");
  EXPECT_FLOAT_EQ(pet->getcurrenthp(), 6);
  EXPECT_EQ(p->amount, 4);
  // Anything else handed in is used up on the pet without an effect.
  auto f = held(meal(1, 2, 30));
  EXPECT_EQ(c->usePetItem(pet, f, 1), "none");
  EXPECT_EQ(f->amount, 2);
  EXPECT_FLOAT_EQ(pet->getcurrenthp(), 6);
  EXPECT_EQ(c->usePetItem(nullptr, p, 1), "cannotuse") << "no pet, nothing used";
  EXPECT_EQ(p->amount, 4);
}

// ---- Gold and drops ---------------------------------------------------------------

class PickUpTest : public CharacterItemsTest {
 protected:
  // The DropItem comes from the shared pool and isn't freed here. The thing is moved in, so a test
  // that checks it afterwards keeps its own pointer.
  DropItem* drop(std::shared_ptr<Things> thing) {
    DropItem* d = objectPool::sharedI->getDropItemInPool();
    d->initDropItem({1, 0, 0}, 1, std::move(thing));
    return d;
  }
  template <class T>
  static std::shared_ptr<T> coins(std::int64_t amount) {
    auto g = std::make_shared<T>();
    g->amount = amount;
    return g;
  }
  // Each filler's index follows from the bag's size, for example 103 with three things inside, so
  // each is a new kind and takes a place of its own. Equal fillers would stack, the bag would
  // never fill and the loop would not end.
  void fillBag() {
    while (!stats->checkInvFull()) {
      auto filler = std::make_shared<MaterialItem>();
      filler->identity = materialIdentity(ThingType::material, static_cast<int>(stats->inventory.size()) + 100,
                                          materialType::material);
      stats->Add(filler, false);
    }
  }
};

TEST_F(PickUpTest, GoldAndTheSecondCurrencyGoToTheirPurses) {
  EXPECT_TRUE(c->pickUpItem(drop(coins<goldItem>(120))));
  EXPECT_TRUE(c->pickUpItem(drop(coins<gold1Item>(7))));
  EXPECT_EQ(stats->getGold(), 120);
  EXPECT_EQ(stats->getGold1(), 7);
  // A null drop is answered with false and not dereferenced.
  EXPECT_FALSE(c->pickUpItem(nullptr));
}

TEST_F(PickUpTest, AStorageRingEmptiesIntoTheBagOnlyWithRoomForAllItHolds) {
  auto ring = std::make_shared<storering>();
  ring->dType = datalessType::storeRing;
  auto inside = pill(1, billType::hp, 5, 0, 3);
  // Two things, so two free places are asked for, although the gold ends in the purse and not in
  // the bag.
  ring->setStoring({inside, coins<goldItem>(50)});
  // Room for one thing less than the ring holds.
  fillBag();
  // Leaves one free place where two are needed. The ring is then refused whole: not even its gold
  // is taken.
  stats->Remove(stats->inventory.elements().back(), 1);
  DropItem* d = drop(ring);
  EXPECT_FALSE(c->pickUpItem(d));
  EXPECT_EQ(d->item, ring) << "the drop stays";
  EXPECT_EQ(stats->getGold(), 0);
  // The second free place is enough, and the same drop can now be picked up.
  stats->Remove(stats->inventory.elements().back(), 1);
  EXPECT_TRUE(c->pickUpItem(d));
  EXPECT_EQ(stats->getGold(), 50);
  EXPECT_EQ(stats->findStack(*inside)->amount, 3);
}

TEST_F(PickUpTest, AFullBagSaysSoAndLeavesTheDrop) {
  fillBag();
  auto p = pill(1, billType::hp, 5, 0, 2);
  DropItem* d = drop(p);
  EXPECT_FALSE(c->pickUpItem(d));
  EXPECT_EQ(d->item, p);
  frames(3);
  EXPECT_EQ(lines(), std::vector<std::string>{"The bag is full"});
  // A stack already in the bag still takes more.
  stats->inventory.Remove(stats->inventory.elements().back());
  stats->Add(pill(1, billType::hp, 5, 0, 1), false);
  fillBag();
  EXPECT_TRUE(c->pickUpItem(d));
  EXPECT_EQ(stats->findStack(*p)->amount, 3);
}

TEST_F(PickUpTest, AnItemHandedInIsKeptEvenInAFullBag) {
  fillBag();
  auto reward = pill(9, billType::exp, 0, 0, 2);
  // Unlike pickUpItem, takeItem does not refuse when the bag is full, and it returns the very
  // object it was given.
  EXPECT_EQ(c->takeItem(reward), reward);
  EXPECT_EQ(stats->findStack(*reward), reward);
}

TEST_F(PickUpTest, EquipmentEntersAsOne) {
  auto piece = std::make_shared<Weapon>();
  piece->identity = equipmentIdentity(ThingType::equipment, 0, equipmentType::Weapon);
  // An amount that equipment should not carry in: picking it up sets the 4 back to 1.
  piece->amount = 4;
  EXPECT_TRUE(c->pickUpItem(drop(piece)));
  EXPECT_EQ(piece->amount, 1);
}

}  // namespace
