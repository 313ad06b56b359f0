// The pills and food an NPC uses, and buys in packs when it runs short.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "model/ItemDatabase.h"
#include "npc/NpcStats.h"
#include "toolbox/StaticToolFormat.h"

namespace {

constexpr int hpSlot = 0;
constexpr int kiSlot = 1;
constexpr int foodSlot = 2;

// The supply of one kind: what fits, how strong it is, where it is worn and
// how a new pack of the item level is made.
template <class T>
struct supplyKind {
  std::function<bool(const T&)> fits;
  std::function<float(const T&)> strength;
  int slot = 0;
  std::function<std::shared_ptr<T>(const ItemDatabase&, int)> newPack;
};

// Looks in three places and stops at the first that serves: what is worn, then the bag, then a
// purchase. Only the last two change what the NPC wears.
template <class T>
std::shared_ptr<T> findSupply(NpcStats& npc, const supplyKind<T>& kind) {
  const int itemLv = StaticTool::getItemLv(npc.lv);
  const auto usable = [&](const T& t) { return t.reqlv >= itemLv && kind.fits(t); };
  // Every worn item is looked at, not just the one in kind.slot, so a fitting item in another slot
  // is used too.
  for (const auto& worn : npc.equipedItem)
    if (auto held = std::dynamic_pointer_cast<T>(worn); held && usable(*held)) return held;

  std::vector<std::shared_ptr<T>> stock;
  std::int64_t pieces = 0;
  for (const auto& thing : npc.inventory.elements())
    if (auto held = std::dynamic_pointer_cast<T>(thing); held && usable(*held)) {
      stock.push_back(held);
      // Pieces are summed over separate stacks: stacks of 12 and 8 make 20 and save a purchase,
      // while 12 and 7 do not.
      pieces += held->amount;
    }
  // The sort is stable, so items of equal strength keep their order in the bag.
  std::stable_sort(stock.begin(), stock.end(),
                   [&](const auto& a, const auto& b) { return kind.strength(*a) > kind.strength(*b); });
  // The pack size is above zero, so reaching it proves that stock has a first element.
  if (pieces >= NpcStats::kSupplyPack) {
    npc.Equip(std::shared_ptr<Item>(stock.front()), kind.slot);
    return stock.front();
  }

  const ItemDatabase* items = ItemDatabase::current();
  std::shared_ptr<T> pack = items ? kind.newPack(*items, itemLv) : nullptr;
  if (!pack) {
    engine::Log::warning("no supply of item level " + std::to_string(itemLv) + " for " + npc.characterName);
    return nullptr;
  }
  pack->amount = NpcStats::kSupplyPack;
  const std::int64_t price = pack->getPriceAmount();
  auto held = std::dynamic_pointer_cast<T>(npc.Add(std::shared_ptr<Things>(pack), false));
  // When the bag gives nothing back, the function leaves before gold or the slot is touched. From
  // here on it works with the item that Add returned, not with pack.
  if (!held) return nullptr;
  npc.takeGold(-price);
  npc.Equip(std::shared_ptr<Item>(held), kind.slot);
  return held;
}

}  // namespace

std::shared_ptr<bill> NpcStats::findBillOfType(int t) {
  const auto type = static_cast<billType>(t);
  supplyKind<bill> kind;
  kind.fits = [type](const bill& b) { return b.billT == type; };
  kind.strength = [type](const bill& b) { return type == billType::hp ? b.minor.hp : b.minor.ki; };
  // All kinds other than hp share one slot, so wearing a pill of one of them can displace another.
  kind.slot = type == billType::hp ? hpSlot : kiSlot;
  kind.newPack = [type](const ItemDatabase& items, int itemLv) { return items.getBillOnLv(itemLv, type); };
  return findSupply(*this, kind);
}

std::shared_ptr<food> NpcStats::findFood() {
  supplyKind<food> kind;
  // Any food will do; the level test in findSupply is the only filter.
  kind.fits = [](const food&) { return true; };
  kind.strength = [](const food& f) { return f.minor.hp; };
  kind.slot = foodSlot;
  kind.newPack = [](const ItemDatabase& items, int itemLv) { return items.getFoodOnLv(itemLv); };
  return findSupply(*this, kind);
}
