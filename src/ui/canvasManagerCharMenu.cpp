// The character menu: opening it for a character, its strip of tab buttons,
// stepping and routing the tabs to what fills them, the selection borders
// of every list and the keyboard inside the menu.

#include <algorithm>
#include <string>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/core/TakeOutChildren.h"
#include "model/CharacterStatsObject.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "npc/Team.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/automationTab.h"
#include "ui/missionTab.h"
#include "ui/petTab.h"

namespace {

// The caption is the button's first child, the same place buildCharMenu looks for it. A button
// with no child, or whose first child has no Text, gives null, so callers must test the result.
engine::ui::Text* captionOf(engine::GameObject& button) {
  engine::GameObject* first = button.child(0);
  return first ? first->get<engine::ui::Text>() : nullptr;
}

// Every tab button of the strip fits its view side by side: nothing to scroll to.
bool tabStripFits(const engine::GameObject* strip) {
  // The strip's parent is the masked viewport, so its width is what can be seen at once. With no
  // strip, no parent or no rect the answer is true, which keeps both arrows hidden.
  const engine::GameObject* view = strip ? strip->parent() : nullptr;
  const auto* viewRect = view ? view->get<engine::ui::RectTransform>() : nullptr;
  if (!viewRect) return true;
  const auto* row = strip->get<engine::ui::HorizontalLayoutGroup>();
  // Adds up the preferred widths instead of reading the strip's own rect, so the sum doesn't
  // depend on the layout having already placed tabs that were just made.
  float needed = 0.0f;
  int shown = 0;
  for (int n = 0; n < strip->childCount(); ++n) {
    const engine::GameObject* tab = strip->child(n);
    // A tab that is hidden or on its way out may still be in the child list; counted, it would
    // make the strip look too long and bring up the arrows.
    if (!tab || !tab->activeSelf() || tab->isDestroying()) continue;
    const auto* size = tab->get<engine::ui::LayoutElement>();
    needed += size ? size->preferredWidth : 0.0f;
    ++shown;
  }
  // There is one gap fewer than there are tabs. With thirteen tabs of width 81 and a spacing of 4
  // the sum is 1053 + 48 = 1101, which fits the view of 1112.
  if (row && shown > 1) needed += row->spacing * static_cast<float>(shown - 1);
  // The half unit absorbs float rounding, so a strip exactly as wide as its view still counts as
  // fitting.
  return needed <= viewRect->size().x + 0.5f;
}

// The arrow is activated before its state is played. An arrow without an Animator, as
// buildCharMenu makes them, is simply shown.
void showArrow(engine::GameObject* arrow, bool shown, const char* state) {
  if (!arrow) return;
  arrow->setActive(shown);
  if (!shown) return;
  if (engine::Animator* animator = arrow->get<engine::Animator>()) animator->playIfKnown(state);
}

// Hands out shared ownership, so the menu's hold on the stats doesn't hang on the character object
// alone. Null when the character's stats are not held in a CharacterStatsObject.
std::shared_ptr<CharacterStats> sharedStatsOf(CharacterControllerv1& c) {
  auto* holder = dynamic_cast<CharacterStatsObject*>(c.getStats());
  return holder ? holder->stats : nullptr;
}

}  // namespace

// ---- Opening and closing -------------------------------------------------------

void canvasManager::openCharUI(CharacterControllerv1* s) {
  // Looked up before anything is closed or built: a null character, or one without shared stats,
  // leaves a menu that is already open as it was.
  std::shared_ptr<CharacterStats> shown = s ? sharedStatsOf(*s) : nullptr;
  if (!shown) return;
  // A menu already open gives its place to the new one.
  if (currentTab != -1) closeCharUI();
  buildCharMenu();
  CurrentAllButton = AllButtonParent;
  charProfileUI->setActive(true);
  // Both the stats and the character must be in place before InitCharUIHeader, because making the
  // first tab button also fills its page.
  stats = shown;
  control = engine::Handle<CharacterControllerv1>(s);
  // The panel type and managingTeamMem together pick the strip. The player gets 0 and false, which
  // gives the full strip; a member of the player's team gets 0 and true, anyone else 1 and false,
  // and both of these get the short one.
  if (dynamic_cast<PlayerStats*>(stats.get())) {
    managingTeamMem = false;
    setPanelType(0);
  } else if (s->team && s->team->havePlayer) {
    managingTeamMem = true;
    setPanelType(0);
  } else {
    managingTeamMem = false;
    setPanelType(1);
  }
  InitCharUIHeader();
  // The first tab's action has normally set this already. Setting it here as well marks the menu
  // as open even if no tab button could be made; at -1 closeCharUI would return without doing
  // anything.
  currentTab = 0;
}

void canvasManager::closeCharUI() {
  if (currentTab == -1) return;
  // Has to come first, while the automation page still counts as shown; setCharPanel makes the
  // same test when the tab changes.
  if (const automationTab* automation = gameObject().get<automationTab>(); automation && automation->shown())
    saveAutomation();
  // The tab buttons belong to one opening: InitCharUIHeader appends a new set each time, so those
  // left here would show up twice. The handle to the lit one is dropped with them.
  engine::takeOutChildren(charButtonHeader.get());
  selectedButton = {};
  stopDetailText();
  // A tooltip the menu showed (a related character's map) goes with it.
  TooltipScreenSpaceUI::HideTooltip_Static();
  // The pages and their slots outlive the closing, so a border left lit here would still be lit at
  // the next opening.
  resetSelectedDict();
  setPanelType(-1);
  currentTab = -1;
  if (engine::GameObject* menu = charProfileUI.get()) menu->setActive(false);
}

// ---- The tab strip -----------------------------------------------------------------

void canvasManager::InitCharUIHeader() {
  engine::GameObject* strip = charButtonHeader.get();
  if (!strip || !headerButtonPref) return;
  // Only the player's own menu, panel 0 without managingTeamMem, gets the full list of tabs. Both
  // values must therefore be set before this runs.
  const bool shortStrip = getCurrentPanel() != 0 || managingTeamMem;
  const std::vector<std::string>& keys = shortStrip ? charUIHeader : playerUIHeader;
  const engine::Handle<canvasManager> self(this);
  for (size_t j = 0; j < keys.size(); ++j) {
    // An empty key makes no button but still uses up its number. With keys at 0 and 2 and an empty
    // one at 1, the second button made is "tab2" and opens page 2.
    if (keys[j].empty()) continue;
    engine::GameObject* made = headerButtonPref(strip);
    auto* button = made ? made->get<engine::ui::Button>() : nullptr;
    if (!button) continue;
    made->name = "tab" + std::to_string(j);
    if (engine::ui::Text* caption = captionOf(*made)) {
      caption->fontSize = kHeaderFontSize;
      StaticTool::setLocalOnText("UI", keys[j], caption);
    }
    const int tab = static_cast<int>(j);
    // The action outlives this loop and the strip is emptied on closing, so it keeps handles and
    // looks them up when it runs, not raw pointers.
    const engine::Handle<engine::ui::Button> handle(button);
    auto action = [self, tab, handle] {
      canvasManager* ui = self.get();
      if (!ui) return;
      ui->setCharPanel(tab, true);
      ui->changeSelectHeader(handle.get(), 0);
    };
    button->onClick.setListener(*this, action);
    if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
    // Opens the first page straight away by calling the action directly, without a press of the
    // button.
    if (j == 0) action();
  }
  StaticTool::resetScrollRect(*strip);
  // The strip has just been set back to its start, so the arrows are worked out for position 0: no
  // left arrow, and a right one only if the tabs overflow.
  onHeaderDrag({0.0f, 0.0f});
}

void canvasManager::changeSelectHeader(engine::ui::Button* b, int type) {
  if (type != 0 && type != 1) return;
  // A reference to one of two separate selections, so lighting a skill button (type 1) leaves the
  // lit tab button alone, and the other way round.
  engine::Handle<engine::ui::Button>& lit = type == 1 ? selectedSkillButton : selectedButton;
  auto look = [](engine::ui::Button* button, const engine::SpritePtr& sprite, engine::Color colour) {
    if (!button) return;
    if (auto* image = button->gameObject().get<engine::ui::Image>()) {
      image->sprite = sprite;
      image->color = colour;
    }
  };
  // The old button is put out before the new one is lit. In the reverse order, pressing the button
  // that is already lit would leave it dark. A null button just clears the selection.
  look(lit.get(), defaultImg, defaultImgColor);
  lit = engine::Handle<engine::ui::Button>(b);
  look(b, selectedImage, selectedImageColor);
}

void canvasManager::onHeaderDrag(engine::Vec2 v) {
  // A strip that fits its view has nothing to scroll to: no arrows.
  const bool scrolls = !tabStripFits(charButtonHeader.get());
  // The horizontal position runs from 0 at the left end to 1 at the right, so each arrow goes away
  // once its own end is reached. In the middle, say at 0.4, both show.
  showArrow(headerRight.get(), scrolls && v.x < 1.0f, "forwardr");
  showArrow(headerLeft.get(), scrolls && v.x > 0.0f, "forward");
}

// ---- Stepping and routing ------------------------------------------------------------

void canvasManager::nextTab() {
  const int panel = getCurrentPanel();
  if (panel != 0 && panel != 1) return;
  const int length = panel == 1 ? 7 : maxTab;
  if (length <= 0) return;
  currentTab = (currentTab + 1) % length;
  setCharPanel(currentTab, true);
}

void canvasManager::previousTab() {
  const int panel = getCurrentPanel();
  if (panel != 0 && panel != 1) return;
  const int length = panel == 1 ? 6 : maxTab;
  if (length <= 0) return;
  // Steps back with wrap-around: from 0 to the last tab, from 3 to 2. Adding the length before the
  // second remainder keeps the result from being negative, since a C++ remainder takes the sign of
  // its left side.
  currentTab = currentTab == 0 ? length - 1 : ((currentTab - 1) % length + length) % length;
  setCharPanel(currentTab, false);
}

void canvasManager::saveAutomation() {
  ++automationSaves_;
  if (automationTab* automation = gameObject().get<automationTab>()) {
    automation->saveAutomation();
    automation->left();
  }
}

void canvasManager::setCharPanel(int index, bool resetScrol) {
  // Leaving the automation tab keeps its settings (the tab steps change
  // currentTab before they get here: what counts is the page shown).
  const automationTab* automation = gameObject().get<automationTab>();
  // Choosing the automation tab again while it is shown is not leaving it, so nothing is saved
  // then.
  if (automation && automation->shown() && index != 6) saveAutomation();
  stopDetailText();
  if (index != currentTab) TooltipScreenSpaceUI::HideTooltip_Static();
  currentTab = index;
  // The offset is where the detail's buttons begin in the action row, the same one
  // pressDetailButton counts from.
  disablePanelButtons(kDetailOffset);
  if (engine::GameObject* pages = charInfoPanel.get())
    for (int n = 0; n < pages->childCount(); ++n) pages->child(n)->setActive(false);
  // Borders go out while each entry's shape is still on record. Clearing selectedObject afterwards
  // keeps the new tab's first selection from repainting a slot of the old tab in the wrong shape.
  resetSelectedDict();
  selectedObject = {};
  if (engine::GameObject* pages = charInfoPanel.get())
    if (engine::GameObject* page = pages->child(index)) page->setActive(true);
  // Set back to the shared title before the page is filled and read again only afterwards, so a
  // fill step that points it at another text gets the title there.
  currentHeaderTxt = tabHeaderTxt;
  if (resetScrol) oldOb.reset();
  switch (index) {
    case 0: setINF(); break;
    case 1: setEQU(); break;
    case 2: setINV(); break;
    case 3: setSKILLINV(); break;
    case 4: setSKILLEQU(); break;
    case 5: petTab::of(*this).setPETINV(); break;
    case 6: automationTab::of(*this).setAUTO(); break;
    case 7: missionTab::of(*this).setTASK(); break;
    case 8: setMAP(); break;
    case 9: setRELATIONSHIP(); break;
    case 10: setHISTORY(); break;
    case 11: setMERIT(); break;
    default: break;  // the other tabs have nothing to fill yet
  }
  // Comes after the switch, so that currentContainer is read once the page has been filled.
  if ((index == 2 || index == 3) && resetScrol)
    if (engine::GameObject* list = currentContainer.get()) StaticTool::resetScrollRect(*list);
  engine::ui::Text* title = currentHeaderTxt.get();
  if (!title) return;
  // The bounds are tested before the cast to an index. Tab 5 is left out on purpose and gets an
  // empty title.
  const bool titled = index >= 0 && index < static_cast<int>(playerUIHeader.size()) && index != 5;
  if (titled)
    setTabHeader(*title, playerUIHeader[static_cast<size_t>(index)]);
  else
    title->setText("");
}

// ---- Selection borders ----------------------------------------------------------------

void canvasManager::setSelectBorder(engine::GameObject* m, bool isSelected, SelectedSpriteType t) {
  // With no object or no Image nothing happens, and selectedDict isn't touched either; that is why
  // resetSelectedDict removes entries whose object is gone by itself.
  engine::ui::Image* image = m ? m->get<engine::ui::Image>() : nullptr;
  if (!image) return;
  // The chosen look is kept in members, not locals, so a shape outside these cases paints with
  // whatever set the previous call picked.
  switch (t) {
    case SelectedSpriteType::square:
      currentNormalColor = itemNormalColor, currentNormalSprite = itemNormalSprite;
      currentSelectedColor = itemSelectedColor, currentSelectedSprite = itemSelectedSprite;
      break;
    case SelectedSpriteType::diamond:
      currentNormalColor = diamondItemNormalColor, currentNormalSprite = diamondItemNormalSprite;
      currentSelectedColor = itemSelectedColor, currentSelectedSprite = itemSelectedSprite;
      break;
    case SelectedSpriteType::circle:
      currentNormalColor = equipDefaultSkillColor, currentNormalSprite = equipDefaultSkillSprite;
      currentSelectedColor = equipSelectSkillColor, currentSelectedSprite = equipSelectSkillSprite;
      break;
    case SelectedSpriteType::rectangle:
    case SelectedSpriteType::field:
      currentNormalColor = InfNormalColor, currentNormalSprite = InfNormalSprite;
      currentSelectedColor = InfSelectedColor, currentSelectedSprite = InfSelectedSprite;
      break;
    default: break;  // the working set last picked
  }
  image->sprite = isSelected ? currentSelectedSprite : currentNormalSprite;
  image->color = isSelected ? currentSelectedColor : currentNormalColor;
  const auto at = std::find_if(selectedDict.begin(), selectedDict.end(),
                               [m](const litEntry& e) { return e.entry.get() == m; });
  // Each object has at most one entry. Lighting a slot as square and then as circle leaves a
  // single entry marked circle, so it's later put out with the circle's normal look.
  if (isSelected) {
    if (at != selectedDict.end())
      at->shape = t;
    else
      selectedDict.push_back({engine::Handle<engine::GameObject>(m), t});
  } else if (at != selectedDict.end()) {
    selectedDict.erase(at);
  }
}

void canvasManager::setSelectedObject(SelectedSpriteType st, SelectedSpriteType nt, engine::GameObject* g,
                                      engine::Handle<engine::GameObject>& currentReference) {
  if (!g) return;
  // st is the shape of the entry being put out, nt that of the new one. The old goes out first, so
  // choosing the same object again leaves it lit. A null g keeps the present selection.
  if (engine::GameObject* held = currentReference.get()) setSelectBorder(held, false, st);
  currentReference = engine::Handle<engine::GameObject>(g);
  setSelectBorder(g, true, nt);
}

void canvasManager::resetSelected(engine::Handle<engine::GameObject>& selected, SelectedSpriteType previous) {
  setSelectBorder(selected.get(), false, previous);
  selected = {};
}

void canvasManager::resetSelectedDict() {
  // Putting an entry out takes it from the list: work on a copy.
  const std::vector<litEntry> lit = selectedDict;
  // Uses the shape stored with each entry, so lists of different shapes can be put out in one
  // pass.
  for (const litEntry& e : lit) setSelectBorder(e.entry.get(), false, e.shape);
  // Entries that are gone have nothing to put out.
  selectedDict.erase(std::remove_if(selectedDict.begin(), selectedDict.end(),
                                    [](const litEntry& e) { return !e.entry.get(); }),
                     selectedDict.end());
}

// ---- The chest shop ---------------------------------------------------------------------

void canvasManager::openChestShop() {
  setPanelType(kChestShop);
  if (engine::GameObject* shop = ChestShop.get()) shop->setActive(true);
}

void canvasManager::closeChestShop() {
  setPanelType(-1);
  if (engine::GameObject* shop = ChestShop.get()) shop->setActive(false);
}

// ---- The keyboard in the menu -------------------------------------------------------

std::vector<engine::GameObject*> canvasManager::menuEntries() const {
  // The order of the entries is the order the arrow keys walk them, and menuColumns must match it.
  // The pointers are raw: use them at once and don't keep them. Tabs without a case here give an
  // empty list.
  std::vector<engine::GameObject*> entries;
  auto buttonsOf = [&entries](engine::GameObject* row, bool filledOnly) {
    if (!row) return;
    for (int n = 0; n < row->childCount(); ++n) {
      engine::GameObject* slot = row->child(n);
      if (!slot->activeSelf() || slot->isDestroying()) continue;
      // Relies on the child order itemSlot sets up: 0 is the button and 2 the item picture. A slot
      // counts as filled when its picture is active.
      engine::GameObject* icon = slot->child(2);
      if (filledOnly && !(icon && icon->activeSelf())) continue;
      if (engine::GameObject* button = slot->child(0)) entries.push_back(button);
    }
  };
  if (currentTab == 1) {
    // Empty slots count here. The six gear slots take positions 0 to 5 and the four quick slots 6
    // to 9, so both rows are walked as one list.
    buttonsOf(equipedEquipmentParent.get(), false);
    buttonsOf(equipedItemParent.get(), false);
  } else if (currentTab == 2) {
    buttonsOf(inventory.get(), true);
  } else if (currentTab == 0) {
    if (engine::GameObject* column = baseAttributeParent.get())
      for (int n = 0; n < kBaseAttributes && n < column->childCount(); ++n) entries.push_back(column->child(n));
  } else if (currentTab == 3) {
    // The filled entries of the list.
    if (engine::GameObject* list = skillInventory.get())
      for (int n = 0; n < list->childCount(); ++n) {
        engine::GameObject* entry = list->child(n);
        auto* button = entry->get<engine::ui::Button>();
        // A listener on the button is what tells a filled entry from an empty one in this list.
        if (entry->activeSelf() && !entry->isDestroying() && button && button->onClick.listenerCount() > 0)
          entries.push_back(entry);
      }
  } else if (currentTab == 4) {
    for (engine::GameObject* row : {skillequipednormal.get(), skillequipedactive.get(), skillequipedpassive.get()})
      if (row)
        for (int n = 0; n < row->childCount(); ++n) entries.push_back(row->child(n));
  } else if (currentTab == 5) {
    if (const petTab* pets = gameObject().get<petTab>()) entries = pets->filledEntries();
  } else if (currentTab == 7) {
    if (const missionTab* missions = gameObject().get<missionTab>()) entries = missions->filledSlots();
  } else if (currentTab == 8) {
    entries = mapNodeEntries();
  } else if (currentTab == 9) {
    entries = relationEntries();
  }
  return entries;
}

int canvasManager::menuColumns() const {
  switch (currentTab) {
    case 0: return 1;
    // The gear's three columns. Going down from the first gear slot leads through 0, 3, 6 and 9,
    // so it runs on into the quick slots.
    case 1: return 3;
    case 5: return 2;
    case 3: return 2;
    // The missions, the map's nodes and the relations' entries are walked one by one.
    case 7:
    case 8:
    case 9: return 1;
    // The bag's grid: this must stay equal to kGridColumns, or up and down would drift sideways.
    default: return 10;
  }
}

void canvasManager::moveMenuSelection(int dx, int dy) {
  // The automation's rows: up and down light one, left and right move its slider.
  if (currentTab == 6) {
    if (automationTab* automation = gameObject().get<automationTab>()) automation->move(dx, dy);
    return;
  }
  // On the attributes, left and right take a step back or add one.
  if (currentTab == 0 && dx != 0) {
    engine::GameObject* row = CurrentAllButton.get();
    // The step buttons are the detail's third (plus) and fourth (minus). One that is hidden is not
    // pressed, so the keys can't do what the mouse couldn't.
    engine::GameObject* object = row ? row->child(kDetailOffset + (dx > 0 ? 2 : 3)) : nullptr;
    auto* button = object && object->activeInHierarchy() ? object->get<engine::ui::Button>() : nullptr;
    if (button) button->press();
    if (dy == 0) return;
    dx = 0;
  }
  // The worn skills' three rows: up and down keep the column where they can.
  if (currentTab == 4 && dy != 0) {
    const std::vector<engine::GameObject*> rows = {skillequipednormal.get(), skillequipedactive.get(),
                                                   skillequipedpassive.get()};
    // If the selection is in none of the three rows, the walk starts from the first entry of the
    // first row.
    int row = 0, column = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int n = 0; rows[r] && n < rows[r]->childCount(); ++n)
        if (rows[r]->child(n) == selectedObject.get()) row = r, column = n;
    // The row stops at the top and bottom without wrapping. The column is cut to the target's
    // length: from column 5 into a row of three entries it lands on column 2.
    engine::GameObject* target = rows[static_cast<size_t>(std::clamp(row + dy, 0, 2))];
    engine::GameObject* chosen = target && target->childCount() > 0
                                     ? target->child(std::min(column, target->childCount() - 1))
                                     : nullptr;
    if (auto* button = chosen ? chosen->get<engine::ui::Button>() : nullptr) button->press();
    return;
  }
  const std::vector<engine::GameObject*> entries = menuEntries();
  if (entries.empty()) return;
  // The pet list lights its entries as targetables.
  engine::GameObject* current = currentTab == 5 ? selectedTargetable.get() : selectedObject.get();
  const auto at = std::find(entries.begin(), entries.end(), current);
  const int columns = menuColumns();
  // With nothing selected, or a selection no longer in the list, any direction picks the first
  // entry.
  int index = 0;
  if (at != entries.end())
    index = std::clamp(static_cast<int>(at - entries.begin()) + dx + dy * columns, 0,
                       static_cast<int>(entries.size()) - 1);
  engine::GameObject* chosen = entries[static_cast<size_t>(index)];
  // Selecting goes through the button's own press, so the keyboard runs the same listeners as a
  // click.
  if (auto* button = chosen->get<engine::ui::Button>()) button->press();
  // Keep the chosen row of a long grid in view.
  engine::GameObject* grid = currentTab == 2 ? inventory.get() : currentTab == 3 ? skillInventory.get() : nullptr;
  if (!grid) return;
  engine::GameObject* viewport = grid->parent();
  engine::GameObject* view = viewport ? viewport->parent() : nullptr;
  auto* scroll = view ? view->get<engine::ui::ScrollRect>() : nullptr;
  // Rounded up, so a last row that is only partly filled counts: 41 slots in 10 columns make 5
  // rows.
  const int rows = (grid->childCount() + columns - 1) / columns;
  constexpr int kRowsInView = 5;
  // Also guards the division below, which would be by zero at exactly five rows.
  if (!scroll || rows <= kRowsInView) return;
  const int row = index / columns;
  // The fraction of the way down that puts the chosen row last in view. With 12 rows, row 8 gives
  // (8 - 4) / 7, about 0.57, so rows 4 to 8 show; rows 0 to 4 give 0, the top.
  const float top = std::clamp(static_cast<float>(row - kRowsInView + 1) / static_cast<float>(rows - kRowsInView), 0.0f, 1.0f);
  // The scroll position counts from the bottom, 1 being the top, hence the flip.
  scroll->setVerticalNormalizedPosition(1.0f - top);
}

bool canvasManager::pressDetailButton(int slot) {
  // The buttons count in the order they are shown: a hidden one takes no number.
  engine::GameObject* row = CurrentAllButton.get();
  if (!row || slot < 0) return false;
  int shown = 0;
  for (int n = kDetailOffset; n < row->childCount(); ++n) {
    engine::GameObject* object = row->child(n);
    auto* button = object && object->activeInHierarchy() ? object->get<engine::ui::Button>() : nullptr;
    if (!button) continue;
    // Compared before it is raised, so slots count from 0. With the first and third detail buttons
    // shown, slot 1 presses the third.
    if (shown++ == slot) {
      button->press();
      return true;
    }
  }
  // The tab's own button counts after the detail's.
  engine::GameObject* own = tabActionButton();
  auto* button = own ? own->get<engine::ui::Button>() : nullptr;
  // Here shown holds the number of visible detail buttons, which is the next free slot: after two
  // of them the tab's own button answers to slot 2. Any higher slot presses nothing and gives
  // false.
  if (!button || shown != slot) return false;
  button->press();
  return true;
}
