// The detail view beside every list: which text a selection shows and which
// action buttons go with it, by the kind of what was chosen, the panel in
// front (the character menu, another character's menu, the shop) and the
// open tab. The buttons are the row's children from kDetailOffset on; they
// only call actions that the tabs and the shop own.
//
// One detail text runs at a time: a new request stops the one before it,
// so a slow lookup never writes an older selection over a newer one.

#include <utility>

#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/PetNet.h"
#include "model/Things.h"
#include "model/characterRecords.h"
#include "panels/ShopManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "skills/atk.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "ui/canvasManager.h"
#include "ui/missionTab.h"
#include "world/MapManager.h"
#include "world/TaskMission.h"
#include "world/pathFindTarget.h"

namespace {

// Detail button slots (children kDetailOffset + slot of the button row).
constexpr int kSlotFirst = 0, kSlotSecond = 1, kSlotThird = 2, kSlotFourth = 3;
// Tabs that change the buttons.
constexpr int kEquipmentTab = 1, kEquippedSkillsTab = 4, kPetTab = 5;

// A type matching none of the three casts counts as swap-only, so a new kind of Equipment gets no
// unequip button until it is added here.
bool wornOnlySwapped(const Equipment& e) {
  // Gloves, boots and rings come off; the weapon, armour and pants are only
  // ever swapped for another.
  return !dynamic_cast<const Glove*>(&e) && !dynamic_cast<const Boot*>(&e) && !dynamic_cast<const Ring*>(&e);
}

}  // namespace

// ---- The requests --------------------------------------------------------------

bool canvasManager::printINFO(detailSubject m, engine::GameObject* selectedOb, SelectedSpriteType st,
                              bool isSingleSelect) {
  // Comes before every early return, so even a request that ends up showing nothing, such as one
  // with a null subject, ends the text still running.
  stopDetailText();
  // With isSingleSelect false the highlight, its sprite type and selectedObAvai all stay as they
  // were; only the text and buttons change.
  if (isSingleSelect) {
    if (selectedOb) {
      setSelectedObject(previousObjectSpriteType, st, selectedOb, selectedObject);
      selectedObAvai = true;
    } else {
      selectedObAvai = false;
    }
    // Stored after setSelectedObject, which needs the type of the selection being left as well as
    // the new one. Set earlier, both arguments would be the same.
    previousObjectSpriteType = st;
  }
  if (engine::ui::Text* box = currentInfoText.get())
    if (engine::GameObject* holder = box->gameObject().parent()) StaticTool::resetScrollRect(*holder);
  const int panel = getCurrentPanel();
  // At most one of these tests matches, as the variant holds one kind at a time. A null pointer
  // inside it makes the chosen method return false.
  if (const auto* thing = std::get_if<std::shared_ptr<Things>>(&m)) return showThing(*thing, panel);
  if (const auto* skill = std::get_if<std::shared_ptr<atk>>(&m)) return showSkill(*skill, panel);
  if (const auto* task = std::get_if<std::shared_ptr<TaskMission>>(&m)) return showTask(*task);
  if (const auto* relation = std::get_if<std::shared_ptr<const relationship>>(&m)) return showRelationship(*relation);
  return false;
}

bool canvasManager::printTargetableINFO(std::shared_ptr<Stats> m, engine::GameObject* selectedOb, SelectedSpriteType st,
                                        bool isSingleSelect) {
  stopDetailText();
  if (isSingleSelect) {
    if (selectedOb) setSelectedObject(previousTargetableSpriteType, st, selectedOb, selectedTargetable);
    // Pets keep their own selection beside that of the lists, so choosing one resets the list's
    // highlight, using the sprite type that highlight was drawn with.
    if (selectedObject) resetSelected(selectedObject, previousObjectSpriteType);
    previousTargetableSpriteType = st;
  }
  if (engine::ui::Text* box = currentInfoText.get())
    if (engine::GameObject* holder = box->gameObject().parent()) StaticTool::resetScrollRect(*holder);
  // Cleared before the cast, so a target that is not a pet leaves no detail buttons from an
  // earlier selection.
  disablePanelButtons(kDetailOffset);
  std::shared_ptr<PetStats> pet = std::dynamic_pointer_cast<PetStats>(m);
  if (!pet) return false;
  startDetailText(printPetStats(pet));
  // The buttons below carry no pet of their own: equipping, taking off, abandoning and renaming
  // all act on targetPet at the moment of the press.
  targetPet = pet;
  setPETSKILL();
  detailButton(kSlotThird, "rename", &canvasManager::tryRenamePet);
  // A pet that is taken along offers no "abandonpet"; it has to be unequipped first. The second
  // slot stays hidden from the clearing above.
  if (pet->equiped) {
    detailButton(kSlotFirst, "unequip", &canvasManager::unequipPet);
  } else {
    detailButton(kSlotFirst, "equip", &canvasManager::equipPet);
    detailButton(kSlotSecond, "abandonpet", &canvasManager::TryAbandonPet);
  }
  return true;
}

void canvasManager::printToolTip(std::shared_ptr<Things> m, engine::GameObject* /*slectedOb*/) {
  if (!m) return;
  const engine::Handle<canvasManager> self(this);
  StaticTool::printThingsName(*m, [self](const std::string& name) {
    // The name arrives through a callback, so the handle is asked again there and no tooltip is
    // shown once the menu is gone.
    if (self.get()) TooltipScreenSpaceUI::ShowTooltip_Static(name);
  }, m->amount);
}

// ---- By kind ---------------------------------------------------------------------

bool canvasManager::showThing(const std::shared_ptr<Things>& m, int panel) {
  if (!m) return false;
  disablePanelButtons(kDetailOffset);
  // Must be set before the buttons are chosen, because quickSlotButton reads the equiped flag from
  // onSpotItem, not from a parameter.
  onSpotItem = m;
  // With panel -1 the item is remembered and the buttons are hidden, but no text starts and the
  // caller gets false.
  if (panel == -1) return false;
  if (panel == kShop) shopButton();
  const bool acts = panel == 0;
  if (auto piece = std::dynamic_pointer_cast<Equipment>(m)) {
    if (acts) equipmentButtons(*piece);
    // A piece not set up yet shows the range from printRange; one that is set up shows its own
    // statsModifier.
    startDetailText(piece->isNotSetUp() ? printEquipmentRange(piece, piece->printRange())
                                        : printEquipment(piece, StaticTool::print(piece->statsModifier), true));
  } else if (auto book = std::dynamic_pointer_cast<SkillBook>(m)) {
    if (acts) {
      detailButton(kSlotFirst, "use", &canvasManager::tryUse);
      const engine::Handle<canvasManager> self(this);
      // Holds the book itself, so the press reads the book this button was made for, even if
      // onSpotItem has changed since.
      enablePanelButton(kSlotSecond, "read", [self, book] {
        if (canvasManager* ui = self.get()) ui->readSkillBook(book);
      }, kDetailOffset);
    }
    startDetailText(printSkillBook(book, true));
  } else if (auto net = std::dynamic_pointer_cast<PetNet>(m)) {
    if (acts) quickSlotButton();
    startDetailText(printPetNet(net));
  } else if (auto pill = std::dynamic_pointer_cast<bill>(m)) {
    // The tab decides the pair of buttons: the equipment tab gives only the quick slot, the pet
    // tab only "use", and the other tabs give both.
    if (acts && currentTab == kEquipmentTab) {
      quickSlotButton();
    } else if (acts) {
      detailButton(kSlotFirst, "use", &canvasManager::tryUse);
      if (currentTab != kPetTab) quickSlotButton();
    }
    startDetailText(printBill(pill));
  } else if (auto meal = std::dynamic_pointer_cast<food>(m)) {
    if (acts) {
      detailButton(kSlotFirst, "use", &canvasManager::tryUse);
      quickSlotButton();
    }
    startDetailText(printFood(meal));
  } else if (auto material = std::dynamic_pointer_cast<MaterialItem>(m)) {
    startDetailText(printMaterial(material));
  } else if (auto gold = std::dynamic_pointer_cast<goldItem>(m)) {
    startDetailText(printGold(gold));
  }
  // A thing of none of the kinds above also ends here with true, though no text was started for
  // it.
  return true;
}

bool canvasManager::showSkill(const std::shared_ptr<atk>& s, int panel) {
  if (!s) return false;
  disablePanelButtons(kDetailOffset);
  // tryEquipSkill and tryUnEquipSkill take their skill from here when pressed.
  onSpotSkill = s;
  const bool basic = s->type == atkType::normal;
  // On this tab the character menu and panel 1 show the same equipped-skill text, but only the
  // character menu can take a skill off, and never a basic one.
  if (currentTab == kEquippedSkillsTab && (panel == 0 || panel == 1)) {
    if (panel == 0 && !basic) detailButton(kSlotFirst, "unequip", &canvasManager::tryUnEquipSkill);
    startDetailText(printEquipedSkill(s));
    return true;
  }
  // Other panels and the pet tab fall through to the plain text without buttons. A basic skill
  // that is not equipped can be put on, but once on it has no button to remove it.
  if (panel == 0 && currentTab != kPetTab) {
    if (!s->equiped)
      detailButton(kSlotFirst, "equip", &canvasManager::tryEquipSkill);
    else if (!basic)
      detailButton(kSlotFirst, "unequip", &canvasManager::tryUnEquipSkill);
  }
  startDetailText(printSkill(s));
  return true;
}

bool canvasManager::showTask(const std::shared_ptr<TaskMission>& t) {
  if (!t) return false;
  // In the character menu a mission held and under way can be given up;
  // every mission shows the way to its target (a finished one to who takes it back).
  if (getCurrentPanel() == 0) {
    disablePanelButtons(kDetailOffset);
    if (t->taken && !t->getIsCompleted()) {
      const engine::Handle<canvasManager> self(this);
      // The captured pointer keeps the mission alive for as long as the button holds this action.
      enablePanelButton(kSlotFourth, "abandon", [self, t] {
        if (canvasManager* ui = self.get()) missionTab::of(*ui).abandonTask(t, true, false);
      }, kDetailOffset);
    }
    enablePanelButton(kSlotSecond, "showway", [t] {
      everythingDatabase* db = everythingDatabase::i;
      // The target is asked for at the press, not when the button is drawn, so it follows the
      // mission's state at that time.
      if (MapManager* maps = db ? db->map.get() : nullptr) maps->findPathTo(t->getPathFindTarget());
    }, kDetailOffset);
  }
  startDetailText(printTaskMission(t));
  return true;
}

bool canvasManager::showRelationship(const std::shared_ptr<const relationship>& r) {
  if (!r) return false;
  if (everythingDatabase* db = everythingDatabase::i) db->updatePointer();
  startDetailText(printCharRelationship(r));
  // Only the index goes into the button, so the action does not keep the relationship record
  // alive.
  const int charIndex = r->charIndex;
  enablePanelButton(kSlotFirst, "showway", [charIndex] {
    everythingDatabase* db = everythingDatabase::i;
    // The path finder resolves the map of a character target itself.
    if (MapManager* maps = db ? db->map.get() : nullptr) maps->findPathTo(pathFindTarget(0, charIndex, MyObjectType::character));
  }, kDetailOffset);
  return true;
}

// ---- Buttons ---------------------------------------------------------------------

void canvasManager::detailButton(int slot, const std::string& key, void (canvasManager::*action)()) {
  const engine::Handle<canvasManager> self(this);
  enablePanelButton(slot, key, [self, action] {
    if (canvasManager* ui = self.get()) (ui->*action)();
  }, kDetailOffset);
}

void canvasManager::equipmentButtons(const Equipment& e) {
  // Three outcomes: a piece not worn gets "equip", worn gloves, boots or rings get "unequip", and
  // a worn piece of another kind gets no button.
  if (!e.equiped)
    detailButton(kSlotFirst, "equip", &canvasManager::tryEquip);
  else if (!wornOnlySwapped(e))
    detailButton(kSlotFirst, "unequip", &canvasManager::tryUnequipEquipment);
}

void canvasManager::quickSlotButton() {
  // Without an item on the spot this falls to "equip". Both labels share the third slot, so one
  // replaces the other.
  if (onSpotItem && onSpotItem->equiped)
    detailButton(kSlotThird, "unequip", &canvasManager::tryUnequipItem);
  else
    detailButton(kSlotThird, "equip", &canvasManager::tryEquipItem);
}

void canvasManager::shopButton() {
  ShopManager* shop = ShopManager::i;
  if (!shop) return;
  const engine::Handle<ShopManager> handle(shop);
  // Fixed when the button is drawn, so the press does what its label says even if the shop's tab
  // has changed in between. Tab 0 buys, any other sells.
  const bool selling = shop->currentShopTab != 0;
  enablePanelButton(kSlotThird, selling ? "sell" : "buy", [handle, selling] {
    ShopManager* s = handle.get();
    if (!s) return;
    if (selling)
      s->trysell();
    else
      s->trybuy();
  }, kDetailOffset);
}

// ---- The one running text ----------------------------------------------------------

void canvasManager::startDetailText(engine::Routine text) {
  // Stopping here as well keeps the single-text rule for each caller, whether or not it stopped
  // the old text itself. The new routine takes over detailCo_ afterwards.
  stopDetailText();
  detailCo_ = startRoutine(std::move(text), "detailText");
}

void canvasManager::stopDetailText() {
  // Often runs twice in one request, from printINFO and again from startDetailText, so the second
  // call meets the empty handle left by the line below.
  detailCo_.stop();
  detailCo_ = {};
}
