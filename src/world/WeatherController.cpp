/*
 * Keeps a weather object's player handle current and places its particles by the map and the
 * camera. Enabling looks the player up and subscribes to its replacement, disabling unsubscribes,
 * and `start` launches the virtual `falling`, so each subclass supplies its own placement routine.
 * The camera rig and the player are reached through the global database, and a missing one yields
 * null.
 */
#include "world/WeatherController.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolConstants.h"
#include "world/CameraOnload.h"

namespace {

const CameraOnload* cameraRig() {
  const everythingDatabase* db = everythingDatabase::i;
  return db ? db->camOnLoad.get() : nullptr;
}

bool cameraReady() {
  const CameraOnload* rig = cameraRig();
  return rig && rig->isSet;
}

}  // namespace

void WeatherController::setPlayer() {
  const everythingDatabase* db = everythingDatabase::i;
  const PlayerControllerv4* p = db ? db->getPlayer() : nullptr;
  player = p ? engine::Handle<engine::GameObject>(&p->gameObject()) : engine::Handle<engine::GameObject>();
}

void WeatherController::onEnable() {
  setPlayer();
  if (everythingDatabase* db = everythingDatabase::i) {
    // Removing the subscription first keeps it single if enabling runs again without a disable
    // between.
    db->playerReplaced.unsubscribe(this, &WeatherController::setPlayer);
    db->playerReplaced.subscribe(this, &WeatherController::setPlayer);
  }
}

// After the template has set `followed`.
void WeatherController::start() { startRoutine(falling(), "falling"); }

void WeatherController::onDisable() {
  if (everythingDatabase* db = everythingDatabase::i) db->playerReplaced.unsubscribe(this, &WeatherController::setPlayer);
}

engine::ParticleSystem* WeatherController::followedParticles() const {
  engine::GameObject* o = followed.get();
  return o ? o->get<engine::ParticleSystem>() : nullptr;
}

engine::Routine WeatherController::falling() {
  while (!cameraReady()) co_await engine::nextFrame();
}

engine::Routine NighController::falling() {
  auto ready = WeatherController::falling();
  // The base routine is awaited to its end, so the map's size is read only after the camera rig is
  // set.
  co_await std::move(ready);
  const engine::Vec2 extent = StaticTool::mapExtend;
  if (engine::ParticleSystem* particles = followedParticles()) {
    particles->shape = engine::ParticleSystem::Shape::box;
    // `mapExtend` is half the map's size: an extent of 20 by 10 gives a box of 40 by 20.
    particles->boxSize = {2.0f * extent.x, 2.0f * extent.y};
  }
  if (engine::GameObject* o = followed.get()) o->transform().setPosition(StaticTool::mapCenter);
}

engine::Routine SunnyController::falling() {
  const float viewHeight = StaticTool::camBounds.y;
  if (engine::ParticleSystem* particles = followedParticles()) {
    particles->shape = engine::ParticleSystem::Shape::box;
    particles->boxSize = {2.0f * StaticTool::mapExtend.x, kBandHeight * viewHeight};
  }
  transform().setPosition(StaticTool::mapCenter);
  while (true) {
    if (engine::GameObject* o = followed.get()) {
      const CameraOnload* rig = cameraRig();
      const float cameraY = rig ? rig->cameraPosition().y : 0.0f;
      const engine::Vec3 at = o->transform().position();
      // Only y follows the camera. With a view 10 high and the camera at y 4, the centre goes to 4
      // + 3.75 = 7.75, and the band, 2.5 high, covers 6.5 to 9, ending at the view's top edge.
      o->transform().setPosition({at.x, cameraY + kAboveCamera * StaticTool::camBounds.y, at.z});
    }
    co_await engine::seconds(kFollowStep);
  }
}
