// Inventory, pets, gold, equipment and quick-use items of a character.
#include <algorithm>

#include "engine/core/Log.h"
#include "model/centralServices.h"
#include "model/CharacterStats.h"
#include "model/ItemDatabase.h"
#include "toolbox/StaticToolFormulas.h"
#include "characters/PetStats.h"

namespace {

// Add compares the returned text with this constant, so both overloads of checkInventoryFull must
// keep answering with these two strings.
const char* const invFull = "invfull";
const char* const invNone = "none";

int slotOf(const Equipment& item) {
  // The numeric value of the type is the slot index, so reordering the enumeration would move gear
  // between slots. A piece without identity counts as slot 0, and values past the end land in the
  // last slot.
  const int slot = item.identity ? static_cast<int>(item.identity->iType()) : 0;
  return std::clamp(slot, 0, StaticTool::equipedEquipmentNum - 1);
}

bool isEquipment(const Things& t) { return dynamic_cast<const Equipment*>(&t) != nullptr; }

}  // namespace

std::shared_ptr<Things> CharacterStats::findStack(const Things& item) const {
  const thingIdentity* id = item.getIdentity();
  // A thing without identity matches nothing, so Add gives it an entry of its own.
  if (!id) return nullptr;
  for (const auto& held : inventory.elements())
    if (held && thingIdentity::same(held->getIdentity(), id)) return held;
  return nullptr;
}

std::shared_ptr<Things> CharacterStats::Add(std::shared_ptr<Things> item, bool checkFull) {
  if (!item) return nullptr;
  // With `checkFull` set, a refused thing gives null and the inventory is unchanged; without it
  // the capacity is not looked at.
  if (checkFull && checkInventoryFull(*item, 0) == invFull) return nullptr;
  if (auto* piece = dynamic_cast<Equipment*>(item.get())) {
    // Equipment does not stack, because every piece carries its own rolled attributes. The roll is
    // made just for a piece that has none yet, so one set up earlier keeps its values.
    if (piece->isNotSetUp()) piece->setRandomAttributes(0);
    inventory.Add(item);
    return item;
  }
  if (auto stack = findStack(*item)) {
    // The held stack grows and is returned, while `item` itself stays outside the inventory. With
    // 5 held and 3 added the result is the old object with 8, so callers should go on with the
    // returned pointer.
    stack->amount += item->amount;
    return stack;
  }
  inventory.Add(item);
  return item;
}

bool CharacterStats::Remove(std::shared_ptr<Things> it, std::int64_t amount) {
  if (!it) return false;
  it->amount -= amount;
  // False also means that some are left: taking 2 of 5 leaves 3 and returns false. True is
  // possible just when the amount reaches 0 or less and the entry itself is removed.
  if (it->amount > 0) return false;
  // A used-up thing is taken out of the quick-use slots as well; otherwise a slot would still
  // offer it after it left the inventory.
  for (auto& slot : equipedItem)
    if (slot && static_cast<Things*>(slot.get()) == it.get()) slot.reset();
  return inventory.Remove(it);
}

std::string CharacterStats::checkInventoryFull(const Things& item, std::int64_t) const {
  // A thing that joins an existing stack needs no new entry, so it fits even at 60 of 60. The
  // amount plays no part.
  if (!isEquipment(item) && findStack(item)) return invNone;
  return checkInvFull() ? invFull : invNone;
}

std::string CharacterStats::checkInventoryFull(int comingNewSlot) const {
  // The limit itself still fits: 58 entries and 2 new ones make 60 and give "none", while 3 new
  // ones give "invfull".
  return static_cast<int>(inventory.size()) + comingNewSlot <= invCapacity ? invNone : invFull;
}

void CharacterStats::QuickSell() {
  std::int64_t earned = 0;
  std::vector<std::shared_ptr<Things>> sold;
  for (const auto& held : inventory.elements()) {
    const auto* piece = dynamic_cast<const Equipment*>(held.get());
    if (!piece || piece->equiped) continue;
    // Levels are compared in steps of 20. At level 45 a piece of required level 59 may go, since
    // both give 2, but one of 60 is kept.
    if (lv / 20 < piece->reqlv / 20) continue;
    // A piece is spared when both values are above 0; one of them alone does not protect it.
    if (piece->rank > 0 && piece->rankCate > 0) continue;
    earned += piece->sellprice;
    sold.push_back(held);
  }
  // The pieces are gathered first and removed here, because removing during the loop would change
  // the list being walked.
  for (const auto& each : sold) inventory.Remove(each);
  takeGold(earned);
}

namespace {

// The quick-use item of the kind that passes `wanted` with the highest
// level; the lower slot on equal levels.
template <class T, class Pred>
std::shared_ptr<T> bestQuickItem(const std::array<std::shared_ptr<Item>, StaticTool::equipedItemNum>& slots,
                                 Pred wanted) {
  std::shared_ptr<T> best;
  for (const auto& slot : slots) {
    // An empty slot and an item of another kind both cast to null and are passed over.
    auto candidate = std::dynamic_pointer_cast<T>(slot);
    if (!candidate || !wanted(*candidate)) continue;
    if (!best || candidate->reqlv > best->reqlv) best = candidate;
  }
  return best;
}

}  // namespace

std::shared_ptr<bill> CharacterStats::findBillOfType(int t) {
  // `t` is the numeric value of a billType. Just the quick-use slots are searched, so a bill lying
  // in the inventory alone is not found.
  return bestQuickItem<bill>(equipedItem, [t](const bill& b) { return static_cast<int>(b.billT) == t; });
}

std::shared_ptr<food> CharacterStats::findFood() {
  return bestQuickItem<food>(equipedItem, [](const food&) { return true; });
}

std::shared_ptr<storering> CharacterStats::toStoreRing() {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return nullptr;
  std::shared_ptr<storering> ring = items->getStoreRing();
  std::shared_ptr<goldItem> coins = items->getGold();
  // Both objects are needed before the inventory is touched, so a failure here costs the character
  // nothing.
  if (!ring || !coins) return nullptr;
  ring->rank = lv / 20;
  coins->amount = 0;
  int playerLv = 1;
  if (const centralServices* central = centralServices::current())
    if (const auto player = central->playerStatsNow()) playerLv = player->lv;

  std::shared_ptr<Things> spare;
  for (const auto& held : inventory.elements()) {
    // The first match in list order wins. For a player of level 30 the required level must be
    // under 50; from level 60 on the fixed limit of 80 decides. Worn things and ranks above 1 stay
    // with the character.
    if (held && !held->equiped && held->rank <= 1 && held->reqlv < 80 && held->reqlv < playerLv + 20) {
      spare = held;
      break;
    }
  }
  std::vector<std::shared_ptr<Things>> contents;
  if (spare) {
    // At most 10 go into the ring: of 25, the copy gets 10 and 15 remain. The lower bound makes an
    // amount of 0 count as 1.
    const std::int64_t n = std::clamp<std::int64_t>(spare->amount, 1, 10);
    // The ring needs a copy of its own, because the original may stay in the inventory with the
    // rest of the amount.
    auto copy = spare->cloneObject();
    copy->amount = n;
    contents.push_back(copy);
    Remove(spare, n);
  } else {
    // Gold is the substitute when nothing fits. Otherwise the coins still go into the ring, with
    // the amount 0 set above.
    coins->amount = StaticTool::getEnemyRewardGold(playerLv, false);
  }
  contents.push_back(coins);
  ring->setStoring(contents);

  // Nothing that went into the ring stays behind.
  std::vector<std::shared_ptr<Things>> left;
  for (const auto& held : inventory.elements())
    if (std::find(contents.begin(), contents.end(), held) == contents.end()) left.push_back(held);
  inventory = sortableList<Things>(std::make_shared<sortableList<Things>::listType>(std::move(left)));
  return ring;
}

void CharacterStats::loadInventory(const std::vector<itemData>* dataL) {
  if (!dataL) {
    // A damaged record loses the inventory, not the whole character.
    engine::Log::error("Inv Null " + std::to_string(index));
  } else {
    for (const itemData& record : *dataL) {
      std::shared_ptr<Things> item = record.toOb();
      if (!item) {
        // Its content is missing: the record stays as it was read.
        engine::Log::warning("\"" + characterName + "\" keeps an unknown thing (" + std::to_string(record.thingT) +
                             ", " + std::to_string(record.subT) + ", " + std::to_string(record.index) +
                             ") as it was saved");
        unknownItems.push_back(record);
        continue;
      }
      // Goes to the list directly, past the character's own Add, so saved entries are not merged,
      // rolled again or turned away for lack of room.
      inventory.Add(item);
      if (!item->equiped) continue;
      if (auto piece = std::dynamic_pointer_cast<Equipment>(item)) {
        Equip(piece, slotOf(*piece));
      } else if (auto quick = std::dynamic_pointer_cast<Item>(item)) {
        // The saved slot is reused; a number out of range makes Equip fall back to the first free
        // slot.
        Equip(quick, quick->equipedSlot);
      }
    }
  }
  // Runs after a missing list too, so such a character still gets the default pieces. It must
  // follow the loop, or saved gear would find its slots taken by defaults.
  fixDefaultEquipement();
}

void CharacterStats::fixDefaultEquipement() {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return;
  for (int slot = 0; slot < 3; ++slot) {
    // Filled slots are left alone, so a second call adds nothing for them.
    if (equipment[static_cast<size_t>(slot)]) continue;
    std::shared_ptr<Equipment> piece;
    if (slot == 0) piece = items->getDefaultWeapon();
    if (slot == 1) piece = items->getDefaultArmor();
    if (slot == 2) piece = items->getDefaultPants();
    if (!piece) continue;
    inventory.Add(piece);
    Equip(piece, slot);
  }
}

// ---- pets ---------------------------------------------------------------------

std::shared_ptr<PetStats> CharacterStats::Add(std::shared_ptr<PetStats> s, bool) {
  if (!s) return nullptr;
  // The capacity flag is ignored here; a caller that cares has to ask isPetInvFull first.
  petInv.Add(s);
  return s;
}

bool CharacterStats::Remove(std::shared_ptr<PetStats> s, std::int64_t) { return petInv.Remove(s); }

void CharacterStats::Equip(std::shared_ptr<PetStats> pet, int) {
  if (!pet) return;
  auto empty = std::find(equipedPet.begin(), equipedPet.end(), nullptr);
  if (empty == equipedPet.end()) {
    // The only slot is taken, so its pet makes way. When that is the very pet being equipped, its
    // flag is cleared here and set again below.
    Unequip(equipedPet[0], 0);
    empty = equipedPet.begin();
  }
  *empty = pet;
  pet->equiped = true;
  // The flag changed inside an element, which the list cannot notice by itself.
  petInv.setDirty();
}

void CharacterStats::Unequip(std::shared_ptr<PetStats> pet, int) {
  for (auto& slot : equipedPet)
    if (slot && slot == pet) slot.reset();
  // The flag is cleared even for a pet that held no slot; a null pet changes no slot.
  if (pet) pet->equiped = false;
  petInv.setDirty();
}

void CharacterStats::loadPetInv(const std::vector<petData>& pet) {
  for (const petData& record : pet) {
    // A pet of a kind the enemy table no longer has cannot be built: it is
    // left out rather than shown as some other creature.
    if (!PetStats::isKnownKind(record.petIndex)) {
      engine::Log::error("pet \"" + record.petName + "\" names no enemy kind " + std::to_string(record.petIndex) +
                         "; it is left out");
      continue;
    }
    auto made = std::make_shared<PetStats>();
    made->INIT(record);
    petInv.Add(made);
    // With a single slot, the last record marked as equipped wins, and Equip clears the mark of
    // the one before.
    if (made->equiped) Equip(made, 0);
  }
}

void CharacterStats::loadPetInv1(const std::vector<petData>& pet) {
  // loadPetInv appends, so list and slot are emptied first to make this a replacement.
  petInv = sortableList<PetStats>();
  equipedPet = {};
  loadPetInv(pet);
}

// ---- gold ---------------------------------------------------------------------

void CharacterStats::takeGold(std::int64_t g) { gold = std::max<std::int64_t>(gold + g, 0); }
// A negative value spends, and the result stops at 0: 100 held and -150 taken leaves 0.
// checkEnoughGold1 tells beforehand whether the sum is covered.
void CharacterStats::takeGold1(std::int64_t g) { gold1 = std::max<std::int64_t>(gold1 + g, 0); }

// ---- equipment and quick-use items ----------------------------------------------

void CharacterStats::Equip(std::shared_ptr<Equipment> item, int) {
  if (!item) return;
  const int slot = slotOf(*item);
  auto& held = equipment[static_cast<size_t>(slot)];
  // The old piece must leave through Unequip before the slot is overwritten, or its modifiers
  // would stay in `allStats`. Equipping the same piece again takes them off and adds them once.
  if (held) Unequip(held, slot);
  held = item;
  item->equiped = true;
  if (slot == 0) appearance->swordLv = item->reqlv;
  if (slot == 1) appearance->armorLv = item->reqlv;
  if (slot == 2) appearance->pantsLv = item->reqlv;
  allStats.addListModifier(item->statsModifier);
  inventory.setDirty();
}

void CharacterStats::Unequip(std::shared_ptr<Equipment> item, int) {
  if (!item) return;
  auto& held = equipment[static_cast<size_t>(slotOf(*item))];
  if (held) {
    held->equiped = false;
    // This undoes the addition made in Equip using the piece's present list, so `statsModifier`
    // must not change while the piece is worn, or a remainder stays in the stats.
    allStats.removeListModifier(held->statsModifier);
  }
  held.reset();
  inventory.setDirty();
}

void CharacterStats::Equip(std::shared_ptr<Item> it, int uislot) {
  if (!it) return;
  it->equiped = true;
  if (uislot == -1) {
    auto empty = std::find(equipedItem.begin(), equipedItem.end(), nullptr);
    if (empty != equipedItem.end()) {
      *empty = it;
      // The index is kept on the item because loadInventory uses it to put the item back into the
      // same slot.
      it->equipedSlot = static_cast<int>(empty - equipedItem.begin());
      inventory.setDirty();
      return;
    }
    // With no slot free, the item in slot 0 is replaced; it loses its mark but stays in the
    // inventory.
    if (equipedItem[0]) equipedItem[0]->equiped = false;
    equipedItem[0] = it;
    it->equipedSlot = 0;
  } else {
    if (uislot < 0 || uislot >= StaticTool::equipedItemNum) {
      engine::Log::error("no quick-use slot " + std::to_string(uislot) + "; the item takes the first free one");
      // The call repeats once at most, since -1 takes the other branch.
      Equip(it, -1);
      return;
    }
    auto& held = equipedItem[static_cast<size_t>(uislot)];
    // The comparison with `it` matters when an item is put into the slot it already holds: its
    // mark was set above and would be cleared here.
    if (held && held != it) held->equiped = false;
    held = it;
    it->equipedSlot = uislot;
  }
  inventory.setDirty();
}

void CharacterStats::Unequip(std::shared_ptr<Item> it, int) {
  if (!it) return;
  for (auto& slot : equipedItem) {
    // Matching goes by identity, not by pointer, so an equal thing also frees the slot. The mark
    // is cleared on the object in the slot, and the first match ends the search.
    if (slot && thingIdentity::same(slot->getIdentity(), it->getIdentity())) {
      slot->equiped = false;
      slot.reset();
      break;
    }
  }
  inventory.setDirty();
}
