/*
 * Turns a thing's identity into an item in three steps: its type picks a factory, its sub-type
 * picks a list inside that factory, and its index picks the template there. Each lookup has two
 * forms, one handing out a clone and one the shared template itself. The level-based finders and
 * the map's drops work on the same lists and also end in a clone. The drop tables stay empty until
 * resetMapItemDrop fills them from the loaded lists, so it has to run after loading and before a
 * drop is asked for.
 */
#include "model/ItemDatabase.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/centralServices.h"

namespace {

// Copies the pointers, not the things, so a joined list still shares its templates with the
// factories.
void join(thingList& into, const thingList& from) { into.insert(into.end(), from.begin(), from.end()); }

// List order decides between several matches. A null entry or one of another type fails the cast
// and is skipped, so `wanted` always gets a real T.
template <class T>
std::shared_ptr<T> firstCopy(const thingList& list, const std::function<bool(const T&)>& wanted) {
  for (const auto& entry : list) {
    const auto* typed = dynamic_cast<const T*>(entry.get());
    if (typed && wanted(*typed)) return std::dynamic_pointer_cast<T>(typed->cloneObject());
  }
  return nullptr;
}

// Several templates can require level 0; the first in the list wins, which makes the order of the
// content matter.
template <class T>
std::shared_ptr<T> defaultOf(const thingList& list) {
  return firstCopy<T>(list, [](const T& t) { return t.reqlv == 0; });
}

// The list must not be empty: the inclusive upper bound is size - 1, which would be -1. Callers
// test for that first.
const std::shared_ptr<Things>& pickOne(const thingList& list) {
  return list[static_cast<size_t>(engine::Random::shared().rangeInclusive(0, static_cast<int>(list.size()) - 1))];
}

thingList ofRank(const thingList& list, int rank) {
  thingList kept;
  for (const auto& t : list)
    if (t && t->rank == rank) kept.push_back(t);
  return kept;
}

}  // namespace

// ---- Plain factory ------------------------------------------------------------

void ThingFactory::checkBeforeRelease() const {
  for (const auto& t : database) engine::Log::info(t ? t->itemName : std::string("(missing template)"));
}

// Clamps instead of failing: in a list of 20, index 25 gives entry 19 and index -3 gives entry 0.
// The result points into the vector, so it must not be kept across a change to the list.
const std::shared_ptr<Things>* ThingFactory::at(int index) const {
  if (database.empty()) return nullptr;
  const int last = static_cast<int>(database.size()) - 1;
  return &database[static_cast<size_t>(std::clamp(index, 0, last))];
}

std::shared_ptr<Things> ThingFactory::createThing(const thingIdentity& i) const {
  const std::shared_ptr<Things>* templ = at(i.index);
  // Two checks, because the list may be empty and the entry itself may also be null.
  return templ && *templ ? (*templ)->cloneObject() : nullptr;
}

std::shared_ptr<Things> ThingFactory::returnThing(const thingIdentity& i) const {
  const std::shared_ptr<Things>* templ = at(i.index);
  return templ ? *templ : nullptr;
}

// Does not clamp, unlike the lookups: in a list of 20, index 25 is refused here while createThing
// would clone entry 19.
bool ThingFactory::hasTemplate(const thingIdentity& i) const {
  return i.index >= 0 && i.index < static_cast<int>(database.size()) && database[static_cast<size_t>(i.index)];
}

// ---- Families ---------------------------------------------------------------------

const ThingFactory* FamilyFactory::part(std::int32_t subType) const {
  // The position in parts() is the sub-type number, so for equipment 2 means Pants. Reordering
  // that list would send identities to the wrong factory.
  const std::vector<const ThingFactory*> all = parts();
  return subType >= 0 && subType < static_cast<std::int32_t>(all.size()) ? all[static_cast<size_t>(subType)] : nullptr;
}

// The family is compared first because sub-type numbers repeat between families: 0 is Weapon for
// equipment but Bill for consumables.
const ThingFactory* FamilyFactory::partFor(const thingIdentity& i) const {
  return i.classOf() == family_ ? part(i.subType()) : nullptr;
}

void FamilyFactory::checkBeforeRelease() const {
  for (const ThingFactory* f : parts()) f->checkBeforeRelease();
}

// A position in this joined list is not an identity's index, since each part counts from 0 again.
thingList FamilyFactory::getDatabase() const {
  thingList all;
  for (const ThingFactory* f : parts()) join(all, f->database);
  return all;
}

std::shared_ptr<Things> FamilyFactory::createThing(const thingIdentity& i) const {
  const ThingFactory* f = partFor(i);
  return f ? f->createThing(i) : nullptr;
}

std::shared_ptr<Things> FamilyFactory::returnThing(const thingIdentity& i) const {
  const ThingFactory* f = partFor(i);
  return f ? f->returnThing(i) : nullptr;
}

bool FamilyFactory::hasTemplate(const thingIdentity& i) const {
  const ThingFactory* f = partFor(i);
  return f && f->hasTemplate(i);
}

std::shared_ptr<Things> EquipmentFactory::createThing(const thingIdentity& i) const {
  std::shared_ptr<Things> copy = FamilyFactory::createThing(i);
  if (copy) copy->amount = 1;
  return copy;
}

std::shared_ptr<Things> EquipmentFactory::returnThing(const thingIdentity& i) const {
  std::shared_ptr<Things> templ = FamilyFactory::returnThing(i);
  // Written to the shared template, not to a copy.
  if (templ) templ->amount = 1;
  return templ;
}

// ---- Database -------------------------------------------------------------------

ItemDatabase* ItemDatabase::current() {
  const centralServices* central = centralServices::current();
  return central ? central->items() : nullptr;
}

void ItemDatabase::awake() {
  if (centralServices* central = centralServices::current()) central->itemDatabaseAwoke(*this);
}

void ItemDatabase::onDestroy() {
  if (centralServices* central = centralServices::current()) central->itemDatabaseGone(*this);
}

// Replaces every factory with an empty one, dropping its templates, so it must come before content
// is loaded. The drop tables and materialMap are left as they were.
void ItemDatabase::init() {
  consumableFac = consumableFactory();
  equipmentFac = EquipmentFactory();
  datalessFac = ThingFactory();
  materialFac = materialFactory();
}

void ItemDatabase::checkBeforeRelease() const {
  consumableFac.checkBeforeRelease();
  equipmentFac.checkBeforeRelease();
  datalessFac.checkBeforeRelease();
  materialFac.checkBeforeRelease();
}

thingList ItemDatabase::getAllITEM() const {
  thingList all = consumableFac.getDatabase();
  join(all, equipmentFac.getDatabase());
  join(all, datalessFac.getDatabase());
  join(all, materialFac.getDatabase());
  return all;
}

const ThingFactory* ItemDatabase::getFac(const thingIdentity& t) const {
  switch (t.tType) {
    case ThingType::consumable: return &consumableFac;
    case ThingType::equipment: return &equipmentFac;
    case ThingType::dataless: return &datalessFac;
    case ThingType::material: return &materialFac;
  }
  // Reached only by a type value outside the four cases.
  return nullptr;
}

// The cast is sound because this overload runs only on a non-const database, whose factories are
// non-const members.
ThingFactory* ItemDatabase::getFac(const thingIdentity& t) {
  return const_cast<ThingFactory*>(static_cast<const ItemDatabase*>(this)->getFac(t));
}

std::shared_ptr<Things> ItemDatabase::getItem(const thingIdentity& t) const {
  const ThingFactory* f = getFac(t);
  return f ? f->createThing(t) : nullptr;
}

std::shared_ptr<Things> ItemDatabase::getItemRef(const thingIdentity& t) const {
  const ThingFactory* f = getFac(t);
  return f ? f->returnThing(t) : nullptr;
}

bool ItemDatabase::hasTemplate(const thingIdentity& t) const {
  const ThingFactory* f = getFac(t);
  return f && f->hasTemplate(t);
}

std::shared_ptr<Things> ItemDatabase::getItemChecked(const thingIdentity& t) const {
  // Must come before getItem, which would clamp a bad index and return a different item.
  if (!hasTemplate(t)) {
    engine::Log::error("no item template has the identity " + t.describe());
    return nullptr;
  }
  return getItem(t);
}

// The three getters here rely on the dataless list starting in this order: 0, 1, 2. An entry of an
// unrelated type gives null through the cast.
std::shared_ptr<storering> ItemDatabase::getStoreRing() const {
  return std::dynamic_pointer_cast<storering>(datalessFac.createThing(thingIdentity(ThingType::dataless, 0)));
}
std::shared_ptr<goldItem> ItemDatabase::getGold() const {
  return std::dynamic_pointer_cast<goldItem>(datalessFac.createThing(thingIdentity(ThingType::dataless, 1)));
}
std::shared_ptr<gold1Item> ItemDatabase::getGold1() const {
  return std::dynamic_pointer_cast<gold1Item>(datalessFac.createThing(thingIdentity(ThingType::dataless, 2)));
}

std::shared_ptr<::Weapon> ItemDatabase::getDefaultWeapon() const { return defaultOf<::Weapon>(equipmentFac.Weapon.database); }
std::shared_ptr<::Armor> ItemDatabase::getDefaultArmor() const { return defaultOf<::Armor>(equipmentFac.Armor.database); }
std::shared_ptr<::Pants> ItemDatabase::getDefaultPants() const { return defaultOf<::Pants>(equipmentFac.Pants.database); }
std::shared_ptr<::Glove> ItemDatabase::getDefaultGlove() const { return defaultOf<::Glove>(equipmentFac.Glove.database); }
std::shared_ptr<::Boot> ItemDatabase::getDefaultBoot() const { return defaultOf<::Boot>(equipmentFac.Boot.database); }
std::shared_ptr<::Ring> ItemDatabase::getDefaultRing() const { return defaultOf<::Ring>(equipmentFac.Ring.database); }

// The level must equal a template's reqlv exactly, with no rounding to a band, and only rank 1
// counts; otherwise the result is null.
std::shared_ptr<bill> ItemDatabase::getBillOnLv(int lv, billType bt) const {
  return firstCopy<bill>(consumableFac.Bill.database,
                         [&](const bill& b) { return b.billT == bt && b.reqlv == lv && b.rank == 1; });
}

std::shared_ptr<food> ItemDatabase::getFoodOnLv(int lv) const {
  return firstCopy<food>(consumableFac.Food.database, [&](const food& f) { return f.reqlv == lv && f.rank == 1; });
}

// The tests rise, so each needs only its upper bound: 31 fails the second and takes 40 from the
// third.
int ItemDatabase::dropItemLevel(int level) {
  if (level <= 10) return 0;
  if (level <= 30) return 20;
  if (level <= 50) return 40;
  if (level <= 70) return 60;
  if (level <= 90) return 80;
  return 0;
}

void ItemDatabase::resetMapItemDrop(int mapLevel, int customLv) {
  // A custom level is banded too: 45 selects items of level 40.
  const int itemLevel = dropItemLevel(customLv == -1 ? mapLevel : customLv);
  currentMapDropableEquipment.clear();
  for (const auto& t : equipmentFac.getDatabase())
    if (t && t->reqlv == itemLevel) currentMapDropableEquipment.push_back(t);
  currentMapDropableConsumable.clear();
  for (const auto& t : consumableFac.Bill.database)
    if (t && t->reqlv == itemLevel) currentMapDropableConsumable.push_back(t);
}

std::shared_ptr<Things> ItemDatabase::getDropEquipment() const {
  // One draw in 100 gives rank 2, the rest rank 0; ranks 1 and 3 do not drop here.
  const int rank = engine::Random::shared().rangeInclusive(0, 99) == 0 ? 2 : 0;
  const thingList kept = ofRank(currentMapDropableEquipment, rank);
  // No fallback to another rank: a rare draw without a match drops nothing.
  if (kept.empty()) return nullptr;
  // The table holds shared templates, so the drop is made anew from the identity.
  const thingIdentity* id = pickOne(kept)->getIdentity();
  return id ? equipmentFac.createThing(*id) : nullptr;
}

std::shared_ptr<Things> ItemDatabase::getDropConsumable() const {
  const int draw = engine::Random::shared().rangeInclusive(0, 99);
  // Out of 100 draws, 0 gives rank 2, 1 gives rank 1 and the other 98 give rank 0.
  const int rank = draw == 0 ? 2 : (draw == 1 ? 1 : 0);
  const thingList kept = ofRank(currentMapDropableConsumable, rank);
  if (kept.empty()) return nullptr;
  const thingIdentity* id = pickOne(kept)->getIdentity();
  std::shared_ptr<Things> drop = id ? consumableFac.createThing(*id) : nullptr;
  if (drop) drop->amount = engine::Random::shared().rangeInclusive(1, 2);
  return drop;
}

// The first record for the index wins. The pointer refers into materialMap and is valid only until
// that vector changes.
const std::vector<std::int32_t>* ItemDatabase::getMapOfThing(const thingIdentity& t) const {
  if (t.tType != ThingType::material) return nullptr;
  for (const auto& record : materialMap)
    if (record.materialIndex == t.index) return &record.mapIndex;
  return nullptr;
}
