#pragma once
// The manager of the character population beside the central game object.
// It owns the list of every character record (the player's at index 0, then
// every NPC: a record's position is its character index), makes the family
// links of a new world and places its NPCs on the maps, keeps the lists of
// who is present on the current map and the controllers behind their
// transforms, and holds the table of teams that outlives map changes.
//
// It is also the director of the NPCs present: on timers it sends some to
// farm and pairs others for meet-ups (with each other at a meeting point, or
// with the player for a talk), gathers them while a rune-stone is defended,
// starts and ends duels and team fights, and at the year's end moves the
// NPCs over the maps.
//
// Records, presence lists and the look-ups' rebuild are in
// NpcManagerRegistry.cpp; the other look-ups in NpcManager.cpp; families,
// first placement and the yearly move in NpcManagerWorld.cpp; the team table
// in NpcManagerTeams.cpp; start-up and the map-change hooks in
// NpcManagerLife.cpp; the timed decisions and meet-ups in
// NpcManagerDecisions.cpp, the meeting points in NpcManagerMeetings.cpp;
// duels in NpcManagerDuels.cpp and team fights in NpcManagerTeamFight.cpp.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "npc/busyPair.h"
#include "npc/subTeam.h"
#include "npc/teamData.h"

class CharacterControllerv1;
class CharacterStats;
class Controller2D;
class MapObject;
class Team;
class Timer;
class parentController2D;
namespace engine {
class Transform;
}
namespace StaticTool {
struct ControllerTypePair;
}

class NpcManager : public engine::Component {
 public:
  // The manager beside the central game object, or null.
  static NpcManager* current();

  NpcManager();
  ~NpcManager() override;

  // ---- records ------------------------------------------------------------
  // Every character: index 0 the player's record, then the NPCs' (NpcStats).
  std::vector<std::shared_ptr<CharacterStats>> npcDatabase;
  // The record at that position (for 0 the live player's once there is a
  // player); none outside the list (or a character of the map with that
  // index when the list is empty).
  std::shared_ptr<CharacterStats> getChar(int index) const;
  // The player's record becomes entry 0 (index 0).
  void setPlayerRecord(std::shared_ptr<CharacterStats> player);

  // ---- a new world (NpcManagerWorld.cpp) ----------------------------------
  // The families: every record below generation 4 gets a mother and a
  // father from the next generation, and the children of one parent become
  // siblings. The player (generation 0) gets parents and no siblings.
  void charRelationShipInit();
  // The first placement of every NPC: a static NPC on the town that lists
  // it, any other on a map of its level with room (13 on a town, 5
  // elsewhere, counting the map's static NPCs), or on a random town.
  void npcPositionInit();
  // The maps of the world (the map manager's list).
  std::vector<std::shared_ptr<MapObject>> map;

  // ---- presence on the current map ---------------------------------------
  // The characters that the manager may give work to: the player, then the
  // characters present that are not static and lead or have no team.
  std::vector<engine::Handle<CharacterControllerv1>> availableNpc;
  // Every character present on the current map, the player included.
  std::vector<engine::Handle<CharacterControllerv1>> allInMapNpc;
  // Sets the characters present, rebuilds availableNpc and the look-ups.
  // Throws what updateControllerDict throws.
  void enterMapResetPlayerList(const std::vector<CharacterControllerv1*>& list);
  // The same between stopping and restarting the decisions; a failure of
  // the look-ups is an error line.
  void reloadNPCALL(const std::vector<CharacterControllerv1*>& list);
  // Drops the characters that are gone and reloads the rest.
  void removeMapNpcNull();
  // Rebuilds availableNpc from allInMapNpc.
  void checkNpcGroup();
  // A character leaves the map (or died): out of the lists and look-ups.
  void removePlayerFromMap(CharacterControllerv1& character);

  // ---- controllers by transform -------------------------------------------
  // The controllers of the actors present (characters and their equipped
  // pets), by their transform.
  std::map<const engine::Transform*, engine::Handle<parentController2D>> controllerDict;
  // Clears the look-ups and adds every character and its equipped pets. A
  // transform met twice throws std::runtime_error (what was added before it
  // stays).
  void updateControllerDict(const std::vector<CharacterControllerv1*>& list);
  // Adds or replaces the pet's entry.
  void addPetToDict(parentController2D& pet) { addToDict(pet); }
  // Adds or replaces the actor's entry.
  void addToDict(parentController2D& actor);
  // The controller of the actor at the transform, or null.
  parentController2D* controllerOf(const engine::Transform* t) const;

  // ---- teams (NpcManagerTeams.cpp) ----------------------------------------
  // The saved teams whose leader is on the current map.
  std::vector<teamData> teamInMap;
  // Every saved team of the world by its leader's index; none before a
  // world is loaded or begun.
  std::optional<std::map<std::int32_t, teamData>> teamTable;
  // Stores a valid record under its leader (a new table when there is none).
  void addTeam(const teamData& record);
  // After a change of a team ("addmember", "memberremove", "leaderchange",
  // "disband") whose leader had the index previousIndex; no team removes it.
  void modifyTeam(std::int32_t previousIndex, const Team* team, const std::string& action);
  // A new table of the valid records; those naming a character outside the
  // population are dropped with an error line.
  void LoadAllTeam(const std::vector<teamData>& list);
  // The valid records in the table's order; empty without a table.
  std::vector<teamData> getAllValidTeam() const;

  // Who attacks whom on the current map.
  subTeamManager steamManager;

  // ---- decisions (NpcManagerDecisions.cpp) -------------------------------
  // The meet-ups paired and not yet over, in the order they were paired.
  std::vector<busyPair> busyPairs;
  // The next meet-up's number.
  int pairIndex = 0;
  // Meeting points of the current map and the last one handed out.
  std::vector<std::array<float, 3>> safePoints;
  int currentSafePoint = 0;
  float breakRate = 200.0f;
  // The player's "interact" setting as a fraction (0 to 1), and the seconds
  // between two NPC approaches to the player it gives.
  float interactRatio = 0.0f;
  float playerInteractTimer = 220.0f;
  // The player defends a rune-stone: no decisions, the NPCs gather.
  bool inObelisk = false;
  // The timed decisions run.
  bool isAssigning = false;
  // While set, no NPC walks up to the player.
  std::unique_ptr<Timer> playerAskTimer;
  // The meet-up routine while it runs.
  engine::RoutineHandle handlePair;

  // The timed decisions start (unless a rune-stone is defended, a panel or a
  // talk is open or a team fight runs) and stop.
  void StartAssigningNPC();
  void stopAssigningNPC();
  // The names the timed decisions are scheduled under.
  static constexpr const char* kNormalBrain = "npcNormalBrain";
  static constexpr const char* kFarmBrain = "npcEnemyKillSubBrain";
  static constexpr const char* kHuntBrain = "npcEnemyKillBrain";
  // Half of the free NPCs seek a partner for a meet-up.
  virtual void npcNormalBrain();
  // Off the towns: free NPCs go farming on 59 draws in 100.
  virtual void npcEnemyKillSubBrain();
  // In a hunt: every free NPC goes farming.
  virtual void npcEnemyKillBrain();
  // One NPC farms: alone on its own, in a team mostly on its own and now
  // and then with the whole team on an active boss.
  void handleFarm(CharacterControllerv1& npc);
  // A partner for the NPC: false when there is none.
  bool assignForMeetUpTask(CharacterControllerv1& npc);
  // Pairs the two under the next meet-up number; the meet-up routine takes
  // the pairs in turn.
  void addPairIndex(CharacterControllerv1& a, CharacterControllerv1& b);
  // Starts the meet-up: two NPCs walk to a meeting point, or the NPC walks
  // up to the player with a talk.
  void handleMeetUp(busyPair& pair);
  // The meet-up is over (by its pair, or by its number).
  void endMeetUp(const busyPair& pair);
  void endMeetUp(int index);
  // The meet-up of that number is broken off by one of its characters.
  void assignedNpcGotInterupted(CharacterControllerv1& character, int index);
  // The meeting points: the children of the map's "ALLYSPAWNPOINTS" whose
  // names are not digits only, read again after every map change.
  void setupSafePoint();
  // The next meeting point in turn (the first is handed out last); `fallback`
  // on a map without any.
  engine::Vec3 getSafePoint(engine::Vec3 fallback);
  // The same, with the map's respawn point as the fallback.
  engine::Vec3 getSafePoint();

  // The seconds between the NPCs' approaches to the player, from the stored
  // "interact" (percent): (1.1 - percent / 100) × 200 (NpcManagerInteract.cpp).
  void updateInteractRatio();

  // A rune-stone defence starts: no decisions, and the free NPCs outside
  // the player's team gather at the map's "gatherPoint". It ends: the
  // decisions start again.
  void setInObelisk();
  void setOffObelisk();

  // The year's end: every NPC is a year older and forgets this year's duel
  // and gift with the player, and the NPCs move over the maps: those of the
  // player's map stay, the others go to an open map of their level.
  void npcDistribute();
  void endOfyear() { npcDistribute(); }
  // The player died: every routine and timed call of the manager stops.
  void playerDied();

  // ---- duels (NpcManagerDuels.cpp) ----------------------------------------
  // The last duel's two characters.
  engine::Handle<CharacterControllerv1> fighter0;
  engine::Handle<CharacterControllerv1> fighter1;
  // The running team fight's routine.
  engine::RoutineHandle teamFightCo;
  // The teams of the running (or last) team fight: pt holds the player when
  // the player takes part.
  std::shared_ptr<Team> pt;
  std::shared_ptr<Team> et;
  // The fighters of pt and et, leader first.
  std::vector<engine::Handle<CharacterControllerv1>> pController;
  std::vector<engine::Handle<CharacterControllerv1>> eController;

  // A duel between the two, for fun (to low health) or serious (to the
  // death; a fighter with a team makes it a team fight).
  void setPvpFight(CharacterControllerv1& i, CharacterControllerv1& j, bool forFun);
  void newPvp(CharacterControllerv1& i, CharacterControllerv1& j, const StaticTool::ControllerTypePair& sides, bool forFun);
  // Ends the duel or team fight: the fighters leave it, the relations move
  // (for fun), the hosting event ends (on an event map) or the teams leave
  // their team fight.
  virtual void pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop);
  // A team fight between the two teams on the sides given.
  void setTeamFight(std::shared_ptr<Team> s, std::shared_ptr<Team> e, const StaticTool::ControllerTypePair& sides);
  engine::Routine teamFight(std::shared_ptr<Team> ours, std::shared_ptr<Team> theirs, bool playerInTeamFight);

  // ---- life (NpcManagerLife.cpp) ------------------------------------------
  void awake() override;
  // The year's end is heard from the calendar beside the manager, whichever
  // of the two was added first: on enabling, and again at the start.
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;
  void MapChangeStart();
  void MapChangeEnd();

 protected:
  // The manager's draws (tests fix them): a whole number from low to high
  // inclusive, a fraction from low to high.
  virtual int drawWhole(int low, int high);
  virtual float drawRatio(float low, float high);

 private:
  engine::Routine waitForResource();
  engine::Routine IHandlePair();
  void hearYearEnd();
  void subscribeWorld();
  void unsubscribeWorld();
  // A map change drops the meet-ups; those not started free their characters.
  void emptyBusyPairs();
  // The timed decisions of the current map.
  void scheduleDecisions();
  void cancelDecisions();
  busyPair* pairOf(int index);
  // The player's record, or null.
  CharacterStats* playerRecord() const;
  bool subscribed_ = false;
  // A team fight is set up and has not reached its end.
  bool teamFightRuns_ = false;
  // The first map's characters have been listed.
  bool mapListed_ = false;
};
