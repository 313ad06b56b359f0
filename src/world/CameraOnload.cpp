#include "world/CameraOnload.h"

#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolConstants.h"

namespace {

engine::GameObject* makeRig(engine::GameObject* parent) {
  engine::GameObject* rig = engine::GameObject::create(CameraOnload::kTemplate, parent);
  rig->add<CameraOnload>();
  engine::GameObject* eye = engine::GameObject::create("Main Camera", rig);
  eye->tag = "MainCamera";
  eye->add<engine::Camera>()->orthographicSize = CameraOnload::kOrthographicSize;
  eye->add<engine::CameraBrain>();
  engine::GameObject* main = engine::GameObject::create("vcamMain", rig);
  main->add<engine::FollowCamera>()->damping = {0.25f, 0.35f};
  main->add<engine::CameraNoise>();
  engine::GameObject* npc = engine::GameObject::create("vcamNpc", rig);
  npc->add<engine::FollowCamera>()->priority = 11;
  npc->setActive(false);
  engine::GameObject::create("UI Camera", rig);
  return rig;
}

engine::GameObject* playerObject() {
  everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  return player ? &player->gameObject() : nullptr;
}

}  // namespace

void CameraOnload::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kTemplate)) templates.add(kTemplate, makeRig);
}

engine::Routine CameraOnload::WaitforResource() {
  while (!playerObject()) co_await engine::seconds(0.1f);
  while (!engine::Scene::current()->find("CAMRESTRAINS")) co_await engine::nextFrame();
  if (engine::GameObject* main = gameObject().child(1)) vcamMain = engine::Handle<engine::FollowCamera>(main->get<engine::FollowCamera>());
  if (engine::GameObject* npc = gameObject().child(2)) {
    vcamNpc = engine::Handle<engine::FollowCamera>(npc->get<engine::FollowCamera>());
    npc->setActive(false);
  }
  if (engine::FollowCamera* main = vcamMain.get()) main->gameObject().setActive(true);
  co_await resetCamStateCo();
}

engine::Routine CameraOnload::resetCamStateCo() {
  engine::GameObject* bounds = engine::Scene::current()->find("CAMRESTRAINS");
  const engine::Camera* camera = engine::Camera::main();
  std::vector<engine::Vec2> polygon;
  if (bounds)
    if (const auto* shape = bounds->get<engine::PolygonCollider2D>()) polygon = shape->worldPoints();
  if (camera) {
    StaticTool::camBounds = {camera->viewWidth(), camera->viewHeight()};
  }
  if (bounds) {
    StaticTool::mapCenter = bounds->transform().position();
    if (const auto* shape = bounds->get<engine::PolygonCollider2D>(); shape && !shape->points().empty())
      StaticTool::mapExtend = {std::fabs(shape->points()[0].x), std::fabs(shape->points()[0].y)};
  }
  for (engine::FollowCamera* follow : {vcamMain.get(), vcamNpc.get()}) {
    if (!follow) continue;
    if (polygon.empty())
      follow->clearConfiner();
    else
      follow->setConfiner(polygon);
  }
  if (engine::FollowCamera* main = vcamMain.get()) {
    main->setFollowTarget(playerObject());
    isMoving = true;
    main->snap();
  }
  co_await engine::nextFrame();
  isMoving = false;
}

void CameraOnload::resetCamState() { startRoutine(resetCamStateCo(), "resetCamStateCo"); }

void CameraOnload::setPlayerCamtar(engine::GameObject* target) {
  if (engine::FollowCamera* main = vcamMain.get()) main->setFollowTarget(target);
}

void CameraOnload::shakeCam(float intensity, float time) {
  if (engine::FollowCamera* main = vcamMain.get()) main->shake(intensity, time);
}
