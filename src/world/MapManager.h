#pragma once
// Owns the list of every map of the world and knows the current one. A map
// change (`LoadMap`) raises `startMapChange`, builds the map's file in the
// background behind the transition screen, places the player (at the exit it
// came through, at a spawn point of the map's people, or at a given point),
// hands the camera its bounds, starts the spawner and raises `endMapChange`.
// It also guides the player toward a target with an arrow on the screen:
// across maps toward the exit the routing table names, and inside the
// target's map toward the target itself.
//
// A lookup of a named object of the map gives up after kLookupTimeout
// seconds with an error note and goes on without it, so a faulty map never
// keeps the game behind the loading screen. A change asked for while one is
// loading waits and runs after it.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/pathFindTarget.h"

namespace engine {
class GameObject;
class TileMapLoad;
}  // namespace engine
class MapObject;
class Port;

class MapManager : public engine::Component {
 public:
  static constexpr float kLookupTimeout = 5.0f;
  static constexpr int kDefaultMap = 15;
  static constexpr const char* kArrowTemplate = "UI/patharrow";
  static constexpr const char* kTargetMarkerTemplate = "UI/targetmarker";

  std::shared_ptr<MapObject> currentMap;
  std::vector<std::shared_ptr<MapObject>> map;
  // The player's target-marker template; the player gets a fresh copy on every load.
  std::string arrow = kTargetMarkerTemplate;
  engine::Event<> startMapChange;
  engine::Event<> endMapChange;
  engine::Handle<engine::GameObject> formation;
  std::string arrorPre = kArrowTemplate;
  engine::Handle<engine::GameObject> currentArrow;
  std::optional<::pathFindTarget> pathFindTarget;
  engine::RoutineHandle c;

  void onDestroy() override;

  // kind 0: at `position`; kind 1: at a random spawn point of the map's people.
  void LoadMap(std::shared_ptr<MapObject> m, int port, int kind, engine::Vec3 position, bool eventSwitch);
  void changeMap(std::shared_ptr<MapObject> m, int port, bool respawn);
  engine::Routine playerSetting(std::shared_ptr<MapObject> m, bool respawn, int port);
  // The current map; before the first load, map 15.
  std::shared_ptr<MapObject> getCurrentMap() const;
  std::shared_ptr<MapObject> getMap(int index) const;
  std::shared_ptr<MapObject> getMap(const std::string& sceneName) const;
  void setCurrentMap(std::shared_ptr<MapObject> m) { currentMap = std::move(m); }
  void setFormation(bool show);
  bool isLoading() const { return loading_; }

  // Guiding.
  void findPathTo(::pathFindTarget target);
  void checkPathFind();
  void stopFindPath();

  void backToMenu();

  // The templates of the arrow and the target marker (once).
  static void registerTemplates();

 private:
  struct PendingLoad {
    std::shared_ptr<MapObject> map;
    int port = -1;
    int kind = 0;
    engine::Vec3 position;
    bool eventSwitch = false;
  };

  engine::Routine loadMapWaitForResource(PendingLoad request);
  // Waits for a named object, at least one frame when asked; gives up after
  // kLookupTimeout with a note.
  engine::Routine lookUp(std::string name, engine::GameObject** found, bool atLeastOneFrame);
  engine::Routine showWay(int nextMap);
  engine::Routine showPathFindTarget();
  engine::Routine backToMenuCo();
  void readBounds(engine::GameObject* bounds);
  engine::Vec3 arrivalPoint(const PendingLoad& request, engine::GameObject* ports, engine::GameObject* spawns) const;
  // The request's given place, or the map's respawn point when the place is
  // not finite or lies outside the map's bounds (with a log line).
  engine::Vec3 withinBounds(const PendingLoad& request) const;
  // The first map of a way into the world could not be loaded: the start map
  // is loaded instead, the player is told, and the save keeps the saved map
  // and place. False when there is no other map to stand in.
  bool enterStandIn(const PendingLoad& request, const std::string& error);
  void labelSigns(engine::GameObject* signs, engine::GameObject* ports);
  void readyPlayer(engine::Vec3 arrival);
  void startCamera();
  void afterLoad();
  engine::GameObject* makeArrowUnderCamera();

  std::shared_ptr<engine::TileMapLoad> load_;
  std::deque<PendingLoad> queued_;
  bool loading_ = false;
};
