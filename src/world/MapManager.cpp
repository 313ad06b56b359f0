/*
 * Moves the player from map to map and guides it with an arrow. LoadMap runs one request at a time
 * through loadMapWaitForResource, which reads the map, measures its bounds, places the player,
 * starts the camera and ends in afterLoad, where a queued request begins. These steps share
 * currentMap, load_, loading_ and queued_, and the bounds must be known before the arrival point
 * is chosen. Guiding shares currentArrow and the routine c: findPathTo shows either the way to an
 * exit or the target itself, and stopFindPath ends both. backToMenu saves, then leaves for the
 * start scene.
 */
#include "world/MapManager.h"

#include <algorithm>
#include <cmath>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapLoad.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/BeginScene.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "model/StatsObject.h"
#include "model/Stats.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/MapObject.h"
#include "world/MapScene.h"
#include "world/Port.h"
#include "world/PortPanel.h"
#include "world/Spawner.h"

namespace {

constexpr float kEdgeMargin = 2.0f;
constexpr float kArrowScale = 2.0f;
// Seconds the arrow stays over a target in view before the guiding ends.
constexpr float kLinger = 5.0f;
constexpr float kShowStep = 0.1f;

everythingDatabase* db() { return everythingDatabase::i; }

PlayerControllerv4* thePlayer() {
  everythingDatabase* central = db();
  return central ? central->getPlayer() : nullptr;
}

canvasManager* canvas() {
  everythingDatabase* central = db();
  return central ? central->canvas.get() : nullptr;
}

// Both parts are needed: the flag alone, with no event chosen, does not count. While this holds,
// findPathTo refuses to guide and a loaded map shows its formation.
bool inEventFight() {
  const everythingDatabase* central = db();
  return central && central->inEventMap && central->currentGameEvent != 0;
}

// "45%": the bar times 100, rounded up.
std::string percentText(float bar) { return std::to_string(static_cast<int>(std::ceil(bar * 100.0f - 1e-4f))) + "%"; }

void setLayerNamed(engine::GameObject& object, const char* name) {
  object.layer = engine::LayerMask::nameToLayerOrDefault(name);
}

engine::SpritePtr arrowSprite() {
  return engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/arrow");
}

engine::GameObject* makeArrow(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create("patharrow", parent);
  auto* renderer = object->add<engine::SpriteRenderer>();
  renderer->sprite = arrowSprite();
  renderer->color = engine::Color(1.0f, 0.85f, 0.3f);
  renderer->sortingOrder = 900;
  return object;
}

// A red arrow pointing down at the player's target, over the actors.
engine::GameObject* makeTargetMarker(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create("targetmarker", parent);
  auto* renderer = object->add<engine::SpriteRenderer>();
  renderer->sprite = engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/arrowdown");
  renderer->sortingOrder = 900;
  object->setActive(false);
  return object;
}

}  // namespace

// Can be called repeatedly: a name already in the registry is kept. findPathTo calls it so that
// the arrow's template exists before it is instantiated.
void MapManager::registerTemplates() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kArrowTemplate)) templates.add(kArrowTemplate, makeArrow);
  if (!templates.has(kTargetMarkerTemplate)) templates.add(kTargetMarkerTemplate, makeTargetMarker);
}

void MapManager::onDestroy() {
  load_.reset();
  queued_.clear();
}

std::shared_ptr<MapObject> MapManager::getCurrentMap() const {
  if (currentMap) return currentMap;
  return getMap(kDefaultMap);
}

std::shared_ptr<MapObject> MapManager::getMap(int index) const {
  if (index < 0 || index >= static_cast<int>(map.size())) return nullptr;
  return map[static_cast<size_t>(index)];
}

std::shared_ptr<MapObject> MapManager::getMap(const std::string& sceneName) const {
  for (const auto& m : map)
    if (m && m->sceneName == sceneName) return m;
  return nullptr;
}

void MapManager::setFormation(bool show) {
  if (engine::GameObject* f = formation.get()) {
    f->setActive(show);
    f->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  }
}

// ---- loading ----------------------------------------------------------------

void MapManager::LoadMap(std::shared_ptr<MapObject> m, int port, int kind, engine::Vec3 position, bool eventSwitch) {
  if (!m) {
    engine::Log::error("LoadMap without a map");
    return;
  }
  PendingLoad request{std::move(m), port, kind, position, eventSwitch};
  if (loading_) {
    // One load at a time: this one follows the running one.
    queued_.push_back(std::move(request));
    return;
  }
  // Set before the routine starts and cleared in afterLoad or enterStandIn. A LoadMap call in
  // between, even from a listener of startMapChange, goes to the queue.
  loading_ = true;
  StaticTool::resetLayer();
  startMapChange.raise();
  if (everythingDatabase* central = db())
    if (ItemDatabase* items = central->itemDatabase.get()) items->resetMapItemDrop(request.map->level, -1);
  // The arrow hangs in the old scene and its routine reads that scene's objects, so both go before
  // the scene does.
  stopFindPath();
  if (PlayerControllerv4* player = thePlayer()) player->gameObject().setActive(false);
  // Flipped as the load starts, not when it is queued, so a waiting request does not change the
  // state of the map still being played.
  if (request.eventSwitch)
    if (everythingDatabase* central = db()) central->inEventMap = !central->inEventMap;
  startRoutine(loadMapWaitForResource(std::move(request)), "loadMapWaitForResource");
}

void MapManager::changeMap(std::shared_ptr<MapObject> m, int port, bool respawn) {
  startRoutine(playerSetting(std::move(m), respawn, port), "playerSetting");
}

// Waits for the end of the frame, so the player is not switched off in the middle of the update
// that asked for the change. The arguments come by value because the routine outlives the call.
engine::Routine MapManager::playerSetting(std::shared_ptr<MapObject> m, bool respawn, int port) {
  co_await engine::endOfFrame();
  if (!m) co_return;
  if (respawn) {
    const auto& p = m->respawnPoint;
    LoadMap(m, -1, 0, {p[0], p[1], p[2]}, false);
  } else {
    LoadMap(m, port, 0, {}, false);
  }
}

// Polls once a frame for an object by name and writes it through found, which points into the
// waiting routine's own frame and so stays valid. On timeout found stays null and the load goes
// on; arrivalPoint and labelSigns cope with null.
engine::Routine MapManager::lookUp(std::string name, engine::GameObject** found, bool atLeastOneFrame) {
  *found = nullptr;
  if (atLeastOneFrame) co_await engine::nextFrame();
  // Unscaled time, so a paused or slowed game still reaches the limit.
  const double giveUp = engine::Time::unscaledTime() + kLookupTimeout;
  while (!(*found = engine::Scene::current()->find(name))) {
    if (engine::Time::unscaledTime() >= giveUp) {
      const std::string scene = currentMap ? currentMap->sceneName : std::string("?");
      if (everythingDatabase* central = db())
        central->ReportError("the map " + scene + " has no object \"" + name + "\"",
                             "Map " + scene + ": gave up waiting for \"" + name + "\"");
      else
        engine::Log::error("Map " + scene + ": gave up waiting for \"" + name + "\"");
      co_return;
    }
    co_await engine::nextFrame();
  }
}

engine::Routine MapManager::loadMapWaitForResource(PendingLoad request) {
  // Kept for the way back: currentMap changes before it is known whether the new map can be read.
  // Null means that no map has been entered yet.
  const std::shared_ptr<MapObject> previous = currentMap;
  currentMap = request.map;
  if (PlayerControllerv4* player = thePlayer()) {
    // Off the Player layer while the maps change; readyPlayer, or the failure path below, puts it
    // back.
    setLayerNamed(player->gameObject(), "Default");
    player->setVelocity0();
  }
  // The callback gets its own copy of the list and no pointer to this manager, so it does not
  // depend on the manager's state while the load runs.
  const std::vector<std::shared_ptr<MapObject>> maps = map;
  load_ = engine::TileMapLoad::start(request.map->sceneName, engine::TileMap::pathOf(request.map->sceneName),
                                     [maps](engine::GameObject& root, const engine::TileMap& tiles) {
                                       dressMapScene(root, tiles, maps);
                                     });
  if (canvasManager* screen = canvas()) screen->setupTrasition();
  while (!load_->isDone() && load_->progress() < 0.9f) {
    // The loop ends at progress 0.9, so the bar is scaled to that: 0.45 gives 0.5 and "50%".
    // Progress 0.85 would give 0.94 and is held at 0.9; "100%" comes once the map is ready.
    const float bar = std::clamp(load_->progress() / 0.9f, 0.0f, 0.9f);
    if (canvasManager* screen = canvas()) screen->updateTransition(percentText(bar), bar);
    co_await engine::nextFrame();
  }
  // A load may fail while reading or later while going live, so failure is asked for before the
  // activation and again after it.
  if (!load_->failed()) {
    load_->allowActivation();
    auto live = engine::until([load = load_.get()] { return load->isDone(); });
    co_await live;
  }
  if (load_->failed()) {
    if (!previous) {
      // The way into the world: the start map stands in, and the save keeps
      // the saved place for when the map can be read again.
      const std::string error = load_->error();
      // Released before LoadMap can begin another load; the error text was copied out first. When
      // enterStandIn refuses, the code below runs without load_ and reports "it cannot be read".
      load_.reset();
      if (enterStandIn(request, error)) co_return;
    }
    // The old map stays; the player goes back where it stood.
    if (everythingDatabase* central = db()) central->ReportError(load_ ? load_->error() : std::string("it cannot be read"), "Map " + request.map->sceneName + " could not be loaded");
    // The new map became current at the start of the routine; it is put back so that getCurrentMap
    // and the guiding speak of the map still standing.
    currentMap = previous;
    load_.reset();
    if (PlayerControllerv4* player = thePlayer()) {
      player->gameObject().setActive(true);
      setLayerNamed(player->gameObject(), "Player");
    }
    if (canvasManager* screen = canvas()) screen->releaseTransition();
    endMapChange.raise();
    afterLoad();
    co_return;
  }
  load_.reset();
  if (const auto* tiles = engine::Scene::current()->findObjectOfType<engine::TileMapRenderer>(); tiles && tiles->map)
    if (engine::Engine* engine = engine::Engine::current()) engine->clearColor = skyOf(*tiles->map);
  // A frame between the steps lets the live map's objects wake and start
  // before they are looked up; longer waits would only keep the player
  // behind the loading screen.
  co_await engine::nextFrame();
  if (everythingDatabase* central = db()) central->setIsInCity(*request.map);
  co_await engine::nextFrame();

  engine::GameObject* ports = nullptr;
  co_await lookUp("PORT", &ports, false);
  // Must come before arrivalPoint: withinBounds measures a given place against these limits, and
  // with the old map's limits a good place could be turned down.
  readBounds(engine::Scene::current()->find("CAMRESTRAINS"));

  engine::GameObject* spawns = nullptr;
  // Looked up just for a request that uses them, as a map without ally spawn points would hold the
  // load until the timeout.
  if (request.port == -1 && request.kind == 1) co_await lookUp("ALLYSPAWNPOINTS", &spawns, true);
  const engine::Vec3 arrival = arrivalPoint(request, ports, spawns);

  engine::GameObject* signs = nullptr;
  co_await lookUp("INSPANEL", &signs, true);
  labelSigns(signs, ports);
  co_await engine::nextFrame();

  if (PlayerControllerv4* player = thePlayer()) player->gameObject().setActive(true);
  if (everythingDatabase* central = db())
    if (Spawner* spawner = central->spw.get()) spawner->spawnAllNpc();
  readyPlayer(arrival);
  // Through an exit the player arrives standing, not finishing the walk in.
  if (request.port >= 0)
    if (PlayerControllerv4* player = thePlayer(); player && !player->isDied) player->changeState(controlState::idle);

  engine::GameObject* rig = nullptr;
  co_await lookUp("CAMERA", &rig, true);
  startCamera();

  if (canvasManager* screen = canvas()) screen->releaseTransition();
  endMapChange.raise();
  if (engine::GameObject* grid = engine::Scene::current()->find("Grid"))
    formation = engine::Handle<engine::GameObject>(grid->findChild("formation"));
  setFormation(inEventFight());
  if (canvasManager* screen = canvas()) screen->updateTransition("100%", 1.0f);
  // loading_ is still true during this half second, so a change asked for now is queued and starts
  // from afterLoad.
  co_await engine::seconds(0.5f);
  afterLoad();
}

// Tries to enter another map when the first one cannot be read. It needs the database and a start
// map, which is the save system's initmap or else kDefaultMap; false means nothing was done and
// the caller cleans up.
bool MapManager::enterStandIn(const PendingLoad& request, const std::string& error) {
  everythingDatabase* central = db();
  SaveLoadSystem* saves = central ? central->saveLoad.get() : nullptr;
  std::shared_ptr<MapObject> start = saves && saves->initmap ? saves->initmap : getMap(kDefaultMap);
  // Refusing the map that has just failed prevents an endless round of failing loads.
  if (!central || !start || start == request.map) return false;
  engine::Log::error("Map " + request.map->sceneName + " could not be loaded: " + error + "; the player enters " +
                     start->sceneName + " and the save keeps map " + std::to_string(request.map->index));
  if (saves)
    if (const PlayerControllerv4* player = thePlayer(); player && player->stats)
      saves->keepSavedPlace(player->stats->currentMap, player->stats->currentPos, start->index);
  if (canvas())
    StaticTool::setLocalOnText("map", request.map->mapName, [](const std::string& name) {
      // The canvas is looked up when the name arrives instead of being captured, so no pointer
      // taken earlier is used then.
      const everythingDatabase* shown = everythingDatabase::i;
      if (canvasManager* screen = shown ? shown->canvas.get() : nullptr)
        screen->setNote([name](notification& note) {
          note.setInform("mapbroken", {}, {}, engine::TextArguments{{"name", name}});
        });
    });
  // LoadMap queues while loading_ is set, and the caller returns without afterLoad, so the request
  // would otherwise never start.
  loading_ = false;
  const auto& p = start->respawnPoint;
  LoadMap(start, -1, 0, {p[0], p[1], p[2]}, false);
  return true;
}

// Starts at most one waiting request, oldest first; LoadMap sets loading_ again, so the others
// wait for the next call. The request is moved out and popped before LoadMap, which works on the
// same queue.
void MapManager::afterLoad() {
  loading_ = false;
  if (queued_.empty()) return;
  PendingLoad next = std::move(queued_.front());
  queued_.pop_front();
  LoadMap(std::move(next.map), next.port, next.kind, next.position, next.eventSwitch);
}

// Sets the limits that withinBounds checks against, from the polygon or, if it is missing or
// empty, from the tiles after a report. The points are local, so the object's position is added:
// at x 10, points from -20 to 30 give -10 to 40. Rotation and scale are not taken into account.
void MapManager::readBounds(engine::GameObject* bounds) {
  everythingDatabase* central = db();
  if (!central) return;
  const auto* polygon = bounds ? bounds->get<engine::PolygonCollider2D>() : nullptr;
  if (polygon && !polygon->points().empty()) {
    const engine::Vec3 p = bounds->transform().position();
    const auto [minX, maxX] = std::minmax_element(polygon->points().begin(), polygon->points().end(),
                                                  [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(polygon->points().begin(), polygon->points().end(),
                                                  [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
    central->minMaxX = {p.x + minX->x, p.x + maxX->x};
    central->minMaxY = {p.y + minY->y, p.y + maxY->y};
    return;
  }
  // Without the shape the map's tiles bound it.
  const std::string scene = currentMap ? currentMap->sceneName : std::string("?");
  central->ReportError("the map " + scene + " has no \"CAMRESTRAINS\" polygon", "Map " + scene + ": bounds from its tiles");
  const auto* tiles = engine::Scene::current()->findObjectOfType<engine::TileMapRenderer>();
  if (!tiles) return;
  const engine::Rect r = tiles->worldBounds();
  central->minMaxX = {r.x, r.x + r.w};
  central->minMaxY = {r.y, r.y + r.h};
}

// Chooses by port first, then by kind. A port other than -1 falls back to the request's position
// if no exit has that index. Kind 1 takes a random ally spawn point, or the respawn point if their
// parent was not found. Any other request names its place itself, and this is the one checked
// against the bounds.
engine::Vec3 MapManager::arrivalPoint(const PendingLoad& request, engine::GameObject* ports,
                                      engine::GameObject* spawns) const {
  if (request.port != -1) {
    if (ports)
      for (int n = 0; n < ports->childCount(); ++n)
        if (const Port* exit = ports->child(n)->get<Port>(); exit && exit->index == request.port)
          return exit->spawnPosition();
    return request.position;
  }
  if (request.kind == 1) {
    if (!spawns) {
      const auto& p = request.map->respawnPoint;
      return {p[0], p[1], p[2]};
    }
    if (spawns->childCount() == 0) return request.position;
    const int pick = engine::Random::shared().range(0, spawns->childCount());
    return spawns->child(pick)->transform().position();
  }
  return withinBounds(request);
}

// A given place outside the map (a damaged or edited save, a map whose shape
// changed) is the map's respawn point instead: neither the bodies nor the
// camera can stand far outside it.
engine::Vec3 MapManager::withinBounds(const PendingLoad& request) const {
  const engine::Vec3 at = request.position;
  const everythingDatabase* central = db();
  if (!central || !request.map) return at;
  constexpr float margin = 2.0f;
  // Sorts the two ends itself, so a reversed range works, and allows 2 units beyond them: for 0 to
  // 100 it takes -2 to 102. isfinite turns away NaN and infinity.
  const auto inside = [margin](float v, engine::Vec2 range) {
    return std::isfinite(v) && v >= std::min(range.x, range.y) - margin && v <= std::max(range.x, range.y) + margin;
  };
  if (inside(at.x, central->minMaxX) && inside(at.y, central->minMaxY) && std::isfinite(at.z) && std::abs(at.z) < 1000.0f)
    return at;
  const auto& p = request.map->respawnPoint;
  engine::Log::warning("The place (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is outside the map " +
                       request.map->sceneName + "; the player arrives at its respawn point");
  return {p[0], p[1], p[2]};
}

// Writes the linked map's level and name on a sign, such as "LV 12 Harbour". The sign's portIndex
// is matched to the child of that name under PORT; a sign lacking its panel, text, exit or linked
// map is skipped.
void MapManager::labelSigns(engine::GameObject* signs, engine::GameObject* ports) {
  if (!signs || !ports) return;
  for (int n = 0; n < signs->childCount(); ++n) {
    const PortPanel* sign = signs->child(n)->get<PortPanel>();
    engine::GameObject* textObject = signs->child(n)->child(1);
    if (!sign || !textObject) continue;
    engine::GameObject* exitObject = ports->findChild(std::to_string(sign->portIndex));
    const Port* exit = exitObject ? exitObject->get<Port>() : nullptr;
    if (!exit || !exit->linkMapOb) continue;
    auto* label = textObject->get<engine::WorldText>();
    if (!label) continue;
    const std::string level = std::to_string(exit->linkMapOb->level);
    StaticTool::setLocalOnText("map", exit->linkMapOb->mapName, label, [label, level](const std::string& name) {
      label->setText("LV " + level + " " + name);
    });
  }
}

// Clears what the player brought from the old map (arrow, target, hit, speed) before enterMapInit
// gets the arrival point. The layer comes last and undoes the "Default" set when the load began.
void MapManager::readyPlayer(engine::Vec3 arrival) {
  PlayerControllerv4* player = thePlayer();
  if (!player) return;
  engine::GameObject::destroy(player->arrow.get());
  player->arrow = engine::Handle<engine::GameObject>(engine::TemplateRegistry::shared().instantiate(arrow));
  player->setTargetNull();
  // A blow taken in the map left behind as the load began has done its
  // damage there; it does not knock the player about in the new map.
  player->isHit = false;
  player->setVelocity0();
  player->setGravityScale(engine::Physics2D::actorGravityScale());
  player->enterMapInit(arrival);
  player->gameObject().setActive(true);
  setLayerNamed(player->gameObject(), "Player");
}

// Runs after readyPlayer, so the player has its new place. A rig set up earlier is reset; a fresh
// one gets its first setup.
void MapManager::startCamera() {
  everythingDatabase* central = db();
  CameraOnload* rig = central ? central->camOnLoad.get() : nullptr;
  if (!rig) return;
  if (rig->isSet)
    rig->resetCamState();
  else
    rig->initCam();
}

// ---- guiding --------------------------------------------------------------

void MapManager::stopFindPath() {
  engine::GameObject::destroy(currentArrow.get());
  currentArrow = {};
  c.stop();
}

// Starts the stored guiding anew. LoadMap stops the arrow but leaves pathFindTarget, so the way
// can be worked out again from the new map; a mapIndex of -1 marks nothing left to follow.
void MapManager::checkPathFind() {
  if (pathFindTarget && pathFindTarget->mapIndex != -1 && !inEventFight()) findPathTo(*pathFindTarget);
}

// The :: picks the type, since a member has the same name. Taken by value because checkPathFind
// hands in the very member that is written below.
void MapManager::findPathTo(::pathFindTarget target) {
  if (target.mapIndex == -1 || inEventFight()) return;
  stopFindPath();
  registerTemplates();
  pathFindTarget = target;
  // A character's stats say which map it is on now and override the map asked for; without stats
  // the given map stays.
  if (target.targetType == MyObjectType::character)
    if (everythingDatabase* central = db())
      if (const auto stats = central->getStats(target.targetIndex)) pathFindTarget->mapIndex = stats->currentMap;
  const std::shared_ptr<MapObject> here = getCurrentMap();
  const int next = here ? here->findPathTo(pathFindTarget->mapIndex) : -1;
  // No next map is treated as being there already, so the target itself is shown. Setting mapIndex
  // to -1 makes later calls of checkPathFind do nothing.
  if (next == -1) {
    pathFindTarget->mapIndex = -1;
    c = startRoutine(showPathFindTarget(), "showPathFindTarget");
  } else {
    c = startRoutine(showWay(next), "showWay");
  }
}

engine::GameObject* MapManager::makeArrowUnderCamera() {
  engine::GameObject* eye = engine::Scene::current()->find("Main Camera");
  if (!eye) return nullptr;
  engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(arrorPre, eye);
  currentArrow = engine::Handle<engine::GameObject>(made);
  return made;
}

// Points to the exit leading to nextMap. A side exit gets a fixed arrow at that border of the
// view; for a flat one the routine keeps running and moves the arrow as the camera nears or leaves
// the exit.
engine::Routine MapManager::showWay(int nextMap) {
  float x0 = 0.0f, x1 = 0.0f;
  bool side = false, right = false, upper = false;
  engine::GameObject* ports = engine::Scene::current()->find("PORT");
  const Port* exit = nullptr;
  for (int n = 0; ports && n < ports->childCount() && !exit; ++n)
    if (const Port* p = ports->child(n)->get<Port>(); p && p->linkMapOb && p->linkMapOb->index == nextMap) exit = p;
  if (exit) {
    const auto* edge = exit->gameObject().get<engine::EdgeCollider2D>();
    const engine::Vec3 at = exit->transform().position();
    if (edge && edge->points().size() >= 2) {
      const engine::Vec2 a = edge->points()[0], b = edge->points()[1];
      // The edge's first two points tell its direction: more than 1 unit apart in height is a side
      // exit, such as (0, -3) to (0, 3). A flat one keeps its span, x0 to x1, and whether it lies
      // in the upper half of the map.
      if (std::fabs(a.y - b.y) > 1.0f) {
        side = true;
        right = at.x + a.x > StaticTool::mapCenter.x;
      } else {
        x0 = std::min(at.x + a.x, at.x + b.x);
        x1 = std::max(at.x + a.x, at.x + b.x);
        upper = at.y + a.y >= StaticTool::mapCenter.y;
      }
    }
  }
  while (!engine::Scene::current()->find("Main Camera")) co_await engine::nextFrame();
  engine::GameObject* arrowObject = makeArrowUnderCamera();
  if (!arrowObject) co_return;
  const float halfW = StaticTool::camBounds.x / 2.0f, halfH = StaticTool::camBounds.y / 2.0f;
  const float edgeY = 0.3f * halfH - kEdgeMargin;
  // A negative x scale mirrors the arrow to point left. Hanging under the camera it keeps its
  // place without updates, so the routine can end here.
  if (side) {
    arrowObject->transform().setLocalScale({right ? kArrowScale : -kArrowScale, kArrowScale, 1.0f});
    arrowObject->transform().setLocalPosition({(right ? 1.0f : -1.0f) * (halfW - kEdgeMargin), edgeY, 1.0f});
    co_return;
  }
  bool placedOutside = false;
  while (currentArrow) {
    engine::GameObject* eye = arrowObject->parent();
    const float cx = eye ? eye->transform().position().x : 0.0f;
    const float h = halfW - kEdgeMargin;
    // True when the exit's span and the view overlap. With halfW 12, h is 10: a camera at x 5
    // covers -5 to 15, so an exit from 10 to 14 is in view and the arrow stands at its middle, 12.
    // From x -5 the view ends at 5, short of the exit, and the arrow points right.
    if (x1 > cx - h && cx + h > x0) {
      arrowObject->transform().setLocalScale({kArrowScale, kArrowScale, 1.0f});
      arrowObject->transform().setLocalEulerAngles({0.0f, 0.0f, upper ? 90.0f : -90.0f});
      arrowObject->transform().setPosition({(x0 + x1) / 2.0f, eye ? eye->transform().position().y : 0.0f, 0.0f});
      placedOutside = false;
    } else if (!placedOutside) {
      // Placed once per stretch out of view: as a child of the camera the arrow follows by itself
      // until the exit comes into view and the flag is cleared.
      placedOutside = true;
      const bool toRight = cx + h < x0;
      arrowObject->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
      arrowObject->transform().setLocalScale({toRight ? kArrowScale : -kArrowScale, kArrowScale, 1.0f});
      arrowObject->transform().setLocalPosition({toRight ? halfW - kEdgeMargin : kEdgeMargin - halfW, edgeY, 1.0f});
    }
    co_await engine::nextFixedStep();
  }
}

namespace {

// What the arrow points at, null if nothing was found, and how far above it the arrow stands.
struct GuideTarget {
  engine::GameObject* object = nullptr;
  float offset = 3.0f;
};

// The first monster standing under "ENEMY" whose kind is `kind` (the enemy
// table's index); one that is down waiting to come back is passed over.
engine::GameObject* firstMonsterOfKind(engine::Scene& scene, std::int32_t kind) {
  engine::GameObject* monsters = scene.find("ENEMY");
  for (int n = 0; monsters && n < monsters->childCount(); ++n) {
    engine::GameObject* child = monsters->child(n);
    EnemyControllerv3* enemy = child->get<EnemyControllerv3>();
    const EnemyStats* stats = enemy ? enemy->getEnemyStats() : nullptr;
    if (stats && stats->index == kind && child->activeInHierarchy()) return child;
  }
  return nullptr;
}

// A character is sought among the scene's StatsObjects first; index 0 without such an object means
// the player. A result without an object makes showPathFindTarget end before it creates an arrow.
GuideTarget findTarget(const ::pathFindTarget& target) {
  engine::Scene* scene = engine::Scene::current();
  switch (target.targetType) {
    case MyObjectType::character:
      for (StatsObject* s : scene->findObjectsOfType<StatsObject>())
        if (Stats* stats = s->getStats(); stats && stats->index == target.targetIndex) return {&s->gameObject(), 3.0f};
      if (PlayerControllerv4* player = thePlayer(); player && target.targetIndex == 0) return {&player->gameObject(), 3.0f};
      return {};
    case MyObjectType::submissionpanel: return {scene->find("MissionPanel"), 3.0f};
    case MyObjectType::obelisk: return {scene->find("OBELISK"), 6.0f};
    case MyObjectType::enemy: return {firstMonsterOfKind(*scene, target.targetIndex), 3.0f};
    default: return {};
  }
}

}  // namespace

// Looks every 0.1 s how far the target is from the player. Too far across puts the arrow at the
// side of the view, too far in height turns it up or down, and near the target it hangs above it
// until linger runs out and the guiding ends.
engine::Routine MapManager::showPathFindTarget() {
  if (!pathFindTarget) co_return;
  const GuideTarget target = findTarget(*pathFindTarget);
  if (!target.object) co_return;
  // The target can be destroyed while the routine waits; the handle then tests false and ends the
  // loop, where a plain pointer would dangle.
  const engine::Handle<engine::GameObject> targetHandle(target.object);
  while (!engine::Scene::current()->find("Main Camera")) co_await engine::nextFrame();
  engine::GameObject* arrowObject = makeArrowUnderCamera();
  if (!arrowObject) co_return;
  const engine::Handle<engine::GameObject> arrowHandle(arrowObject);
  float linger = kLinger;
  double lastCheck = engine::Time::time();
  while (arrowHandle && targetHandle) {
    PlayerControllerv4* player = thePlayer();
    engine::GameObject* eye = engine::Scene::current()->find("Main Camera");
    if (!player || !eye) break;
    // Measured from the player, not the camera, against half the view: with halfW 12, a target 15
    // to the right puts the arrow at local x 10.
    const engine::Vec3 d = targetHandle->transform().position() - player->transform().position();
    const float halfW = StaticTool::camBounds.x / 2.0f, halfH = StaticTool::camBounds.y / 2.0f;
    engine::Transform& t = arrowHandle->transform();
    if (std::fabs(d.x) >= halfW) {
      // Out of view the count starts over, so the 5 s near the target must pass in one stretch.
      linger = kLinger;
      arrowHandle->setParent(eye, false);
      t.setLocalScale({d.x > 0 ? kArrowScale : -kArrowScale, kArrowScale, 1.0f});
      t.setLocalEulerAngles({0.0f, 0.0f, 0.0f});
      t.setLocalPosition({(d.x > 0 ? 1.0f : -1.0f) * (halfW - kEdgeMargin), 0.3f * halfH - kEdgeMargin, 1.0f});
    } else if (std::fabs(d.y) >= halfH) {
      linger = kLinger;
      arrowHandle->setParent(eye, true);
      t.setLocalScale({kArrowScale, kArrowScale, 1.0f});
      t.setLocalEulerAngles({0.0f, 0.0f, d.y > 0 ? 90.0f : -90.0f});
    } else {
      if (linger < 0.0f) {
        stopFindPath();
        co_return;
      }
      arrowHandle->setParent(targetHandle.get(), false);
      // As a child of the target the arrow inherits its scale. A target mirrored by a negative x
      // would flip the arrow too, and the second minus cancels that.
      const bool mirrored = !(targetHandle->transform().localScale().x > 0.0f);
      t.setLocalPosition({0.0f, target.offset, 0.0f});
      t.setLocalScale({mirrored ? -kArrowScale : kArrowScale, kArrowScale, 1.0f});
      // The sprite points right at angle 0, so -90 turns it down onto the target.
      t.setLocalEulerAngles({0.0f, 0.0f, -90.0f});
      // Counted in time gone by, so the rest lasts 5 s whatever the frame rate.
      linger -= static_cast<float>(engine::Time::time() - lastCheck);
    }
    // Updated on passes out of view as well, so linger loses just the time since the last look.
    lastCheck = engine::Time::time();
    co_await engine::seconds(kShowStep);
  }
}

// ---- leaving the world ------------------------------------------------------

void MapManager::backToMenu() {
  // The slot keeps the world as it was left; after that nothing writes into it.
  if (everythingDatabase* db = everythingDatabase::i)
    if (SaveLoadSystem* saves = db->saveLoad.get()) {
      saves->SaveGame(false);
      saves->leaveWorld();
    }
  startRoutine(backToMenuCo(), "backToMenu");
}

// The bar runs over ten frames and measures nothing: it equals n / 10, from 0 to 0.9, so n 5 reads
// "50%". The start scene is loaded after one more second.
engine::Routine MapManager::backToMenuCo() {
  if (canvasManager* screen = canvas()) screen->setupTrasition();
  for (int n = 0; n < 10; ++n) {
    const float bar = std::min(0.9f, n / 9.0f * 0.9f);
    if (canvasManager* screen = canvas()) screen->updateTransition(percentText(bar), bar);
    co_await engine::nextFrame();
  }
  co_await engine::seconds(1.0f);
  if (engine::GameObject* rig = engine::Scene::current()->find("CAMERA")) engine::GameObject::destroy(rig);
  if (canvasManager* screen = canvas()) screen->releaseTransition();
  if (engine::Engine* engine = engine::Engine::current()) engine->loadScene(kBeginScene);
}
