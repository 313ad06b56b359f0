#pragma once
// The item database: one factory per thing type, each holding ordered lists of
// templates (content), turning identities into items. It also keeps the drop
// tables of the current map and finds default equipment and the pills and
// food of a level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "model/thingIdentity.h"

using thingList = std::vector<std::shared_ptr<Things>>;

// A plain factory: one ordered list of templates.
class ThingFactory {
 public:
  virtual ~ThingFactory() = default;

  // Logs the name of every template.
  virtual void checkBeforeRelease() const;
  virtual thingList getDatabase() const { return database; }
  void setDatabase(thingList list) { database = std::move(list); }
  // A new copy of the template at the index, clamped into the list; none for an empty list.
  virtual std::shared_ptr<Things> createThing(const thingIdentity& i) const;
  // The template itself (shared: read it, do not change it).
  virtual std::shared_ptr<Things> returnThing(const thingIdentity& i) const;
  // Whether the index names a template of the list.
  virtual bool hasTemplate(const thingIdentity& i) const;

  thingList database;

 protected:
  const std::shared_ptr<Things>* at(int index) const;
};

// A factory of one family of things (equipment, consumables, materials): one
// plain factory per sub-type, listed in the sub-type's number order. An
// identity of the family goes to the factory of its sub-type; any other
// identity gets nothing.
class FamilyFactory : public ThingFactory {
 public:
  void checkBeforeRelease() const override;
  thingList getDatabase() const override;
  std::shared_ptr<Things> createThing(const thingIdentity& i) const override;
  std::shared_ptr<Things> returnThing(const thingIdentity& i) const override;
  bool hasTemplate(const thingIdentity& i) const override;

 protected:
  explicit FamilyFactory(thingIdentity::identityClass family) : family_(family) {}
  // The sub-type factories, in number order.
  virtual std::vector<const ThingFactory*> parts() const = 0;
  // The factory of the sub-type number; none for a number without one.
  const ThingFactory* part(std::int32_t subType) const;

 private:
  const ThingFactory* partFor(const thingIdentity& i) const;

  thingIdentity::identityClass family_;
};

// The family factory's lookups by its own sub-type.
template <class SubType>
class FamilyFactoryOf : public FamilyFactory {
 public:
  const ThingFactory* getFac(SubType t) const { return part(static_cast<std::int32_t>(t)); }
  ThingFactory* getFac(SubType t) { return const_cast<ThingFactory*>(part(static_cast<std::int32_t>(t))); }
  const thingList* getDatabaseOfType(SubType t) const {
    const ThingFactory* f = getFac(t);
    return f ? &f->database : nullptr;
  }

 protected:
  using FamilyFactory::FamilyFactory;
};

class EquipmentFactory : public FamilyFactoryOf<equipmentType> {
 public:
  EquipmentFactory() : FamilyFactoryOf(thingIdentity::identityClass::equipment) {}
  // Only for an equipment identity; the copy holds one piece.
  std::shared_ptr<Things> createThing(const thingIdentity& i) const override;
  std::shared_ptr<Things> returnThing(const thingIdentity& i) const override;

  ThingFactory Weapon, Armor, Pants, Glove, Boot, Ring;

 protected:
  std::vector<const ThingFactory*> parts() const override { return {&Weapon, &Armor, &Pants, &Glove, &Boot, &Ring}; }
};

// Only for a consumable identity.
class consumableFactory : public FamilyFactoryOf<consumableType> {
 public:
  consumableFactory() : FamilyFactoryOf(thingIdentity::identityClass::consumable) {}

  ThingFactory Bill, Food, SkillBook, Talisma, PetNet;

 protected:
  std::vector<const ThingFactory*> parts() const override { return {&Bill, &Food, &SkillBook, &Talisma, &PetNet}; }
};

// Only for a material identity; none for herbs: they have no list.
class materialFactory : public FamilyFactoryOf<materialType> {
 public:
  materialFactory() : FamilyFactoryOf(thingIdentity::identityClass::material) {}

  ThingFactory Material;

 protected:
  std::vector<const ThingFactory*> parts() const override { return {&Material}; }
};

// Where a material is found.
struct materialMap {
  std::int32_t materialIndex = 0;
  std::vector<std::int32_t> mapIndex;
};

class ItemDatabase : public engine::Component {
 public:
  static constexpr int currentMaxEquipmentRank = 4;

  // The database of the central game object; none before it exists.
  static ItemDatabase* current();

  void awake() override;
  void onDestroy() override;

  void init();
  void checkBeforeRelease() const;
  thingList getAllITEM() const;
  ThingFactory* getFac(const thingIdentity& t);
  const ThingFactory* getFac(const thingIdentity& t) const;
  // A new item; none without a factory for the identity.
  std::shared_ptr<Things> getItem(const thingIdentity& t) const;
  // The template.
  std::shared_ptr<Things> getItemRef(const thingIdentity& t) const;
  // Whether the identity names a template (an index from a save or a remote
  // text is checked with this before use; the factories clamp).
  bool hasTemplate(const thingIdentity& t) const;
  // A new item for an identity read from outside; none, with an error line,
  // when no template has that identity.
  std::shared_ptr<Things> getItemChecked(const thingIdentity& t) const;

  std::shared_ptr<storering> getStoreRing() const;
  std::shared_ptr<goldItem> getGold() const;
  std::shared_ptr<gold1Item> getGold1() const;

  std::shared_ptr<::Weapon> getDefaultWeapon() const;
  std::shared_ptr<::Armor> getDefaultArmor() const;
  std::shared_ptr<::Pants> getDefaultPants() const;
  std::shared_ptr<::Glove> getDefaultGlove() const;
  std::shared_ptr<::Boot> getDefaultBoot() const;
  std::shared_ptr<::Ring> getDefaultRing() const;

  std::shared_ptr<bill> getBillOnLv(int lv, billType bt) const;
  std::shared_ptr<food> getFoodOnLv(int lv) const;

  // The item level of a map level: up to 10 → 0, 11-30 → 20, 31-50 → 40,
  // 51-70 → 60, 71-90 → 80, above → 0.
  static int dropItemLevel(int level);
  // Drop tables for `customLv`, or for the map's level when it is -1.
  void resetMapItemDrop(int mapLevel, int customLv);
  std::shared_ptr<Things> getDropEquipment() const;
  std::shared_ptr<Things> getDropConsumable() const;
  // The maps where a material is found; none for anything else.
  const std::vector<std::int32_t>* getMapOfThing(const thingIdentity& t) const;

  consumableFactory consumableFac;
  EquipmentFactory equipmentFac;
  ThingFactory datalessFac;
  materialFactory materialFac;
  thingList currentMapDropableEquipment;
  thingList currentMapDropableConsumable;
  std::vector<::materialMap> materialMap;
};
