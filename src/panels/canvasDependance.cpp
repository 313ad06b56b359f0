#include "panels/canvasDependance.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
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
