#pragma once
// A mission an NPC or a mission board gives to the player: deliver a
// message, kill monsters or someone, pick materials, reach a level, hold an
// obelisk of a given round, or take a gift. The player accepts it in a yes
// or no talk, keeps it, makes progress as it kills and picks, and hands it
// in at the reward giver, whose talk then ends in the reward.
//
// Two missions are the same mission when they have the same number in the
// same line (main or side), whatever their progress.
//
// TaskMission.cpp holds the progress and completion, TaskMissionTalk.cpp
// the lines, placeholders and hand-in, TaskMissionGuide.cpp where the guide
// points and what the mission tab shows of the reward giver.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/thingIdentity.h"
#include "toolbox/RecordJson.h"
#include "world/pathFindTarget.h"
#include "world/reward.h"
#include "world/taskv2.h"

class CharacterStats;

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
  // Kills: the progress reached the target. Picks with an amount: that
  // amount reached it; with -1 the amount held now is looked up (and kept as
  // the progress), nothing held being not completed.
  bool isCompleted(std::int64_t amount) const;
  // A kill adds to the progress (held within 0 and the target); a pick
  // replaces it by the amount held. The HUD shows the progress. Returns
  // whether it is completed.
  bool addProgress(std::int64_t amount);
  void resetSubMission() { currentAmount = 0; }
  // A new item of the target material; none without an item database.
  std::shared_ptr<Things> getTargetMaterial() const;
  // The identity of the target material.
  materialIdentity targetMaterial() const;

  killpickSubType subMType = killpickSubType::killEnemy;
  std::int32_t targetIndex = 0;
  std::int32_t targetItemType = 0;
  std::int32_t mapIndex = 0;
  std::int32_t targetAmount = 0;
  // Progress; a completion check of a pick brings it up to the amount held.
  mutable std::int32_t currentAmount = 0;
};
RECORD_JSON(killpickSubMission, subMType, targetIndex, targetItemType, mapIndex, targetAmount, currentAmount)

struct killPickSetting {
  // Every sub-mission is completed (so is an empty list), or the developer
  // switch completes every mission.
  bool isCompleted() const;
  // Advances the sub-missions the check is about; true when all of them are
  // completed, or when none was about it.
  bool checkComplete(const taskCheck& c);
  // The same list: the same kinds and targets, position by position.
  friend bool operator==(const killPickSetting& a, const killPickSetting& b);
  std::int32_t hashCode() const;

  std::vector<killpickSubMission> subMission;
};

class TaskMission : public taskClone<TaskMission> {
 public:
  TaskMission() { tasktype = TaskType::mission; }
  std::string className() const override { return "TaskMission"; }
  void setUp() override { tasktype = TaskType::mission; }

  // ---- who gives it ----------------------------------------------------------
  // The records of the giver and of the reward giver in the population.
  std::shared_ptr<CharacterStats> getDistributor() const;
  std::shared_ptr<CharacterStats> getRewardGiver() const;
  void setDistributor(std::int32_t npcIndex) { taskDistributor = npcIndex; }
  void setRewardGiver(std::int32_t npcIndex) { taskRewardDistributor = npcIndex; }
  const std::shared_ptr<CharacterStats>& getRawDistributor() const { return Distributor; }
  const std::shared_ptr<CharacterStats>& getRawRewardGiver() const { return RewardGiver; }

  // ---- progress (TaskMission.cpp) ----------------------------------------------
  bool getIsmain() const { return missionMAINTYPE == 1; }
  MissionType getMissionType() const { return mType; }
  bool checkCompleteKillPick(const taskCheck& c) { return kpSetting.checkComplete(c); }
  // By kind: a delivery or the end of the story always; kills and picks when
  // every sub-mission is; a level or an obelisk round once the player has
  // reached it; the others never by themselves.
  bool getIsCompleted() const;

  // ---- the talk (TaskMissionTalk.cpp) ----------------------------------------------
  // The offering talk; while it is handed in, the hand-in talk (a made-up
  // one of a single thanking line when the mission has none, and no line at
  // all for a delivery).
  const Dialog* getDialog() const override;
  // Lines from the first one about a sub-mission on are given their values anew.
  bool needNewDict(int line) const override;
  // The values of a line (see fillDict), as far as they are known now.
  TaskDict getDict(int line) const override;
  // The values of a line. Names that are still being looked up arrive later
  // in the same map; while "wait" is "true" the caller waits until both
  // "target" and "location" are in it.
  std::shared_ptr<TaskDict> fillDict(int line) const;
  // Accepting: the speaker stops offering it and the player takes it.
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  // The hand-in: the reward giver is set, the picked materials are given
  // up, and the player takes the reward.
  void rewarding(parentController2D* speaker, PlayerControllerv4* player) override;

  // ---- guiding (TaskMissionGuide.cpp) ----------------------------------------------
  // Where the guide should take the player next: the reward giver once
  // there is nothing left to do, the player's obelisk, the map of the next
  // monster to hunt, else a mission board (side missions) or the reward
  // giver (main ones). Map -1 when there is nowhere to go.
  ::pathFindTarget getPathFindTarget() const;
  ::pathFindTarget getPathFindTaskGiver() const;
  // For the mission tab: who takes it back (the reward giver's name, or the
  // mission boards for a side mission) and on which maps; called back once
  // the names are looked up.
  void getRewardGiverAndMap(std::function<void(const std::string&, const std::vector<std::int32_t>&)> done) const;

  // ---- sameness ------------------------------------------------------------------
  // Two absent missions are the same, an absent and a present one are not.
  static bool same(const TaskMission* a, const TaskMission* b);
  friend bool operator==(const TaskMission& a, const TaskMission& b) {
    return a.index == b.index && a.missionMAINTYPE == b.missionMAINTYPE;
  }
  std::int32_t hashCode() const;

  // ---- fields ----------------------------------------------------------------------
  std::int32_t taskDistributor = 0;
  std::int32_t taskRewardDistributor = 0;
  std::shared_ptr<CharacterStats> Distributor;
  std::shared_ptr<CharacterStats> RewardGiver;
  MissionType mType = MissionType::delivery;
  Dialog dialog;
  Dialog completeDialog;
  ::reward reward;
  bool taken = false;
  std::int32_t missionDialogStartLine = 0;
  std::int32_t missionMAINTYPE = 0;
  std::int32_t index = 0;
  std::int32_t level = 0;
  killPickSetting kpSetting;
  std::int32_t targetLv = 0;

 private:
  // The hand-in talk made up when the mission brings none.
  mutable Dialog madeCompleteDialog_;
};

template <>
struct std::hash<TaskMission> {
  size_t operator()(const TaskMission& t) const { return static_cast<size_t>(static_cast<std::uint32_t>(t.hashCode())); }
};
template <>
struct std::hash<killPickSetting> {
  size_t operator()(const killPickSetting& s) const {
    return static_cast<size_t>(static_cast<std::uint32_t>(s.hashCode()));
  }
};
