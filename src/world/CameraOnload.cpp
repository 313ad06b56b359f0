#include "world/CameraOnload.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/everythingDatabase.h"
#include "panels/mapOpenHeader.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

constexpr const char* kBounds = "CAMRESTRAINS";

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
  // The interface's own camera: it never takes the main camera's place.
  engine::GameObject* uiEye = engine::GameObject::create("UI Camera", rig);
  uiEye->add<engine::Camera>()->orthographicSize = CameraOnload::kOrthographicSize;
  return rig;
}

// The player's body: a small seam over the central object, so the rig knows
// nothing of the controller beyond its scene object.
engine::GameObject* playerObject() {
  everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  return player ? &player->gameObject() : nullptr;
}

std::shared_ptr<MapObject> currentMap() {
  const everythingDatabase* db = everythingDatabase::i;
  const MapManager* maps = db ? db->map.get() : nullptr;
  return maps ? maps->getCurrentMap() : nullptr;
}

// Writes the view's and the map's measures for everyone.
void measure(const engine::GameObject* bounds, const engine::Camera* camera) {
  if (camera) StaticTool::camBounds = {camera->viewWidth(), camera->viewHeight()};
  if (!bounds) return;
  StaticTool::mapCenter = bounds->transform().position();
  if (const auto* shape = bounds->get<engine::PolygonCollider2D>(); shape && !shape->points().empty())
    StaticTool::mapExtend = {std::fabs(shape->points()[0].x), std::fabs(shape->points()[0].y)};
}

}  // namespace

void CameraOnload::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kTemplate)) templates.add(kTemplate, makeRig);
}

engine::Vec3 CameraOnload::cameraPosition() const {
  if (engine::GameObject* eye = gameObject().child(0)) return eye->transform().position();
  if (const engine::Camera* camera = engine::Camera::main()) return camera->transform().position();
  return {};
}

engine::Vec3 CameraOnload::bannerPosition() const {
  const engine::Camera* camera = engine::Camera::main();
  const float half = camera ? camera->orthographicSize : 0.0f;
  const engine::Vec3 at = cameraPosition();
  return {at.x, at.y + half * kBannerRise, 1.0f};
}

// ---- set-up -----------------------------------------------------------------

void CameraOnload::initCam() {
  isSet = true;
  setUp_ = startRoutine(WaitforResource(), "WaitforResource");
}

engine::Routine CameraOnload::WaitforResource() {
  while (!DialogManagerv2::ins) co_await engine::nextFrame();
  subscribeDialogs();
  while (!playerObject()) co_await engine::seconds(0.1f);
  while (!engine::Scene::current()->find(kBounds)) co_await engine::nextFrame();
  if (engine::GameObject* main = gameObject().child(1))
    vcamMain = engine::Handle<engine::FollowCamera>(main->get<engine::FollowCamera>());
  if (engine::GameObject* npc = gameObject().child(2))
    vcamNpc = engine::Handle<engine::FollowCamera>(npc->get<engine::FollowCamera>());
  showMain(true);
  resetCamState();
  auto firstMap = engine::waitFor(perMap_);
  co_await firstMap;
  if (engine::FollowCamera* main = vcamMain.get())
    perlin = engine::Handle<engine::CameraNoise>(main->gameObject().get<engine::CameraNoise>());
}

void CameraOnload::resetCamState() {
  perMap_.stop();
  perMap_ = startRoutine(resetCamStateCo(), "resetCamStateCo");
}

engine::Routine CameraOnload::resetCamStateCo() {
  engine::GameObject* bounds = engine::Scene::current()->find(kBounds);
  const engine::GameObject* eye = gameObject().child(0);
  const engine::Camera* camera = eye ? eye->get<engine::Camera>() : engine::Camera::main();
  measure(bounds, camera);
  std::vector<engine::Vec2> polygon;
  if (bounds)
    if (const auto* shape = bounds->get<engine::PolygonCollider2D>()) polygon = shape->worldPoints();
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
  auto settle = checkMovement();
  co_await std::move(settle);
  co_await engine::seconds(kHeaderDelay);
  showHeader();
}

void CameraOnload::showHeader() {
  // A map change that began meanwhile shows its own banner once it stands.
  const everythingDatabase* db = everythingDatabase::i;
  if (!db || !db->mapLoaded) return;
  const std::shared_ptr<MapObject> here = currentMap();
  if (!here) return;
  mapOpenHeader::registerTemplate();
  engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(mapOpenHeader::kTemplate, nullptr, bannerPosition());
  if (!made) return;
  banner_ = engine::Handle<engine::GameObject>(made);
  const engine::Handle<mapOpenHeader> banner(made->get<mapOpenHeader>());
  const engine::Handle<CameraOnload> self(this);
  const std::string level = std::to_string(here->level);
  const std::string color = StaticTool::getStringLvColor(here->level);
  StaticTool::setLocalOnText("map", here->mapName, [banner, self, level, color](const std::string& name) {
    mapOpenHeader* shown = banner.get();
    const CameraOnload* rig = self.get();
    if (!shown || !rig) return;
    shown->appear(StaticTool::coloring("LV " + level + " " + name, color), rig->bannerPosition());
  });
}

engine::Routine CameraOnload::checkMovement() {
  isMoving = true;
  engine::Vec3 previous = cameraPosition() + engine::Vec3{1.0f, 1.0f, 1.0f};
  float allowance = kSettleAllowance;
  double lastLook = engine::Time::time();
  while (true) {
    co_await engine::seconds(kCheckStep);
    // The allowance goes by the time that passed, so a slow frame rate does
    // not stretch the wait.
    const double now = engine::Time::time();
    allowance -= static_cast<float>(now - lastLook);
    lastLook = now;
    if (!isMoving) co_return;
    if (allowance < 0.0f) {
      engine::Log::info("The camera did not come to rest within 2 s; the map's name shows without waiting longer");
      isMoving = false;
      co_return;
    }
    const engine::Vec3 here = cameraPosition();
    if ((here - previous).length() < kRestingMove) isMoving = false;
    previous = here;
  }
}

// ---- dialogs and shown objects ------------------------------------------------

void CameraOnload::subscribeDialogs() {
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  if (!dialogs) return;
  dialogs->onDialog.unsubscribe(this, &CameraOnload::dialogOn);
  dialogs->onDialog.subscribe(this, &CameraOnload::dialogOn);
  dialogs->offDialog.unsubscribe(this, &CameraOnload::resetCamToPlayer);
  dialogs->offDialog.subscribe(this, &CameraOnload::resetCamToPlayer);
}

void CameraOnload::unsubscribeDialogs() {
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  if (!dialogs) return;
  dialogs->onDialog.unsubscribe(this, &CameraOnload::dialogOn);
  dialogs->offDialog.unsubscribe(this, &CameraOnload::resetCamToPlayer);
}

void CameraOnload::onEnable() {
  // Enabled again after the set-up: the dialog hooks come back.
  if (isSet && vcamMain) subscribeDialogs();
}

void CameraOnload::onDisable() { unsubscribeDialogs(); }

void CameraOnload::showMain(bool main) {
  if (engine::FollowCamera* follow = vcamMain.get()) follow->gameObject().setActive(main);
  if (engine::FollowCamera* follow = vcamNpc.get()) follow->gameObject().setActive(!main);
}

void CameraOnload::dialogOn() {
  const DialogManagerv2* dialogs = DialogManagerv2::ins;
  setFollowTarget(dialogs ? dialogs->targetForCam.get() : nullptr);
}

void CameraOnload::setFollowTarget(engine::GameObject* target) {
  returning_.stop();
  if (engine::FollowCamera* npc = vcamNpc.get()) npc->setFollowTarget(target);
  showMain(false);
}

void CameraOnload::resetCamToPlayer() {
  returning_.stop();
  returning_ = startRoutine(returnToPlayer(), "returnToPlayer");
}

engine::Routine CameraOnload::returnToPlayer() {
  co_await engine::seconds(kReturnDelay);
  showMain(true);
}

engine::Routine CameraOnload::checkCamDoneTransit() {
  engine::Vec3 previous{};
  while (true) {
    co_await engine::seconds(kCheckStep);
    const engine::Vec3 here = cameraPosition();
    if ((here - previous).length() <= kTransitDone) co_return;
    previous = here;
  }
}

void CameraOnload::setPlayerCamtar(engine::GameObject* target) {
  if (engine::FollowCamera* main = vcamMain.get()) main->setFollowTarget(target);
}

// ---- shake ---------------------------------------------------------------------

void CameraOnload::shakeCam(float intensity, float time) {
  engine::CameraNoise* noise = perlin.get();
  if (!noise) return;
  if (time <= 0.0f) {
    // A shake of no length is none, rather than one that never fades.
    noise->amplitudeGain = 0.0f;
    shakeTimer = shakeTimerTotal = 0.0f;
    return;
  }
  noise->amplitudeGain = intensity;
  shakeTimer = shakeTimerTotal = time;
  startingIntensity = intensity;
}

void CameraOnload::update() {
  if (shakeTimer <= 0.0f) return;
  shakeTimer -= engine::Time::deltaTime();
  if (engine::CameraNoise* noise = perlin.get())
    noise->amplitudeGain = startingIntensity * std::clamp(shakeTimer / shakeTimerTotal, 0.0f, 1.0f);
}
