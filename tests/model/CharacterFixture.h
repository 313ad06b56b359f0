/*
 * Builds the world the character tests run in, anew for each test in SetUp. One engine object
 * carries everythingDatabase and ItemDatabase; the fill methods then write entries straight into
 * their lists, with piece and definition making the equipment and the skills. Entries are numbered
 * by their position in their list, an order that added entries have to keep. ShippedContentTest
 * runs the same SetUp first and then swaps the entries for loaded content, so tests reach either
 * world through central and items.
 */
#pragma once
// A small world for character tests: the central object with an item
// database, a skill list and trait templates. Equipment comes in the bands 0,
// 20 and 40, ranks 0 to 2, both genders; skills are: 0 melee, 1 and 2
// actives (2 an ultimate sequence skill), 3 the ranged attack, 4 and 5 passives, 6 an active
// of level 40, 7 an ultimate.

#include <memory>
#include <string>

#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "support/TestSupport.h"

namespace character_fixture {

using TT = ThingType;

// statsModifier is not filled here: a piece only gets a range, 5 to 10 flat strength, so a test
// that needs a fixed bonus adds it itself. The price follows the level, 30 for reqlv 20.
template <class T>
std::shared_ptr<T> piece(equipmentType type, int n, int reqlv, int rank, int gender = 0) {
  auto p = std::make_shared<T>();
  p->reqlv = reqlv;
  p->rank = rank;
  p->sellprice = 10 + reqlv;
  p->identity = equipmentIdentity(TT::equipment, n, type);
  p->itemName = "piece" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(n);
  p->attributeRange = {EquipmentAttributeRange(5, 10, attributeCate::strength, modifierType::flat)};
  // Decided at compile time: for types without a gender field the assignment would not compile, so
  // they drop the argument.
  if constexpr (requires { p->gender; }) p->gender = gender;
  return p;
}

// Makes one skill with an entry per level. With levels = 3 the entries have proficient 0, 1, 2 and
// atk values 1, 2, 3. ultimate has an effect only where T is sequenceBuff or derived from it.
template <class T>
std::shared_ptr<oneSkill> definition(int index, int type, int lvReq, int levels, bool ultimate = false) {
  auto d = std::make_shared<oneSkill>();
  d->index = index;
  d->type = type;
  d->lvReq = lvReq;
  for (int l = 0; l < levels; ++l) {
    auto s = std::make_shared<T>();
    s->index = index;
    s->proficient = l;
    s->skillName = "skill" + std::to_string(index);
    s->skillAttributes.emplace_back(1.0f + static_cast<float>(l), attributeCate::atk, "F2", attributeType::normalAttribute);
    if constexpr (std::is_base_of_v<sequenceBuff, T>) s->ultimate = ultimate;
    if constexpr (std::is_base_of_v<passiveSkill, T>) {
      // Each level gets its own stats object with the same two values, so changing one level
      // leaves the others alone.
      s->sStats = std::make_shared<skillStatsPassive>();
      s->sStats->modifier.push_back(makeModifier(7, attributeCate::strength, modifierType::flat));
      s->sStats->sModifier.push_back(makeModifier(0.5f, attributeCate::atk, modifierType::flat));
    }
    d->skillOnLevel.push_back(s);
  }
  return d;
}

class CharacterTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The base comes first, so that the engine is set up before an object is created in it.
    EngineTest::SetUp();
    engine::GameObject* centralObject = engine::GameObject::create("central");
    central = centralObject->add<everythingDatabase>();
    items = centralObject->add<ItemDatabase>();
    fillItems();
    fillSkills();
    fillTraits();
  }

  void fillItems() {
    // n counts the band and rank pairs, 0 to 8: band 20 with rank 1 is 1 * 3 + 1 = 4. Weapon,
    // ring, glove and boot get one piece a pair, so n is their index. Armour and pants get two,
    // one for each gender, so they take the current list size instead: 8 and 9 for that pair.
    int n = 0;
    for (int band : {0, 20, 40})
      for (int rank : {0, 1, 2}) {
        items->equipmentFac.Weapon.database.push_back(piece<Weapon>(equipmentType::Weapon, n, band, rank));
        for (int gender : {0, 1}) {
          items->equipmentFac.Armor.database.push_back(
              piece<Armor>(equipmentType::Armor, static_cast<int>(items->equipmentFac.Armor.database.size()), band, rank, gender));
          items->equipmentFac.Pants.database.push_back(
              piece<Pants>(equipmentType::Pants, static_cast<int>(items->equipmentFac.Pants.database.size()), band, rank, gender));
        }
        items->equipmentFac.Ring.database.push_back(piece<Ring>(equipmentType::Ring, n, band, rank));
        items->equipmentFac.Glove.database.push_back(piece<Glove>(equipmentType::Glove, n, band, rank));
        items->equipmentFac.Boot.database.push_back(piece<Boot>(equipmentType::Boot, n, band, rank));
        ++n;
      }
    // Makes four bills: indices 0 and 1 are hp at ranks 0 and 1, indices 2 and 3 are ki.
    for (billType t : {billType::hp, billType::ki})
      for (int rank : {0, 1}) {
        auto b = std::make_shared<bill>();
        b->billT = t;
        b->rank = rank;
        b->identity = consumableIdentity(TT::consumable, static_cast<int>(items->consumableFac.Bill.database.size()),
                                         consumableType::bill);
        items->consumableFac.Bill.database.push_back(b);
      }
    for (int k = 0; k < 3; ++k) {
      auto f = std::make_shared<food>();
      f->rank = k % 2;
      f->duration = 60;
      f->identity = consumableIdentity(TT::consumable, k, consumableType::food);
      items->consumableFac.Food.database.push_back(f);
    }
    auto ring = std::make_shared<storering>();
    // The identity numbers 0, 1 and 2 match the order of the list assigned at the end.
    ring->identity = thingIdentity(TT::dataless, 0);
    auto coins = std::make_shared<goldItem>();
    coins->identity = thingIdentity(TT::dataless, 1);
    auto coins1 = std::make_shared<gold1Item>();
    coins1->identity = thingIdentity(TT::dataless, 2);
    items->datalessFac.database = {ring, coins, coins1};
  }

  void fillSkills() {
    // The arguments are index, type, lvReq and number of levels. Type 0 goes with actives, 1 with
    // passives, 2 with the basic attacks.
    central->skillDatabase = {definition<basicMeleeAtk>(0, 2, 0, 2),  definition<activeSkill>(1, 0, 0, 3),
                              definition<sequenceBuff>(2, 0, 0, 3, true), definition<basicRemoteAtk>(3, 2, 0, 1),
                              definition<passiveSkill>(4, 1, 0, 2),  definition<passiveSkill>(5, 1, 0, 2),
                              definition<activeSkill>(6, 0, 40, 1),  definition<sequenceBuff>(7, 0, 0, 1, true)};
  }

  void fillTraits() {
    // t % 5 spreads the 35 traits evenly, seven to each rank from 0 to 4.
    for (int t = 0; t < 35; ++t) {
      innateTrait trait("trait" + std::to_string(t));
      trait.index = t;
      trait.rank = t % 5;
      trait.traits.push_back(makeModifier(1, attributeCate::spirit, modifierType::flat));
      central->allInnate.push_back(trait);
    }
  }

  everythingDatabase* central = nullptr;
  ItemDatabase* items = nullptr;
};

// The same world with the shipped skill, item and trait content instead of
// the small hand-made one.
class ShippedContentTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // Fresh factories and cleared lists leave nothing hand-made behind, so what the tests find
    // afterwards comes from loadContent.
    items->equipmentFac = EquipmentFactory();
    items->consumableFac = consumableFactory();
    items->datalessFac = ThingFactory();
    items->materialFac = materialFactory();
    items->materialMap.clear();
    central->allInnate.clear();
    central->skillDatabase.clear();
    const auto faults = central->loadContent(*items, engine::ContentFolder::path());
    // A fatal failure in SetUp keeps the test body from running. faults.front() is evaluated only
    // on failure, when the list is not empty.
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_GE(central->allInnate.size(), 30u);
  }
};

}  // namespace character_fixture
