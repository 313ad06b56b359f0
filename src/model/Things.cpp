/*
 * Copies, orders and identifies the things a character owns, and applies the effects of pills and
 * food. Cool-downs run as routines on the owner's component and reach their item through a weak
 * pointer, so an item can go away in the middle of one. A pill changes a stats record directly,
 * while food hands out a timed buff that refers back to it.
 */
#include "model/Things.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "model/Stats.h"

namespace {

int compareInts(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Copies as the static type of the argument, so each class needs its own cloneObject; an inherited
// one would cut the copy down to the parent class.
template <class T>
std::shared_ptr<Things> copyOf(const T& thing) {
  return std::make_shared<T>(thing);
}

// Stores the identity only when it is of the family's class.
template <class Identity>
void storeIdentity(std::optional<Identity>& slot, const thingIdentity& i, thingIdentity::identityClass wanted) {
  if (i.classOf() == wanted) {
    // Rebuilt from its fields: an identity read from a save is a plain value
    // that only names its family, so it cannot be cast to the family's class.
    using Kind = decltype(std::declval<Identity>().iType());
    slot = Identity(i.tType, i.index, static_cast<Kind>(i.subType()));
  } else {
    // An identity of the wrong class also clears the one held before.
    slot.reset();
  }
}

}  // namespace

std::shared_ptr<Things> Things::cloneObject() const { return copyOf(*this); }

int Things::CompareTo(const Things* other) const {
  if (!other) return 1;
  // The flags are negated because false sorts first: equipped against not equipped compares 0 with
  // 1 and gives -1.
  const int byEquipped = compareInts(!equiped, !other->equiped);
  if (byEquipped != 0) return byEquipped;
  const thingIdentity* mine = getIdentity();
  const thingIdentity* theirs = other->getIdentity();
  int byIdentity = 0;
  if (mine) {
    byIdentity = mine->CompareTo(theirs);
  } else if (theirs) {
    byIdentity = -1;
  }
  if (byIdentity != 0) return byIdentity;
  // The arguments are swapped for descending order: level 40 against 20 compares 20 with 40 and
  // gives -1, so 40 comes first.
  const int byLevel = compareInts(other->reqlv, reqlv);
  if (byLevel != 0) return byLevel;
  return compareInts(other->rank, rank);
}

std::shared_ptr<Things> Item::cloneObject() const { return copyOf(*this); }
const thingIdentity* Item::getIdentity() const { return identity ? &*identity : nullptr; }
void Item::setIdentity(const thingIdentity& i) { storeIdentity(identity, i, thingIdentity::identityClass::consumable); }

// No routine counts for the copy yet, so it starts out usable and without the other's handle. The
// remaining time is kept, and startCoolDown can carry on from it.
UseableItem::UseableItem(const UseableItem& other)
    : Item(other), coolDown(other.coolDown), currentCoolDown(other.currentCoolDown), isInCoolDown(false) {}

std::shared_ptr<Things> UseableItem::cloneObject() const { return copyOf(*this); }

void UseableItem::endUse(engine::Component* owner) {
  currentCoolDown = coolDown;
  startCoolDown(owner);
}

void UseableItem::startCoolDown(engine::Component* owner) {
  if (!owner) return;
  // Two countdowns on one item would take off 2 each second, so the earlier one stops first.
  coolDownCo.stop();
  std::weak_ptr<Things> self = weak_from_this();
  // An item not held by a shared_ptr has no weak pointer to give the routine and gets no
  // countdown.
  if (self.expired()) return;
  coolDownCo = owner->startRoutine(coolDownRoutine(std::move(self)), "item cool-down");
}

// The weak pointer is taken by value, so it lives in the coroutine across the waits. Time goes in
// whole seconds: 2.5 runs through 1.5 and 0.5 to -0.5, three waits in all.
engine::Routine UseableItem::coolDownRoutine(std::weak_ptr<Things> weak) {
  auto item = std::dynamic_pointer_cast<UseableItem>(weak.lock());
  if (!item) co_return;
  item->isInCoolDown = true;
  while (item->currentCoolDown > 0) {
    item.reset();  // the wait keeps no item alive
    co_await engine::seconds(1.0f);
    item = std::dynamic_pointer_cast<UseableItem>(weak.lock());
    if (!item) co_return;
    item->currentCoolDown -= 1;
  }
  item->isInCoolDown = false;
}

std::shared_ptr<Things> bill::cloneObject() const { return copyOf(*this); }

int bill::CompareTo(const Things* other) const {
  // Between pills the kind decides before even the equipped state; against other things the
  // general order applies.
  if (const auto* pill = dynamic_cast<const bill*>(other)) {
    const int byKind = compareInts(static_cast<int>(billT), static_cast<int>(pill->billT));
    if (byKind != 0) return byKind;
  }
  return Things::CompareTo(other);
}

void bill::setDescription() { description = minor.print(); }

std::string bill::getAnim() const {
  switch (billT) {
    case billType::hp: return "";
    case billType::ki: return "kirecover";
    case billType::exp: return "exprecover";
    case billType::age: return "agerecover";
    case billType::stats: return "statsreecover";
  }
  return "";
}

std::string bill::getDescribe() const {
  switch (billT) {
    case billType::hp: return "hppill";
    case billType::ki: return "kipill";
    case billType::exp: return "exppill";
    case billType::age: return "agepill";
    case billType::stats: return "atrpill";
  }
  return "";
}

float bill::getBillBuffValue() const {
  switch (billT) {
    case billType::hp: return minor.hp;
    case billType::ki: return minor.ki;
    case billType::exp: return static_cast<float>(minor.exp);
    case billType::age: return static_cast<float>(minor.age);
    case billType::stats: return static_cast<float>(minor.attri);
  }
  return 0;
}

void bill::useBill(Stats& stats, std::int64_t count) const {
  const float n = static_cast<float>(count);
  // The gains of all the pills go in as one change: three of 50 add 150, held to the maximum once.
  stats.modifyCurrenthp(minor.hp * n);
  stats.modifyCurrentki(minor.ki * n);
  if (auto* brain = dynamic_cast<BrainStats*>(&stats)) brain->TakeExp(minor.exp * count);
}

std::shared_ptr<Things> food::cloneObject() const { return copyOf(*this); }

// Needs a food held by a shared_ptr, as shared_from_this throws std::bad_weak_ptr otherwise.
std::shared_ptr<buffv2> food::getBuff() {
  return std::make_shared<buffv2>(std::static_pointer_cast<Item>(shared_from_this()), minor, duration, itemSprite);
}

std::shared_ptr<Things> SkillBook::cloneObject() const { return copyOf(*this); }
std::shared_ptr<Things> Talisman::cloneObject() const { return copyOf(*this); }

std::shared_ptr<Things> MaterialItem::cloneObject() const { return copyOf(*this); }
const thingIdentity* MaterialItem::getIdentity() const { return identity ? &*identity : nullptr; }
void MaterialItem::setIdentity(const thingIdentity& i) {
  storeIdentity(identity, i, thingIdentity::identityClass::material);
}

std::shared_ptr<Things> dataless::cloneObject() const { return copyOf(*this); }
const thingIdentity* dataless::getIdentity() const { return identity ? &*identity : nullptr; }
void dataless::setIdentity(const thingIdentity& i) { identity = i; }

std::shared_ptr<Things> storering::cloneObject() const { return copyOf(*this); }
std::shared_ptr<Things> goldItem::cloneObject() const { return copyOf(*this); }
std::shared_ptr<Things> gold1Item::cloneObject() const { return copyOf(*this); }

bool Recipe::checkRecipe(const std::vector<std::shared_ptr<MaterialItem>>& materials) const {
  // Amounts must be equal, so 12 offered does not meet a need of 10. An empty recipe passes, and a
  // null entry in it fails.
  return std::all_of(recipe.begin(), recipe.end(), [&](const std::shared_ptr<MaterialItem>& needed) {
    return needed && std::any_of(materials.begin(), materials.end(), [&](const std::shared_ptr<MaterialItem>& m) {
             return m && m->itemName == needed->itemName && m->amount == needed->amount;
           });
  });
}
