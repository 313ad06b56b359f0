// The equipment and inventory tabs of the character menu: the fixed slots
// of the worn gear and the quick items, the money and the bag's grid; the
// grid builder the shops share, the shop's selection for selling and a
// chest's prize list; and the item actions (equip, unequip, use).

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/core/TakeOutChildren.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/buffv2.h"
#include "panels/chestItem.h"
#include "panels/notification.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

using Shape = canvasManager::SelectedSpriteType;

// A slot's parts: 0 the button, 1 the background, 2 the item image (its
// child 0 the amount text), 3 the equipped mark.
engine::GameObject* part(engine::GameObject* slot, int n) { return slot ? slot->child(n) : nullptr; }

// Null passes through both steps, so a slot without an image, or an image without an amount text,
// gives null and the callers skip the amount.
engine::ui::Text* amountTextOf(engine::GameObject* image) {
  engine::GameObject* text = image ? image->child(0) : nullptr;
  return text ? text->get<engine::ui::Text>() : nullptr;
}

// A missing object or one without a Button is passed over, so callers can hand in the result of
// part() unchecked. The click sound is added only where the sound manager exists; the action is
// set either way.
void onClick(engine::GameObject* buttonObject, const engine::Object& owner, std::function<void()> action) {
  auto* button = buttonObject ? buttonObject->get<engine::ui::Button>() : nullptr;
  if (!button) return;
  button->onClick.setListener(owner, std::move(action));
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
}


// "1,234,567"
std::string withThousands(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // The commas go in from the right, so an insertion does not shift the places still to come:
  // 1234567 becomes "1234,567" at 4, then "1,234,567" at 1. Numbers of three digits or fewer start
  // at 0 or below and get none. The sign is added last, so it is never counted as a digit.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

// Gives no kind for a thing that is not an Item and for an Item without an identity; the callers
// then offer no action and use nothing.
std::optional<consumableType> consumableKind(const Things& t) {
  const auto* item = dynamic_cast<const Item*>(&t);
  if (!item || !item->identity) return std::nullopt;
  return item->identity->iType();
}

}  // namespace

// ---- The equipment tab ----------------------------------------------------------

void canvasManager::setEQU() {
  // Must be set before the two steps below, since setDefaultInfo writes into whatever box
  // currentInfoText names.
  currentInfoText = equipmentInfoText;
  // The prompt first: the detail of the slot shown at once writes over it.
  setDefaultInfo();
  // Only the gear row opens a detail (true). The quick item row passes false, as its first slot
  // would otherwise replace the gear's detail at once.
  resetEquiped(equipedEquipmentParent.get(), true);
  resetEquiped(equipedItemParent.get(), false);
}

// Binds the buttons of both rows to their position, not to an item: the handler looks up what slot
// i holds when it is clicked. resetEquiped later binds the same buttons to the item it finds at
// that moment.
void canvasManager::startEQUIP() {
  const engine::Handle<canvasManager> self(this);
  for (const bool gear : {true, false}) {
    engine::GameObject* row = (gear ? equipedEquipmentParent : equipedItemParent).get();
    if (!row) continue;
    for (int i = 0; i < row->childCount(); ++i) {
      engine::GameObject* button = part(row->child(i), 0);
      const engine::Handle<engine::GameObject> entry(button);
      onClick(button, *this, [self, gear, i, entry] {
        canvasManager* ui = self.get();
        // The click comes long after the binding, so the manager is reached through its handle and
        // the stats are checked again here.
        if (!ui || !ui->stats) return;
        std::shared_ptr<Things> held;
        // A row may have more slots than the list has entries. Positions beyond the end leave held
        // null, and printINFO is called with null for them, as for an empty slot.
        if (gear && i < static_cast<int>(ui->stats->equipment.size())) held = ui->stats->equipment[static_cast<size_t>(i)];
        if (!gear && i < static_cast<int>(ui->stats->equipedItem.size())) held = ui->stats->equipedItem[static_cast<size_t>(i)];
        ui->printINFO(held, entry.get(), Shape::square, true);
      });
    }
  }
}

// Redraws one row from the current stats: amount text, click handler, picture and, on request, the
// detail of the first slot. It has to run again after the worn things change, because the handlers
// keep the item found here and do not look it up anew.
void canvasManager::resetEquiped(engine::GameObject* equipdParent, bool setDisplay) {
  if (!equipdParent || !stats) return;
  // The row is recognised by its object: any parent other than equipedEquipmentParent is read as
  // the quick items.
  const bool gear = equipdParent == equipedEquipmentParent.get();
  const engine::Handle<canvasManager> self(this);
  for (int i = 0; i < equipdParent->childCount(); ++i) {
    engine::GameObject* slot = equipdParent->child(i);
    std::shared_ptr<Things> held;
    if (gear && i < static_cast<int>(stats->equipment.size())) held = stats->equipment[static_cast<size_t>(i)];
    if (!gear && i < static_cast<int>(stats->equipedItem.size())) held = stats->equipedItem[static_cast<size_t>(i)];
    engine::GameObject* image = part(slot, 2);
    if (engine::ui::Text* amount = amountTextOf(image)) {
      // Gear never shows a number. A quick item slot shows one only while it holds something, so
      // an emptied slot does not keep the old count.
      amount->gameObject().setActive(!gear && held);
      if (!gear && held) amount->setText(std::to_string(held->amount));
    }
    engine::GameObject* button = part(slot, 0);
    const engine::Handle<engine::GameObject> entry(button);
    onClick(button, *this, [self, held, entry] {
      if (canvasManager* ui = self.get()) ui->printINFO(held, entry.get(), Shape::square, true);
    });
    // Slot 0 is printed even when it is empty; held is null then.
    if (setDisplay && i == 0) printINFO(held, button, Shape::square, true);
    // With fromInv false the picture is hidden for an empty slot and the equipped mark is left as
    // it is.
    setDisplayItemSlot(held.get(), image ? image->get<engine::ui::Image>() : nullptr, part(slot, 3), false);
  }
}

// ---- The inventory tab ------------------------------------------------------------

void canvasManager::setINV() {
  if (!stats) return;
  currentInfoText = invInfoText;
  // The grid builder fills whatever currentContainer names, so this has to be set before
  // setItemListAndDetail at the end.
  currentContainer = inventory;
  // Gold is written in the shortened form of numBeautify, while gold1 below is written out with
  // all its digits.
  if (engine::ui::Text* text = goldTxt.get())
    text->setText(StaticTool::getTextSprite("gold") + "x" + StaticTool::numBeautify(static_cast<float>(stats->gold), 4));
  if (engine::ui::Text* text = gold1Txt.get())
    text->setText(StaticTool::getTextSprite("gold1") + "x" + withThousands(stats->gold1));
  if (engine::ui::Text* text = invFull.get()) {
    // The fill state as count and capacity: 12 things in a bag for 30 give "12/30". It is copied
    // into write, so the text shows the numbers of this call even if the lookup answers later.
    const std::string rate = std::to_string(stats->inventory.size()) + "/" + std::to_string(stats->getInvCapacity());
    const engine::Handle<engine::ui::Text> target(text);
    // The box is held by a handle, because the answer of a lookup may arrive when the text object
    // is already gone.
    auto write = [target, rate](const std::string& check) {
      if (engine::ui::Text* t = target.get())
        StaticTool::setLocalOnText("UI", "invstatus", t, engine::TextArguments{{"rate", rate}, {"check", check}});
    };
    // A full bag needs two lookups in a row: the word for full comes first and is then put into
    // the status line as check. Otherwise check is empty and one lookup is enough.
    if (stats->checkInvFull())
      StaticTool::setLocalOnText("UI", "invfull", text, [write](const std::string& full) { write(" - " + full); });
    else
      write("");
  }
  // Comes before the grid is built, because the grid may open an item's detail, which has to
  // replace this prompt and not be replaced by it. For an empty bag the prompt stays.
  setDefaultInfo();
  const auto sorted = stats->inventory.sortedList();
  setItemListAndDetail(Shape::square, *sorted, {}, false, "");
}

void canvasManager::setDefaultInfo() {
  if (engine::ui::Text* box = currentInfoText.get()) StaticTool::setLocalOnText("UI", "chooseone", box);
}

// ---- Grids -------------------------------------------------------------------------

void canvasManager::setItemListAndDetail(SelectedSpriteType st, const std::vector<std::shared_ptr<Things>>& itemL,
                                         thingDetail setInfoFuc, bool isDisplay, const std::string& displayContent) {
  engine::GameObject* grid = currentContainer.get();
  if (!grid || !itemPre) return;
  // The slots are built anew on each call, so the old ones must leave first or the grid would grow
  // with every redraw.
  engine::takeOutChildren(grid);
  // displayContent is a key in the UI table and not the text itself; it is ignored when isDisplay
  // is false.
  if (isDisplay)
    if (engine::ui::Text* box = currentInfoText.get()) StaticTool::setLocalOnText("UI", displayContent, box);
  const int count = static_cast<int>(itemL.size());
  // The grid has at least kDefaultInvSlot slots, and a longer list is still followed by
  // kSpareSlots empty ones.
  const int slots = std::max(kDefaultInvSlot, count + kSpareSlots);
  // Starting as shown keeps the caller's prompt in the box: no slot then opens just for being
  // first. The item remembered in oldOb still opens, as setThingSlot checks that separately.
  bool shown = isDisplay;
  for (int k = 0; k < slots; ++k) {
    engine::GameObject* slot = itemPre(grid);
    if (!slot) continue;
    slot->name = "slot" + std::to_string(k);
    const bool filled = k < count;
    if (setThingSlot(st, slot, filled, filled ? itemL[static_cast<size_t>(k)] : nullptr, !shown, setInfoFuc))
      shown = true;
  }
}

// Fills one slot and returns whether a detail was opened, which the caller uses to stop asking for
// one. display means that no detail is open yet and this slot may open its own.
bool canvasManager::setThingSlot(SelectedSpriteType st, engine::GameObject* child, bool isNotEmptySlot,
                                 std::shared_ptr<Things> item, bool display, thingDetail setInfoFuc) {
  engine::GameObject* image = part(child, 2);
  engine::GameObject* mark = part(child, 3);
  if (!isNotEmptySlot || !item) {
    // An empty slot has its background made white and faint by kEmptySlotAlpha, and its picture
    // and mark hidden. No click handler is set for it.
    if (engine::GameObject* back = part(child, 1))
      if (auto* backImage = back->get<engine::ui::Image>()) {
        backImage->color = engine::Color::white();
        backImage->color.a = kEmptySlotAlpha;
      }
    if (image) image->setActive(false);
    if (mark) mark->setActive(false);
    return display;
  }
  // An empty function stands for the plain detail of printINFO. A caller that wants a click to do
  // something else passes its own.
  if (!setInfoFuc) {
    const engine::Handle<canvasManager> self(this);
    setInfoFuc = [self](std::shared_ptr<Things> m, engine::GameObject* entry, SelectedSpriteType shape, bool single) {
      canvasManager* ui = self.get();
      return ui && ui->printINFO(std::move(m), entry, shape, single);
    };
  }
  engine::GameObject* button = part(child, 0);
  const engine::Handle<engine::GameObject> entry(button);
  // The item is captured by value, so the handler shares ownership of it and stays valid if the
  // list it came from is gone.
  onClick(button, *this, [setInfoFuc, item, entry, st] { setInfoFuc(item, entry.get(), st, true); });
  bool result = false;
  // oldOb is the item last used or equipped. Its slot opens its detail even when an earlier slot
  // has done so, so the choice survives a rebuild: the first slot is printed, then the remembered
  // one over it.
  const bool remembered = oldOb && oldOb == std::static_pointer_cast<void>(item);
  if (display || remembered) result = setInfoFuc(item, button, st, true);
  setDisplayItemSlot(item.get(), image ? image->get<engine::ui::Image>() : nullptr, mark, true);
  return result;
}

// Bag and worn slots differ here: with fromInv the mark and the amount are set too, and without an
// item the picture is left alone. Without fromInv only the picture is touched, and a null item
// hides it.
void canvasManager::setDisplayItemSlot(const Things* item, engine::ui::Image* itemImage, engine::GameObject* mark,
                                       bool fromInv) {
  if (fromInv) {
    if (mark) mark->setActive(item && item->equiped);
    if (!itemImage || !item) return;
    itemImage->gameObject().setActive(true);
    itemImage->sprite = item->itemSprite;
    if (engine::ui::Text* amount = amountTextOf(&itemImage->gameObject())) {
      // Equipment shows no number whatever its amount is, and a count of zero or less is hidden as
      // well.
      const bool counted = !dynamic_cast<const Equipment*>(item) && item->amount > 0;
      amount->gameObject().setActive(counted);
      if (counted) amount->setText(std::to_string(item->amount));
    }
    return;
  }
  if (!itemImage) return;
  itemImage->gameObject().setActive(item != nullptr);
  if (item) itemImage->sprite = item->itemSprite;
}

// ---- A chest's prizes ------------------------------------------------------------------

void canvasManager::setChestAndDetail(const std::vector<chestItem>& prize, entryTemplate pref) {
  engine::GameObject* list = currentContainer.get();
  // Checked before the old rows are taken out, so without a list or a row template nothing
  // changes. An empty prize list, in contrast, clears the rows and stops before the division
  // below.
  if (!list || !pref) return;
  engine::takeOutChildren(list);
  if (prize.empty()) return;
  // The draw takes each entry as likely, then an equipment entry's step by
  // its share of the rolls.
  const float eachrate = 1.0f / static_cast<float>(prize.size());
  struct shownPrize {
    std::shared_ptr<Things> item;
    float chance = 0.0f;
  };
  std::vector<shownPrize> pairs;
  const ItemDatabase* items = ItemDatabase::current();
  for (const chestItem& entry : prize) {
    // An entry without an item gets no row, but it still counts in eachrate, so the chances of the
    // others do not rise.
    const std::shared_ptr<Things> value = entry.getItemValueRef();
    if (!value) continue;
    const auto* piece = dynamic_cast<const Equipment*>(value.get());
    // Things that are not equipment, and equipment that cannot be split into steps, get one row
    // with the whole share of the entry.
    if (!piece || !piece->identity || !items || entry.rankRate.empty()) {
      pairs.push_back({value, eachrate});
      continue;
    }
    const std::vector<float> shares = entry.stepShares();
    for (size_t step = 0; step < shares.size(); ++step) {
      if (shares[step] <= 0.0f) continue;
      // A copy, so that moving the index does not change the identity of the entry's own piece.
      // Step 0 is the piece itself, step 1 the next index and so on.
      equipmentIdentity id = *piece->identity;
      id.index += static_cast<int>(step);
      if (!items->hasTemplate(id)) continue;
      // Of four entries each has 0.25; a step with a share of 0.5 is then listed at 0.125, which
      // the row shows as 12.5 percent. Steps with no share or no template are left out.
      if (std::shared_ptr<Things> won = items->getItemRef(id)) pairs.push_back({won, eachrate * shares[step]});
    }
  }
  // Highest rank first. The sort is stable, so prizes of equal rank keep the order of the chest's
  // list.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const shownPrize& a, const shownPrize& b) { return a.item->rank > b.item->rank; });
  bool shown = false;
  for (const shownPrize& p : pairs) {
    engine::GameObject* row = pref(list);
    if (!row) continue;
    if (engine::GameObject* label = row->child(1))
      if (auto* text = label->get<engine::ui::Text>()) text->setText(StaticTool::formatFixed(p.chance * 100.0f, 2) + "%");
    // The detail of the first row that can open one is shown; later rows are asked only as long as
    // none has succeeded.
    if (setThingSlot(Shape::square, row->child(0), true, p.item, !shown, {})) shown = true;
  }
}

// ---- The shop's selection for selling ---------------------------------------------------

bool canvasManager::shopSelect(std::shared_ptr<Things> m, engine::GameObject* selectedOb, SelectedSpriteType st,
                               bool /*isSingleSelect*/) {
  // Worn things cannot be chosen for selling.
  if (!m || m->equiped) return false;
  // Entries are compared by object and not by kind, so two stacks of the same item are chosen
  // separately. A second click on a chosen item lets it go.
  const auto at = std::find_if(sellObjectList.begin(), sellObjectList.end(),
                               [&m](const sellEntry& e) { return e.item == m; });
  if (at != sellObjectList.end()) {
    // Read before the erase, which makes the iterator invalid.
    engine::GameObject* entry = at->entry.get();
    sellObjectList.erase(at);
    setSelectBorder(entry, false, st);
    if (sellObjectList.empty()) {
      // Nothing is chosen any more: the box asks for a choice instead of
      // showing the item just let go.
      disablePanelButtons(kDetailOffset);
      if (engine::ui::Text* box = currentInfoText.get()) StaticTool::setLocalOnText("UI", "selectmultipleforsell", box);
      return false;
    }
  } else {
    sellObjectList.push_back({m, engine::Handle<engine::GameObject>(selectedOb)});
    setSelectBorder(selectedOb, true, st);
  }
  return printINFO(m, selectedOb, st, false);
}

// ---- Equipment actions -------------------------------------------------------------------

void canvasManager::tryEquip() {
  auto piece = std::dynamic_pointer_cast<Equipment>(onSpotItem);
  CharacterControllerv1* c = control.get();
  if (!piece || !c || !stats) return;
  std::string error = "none";
  // The level is checked first, so a piece that fails on both level and gender reports the level.
  if (stats->lv < piece->reqlv) {
    error = "notenoughlv";
  } else {
    const auto* armour = dynamic_cast<const Armor*>(piece.get());
    const auto* pants = dynamic_cast<const Pants*>(piece.get());
    // Pieces without a gender take the character's own, so the comparison below passes for them.
    const int gender = armour ? armour->gender : pants ? pants->gender : stats->getGender();
    // The key names the gender the piece is made for, not the character's: a male character, whose
    // value is not 0, gets "notyourgenderfemale".
    if (gender != stats->getGender()) error = stats->getGender() != 0 ? "notyourgenderfemale" : "notyourgendermale";
  }
  if (error != "none") {
    setNote([error](notification& n) { n.setInform(error); });
    return;
  }
  c->equipEquipment(piece);
  setCharPanel(currentTab, true);
  // Set again after the panel is redrawn, because the redraw may choose another item and
  // equipmentOnSpot reads onSpotItem to pick the button.
  onSpotItem = piece;
  equipmentOnSpot();
  c->updateEnergyBar();
}

// Offers the one action that fits the chosen piece: unequip when it is worn, equip when it is not.
// It only enables buttons, so a caller whose piece has changed state must disable the old ones
// first.
void canvasManager::equipmentOnSpot() {
  const auto* piece = dynamic_cast<const Equipment*>(onSpotItem.get());
  if (!piece) return;
  const engine::Handle<canvasManager> self(this);
  // The weapon, the armour and the pants are only ever swapped, never taken
  // off: the body is not left without them.
  const equipmentType kind = piece->identity ? piece->identity->iType() : equipmentType::Weapon;
  const bool swappedOnly = kind == equipmentType::Weapon || kind == equipmentType::Armor || kind == equipmentType::Pants;
  if (piece->equiped && swappedOnly) return;
  if (piece->equiped)
    enablePanelButton(2, "unequip", [self] { if (canvasManager* ui = self.get()) ui->tryUnequipEquipment(); }, kDetailOffset);
  else
    enablePanelButton(0, "equip", [self] { if (canvasManager* ui = self.get()) ui->tryEquip(); }, kDetailOffset);
}

void canvasManager::tryUnequipEquipment() {
  auto piece = std::dynamic_pointer_cast<Equipment>(onSpotItem);
  if (!piece || !stats) return;
  stats->Unequip(piece, -1);
  // Clears the unequip button before equipmentOnSpot picks one for the new state of the piece,
  // since that method takes none away.
  disablePanelButtons(kDetailOffset);
  equipmentOnSpot();
  setCharPanel(currentTab, false);
}

// ---- Quick items ----------------------------------------------------------------------------

void canvasManager::tryEquipItem() {
  auto item = std::dynamic_pointer_cast<Item>(onSpotItem);
  CharacterControllerv1* c = control.get();
  if (!item || !c) return;
  c->equipItem(item);
  // Remembered before the redraw, so that setThingSlot opens this item's detail again in the new
  // grid.
  oldOb = item;
  setCharPanel(currentTab, false);
  // The controlled character can be another than the player; the skill bar is redrawn only when
  // they are the same.
  if (c == static_cast<CharacterControllerv1*>(player.get()) && playerStats) resetSkillBar(playerStats.get());
}

void canvasManager::tryUnequipItem() {
  auto item = std::dynamic_pointer_cast<Item>(onSpotItem);
  if (!item || !stats) return;
  stats->Unequip(item, -1);
  // itemOnSpot clears the buttons itself, so no separate disabling is needed here.
  itemOnSpot();
  setCharPanel(currentTab, false);
  CharacterControllerv1* c = control.get();
  if (c && c == static_cast<CharacterControllerv1*>(player.get()) && playerStats) resetSkillBar(playerStats.get());
}

// Sets the buttons for the chosen consumable from scratch. They go away first, so a null choice or
// an item without a kind ends with none.
void canvasManager::itemOnSpot() {
  disablePanelButtons(kDetailOffset);
  const auto kind = onSpotItem ? consumableKind(*onSpotItem) : std::nullopt;
  if (!kind) return;
  const engine::Handle<canvasManager> self(this);
  // Turns a method into a button action that goes through the handle, so a click after the manager
  // is gone does nothing.
  auto act = [self](void (canvasManager::*what)()) {
    return [self, what] {
      if (canvasManager* ui = self.get()) (ui->*what)();
    };
  };
  if (*kind == consumableType::bill) {
    enablePanelButton(1, "use", act(&canvasManager::tryUse), kDetailOffset);
    if (onSpotItem->equiped)
      enablePanelButton(2, "unequip", act(&canvasManager::tryUnequipItem), kDetailOffset);
    else
      enablePanelButton(0, "equip", act(&canvasManager::tryEquipItem), kDetailOffset);
  } else if (*kind == consumableType::skillbook) {
    enablePanelButton(1, "use", act(&canvasManager::tryUse), kDetailOffset);
  }
}

// ---- Using ---------------------------------------------------------------------------------

void canvasManager::tryUse() {
  auto item = std::dynamic_pointer_cast<Item>(onSpotItem);
  if (!item) return;
  // Set before the use, because use() rebuilds the grid and the same item should be open again
  // afterwards, if some of it is left.
  oldOb = item;
  const auto kind = consumableKind(*item);
  if (!kind) return;
  switch (*kind) {
    case consumableType::bill: useBill(item); break;
    case consumableType::food: useFood(item); break;
    case consumableType::skillbook: use(1); break;
    default: break;  // talismans and pet nets are used in the world
  }
}

// Asks for the amount in a note first and uses the pill only from the note's answer. The upper
// bound is the amount held when the note is made.
void canvasManager::useBill(std::shared_ptr<Item> e) {
  if (!e) return;
  const engine::Handle<canvasManager> self(this);
  const std::int64_t most = e->amount;
  setNote([self, e, most](notification& n) {
    n.setUse(e, [self](std::int64_t a) {
      canvasManager* ui = self.get();
      return ui && ui->use(a);
    }, 1, most);
  });
}

// Food is eaten at once if no food is active. If a buff that came from food is running, a note
// naming both foods decides, and use() runs only from its answer.
void canvasManager::useFood(std::shared_ptr<Item> e) {
  CharacterControllerv1* c = control.get();
  if (!e || !c) return;
  std::shared_ptr<Item> eaten;
  if (const std::vector<std::shared_ptr<buffv2>>* buffs = c->getBuffL())
    for (const auto& b : *buffs)
      if (b && std::dynamic_pointer_cast<food>(b->item)) eaten = b->item;
  if (!eaten) {
    use(1);
    return;
  }
  const engine::Handle<canvasManager> self(this);
  setNote([self, e, eaten](notification& n) {
    n.setOverrideFood(e, eaten, [self](std::int64_t a) {
      canvasManager* ui = self.get();
      return ui && ui->use(a);
    });
  });
}

// Acts on onSpotItem as it is at the time of the call, also when a note's answer leads here. The
// result tells the note whether the use went through.
bool canvasManager::use(std::int64_t a) {
  auto item = std::dynamic_pointer_cast<Item>(onSpotItem);
  CharacterControllerv1* c = control.get();
  if (!item || !c) return false;
  // Tab 5 sends the item to targetPet. Here the result depends on the answer, and the pet's bag is
  // marked dirty even if the item was refused.
  if (currentTab == 5) {
    const std::string answer = c->usePetItem(targetPet, item, a);
    if (stats) stats->petInv.setDirty();
    return answer == CharacterControllerv1::kUsed;
  }
  // On the other tabs the answer matters only for the note about a skill already known; the method
  // returns true after any answer.
  const std::string answer = c->useItem(item, a, -1);
  if (answer == CharacterControllerv1::kAlreadyLearned)
    setNote([](notification& n) { n.setInform(CharacterControllerv1::kAlreadyLearned); });
  rebuildInventory();
  return true;
}

// Redraws the grid in currentContainer and, for the player, the skill bar. The money and the fill
// state are not rewritten here; setINV does that.
void canvasManager::rebuildInventory() {
  if (stats) {
    const auto sorted = stats->inventory.sortedList();
    setItemListAndDetail(Shape::square, *sorted, {}, false, "");
  }
  CharacterControllerv1* c = control.get();
  if (c && c == static_cast<CharacterControllerv1*>(player.get()) && playerStats) resetSkillBar(playerStats.get());
}

// Takes from the player's stats even when another character is shown, and redraws only while the
// character menu is open.
void canvasManager::removeItemInv(std::shared_ptr<Things> item, std::int64_t amount) {
  if (!playerStats || !item) return;
  // Skill learning hands -1: the book leaves whole.
  playerStats->Remove(item, amount == -1 ? item->amount : amount);
  if (charUIOpen()) rebuildInventory();
}

void canvasManager::deleteAllNote() {
  engine::takeOutChildren(noteHolder.get());
}
