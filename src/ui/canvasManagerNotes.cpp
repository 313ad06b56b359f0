// The stand-alone notes over the HUD (the death note and the rebirth note)
// and the lock that keeps presses from the world while one is open.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "panels/RebornManager.h"
#include "panels/playerDieManager.h"
#include "panels/subMissionPanel.h"
#include "ui/canvasManager.h"

namespace {

constexpr const char* kBlockerName = "uiLock";

}  // namespace

void canvasManager::openNonDependency(int code) {
  if (code != 2 && code != 3) {
    engine::Log::info("Panel " + std::to_string(code) + " asked for; the game has no such panel yet");
    return;
  }
  // The lock first, so that the note lies over it.
  setUIBOOL(true);
  PlayerControllerv4* player = everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr;
  if (code == 2)
    RebornManager::open(gameObject(), player);
  else
    playerDieManager::open(gameObject(), player);
}

void canvasManager::playPlayerDiedAnim() { openNonDependency(3); }

void canvasManager::setUIBOOL(bool on) {
  engine::GameObject& canvas = gameObject();
  engine::GameObject* blocker = canvas.findChild(kBlockerName);
  if (on) {
    if (onUIBool) return;
    onUIBool = true;
    if (!blocker) engine::ui::createBlocker(&canvas, kBlockerName);
    onUI.raise();
    return;
  }
  // A note closing destroys itself at the end of the frame: it is gone once inactive.
  const auto stillOpen = [&canvas](const char* name) {
    engine::GameObject* note = canvas.findChild(name);
    return note && note->activeSelf();
  };
  if (stillOpen(playerDieManager::kName) || stillOpen(RebornManager::kName) || stillOpen(subMissionPanel::kName)) return;
  onUIBool = false;
  if (blocker) engine::GameObject::destroy(blocker);
  offUI.raise();
}
