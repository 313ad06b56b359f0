#pragma once
// The standing events of a map, on its scene object "MapBasis": here the
// exits that open only once the player meets a requirement (a level, flight,
// walking on water). The manager of the map that started last is `i`.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class MapObject;
class Port;
class PlayerControllerv4;

enum class RequirementType : std::int32_t { none = 0, lv = 1, mainM = 2, year = 3, currentState = 4, canfly = 5, canwalkonwater = 6 };
enum class ActionType : std::int32_t { unlockMap = 0, villedgeTaken = 1, GameEvent = 2 };

class MapEvent {
 public:
  RequirementType requirementType = RequirementType::none;
  bool isPermernent = true;
  ActionType actionType = ActionType::unlockMap;
  std::vector<engine::Handle<Port>> unblockPort;
  std::int32_t mainMissionReq = 0;
  std::int32_t lvReq = 0;
  std::int32_t gameEventType = 0;

  bool canTrigger(const class MapEventManager& manager) const;
  void unlockMapTrigger() const { setBlocked(false); }
  void blockMapTrigger() const { setBlocked(true); }

 private:
  void setBlocked(bool blocked) const;
};

class MapEventManager : public engine::Component {
 public:
  static MapEventManager* i;

  std::vector<MapEvent> realTimeEvent;
  std::vector<std::shared_ptr<MapObject>> linkedMap;
  std::int32_t currentMainMissionIndex = 0;
  engine::Handle<PlayerControllerv4> player;
  std::shared_ptr<MapObject> currentMap;
  // The map's day and night lights (scene data; none on maps without them).
  engine::Handle<engine::GameObject> day;
  engine::Handle<engine::GameObject> night;

  // The weather changed (a weatherState): both lights go off; with lighting
  // effects on, sun lights the day, rain and night the night.
  void changeWeather(int w);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Applies the standing events: each opens its exits when its requirement
  // holds and closes them otherwise.
  void checkAllEvent();
  void triggerEvent(const MapEvent& e);
  void eventNotSatisfy(const MapEvent& e);
  void updateCurrentMap();
  void blockAllPort();

  // ---- The hunt ------------------------------------------------------------
  // The points of each enemy kind in the running hunt: (enemy index, points).
  std::vector<std::pair<std::int32_t, std::int32_t>> lookupPoint;
  // The hunt's board: (character index, points), one row per competitor.
  std::vector<std::pair<std::int32_t, std::int32_t>> dbTable;
  // Records a kill in the hunt: the points of the enemy's kind (the last
  // entry for it, 0 without one) go to the competitor's row. Returns them.
  std::int32_t recordKilledEnemy(std::int32_t charIndex, std::int32_t enemyIndex);

  // ---- The end of an event ---------------------------------------------------
  // The running event's round was decided by a serious duel; the player lost
  // it or not. Here it is written to the log.
  void endEvent(bool playerLost);

 private:
  void subscribe();
  void unsubscribe();
};
