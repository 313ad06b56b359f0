/*
 * Turns key presses into calls on the canvasManager that sits on the same object. The checks
 * narrow step by step: an open note ends the update first, then comes Tab, which also works with
 * the menu closed, then the keys that need the menu open. No state is kept here; the open panel
 * and tab are read from the menu on each update.
 */
#include "ui/charMenuKeys.h"

#include <string>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Selectable.h"
#include "ui/automationTab.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

canvasManager* charMenuKeys::ui() const { return gameObject().get<canvasManager>(); }

void charMenuKeys::update() {
  engine::Input* input = engine::Input::current();
  canvasManager* menu = ui();
  if (!input || !menu) return;
  // A note in front answers its own keys; the menu's wait.
  if (openNote(*menu)) return;
  const int top = menu->getCurrentPanel();
  const bool inMenu = menu->charUIOpen() && (top == 0 || top == 1);
  // Stands ahead of the inMenu test because Tab must also work with the menu closed. It ends the
  // update even when neither branch applies.
  if (input->getKeyDown(engine::Key::tab)) {
    const bool talking = DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog;
    // A fallen player (the fall, then the death screen) opens no menu.
    PlayerControllerv4* player = menu->player.get();
    if (inMenu)
      menu->closeCharUI();
    else if (top == -1 && !talking && player && !player->isDied)
      menu->openCharUI(player);
    return;
  }
  if (!inMenu) return;
  if (input->getKeyDown(engine::Key::escape)) {
    // Escape closes the menu and nothing else: the question whether to
    // leave the game does not come up behind it.
    menu->closeCharUI();
    input->claimKeys();
    return;
  }
  if (input->getKeyDown(engine::Key::q)) {
    menu->previousTab();
    // Must follow the step, since the button is looked up by the new currentTab.
    lightOpenTab(*menu);
  } else if (input->getKeyDown(engine::Key::e)) {
    menu->nextTab();
    lightOpenTab(*menu);
  }
  if (input->getKeyDown(engine::Key::left)) menu->moveMenuSelection(-1, 0);
  if (input->getKeyDown(engine::Key::right)) menu->moveMenuSelection(1, 0);
  if (input->getKeyDown(engine::Key::up)) menu->moveMenuSelection(0, -1);
  if (input->getKeyDown(engine::Key::down)) menu->moveMenuSelection(0, 1);
  // Slot 0 is key 1 and slot 4 is key 5; the cast relies on the digit keys being consecutive in
  // engine::Key.
  for (int slot = 0; slot < kActionKeys; ++slot)
    if (input->getKeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::alpha1) + slot)))
      menu->pressDetailButton(slot);
  if (input->getKeyDown(engine::Key::enter) && menu->currentTab == 6)
    if (automationTab* automation = menu->gameObject().get<automationTab>()) automation->pressLit();
  // Stops at the first slot that reports a press: if slots 0 and 1 return false and 2 returns
  // true, 3 and 4 are not tried.
  if (input->getKeyDown(engine::Key::enter))
    for (int slot = 0; slot < kActionKeys; ++slot)
      if (menu->pressDetailButton(slot)) break;
  if (input->getKeyDown(engine::Key::f) && menu->currentTab == 3) menu->nextSkillCate();
}

void charMenuKeys::lightOpenTab(canvasManager& menu) const {
  engine::GameObject* strip = menu.charButtonHeader.get();
  // With currentTab 3 this looks for "tab3"; a missing strip, child or button leaves the highlight
  // alone.
  engine::GameObject* tab = strip ? strip->findChild("tab" + std::to_string(menu.currentTab)) : nullptr;
  if (auto* button = tab ? tab->get<engine::ui::Button>() : nullptr) menu.changeSelectHeader(button, 0);
}

engine::GameObject* charMenuKeys::openNote(canvasManager& menu) const {
  engine::GameObject* notes = menu.noteHolder.get();
  if (!notes) return nullptr;
  // Counts down so the last child wins; a note already being destroyed no longer blocks the keys.
  for (int n = notes->childCount() - 1; n >= 0; --n) {
    engine::GameObject* note = notes->child(n);
    if (note->activeInHierarchy() && !note->isDestroying()) return note;
  }
  return nullptr;
}
