#pragma once
// The manager of the character population beside the central game object.
// It owns the list of every character record (the player's at index 0, then
// every NPC: a record's position is its character index), makes the family
// links of a new world and places its NPCs on the maps, keeps the lists of
// who is present on the current map and the controllers behind their
// transforms, and holds the table of teams that outlives map changes.
//
// Records, presence lists and the look-ups' rebuild are in
// NpcManagerRegistry.cpp; the rest of the look-ups, duels and decisions in
// NpcManager.cpp; families and first placement in NpcManagerWorld.cpp; the
// team table in NpcManagerTeams.cpp; start-up and the map-change hooks in
// NpcManagerLife.cpp.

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

  // ---- decisions and duels ------------------------------------------------
  // The job pairings now running, by their index.
  std::set<int> busyPairs;
  int pairIndex = 0;
  // The last duel's two characters.
  engine::Handle<CharacterControllerv1> fighter0;
  engine::Handle<CharacterControllerv1> fighter1;
  // Meeting points of the current map and the last one handed out.
  std::vector<std::array<float, 3>> safePoints;
  int currentSafePoint = 0;
  float breakRate = 200.0f;
  float interactRatio = 0.0f;
  float playerInteractTimer = 0.0f;
  bool inObelisk = false;
  // The periodic decisions run.
  bool isAssigning = false;
  // While set, no NPC walks up to the player.
  std::unique_ptr<Timer> playerAskTimer;
  engine::RoutineHandle handlePair;

  // The meeting points: the children of the map's "ALLYSPAWNPOINTS", read
  // again after every map change (NpcManagerMeetings.cpp).
  void setupSafePoint();
  // The next meeting point in turn (the first is handed out last); `fallback`
  // on a map without any.
  engine::Vec3 getSafePoint(engine::Vec3 fallback = {});
  // The meet-up of that pairing is over.
  void endMeetUp(int index);
  // Remembers a running pairing.
  void addPairIndex(int index) { busyPairs.insert(index); }
  // The pairing of that index is broken off by one of its characters.
  void assignedNpcGotInterupted(CharacterControllerv1& character, int index);
  // Ends the duel between the loser and the winner: both leave it (a
  // friendly duel gives both their health back).
  void pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop);
  // The periodic decisions start and stop.
  void StartAssigningNPC();
  void stopAssigningNPC();
  // The year's end: every NPC is a year older and forgets this year's duel
  // and gift with the player.
  void npcDistribute();
  // The player died: every routine and timed call of the manager stops.
  void playerDied();

  // The seconds between the NPCs' approaches to the player, from the stored
  // "interact" (percent, into interactRatio): (1.1 - ratio) × 200
  // (NpcManagerInteract.cpp).
  float playerInteractInterval = 220.0f;
  void updateInteractRatio();

  // ---- life (NpcManagerLife.cpp) ------------------------------------------
  void awake() override;
  // The year's end is heard from the calendar beside the manager, whichever
  // of the two was added first: on enabling, and again at the start.
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;
  void MapChangeStart();
  void MapChangeEnd();

 private:
  engine::Routine waitForResource();
  void hearYearEnd();
  void subscribeWorld();
  void unsubscribeWorld();
  void emptyBusyPairs() { busyPairs.clear(); }
  bool subscribed_ = false;
  // The first map's characters have been listed.
  bool mapListed_ = false;
};
