/*
 * Offers each frame's keys to one group after another: the team-command panel, the quick items,
 * then the test panel. The first two return true to end the update, which keeps a digit meant for
 * a team order from also using an item. The shared conditions are tested once in update(), and the
 * helpers rely on them. The one thing kept between frames is the handle to the test panel.
 */
#include "ui/hudKeys.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "panels/equipedUIBar.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

namespace {

// Zero-based: digit(0) is key 1 and digit(3) is key 4.
engine::Key digit(int n) { return static_cast<engine::Key>(static_cast<int>(engine::Key::alpha1) + n); }

engine::ui::Button* buttonIn(engine::GameObject* o) { return o ? o->get<engine::ui::Button>() : nullptr; }

bool noteOpen(canvasManager& menu) {
  engine::GameObject* notes = menu.noteHolder.get();
  if (!notes) return false;
  for (int n = 0; n < notes->childCount(); ++n)
    if (notes->child(n)->activeInHierarchy() && !notes->child(n)->isDestroying()) return true;
  return false;
}

}  // namespace

engine::GameObject* hudKeys::cheatPanel() {
  // The kept handle counts only while its object exists and still bears the name; otherwise the
  // scene is searched again, on each call until a match turns up.
  if (engine::GameObject* kept = cheat_.get(); kept && kept->name == "CHEAT") return kept;
  cheat_ = {};
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (engine::GameObject* found = root->findInTree([](engine::GameObject& o) { return o.name == "CHEAT"; })) {
      cheat_ = engine::Handle<engine::GameObject>(found);
      return found;
    }
  return nullptr;
}

canvasManager* hudKeys::ui() const { return gameObject().get<canvasManager>(); }

void hudKeys::update() {
  engine::Input* input = engine::Input::current();
  canvasManager* menu = ui();
  if (!input || !menu || noteOpen(*menu) || menu->charUIOpen()) return;
  if (DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog) return;
  if (PlayerControllerv4* player = menu->player.get(); player && teamPanelKeys(*player)) return;
  if (itemKeys(*menu)) return;
  testPanelKeys();
}

bool hudKeys::itemKeys(canvasManager& menu) {
  // A panel over the HUD answers its own number keys.
  if (menu.getUIOn()) return false;
  equipedUIBar* bar = menu.skillBar.get();
  if (!bar) return false;
  // Dereferenced without a test because update() has already returned when there is no current
  // input.
  engine::Input& input = *engine::Input::current();
  // The first digit found down decides. If pressItem returns false for it, update() goes on to the
  // test panel's keys.
  for (int n = 0; n < StaticTool::equipedItemNum; ++n)
    if (input.getKeyDown(digit(n))) return bar->pressItem(n);
  return false;
}

bool hudKeys::teamPanelKeys(PlayerControllerv4& player) {
  engine::Input& input = *engine::Input::current();
  engine::GameObject* button = player.teamCommandButton.get();
  engine::GameObject* panel = player.teamCommandPanel.get();
  if (!panel) return false;
  const bool shown = button && button->activeInHierarchy();
  // While the panel is closed, only Y with the Team button visible is taken; other keys stay free
  // for the quick items.
  if (!panel->activeSelf()) {
    if (!shown || !input.getKeyDown(engine::Key::y)) return false;
    player.openTeamCommandPanel();
    return true;
  }
  if (input.getKeyDown(engine::Key::escape)) {
    // Escape closes the panel: the question whether to leave stays away.
    panel->setActive(false);
    input.claimKeys();
    return true;
  }
  // An open panel also closes by itself once the Team button is hidden. That returns true without
  // any key, so the later groups are skipped for that update too.
  if (!shown || input.getKeyDown(engine::Key::y)) {
    panel->setActive(false);
    return true;
  }
  for (int n = 0; n < kOrderCount; ++n) {
    if (!input.getKeyDown(digit(n))) continue;
    // Children 0 to 3 of the panel are the orders in key order. The digit counts as taken even if
    // its child has no button.
    if (engine::ui::Button* order = buttonIn(panel->child(n))) order->press();
    return true;
  }
  return false;
}

void hudKeys::testPanelKeys() {
  engine::Input& input = *engine::Input::current();
  engine::GameObject* panel = cheatPanel();
  if (!panel || !panel->activeInHierarchy()) return;
  // Under a panel that holds the screen the test panel is covered: its keys rest.
  if (const canvasManager* menu = ui(); menu && menu->onUIBool) return;
  if (input.getKeyDown(engine::Key::f1)) {
    // Child 0 is pressed before toggleC is looked at, so F1 works whether or not that flag is set.
    if (engine::ui::Button* toggle = buttonIn(panel->child(0))) toggle->press();
    return;
  }
  const everythingDatabase* central = everythingDatabase::i;
  if (!central || !central->toggleC) return;
  const engine::Key keys[] = {engine::Key::f2, engine::Key::f3, engine::Key::f4, engine::Key::f5, engine::Key::f6};
  // Offset by one because child 0 belongs to F1: F2 presses child 1 and F6 presses child 5.
  for (int n = 0; n < 5; ++n)
    if (input.getKeyDown(keys[n]))
      if (engine::ui::Button* b = buttonIn(panel->child(n + 1))) b->press();
}
