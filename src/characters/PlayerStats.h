#pragma once
// The player's stats: a character (character 0) with what only the player
// has: the main-mission progress and the held missions, the home map, the
// unlocked controls, the tutorial sections, the obelisks it owns and the
// counters of the premium currency (spirit stones).
//
// Creation and life, the currency and the save record are in
// PlayerStats.cpp; missions and obelisks in PlayerStatsMissions.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/playercontrolStats.h"
#include "model/CharacterStats.h"
#include "model/propertiesData.h"

class TaskMission;
struct taskCheck;
struct taskData;
enum class MissionType : std::int32_t;

class PlayerStats : public CharacterStats {
 public:
  // The start of a new player: the tutorial sections still to see.
  static std::vector<std::int32_t> initialTutorial();

  // ---- creation and life ----------------------------------------------------------
  // Not an NPC, character 0.
  void awake() override;
  // A new character: one obelisk record (map 8, level 1, round 0), the
  // tutorial, a merit record, level 1 at age 6 with the start currencies, no
  // missions, one jump and nothing unlocked, home at the first respawn map;
  // then the character build.
  void INIT(playerInitData* pI) override;
  // Name, team name and look.
  void setBasic(const playerInitData& i) override;
  // A new life after a rebirth: level 1, age 5 to 9, fresh attributes and
  // traits, the rebirth's merit total and Ki, the six default pieces worn.
  void reborn(const playerInitData& d);
  // Marks this save as brought up to date ("aaaa0" + the save's name = 1,
  // once) and readies the merit record.
  void checkNewUpdate();
  // The character's breakthrough, then the main interface shows what it
  // changed: health, attack, defence and Ki from before it and after.
  void BreakThrough() override;
  void killedEnemy(StatsObject* enemy) override;
  void addKillMerit(int level);
  float getexpratio() const;
  const std::vector<std::int32_t>& getTutorial() const { return tutorialIndex; }

  // ---- premium currency -----------------------------------------------------------
  // A gain of 1 or more counts as earned, anything else as used; then the
  // stones change.
  void takeGold1(std::int64_t g) override;

  // ---- skills -----------------------------------------------------------------------
  // The stored skills come back and the skill bar is drawn again from them.
  void loadSkill(const std::vector<atkData>& dataL) override;

  // ---- missions -------------------------------------------------------------------
  // The held mission that is the same mission as `t`, or none.
  std::shared_ptr<TaskMission> checkNotDuplicate(const TaskMission& t) const;
  void addTask(std::shared_ptr<TaskMission> t);
  bool removeTask(const TaskMission& t);
  // One copy of each mission (the first), and of the main missions only the
  // one of the highest number.
  void removeMissionDuplicate();
  // Main missions first; otherwise the order stays.
  void sortTaskInv();
  void loadMISSION(const std::vector<taskData>& list);
  // The highest main mission held (which becomes the progress), or the
  // progress when none is held.
  int getHighestMain();
  // Offers a kill or a pick to every kill-and-pick mission; true when any
  // reported progress. A main one that did points the guide at its target.
  bool checkMisson(const taskCheck& c);
  // A level or obelisk round reached: true when a mission of that kind asks
  // for at most `value`.
  bool checkStatsMission(int value, MissionType kind);

  // ---- obelisks -------------------------------------------------------------------
  propertiesData* getProperties(int mapindex, propertyType type);
  // -1 for the current map's record; none when that map holds none.
  propertiesData* getCurrentObeliskData(int index);
  // Hands the current map's record to its "OBELISK".
  void loadObelisk();
  // The current map's obelisk one level up; on a map without one of the
  // player's obelisks nothing changes and a line is logged.
  void upgradeObelisk();
  // The current map's next round; 0 and a log line on a map without one.
  int nextObeliskRound();
  // The map the player is on.
  int currentMapIndex() const;

  // ---- save record ----------------------------------------------------------------
  // A player record (PlayerStatsData) also gets the player's own fields.
  void ToSaveData(CharacterStatsData& record) override;
  void LoadFromData(const CharacterStatsData& record) override;

  // ---- fields ---------------------------------------------------------------------
  std::int32_t currentMainM = 0;
  std::int32_t currentInn = 0;
  std::string teamName;
  std::int32_t tutorialSection = 0;
  std::vector<propertiesData> properties;
  playercontrolStats playerControlData;
  bool justReborn = false;
  std::int64_t ChargedGem = 0;
  std::int64_t EarnGem = 0;
  std::int64_t UsedGem = 0;
  std::vector<std::shared_ptr<TaskMission>> taskinv;
  std::vector<std::int32_t> tutorialIndex = initialTutorial();
  std::string UpdateCCD = "aaaa0";

 private:
  // The first map the player can come back to life on.
  static int firstRespawnMap();
  // Points the guide arrow at the mission's next target.
  static void pointGuideAt(const TaskMission& t);
};
