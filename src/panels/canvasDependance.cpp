/*
 * Binds a panel to the interface that stacks it and reports the panel's code back from onDestroy,
 * so closing need only destroy the object. The keyboard is taken on the first keysWhileOpen call,
 * and holdingKeys_ remembers that until releaseKeys.
 */
#include "panels/canvasDependance.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"
#include "ui/canvasManager.h"
#include "world/taskv2.h"

void canvasDependance::setDependecy(int type, canvasManager* c, PlayerControllerv4* p) {
  panelType = type;
  canvas = engine::Handle<canvasManager>(c);
  player = engine::Handle<PlayerControllerv4>(p);
}

void canvasDependance::openDependency(const std::vector<shopItem>& /*shop*/) {}

void canvasDependance::closeDependency() { engine::GameObject::destroy(&gameObject()); }

void canvasDependance::onDestroy() {
  if (canvasManager* c = canvas.get()) c->closeDependency(panelType);
}

const engine::Input* canvasDependance::keysWhileOpen() {
  engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  if (ui && !holdingKeys_) {
    ui->holdKeys(*this);
    holdingKeys_ = true;
    // No input is given in the call that takes the keys, so a key pressed in that same frame is
    // not acted on here.
    return nullptr;
  }
  const engine::Input* input = engine::Input::current();
  // Without a UI system there is no holder to compare, and the input is given directly.
  if (!input || (ui && ui->keyHolder() != this)) return nullptr;
  if (input->rawKeyDown(engine::Key::escape) || input->rawKeyDown(engine::Key::backspace)) {
    closeDependency();
    return nullptr;
  }
  return input;
}

void canvasDependance::releaseKeys() {
  if (holdingKeys_)
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
  holdingKeys_ = false;
}
