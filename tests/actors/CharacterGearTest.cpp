/*
 * Checks that a character and its CharacterStats stay in step when gear, looks and pets change.
 * Worn pieces put raw levels in the stats and tiered sprite sheets on the character, so the tests
 * act through one and read both. The pet tests keep the same wearer: tamed puts a PetStats among
 * its pets, equipPet builds the PetController for it, and experience, buffs and combat then reach
 * the pet through its owner. Some effects are read only after frames have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/GearFixture.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "toolbox/StaticToolFormat.h"

namespace {

using testing_support::GearTest;
using testing_support::TestCharacter;

// The index goes into both the identity and the name, so pieces of one slot need different indexes
// to count as different things: piece(1, ...) is named "piece1".
template <class T>
std::shared_ptr<T> piece(int index, equipmentType slot, int reqlv) {
  auto e = std::make_shared<T>();
  e->identity = equipmentIdentity(ThingType::equipment, index, slot);
  e->reqlv = reqlv;
  e->itemName = "piece" + std::to_string(index);
  return e;
}

// ---- Equipment and look -----------------------------------------------------------

class CharacterGearTest : public GearTest {
 protected:
  // The base fixture is set up first because humanoid and statsOf work on what it provides.
  void SetUp() override {
    GearTest::SetUp();
    c = humanoid({0, 0}, "wearer");
    stats = &statsOf(c);
  }
  // A plain pointer that the fixture does not delete; SetUp fills it anew for each test.
  TestCharacter* c = nullptr;
  CharacterStats* stats = nullptr;
};

// The stats keep the raw level 45 while the character's weaponLv is the tier, 2. The other tests
// here show 60 giving tier 3, 20 giving tier 1 and 0 giving tier 0.
TEST_F(CharacterGearTest, AWeaponOfLevel45GivesWeaponLevel2AndTheSwordOfTier2) {
  auto sword = piece<Weapon>(0, equipmentType::Weapon, 45);
  stats->Add(sword, false);
  c->equipEquipment(sword);
  EXPECT_EQ(stats->equipment[0], sword);
  EXPECT_EQ(stats->getWeaponLv(), 45);
  EXPECT_EQ(c->weaponLv, 2);
  EXPECT_EQ(c->impactAnim, "hit2");
  // The arguments are tier, male or not, and slot: 0 for armour, 1 for pants, 2 for the sword.
  const auto expected = everythingDatabase::getDressed(2, true, 2);
  // The size checks stop the test before front() is called on an empty list, which would be
  // undefined behaviour.
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(c->Sword.size(), expected.size());
  EXPECT_EQ(c->Sword.front(), expected.front());
  ASSERT_NE(c->sword, nullptr);
  EXPECT_EQ(c->sword->material.getColor(engine::MaterialProperties::kBloomColor), StaticTool::getStringSwdLvColor(45));
}

TEST_F(CharacterGearTest, ArmourAndPantsReloadTheirOwnSheets) {
  // A copy, so a later reload of the character's sheets cannot change what is compared.
  const auto swordBefore = c->Sword;
  auto shirt = piece<Armor>(0, equipmentType::Armor, 60);
  auto pants = piece<Pants>(0, equipmentType::Pants, 20);
  c->equipEquipment(shirt);
  c->equipEquipment(pants);
  EXPECT_EQ(c->Body.front(), everythingDatabase::getDressed(3, true, 0).front());
  EXPECT_EQ(c->Leg.front(), everythingDatabase::getDressed(1, true, 1).front());
  EXPECT_EQ(c->Sword, swordBefore);
}

TEST_F(CharacterGearTest, AGenderSurgeryPutsOnTheDefaultArmourAndPants) {
  // Level 0 pieces put in the item database, where the surgery finds the clothes for the new
  // gender.
  auto defaultShirt = piece<Armor>(0, equipmentType::Armor, 0);
  auto defaultPants = piece<Pants>(0, equipmentType::Pants, 0);
  items->equipmentFac.Armor.database.push_back(defaultShirt);
  items->equipmentFac.Pants.database.push_back(defaultPants);
  // Index 1 keeps the worn shirt apart from the default one, which has index 0, in both identity
  // and name.
  auto worn = piece<Armor>(1, equipmentType::Armor, 40);
  stats->Add(worn, false);
  c->equipEquipment(worn);
  auto sword = piece<Weapon>(0, equipmentType::Weapon, 45);
  c->equipEquipment(sword);

  // A copy of the look: the change of gender reaches the character through applySurgery and not by
  // this assignment.
  bodyTraits female = *stats->appearance;
  female.gender = 0;
  c->applySurgery(female);
  EXPECT_EQ(stats->getGender(), 0);
  ASSERT_NE(stats->equipment[1], nullptr);
  EXPECT_NE(stats->equipment[1], worn);
  // Compared by name and not by pointer, so the test holds whether the database piece itself or a
  // copy of it is worn.
  EXPECT_EQ(stats->equipment[1]->itemName, defaultShirt->itemName);
  EXPECT_FALSE(worn->equiped);
  ASSERT_NE(stats->equipment[2], nullptr);
  EXPECT_EQ(stats->equipment[2]->itemName, defaultPants->itemName);
  EXPECT_EQ(stats->getArmorLv(), 0);
  EXPECT_EQ(stats->getWeaponLv(), 45) << "the sword stays";
  EXPECT_EQ(c->Body.front(), everythingDatabase::getDressed(0, false, 0).front());
  EXPECT_EQ(c->Head.front(), everythingDatabase::getHead(false).front());
  EXPECT_NE(stats->findStack(*stats->equipment[1]), nullptr) << "the new clothes are in the bag";
}

TEST_F(CharacterGearTest, AFaceSurgeryReloadsOnlyTheChangedParts) {
  auto shirt = piece<Armor>(1, equipmentType::Armor, 40);
  c->equipEquipment(shirt);
  const auto bodyBefore = c->Body;
  const auto eyesBefore = c->Eyes;
  bodyTraits look = *stats->appearance;
  // Steps to another hair style within 0 to 2, wrapping at the end: 1 gives 2, and 2 gives 0.
  look.hair = (look.hair + 1) % 3;
  look.armorLv = 0;  // worn levels come from the gear, not the surgery
  c->applySurgery(look);
  EXPECT_EQ(stats->equipment[1], shirt);
  EXPECT_EQ(stats->getArmorLv(), 40);
  EXPECT_EQ(c->Body, bodyBefore);
  EXPECT_EQ(c->Eyes, eyesBefore);
  EXPECT_EQ(c->Hair.front(), stats->getFace(1).front());
}

TEST_F(CharacterGearTest, APeriodicBuffWaitsForTheCharacterToBeLoaded) {
  stats->setcurrenthp(50);
  buffv2 gains;
  // The minor stats must be given a value before hp can be set through them.
  gains.minorStats = minorBuff();
  gains.minorStats->hp = 4;
  c->buffApplyConsicutive(gains, nullptr, 0.0f);
  // Before loading, the gain of 4 is dropped and not saved up: the same call after loading gives
  // 54, not 58.
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 50);
  c->fullyLoaded = true;
  c->buffApplyConsicutive(gains, nullptr, 0.0f);
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 54);
}

// ---- Pets -------------------------------------------------------------------------

class CharacterPetsTest : public CharacterGearTest {
 protected:
  // The kind must come from addKind beforehand, since the record refers to it by index alone. The
  // pet is added to the stats but not yet equipped.
  std::shared_ptr<PetStats> tamed(const enemyData& kind, int lv, int innate = 1) {
    petData record;
    record.lv = lv;
    record.innate = innate;
    record.petIndex = kind.index;
    auto pet = std::make_shared<PetStats>();
    pet->INIT(record);
    stats->Add(pet, true);
    return pet;
  }
  // Gives an empty string when there is no pet or no name text, so a comparison fails cleanly
  // instead of crashing.
  static std::string label(PetController* pet) {
    engine::WorldText* text = pet ? pet->nameDisplay.get() : nullptr;
    return text ? text->text() : "";
  }
};

TEST_F(CharacterPetsTest, EquippingBuildsThePetUnderPetAndAChangeRebuildsIt) {
  const enemyData wolf = addKind("wolf", 10);
  // The last argument makes this a flying kind, which is why the second pet gets a
  // FlyPetController and the wolf a WalkPetController.
  const enemyData bat = addKind("bat", 10, true, true);
  auto first = tamed(wolf, 3);
  auto second = tamed(bat, 4);
  c->equipPet(first);
  ASSERT_EQ(c->equipedPetController.size(), 1u);
  PetController* walking = c->getEquipedPet();
  ASSERT_NE(walking, nullptr);
  EXPECT_NE(dynamic_cast<WalkPetController*>(walking), nullptr);
  EXPECT_EQ(walking->gameObject().parent(), petParent);
  EXPECT_EQ(walking->owner.get(), c);
  EXPECT_EQ(walking->getPetStats(), first.get());
  EXPECT_EQ(manager->controllerOf(&walking->transform()), walking);
  // Taken while the pet is alive. The handle turns false once the object is destroyed, whereas the
  // raw pointer would dangle and could not be tested.
  const engine::Handle<PetController> old(walking);

  c->equipPet(second);  // one pet slot: the second takes it
  frames(1);
  EXPECT_FALSE(old) << "the old pet object is gone";
  ASSERT_EQ(c->equipedPetController.size(), 1u);
  EXPECT_NE(dynamic_cast<FlyPetController*>(c->getEquipedPet()), nullptr);
  EXPECT_FALSE(first->equiped);
  EXPECT_TRUE(second->equiped);

  c->unequipPet(second);
  frames(1);
  EXPECT_TRUE(c->equipedPetController.empty());
  EXPECT_EQ(c->getEquipedPet(), nullptr);
}

TEST_F(CharacterPetsTest, ANameColourGivenBeforeThePetsLoadIsAppliedWhenTheyDo) {
  const enemyData wolf = addKind("wolf", 10);
  // No pet is out yet, so the colour has to be remembered by the character until equipPet builds
  // one.
  c->updatePetName("#ff0000");
  c->equipPet(tamed(wolf, 3));
  frames(1);
  // The owner's name is on the first line, and the level before the pet's name stays uncoloured.
  EXPECT_EQ(label(c->getEquipedPet()),
            StaticTool::coloring("wearer", "#ff0000") + "\nLV3 " + StaticTool::coloring("Grey Wolf", "#ff0000"));
  c->updatePetName("#00ff00");
  frames(1);
  EXPECT_EQ(label(c->getEquipedPet()),
            StaticTool::coloring("wearer", "#00ff00") + "\nLV3 " + StaticTool::coloring("Grey Wolf", "#00ff00"));
}

TEST_F(CharacterPetsTest, AbandoningAPetSaysSo) {
  const enemyData wolf = addKind("wolf", 10);
  // Innate rank 2 is what adds the "Profound" part to the message.
  auto pet = tamed(wolf, 3, 2);
  c->RemovePet(pet);
  EXPECT_EQ(stats->petInv.size(), 0u);
  frames(3);
  const std::string expected = "You let " + StaticTool::coloring("LV 3 Grey Wolf", StaticTool::getStringLvColor(3)) +
                               "-" + StaticTool::coloring("Profound", StaticTool::getStringRankColor(2)) + " go";
  EXPECT_EQ(lines(), std::vector<std::string>{expected});
}

TEST_F(CharacterPetsTest, AFullPetBagTakesNoMore) {
  for (int n = 0; n < stats->PetInvCapacity; ++n) EXPECT_TRUE(c->addPet(std::make_shared<PetStats>()));
  EXPECT_FALSE(c->addPet(std::make_shared<PetStats>()));
  EXPECT_EQ(static_cast<int>(stats->petInv.size()), stats->PetInvCapacity);
}

TEST_F(CharacterPetsTest, ThePetSharesExperienceBuffGainsAndItsOwnersFights) {
  const enemyData wolf = addKind("wolf", 10);
  auto pet = tamed(wolf, 3);
  // Far above the 40 gained below, so the pet does not level up and its exp can be compared
  // directly.
  pet->lvupexp = 1000000;
  c->equipPet(pet);
  PetController* p = c->getEquipedPet();
  ASSERT_NE(p, nullptr);
  c->PetTakeCombatExp(40);
  EXPECT_EQ(pet->exp, 40);

  // Needed for the buff to act at all. One call then heals both: the pet from 1 to 4, the owner
  // from 50 to 53.
  c->fullyLoaded = true;
  pet->setcurrenthp(1);
  stats->setcurrenthp(50);
  buffv2 gains;
  gains.minorStats = minorBuff();
  gains.minorStats->hp = 3;
  c->buffApplyConsicutive(gains, nullptr, 0.0f);
  EXPECT_FLOAT_EQ(pet->getcurrenthp(), 4);
  EXPECT_FLOAT_EQ(stats->getcurrenthp(), 53);

  c->setControllerType(5);
  EXPECT_EQ(p->getControllerType(), 5);
  // The owner's first blow at a monster: the pet joins in against it.
  c->setInCombat(true, true, monster(wolf, 5.0f));
  EXPECT_TRUE(p->forceBrainkAtk);
  // Raising the owner's event by hand shows that the pet listens to it and drops the forced
  // attack.
  c->leftCombat.raise();
  EXPECT_FALSE(p->forceBrainkAtk);
}

}  // namespace
