#pragma once
// The events of a map, on its scene object "MapBasis". On an ordinary map
// it applies the standing events: exits that open only once the player
// meets a requirement (a level, flight, walking on water), and a village
// whose people or monsters show by a requirement. On an event map it starts
// the yearly event that brought the player there (a hunt, a duel or a team
// fight of a tournament), ends it after a short pause and hands the result
// on. It deals the tasks of the map's fixed NPCs anew, and switches the
// map's day and night lights with the weather. The manager of the map that
// started last is `i`.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/DashBoardRow.h"
#include "world/PlayerEvent.h"
#include "world/subMissionManager.h"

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
  PlayerEvent gameEventType = PlayerEvent::none;

  bool canTrigger(const class MapEventManager& manager) const;
  void unlockMapTrigger() const { setBlocked(false); }
  void blockMapTrigger() const { setBlocked(true); }
  void EndKillEnemyEvent() const {}

 private:
  void setBlocked(bool blocked) const;
};

class MapEventManager : public engine::Component {
 public:
  static MapEventManager* i;
  // The pause between the end of a fight and the round's end.
  static constexpr float kTournamentEndWait = 4.0f;
  static constexpr float kHuntEndWait = 2.0f;

  // The map's standing events and the game events it can host (scene data).
  std::vector<MapEvent> realTimeEvent;
  std::vector<MapEvent> gameEvent;
  // For each fixed NPC of the map, the tasks it hands out.
  std::vector<TaskForNpcInMap> npcInMapTask;
  std::vector<std::shared_ptr<MapObject>> linkedMap;
  std::int32_t currentMainMissionIndex = 0;
  engine::Handle<PlayerControllerv4> player;
  std::shared_ptr<MapObject> currentMap;
  std::int32_t mapEventProgress = 0;
  // The map's day and night lights (scene data; none on maps without them).
  engine::Handle<engine::GameObject> day;
  engine::Handle<engine::GameObject> night;
  // The map's monsters ("ENEMY"), found on first use.
  engine::Handle<engine::GameObject> enemy;
  // The running deal of the NPCs' tasks.
  engine::RoutineHandle resetNPCTASK;
  // The game event being run on this map.
  MapEvent MainMapEvent;
  // The hunt's score board: the player first, then the rivals.
  std::vector<DashBoardRow> dbTable;
  bool usingDashBoard = false;

  // The weather changed (a weatherState): both lights go off; with lighting
  // effects on, sun lights the day, rain and night the night.
  void changeWeather(int w);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // On an event map, starts the running event's game event; elsewhere
  // applies each standing event: its action when its requirement holds,
  // its opposite otherwise.
  void checkAllEvent();
  void triggerEvent(const MapEvent& e);
  void eventNotSatisfy(const MapEvent& e);
  void updateCurrentMap();
  void updateCurrentMainMissionIndex();
  void udpatePlayer();
  void unlockMapTrigger() {}
  void blockAllPort();

  // A duel tournament's fighters meet in pairs 0-1, 2-3, ...: the slot of
  // the opponent of the fighter at slot a.
  static int opponentSlot(int a) { return a % 2 == 1 ? a - 1 : a + 1; }

  // ---- The hunt ------------------------------------------------------------
  // The board: a row for the player, then one for each of the map's rivals.
  void dashBoardInit();
  // Records a kill in the hunt: the points of the enemy's kind (the hunt
  // task's last entry for it, 0 without one) go to the killer's row, when
  // it has one. Returns them.
  std::int32_t recordKilledEnemy(std::int32_t charIndex, std::int32_t enemyIndex);

  // ---- The end of an event ---------------------------------------------------
  // Ends the game event of this map: ">>>" in the log, the overlay's clocks
  // stop, and after a pause (4 s for a tournament, 2 s for a hunt) the round
  // ends, won unless lost (a hunt only with the player on top of the board).
  // A second end while one waits is ignored.
  void endEvent(bool isLost);
  bool endingEvent() const { return ending_; }

  // ---- The NPCs' tasks -------------------------------------------------------
  // Deals the tasks of the map's fixed NPCs anew (not on an event map); a
  // deal already running gives way to this one.
  void resetAllStaticNpcTask();

 private:
  void subscribe();
  void unsubscribe();
  void triggerGameEvent(const MapEvent& e);
  void startHunt();
  void startDuel();
  void startTeamFight();
  engine::Routine waitBeforeEndEvent(bool isLost);
  engine::Routine resetAllNpcTask();
  void setShown(const char* name, bool shown);
  engine::GameObject* enemyRoot();
  bool ending_ = false;
  bool subscribed_ = false;
};
