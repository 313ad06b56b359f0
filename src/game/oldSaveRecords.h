#pragma once
// The records of the per-character save layout of older releases, read once
// by the conversion at start-up (SaveFileMigrate), and the old flat player
// record `PlayerData`, which the cloud profile still holds.
//
// An old slot was "char/save<N>/" with one folder per character ("0" the
// player, "1" and up the NPCs) and a few world files; every file held the
// JSON of one record, enciphered with the save cipher, not compressed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/playercontrolStats.h"
#include "game/taskData.h"
#include "model/characterRecords.h"
#include "model/petData.h"
#include "model/propertiesData.h"
#include "model/statsData.h"
#include "npc/talkWithPlayerData.h"
#include "toolbox/RecordJson.h"

class PetStats;
class PlayerStats;
class TaskMission;
class buffv2;

// "pet.txt": the character's pets.
struct petSaveData {
  petSaveData() = default;
  // One pet record made from each pet, in order.
  explicit petSaveData(const std::vector<std::shared_ptr<PetStats>>& pets);
  std::vector<::petData> petData;
};
RECORD_JSON(petSaveData, petData)

// "IAin.txt": things, skills, buffs, base attributes and (the player's) missions.
struct IAList {
  std::vector<::itemData> itemData;
  std::vector<::atkData> atkData;
  std::vector<::buffData> buffData;
  ::statsData statsData;
  std::vector<::taskData> taskdata;
};
RECORD_JSON(IAList, itemData, atkData, buffData, statsData, taskdata)

// "InGame": the character's relationships (its history there is not read).
struct InGameRelationShipData {
  std::int32_t charIndex = 0;
  std::vector<relationship> relationshipData;
};
RECORD_JSON(InGameRelationShipData, charIndex, relationshipData)

// "playerpos.txt" and "0/playerpos": where the player stood.
struct PlayerPosition {
  std::array<float, 3> currentPosInMap{};
  std::int32_t mapObjectIndex = 0;
};
RECORD_JSON_BY_HAND(PlayerPosition)

// "pos": an NPC's level, map, age, whether it stays, and its talks with the player.
struct NpcInGameSelfProfile {
  std::int32_t charIndex = 0;
  std::int32_t lv = 0;
  std::int32_t mapIndex = 0;
  std::int64_t age = 0;
  bool reMainInMap = false;
  talkWithPlayerData talkData;
};
RECORD_JSON(NpcInGameSelfProfile, charIndex, lv, mapIndex, age, reMainInMap, talkData)

// "FirstTimeTopUp": whether the first top-up bonus has been used.
struct firstTimeTopUp {
  bool done = false;
};
RECORD_JSON(firstTimeTopUp, done)

// The events held this year, beside the running one in "map/event".
struct doneEventData {
  std::vector<std::int32_t> done;
};
RECORD_JSON(doneEventData, done)

// A position of the old flat record.
struct CurrentPos {
  CurrentPos() = default;
  CurrentPos(float px, float py, float pz) : x(px), y(py), z(pz) {}
  std::array<float, 3> ToVector3() const { return {x, y, z}; }
  float x = 0, y = 0, z = 0;
};

// The old flat player record. Made from a player's stats it takes every
// field that has a partner of the same name and type there; ApplyTo gives
// them back. Fields without such a partner (`currentExp`, the 32-bit `exp`,
// `currentPos`, ...) keep their defaults either way.
class PlayerData {
 public:
  PlayerData() = default;
  // A missing stats object leaves every default.
  explicit PlayerData(const PlayerStats* stats);
  // A missing target logs "PlayerStats target is null!" and changes nothing.
  void ApplyTo(PlayerStats* target) const;

  std::string characterName;
  std::int32_t lv = 0, innate = 0;
  std::int64_t currentExp = 0, age = 0;
  bool canBreakThrough = false;
  float culmulatingexp = 0, currentHp = 0, currentKi = 0;
  std::int32_t trait = 0, index = 0;
  std::vector<std::shared_ptr<buffv2>> buffList;
  std::int32_t freePoint = 0, exp = 0;
  std::int64_t lvupexp = 0, rebornKi = 0;
  std::int32_t rebornNum = 0;
  std::int64_t yearMinus = 0;
  bool justDied = false, stayInMap = false;
  std::shared_ptr<bodyTraits> appearance = std::make_shared<bodyTraits>();
  bool isStaticNpc = false;
  std::int32_t currentMap = 0;
  bool isNpc = false;
  ::CurrentPos currentPos;
  std::int32_t gen = 0;
  bool breakthoughable = false;
  std::int64_t gold = 0, ownmerit = 0, gold1 = 0;
  std::int32_t daoPoint = 0;
  std::string teamName;
  std::int32_t teamIndex = 0;
  bool basicLoad = false, relationshipLoad = false, useless = false;
  std::vector<std::shared_ptr<TaskMission>> taskinv;
  std::int32_t tutorialSection = 0;
  std::vector<propertiesData> properties;
  playercontrolStats playerControlData;
  std::shared_ptr<PlayerMerit> Merit = std::make_shared<PlayerMerit>();
  std::string UpdateCCD = "aaaa0";
  bool justReborn = false;
  std::vector<::itemData> itemDatas;
};
