#pragma once
// A mission an NPC gives to the player: its kind, its number within the main
// (story) or side line, the level or obelisk round it asks for, and for a
// kill-and-pick mission its sub-missions with their progress.
//
// Two missions are the same mission when they have the same number in the
// same line, whatever their progress.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/thingIdentity.h"
#include "toolbox/RecordJson.h"
#include "world/pathFindTarget.h"
#include "world/taskv2.h"

enum class MissionType : std::int32_t { delivery = 0, killpick = 1, lv = 2, smain = 3, endgame = 4, reward = 5, obelisk = 6 };
enum class killpickSubType : std::int32_t { killEnemy = 0, killCharacter = 1, pick = 2 };

// One piece of mission progress: a kill (the killed one's index, amount 1)
// or a pick (the item's index and the amount now held of it).
struct taskCheck {
  killpickSubType subT = killpickSubType::killEnemy;
  std::int32_t targetIdentity = 0;
  std::int64_t amount = 1;
  ThingType targetItemT = ThingType::material;
};

struct killpickSubMission {
  // Kills: the progress reached the target. Picks: `amount` (the held amount;
  // -1 for the last one counted) reached it.
  bool isCompleted(std::int64_t amount) const;
  // A kill adds to the progress (held within 0 and the target); a pick
  // replaces it by the amount held. Returns whether it is completed.
  bool addProgress(std::int64_t amount);
  void resetSubMission() { currentAmount = 0; }

  killpickSubType subMType = killpickSubType::killEnemy;
  std::int32_t targetIndex = 0;
  std::int32_t targetItemType = 0;
  std::int32_t mapIndex = 0;
  std::int32_t targetAmount = 0;
  std::int32_t currentAmount = 0;
};
RECORD_JSON(killpickSubMission, subMType, targetIndex, targetItemType, mapIndex, targetAmount, currentAmount)

struct killPickSetting {
  // Every sub-mission is completed (so is an empty list).
  bool isCompleted() const;
  // Advances the sub-missions the check is about; true when all of them are
  // completed, or when none was about it.
  bool checkComplete(const taskCheck& c);

  std::vector<killpickSubMission> subMission;
};

class TaskMission : public taskClone<TaskMission> {
 public:
  std::string className() const override { return "TaskMission"; }
  const Dialog* getDialog() const override { return &dialog; }
  void setUp() override { tasktype = TaskType::mission; }

  bool getIsmain() const { return missionMAINTYPE == 1; }
  MissionType getMissionType() const { return mType; }
  bool checkCompleteKillPick(const taskCheck& c) { return kpSetting.checkComplete(c); }
  // By kind: a delivery or the end of the story always; kills and picks when
  // every sub-mission is; a level or an obelisk round once the player has
  // reached it; the others never by themselves.
  bool getIsCompleted() const;
  // Where the guide should take the player next: the reward giver once
  // there is nothing left to do, the player's obelisk, the map of the next
  // monster to hunt, else a mission board (side missions) or the reward
  // giver (main ones). Map -1 when there is nowhere to go.
  ::pathFindTarget getPathFindTarget() const;

  // The same mission: the same number in the same line. Two absent missions
  // are the same, an absent and a present one are not.
  static bool same(const TaskMission* a, const TaskMission* b);
  friend bool operator==(const TaskMission& a, const TaskMission& b) {
    return a.index == b.index && a.missionMAINTYPE == b.missionMAINTYPE;
  }

  std::int32_t taskDistributor = 0;
  std::int32_t taskRewardDistributor = 0;
  MissionType mType = MissionType::delivery;
  bool taken = false;
  std::int32_t missionDialogStartLine = 0;
  std::int32_t missionMAINTYPE = 0;
  std::int32_t index = 0;
  std::int32_t level = 0;
  killPickSetting kpSetting;
  std::int32_t targetLv = 0;
  // The offering talk.
  Dialog dialog;
};
