// The central object's road into the world: the player, the camera rig and
// the global volume once, the save slot, the first map, and its side of
// every later map load.

#include <algorithm>
#include <string>
#include <utility>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/playerInitData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/TutorialDetector.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/pathFindTarget.h"
#include "world/worldTimer.h"

namespace {

// The fourth child of the camera rig is the camera the interface draws with.
constexpr int kUiCameraChild = 3;
// The player's target kinds: foes and boards outside the towns, anyone in them.
constexpr int kSeekOutside = 1;
constexpr int kSeekInTown = 2;

std::string pointText(engine::Vec3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

bool oldRigStands() {
  const engine::Scene* scene = engine::Scene::current();
  if (!scene) return false;
  for (const auto& root : scene->roots())
    if (root->name == everythingDatabase::kCameraTemplate && root->activeSelf() && !root->isDestroying()) return true;
  return false;
}

}  // namespace

void everythingDatabase::enterScene(const std::string& saveString, std::shared_ptr<playerInitData> d, bool) {
  engine::Time::setTargetFrameRate(kFrameRate);
  engine::Time::setTimeScale(1.0f);
  CreatePlayerController();
  startRoutine(initCam(), "initCam");
  if (!globalVolume) {
    engine::GameObject* volume = engine::TemplateRegistry::shared().instantiate(kVolumeTemplate);
    if (volume) {
      volume->name = kVolumeTemplate;
      volume->dontDestroyOnLoad();
      globalVolume = engine::Handle<engine::GameObject>(volume);
    }
  }
  // The HUD first: the player's stats, once bound, fill its bars and level label.
  if (canvasManager* ui = canvas.get()) {
    ui->updatePlayer();
    ui->setEnabled(true);
    ui->showHud();
  }
  SaveLoadSystem* saves = saveLoad.get();
  if (!saves) {
    engine::Log::error("No save system beside the central object: the world cannot be entered");
    return;
  }
  saves->currentSave = saveString;
  if (d)
    saves->CreateNewChar(std::move(d));
  else
    saves->SpawnPlayer(true);
}

void everythingDatabase::enterScene() {
  const SaveLoadSystem* saves = saveLoad.get();
  const std::string slot = saves ? saves->currentSave : std::string("save0");
  if (SaveFile::LoadMini(slot))
    enterScene(slot, nullptr, false);
  else
    enterScene(slot, std::make_shared<playerInitData>(), false);
}

void everythingDatabase::CreatePlayerController() {
  if (!player) {
    engine::GameObject* body = engine::TemplateRegistry::shared().instantiate(kPlayerTemplate);
    if (!body) {
      engine::Log::error(std::string("The player's template \"") + kPlayerTemplate + "\" builds nothing");
      return;
    }
    body->dontDestroyOnLoad();
    player = engine::Handle<parentController2D>(body->get<PlayerControllerv4>());
  }
  playerReplaced.raise();
}

engine::Routine everythingDatabase::initCam() {
  // An old rig (from before a return to the title) goes first. Rigs stand
  // at the root; a map's camera-bounds layer of the same name is no rig.
  while (oldRigStands()) co_await engine::nextFrame();
  engine::GameObject* rig = engine::TemplateRegistry::shared().instantiate(kCameraTemplate);
  if (!rig) {
    engine::Log::error(std::string("The camera rig's template \"") + kCameraTemplate + "\" builds nothing");
    co_return;
  }
  rig->name = kCameraTemplate;
  if (engine::GameObject* uiEye = rig->child(kUiCameraChild))
    if (canvasManager* ui = canvas.get())
      if (auto* surface = ui->gameObject().get<engine::ui::Canvas>())
        surface->worldCamera = engine::Handle<engine::Camera>(uiEye->get<engine::Camera>());
  camOnLoad = engine::Handle<CameraOnload>(rig->get<CameraOnload>());
  rig->dontDestroyOnLoad();
}

void everythingDatabase::enterWorld() {
  if (SaveLoadSystem* saves = saveLoad.get()) saves->setEnabled(true);
  if (NpcManager* population = npcManager.get()) population->setEnabled(true);
  if (MapManager* maps = map.get()) maps->pathFindTarget = ::pathFindTarget(-1, 0, MyObjectType::none);
  loadWorld(false);
  if (worldTimer* clock = WorldTime.get()) {
    clock->setEnabled(true);
    clock->continueTimer();
  }
  changeSetting();
  if (TutorialDetector* tutorial = tutorialD.get()) tutorial->init();
  // One check for each entry: a check still waiting from an earlier one goes.
  poolWait.stop();
  poolWait = startRoutine(waitForPool(), "waitForPool");
}

engine::Routine everythingDatabase::waitForPool() {
  while (!objectPool::sharedI || !DialogManagerv2::ins) co_await engine::nextFrame();
  co_await engine::seconds(kBreakthroughCheckDelay);
  if (PlayerControllerv4* p = getPlayer()) p->checkBreakthroughable();
}

void everythingDatabase::loadWorld(bool eventChanged) {
  MapManager* maps = map.get();
  PlayerControllerv4* p = getPlayer();
  if (!maps || !p || !p->stats) return;
  PlayerStats& record = *p->stats;
  std::shared_ptr<MapObject> target = maps->getMap(record.currentMap);
  engine::Vec3 at{record.currentPos[0], record.currentPos[1], record.currentPos[2]};
  if (!target) {
    // A record from an older world, or an edited one: the start of a new
    // character is a place that exists.
    const SaveLoadSystem* saves = saveLoad.get();
    target = saves && saves->initmap ? saves->initmap : maps->getCurrentMap();
    if (!target) {
      engine::Log::error("No map to enter: the world has no maps");
      return;
    }
    if (saves && target == saves->initmap) {
      at = {saves->initpos.x, saves->initpos.y, 0.0f};
    } else {
      const auto& r = target->respawnPoint;
      at = {r[0], r[1], r[2]};
    }
    engine::Log::error("The saved map " + std::to_string(record.currentMap) + " is no map of the world: entering " +
                       target->sceneName + " at " + pointText(at) + " instead");
    record.currentMap = target->index;
    record.currentPos = {at.x, at.y, at.z};
  }
  maps->LoadMap(target, -1, 0, at, eventChanged);
}

void everythingDatabase::enterLoadMap() { mapLoaded = false; }

void everythingDatabase::setIsInCity(const MapObject& m) {
  const bool respawn =
      std::find(mapWithPlayerRespawn.begin(), mapWithPlayerRespawn.end(), m.index) != mapWithPlayerRespawn.end();
  isInCity = respawn && !isInEventMAP();
  if (PlayerControllerv4* p = getPlayer()) p->setSeekType(isInCity ? kSeekInTown : kSeekOutside);
}

void everythingDatabase::mapFullyLoaded() {
  enteredGame = true;
  mapLoaded = true;
  const engine::Preferences* prefs = engine::Preferences::current();
  // The map's own "background" (under its grid; the on-screen stick has one too).
  if (prefs && prefs->getInt("background", 1) == 0)
    if (engine::GameObject* grid = engine::Scene::current()->find("Grid"))
      if (engine::GameObject* background = grid->findChild("background")) background->setActive(false);
}

engine::Routine everythingDatabase::waitMapLoad(std::function<void()> a) {
  while (!mapLoaded) co_await engine::seconds(kMapLoadStep);
  co_await engine::seconds(kMapLoadStep);
  if (a) a();
}
