// The shared action-button bar of the panel in front, the tab headers, the
// on-screen control toggles and the do-not-disturb switch.

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

engine::ui::Text* firstChildText(engine::GameObject& object) {
  // Gives null when there is no first child or when that child carries no Text, so both callers
  // test the result before labelling.
  engine::GameObject* first = object.child(0);
  return first ? first->get<engine::ui::Text>() : nullptr;
}

void clickOnly(engine::ui::Button& button, std::function<void()> a) {
  button.onClick.setListener(std::move(a));
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(button);
}

}  // namespace

void canvasManager::setButtonParent(engine::GameObject* t) { CurrentAllButton = engine::Handle<engine::GameObject>(t); }
void canvasManager::setInfoTxt(engine::ui::Text* t) { currentInfoText = engine::Handle<engine::ui::Text>(t); }
void canvasManager::setContainer(engine::GameObject* t) { currentContainer = engine::Handle<engine::GameObject>(t); }

// Positions count from off: with off 4, child 1 is the bar's fifth-numbered child, index 5.
// Without a bar or a child there, nothing happens and the action is dropped.
void canvasManager::enablePanelButton(int child, const std::string& subKey, std::function<void()> a, int off) {
  engine::GameObject* bar = CurrentAllButton.get();
  engine::GameObject* object = bar ? bar->child(child + off) : nullptr;
  if (!object) return;
  if (engine::ui::Text* label = firstChildText(*object)) StaticTool::setLocalOnText("UI", subKey, label);
  object->setActive(true);
  if (engine::ui::Button* button = object->get<engine::ui::Button>()) clickOnly(*button, std::move(a));
}

void canvasManager::disablePanelButtons(int off) {
  engine::GameObject* bar = CurrentAllButton.get();
  if (!bar) return;
  // Hides everything from off to the end, so with off 3 and seven children indices 3 to 6 go dark
  // and 0 to 2 stay. The max keeps a negative offset from reaching child(-1).
  for (int n = std::max(0, off); n < bar->childCount(); ++n) bar->child(n)->setActive(false);
}

void canvasManager::disablePanalButton(int child, int off) {
  engine::GameObject* bar = CurrentAllButton.get();
  // Only hides the button; its label and click action stay until enablePanelButton sets new ones.
  if (engine::GameObject* object = bar ? bar->child(child + off) : nullptr) object->setActive(false);
}

void canvasManager::addNonTxtButton(engine::GameObject& t, std::function<void()> a) {
  if (engine::ui::Button* button = t.get<engine::ui::Button>()) clickOnly(*button, std::move(a));
}

void canvasManager::setTabHeader(engine::ui::Text& headerT, const std::string& header) {
  StaticTool::setLocalOnText("UI", header, &headerT);
}

void canvasManager::updateUIHeader() {
  engine::GameObject* bar = charButtonHeader.get();
  if (!bar) return;
  const std::vector<std::string>& keys = getCurrentPanel() == 0 ? playerUIHeader : charUIHeader;
  // Stops at the shorter of the two: six keys over four children label only indices 0 to 3.
  for (size_t n = 0; n < keys.size() && static_cast<int>(n) < bar->childCount(); ++n) {
    // An empty key leaves that header's caption and font size untouched but still uses up its
    // position.
    if (keys[n].empty()) continue;
    if (engine::ui::Text* caption = firstChildText(*bar->child(static_cast<int>(n)))) {
      caption->fontSize = kHeaderFontSize;
      StaticTool::setLocalOnText("UI", keys[n], caption);
    }
  }
}

void canvasManager::setUIPlayerControllerOn(bool b) {
  // The layers must exist before the next line, which uses DontTouchPanel without a test.
  buildLayers();
  DontTouchPanel->setActive(b);
}

void canvasManager::setControllerEnable(bool t) {
  if (engine::GameObject* controls = UIController.get()) controls->setActive(t);
  if (t) setTickBother();
}

void canvasManager::setBoolSideController(bool b) {
  if (engine::GameObject* holder = UIJoystick.get()) holder->setActive(b);
}

void canvasManager::setTickBother() {
  // A preference never saved counts as 1, and "interact" is derived from it here: 50 when on, 0
  // when off. Both are settled before NpcManager is told to update its ratio.
  const bool bother = StaticTool::loadPlayPref("bother", 1) == 1;
  StaticTool::savePlayPref("interact", bother ? 50 : 0);
  if (engine::GameObject* button = botherButton.get()) {
    if (engine::GameObject* tick = button->child(0)) tick->setActive(bother);
    // The tick is a child of the button itself, but the label is its sibling, the second child of
    // the shared row.
    engine::GameObject* row = button->parent();
    engine::GameObject* labelObject = row ? row->child(1) : nullptr;
    if (engine::ui::Text* label = labelObject ? labelObject->get<engine::ui::Text>() : nullptr)
      StaticTool::setLocalOnText("UI", bother ? "disturbme" : "dontdisturb", label);
  }
  if (NpcManager* npcs = NpcManager::current()) npcs->updateInteractRatio();
}

void canvasManager::tickBother() {
  // Flips between 1 and 0: (1 + 1) % 2 gives 0, (0 + 1) % 2 gives 1. On a fresh profile the first
  // press therefore stores 0.
  StaticTool::savePlayPref("bother", (StaticTool::loadPlayPref("bother", 1) + 1) % 2);
  setTickBother();
}

void canvasManager::setFontChildrent(engine::GameObject& object) {
  StaticTool::foreachChild(object, [](engine::GameObject& o) {
    engine::ui::Text* text = o.get<engine::ui::Text>();
    if (text && o.name.find("wrap") == std::string::npos) text->wrap = false;
  });
}
