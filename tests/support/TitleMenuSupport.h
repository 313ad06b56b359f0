#pragma once
// The title menu in tests: finding it, and going through it into the world
// as a player does at the keyboard.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/MenuManager.h"
#include "game/everythingDatabase.h"
#include "engine/ui/InputField.h"
#include "panels/newCharManager.h"
#include "ui/canvasManager.h"

namespace testing_support {

// The title menu now shown, or null.
inline MenuManager* titleMenu() {
  everythingDatabase* central = everythingDatabase::i;
  canvasManager* ui = central ? central->canvas.get() : nullptr;
  if (!ui) return nullptr;
  MenuManager* found = nullptr;
  ui->gameObject().findInTree([&found](engine::GameObject& o) {
    if (o.isDestroying()) return false;
    found = o.get<MenuManager>();
    return found != nullptr;
  });
  return found;
}

// Presses the key for one frame (scripted after the frame's events are
// polled), then lets it go for a frame.
template <class Step>
void pressKeyOnce(engine::Engine& engine, engine::Key key, Step step) {
  bool pending = true;
  const int hook = engine.addInputHook(-100, [&] {
    if (pending) engine.input().press(key);
    pending = false;
  });
  step();
  engine.removeHook(hook);
  engine.input().release(key);
  step();
}

// Frames until the menu shows the read slots; false when it does not.
template <class Step>
bool untilSlotsShown(Step step, int limit = 200) {
  for (int n = 0; n < limit; ++n) {
    const MenuManager* menu = titleMenu();
    if (menu && menu->currentTab == MenuManager::kSlotsTab && !menu->slotsLoading() && !menu->saveSlot.empty())
      return true;
    step();
  }
  return false;
}

// The creation panel of the menu while its tab shows, or null.
inline newCharManager* shownCreation() {
  MenuManager* menu = titleMenu();
  if (!menu || menu->currentTab != MenuManager::kCreationTab) return nullptr;
  return menu->newcharM.get();
}

// Fills the shown creation panel as a player would (both names, the first
// three offered traits) and confirms it. False when no panel shows.
inline bool finishCreation(const std::string& name = "Tester", const std::string& team = "Pines") {
  newCharManager* creation = shownCreation();
  if (!creation || !creation->nameInputField || !creation->teamInputField) return false;
  creation->nameInputField->setText(name);
  creation->teamInputField->setText(team);
  for (int t = 0; t < 3; ++t) creation->innateOnclick(t);
  creation->evaluateNewGame();
  return true;
}

// From the title into the world in slot 0 at the keyboard: Enter on
// "Start" opens the slots, Enter on the selected slot's first button
// continues the slot's game, or on an empty slot opens creation, which is
// then filled and confirmed. False when the slots did not show.
template <class Step>
bool enterThroughTitleMenu(engine::Engine& engine, Step step) {
  for (int n = 0; n < 100 && !titleMenu(); ++n) step();
  if (!titleMenu()) return false;
  pressKeyOnce(engine, engine::Key::enter, step);
  if (!untilSlotsShown(step)) return false;
  pressKeyOnce(engine, engine::Key::enter, step);
  if (shownCreation()) {
    step();
    if (!finishCreation()) return false;
    step();
  }
  return true;
}

}  // namespace testing_support
