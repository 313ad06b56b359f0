#include <gtest/gtest.h>

#include "game/taskData.h"
#include "world/TaskMission.h"

namespace {

killpickSubMission sub(killpickSubType type, int target, int amount) {
  killpickSubMission s;
  s.subMType = type;
  s.targetIndex = target;
  s.targetAmount = amount;
  return s;
}

TEST(TaskMissionTest, TheSameNumberInTheSameLineIsTheSameMission) {
  TaskMission a, b;
  a.index = b.index = 4;
  a.mType = MissionType::killpick;
  b.mType = MissionType::lv;
  a.kpSetting.subMission.push_back(sub(killpickSubType::killEnemy, 1, 3));
  EXPECT_TRUE(a == b);
  b.missionMAINTYPE = 1;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(TaskMission::same(nullptr, nullptr));
  EXPECT_FALSE(TaskMission::same(&a, nullptr));
  EXPECT_FALSE(TaskMission::same(nullptr, &a));
  EXPECT_TRUE(TaskMission::same(&a, &a));
}

TEST(TaskMissionTest, KillsCountUpToTheTargetAndPicksFollowTheHeldAmount) {
  TaskMission m;
  m.mType = MissionType::killpick;
  m.kpSetting.subMission = {sub(killpickSubType::killEnemy, 7, 2), sub(killpickSubType::pick, 3, 5)};
  const taskCheck kill{killpickSubType::killEnemy, 7, 1, ThingType::material};
  EXPECT_FALSE(m.checkCompleteKillPick(kill));
  EXPECT_TRUE(m.checkCompleteKillPick(kill));
  EXPECT_TRUE(m.checkCompleteKillPick(kill));
  EXPECT_EQ(m.kpSetting.subMission[0].currentAmount, 2) << "a kill beyond the target leaves it at the target";
  EXPECT_FALSE(m.kpSetting.isCompleted());

  EXPECT_TRUE(m.checkCompleteKillPick({killpickSubType::pick, 3, 6, ThingType::material}));
  EXPECT_TRUE(m.kpSetting.isCompleted());
  EXPECT_FALSE(m.checkCompleteKillPick({killpickSubType::pick, 3, 2, ThingType::material}))
      << "selling some of the material lowers the progress";
  EXPECT_EQ(m.kpSetting.subMission[1].currentAmount, 2);
  EXPECT_TRUE(m.checkCompleteKillPick({killpickSubType::pick, 3, 9, ThingType::equipment}))
      << "only materials are picks; nothing else matched";
  EXPECT_EQ(m.kpSetting.subMission[1].currentAmount, 2);
}

TEST(TaskMissionTest, EveryMatchingSubMissionAdvancesInOneCheck) {
  killPickSetting twice;
  twice.subMission = {sub(killpickSubType::killEnemy, 7, 3), sub(killpickSubType::killEnemy, 7, 1)};
  EXPECT_FALSE(twice.checkComplete({killpickSubType::killEnemy, 7, 1, ThingType::material}));
  EXPECT_EQ(twice.subMission[0].currentAmount, 1);
  EXPECT_EQ(twice.subMission[1].currentAmount, 1);

  killPickSetting none;
  EXPECT_TRUE(none.isCompleted()) << "no sub-missions: completed at once";
  killPickSetting character;
  character.subMission = {sub(killpickSubType::killCharacter, 12, 1)};
  character.checkComplete({killpickSubType::killCharacter, 12, 1, ThingType::material});
  EXPECT_EQ(character.subMission[0].currentAmount, 0) << "characters are not counted here";
}

TEST(TaskMissionTest, ASavedMissionComesBackWithItsProgress) {
  TaskMission m;
  m.index = 9;
  m.missionMAINTYPE = 1;
  m.mType = MissionType::obelisk;
  m.targetLv = 3;
  m.taskDistributor = 14;
  m.taskRewardDistributor = 20;
  m.taken = true;
  m.kpSetting.subMission = {sub(killpickSubType::killEnemy, 2, 4)};
  m.kpSetting.subMission[0].currentAmount = 3;
  const nlohmann::json saved = taskData(m);
  const auto back = saved.get<taskData>().toTaskMission();
  EXPECT_TRUE(*back == m);
  EXPECT_EQ(back->mType, MissionType::obelisk);
  EXPECT_EQ(back->targetLv, 3);
  EXPECT_EQ(back->taskDistributor, 14);
  EXPECT_EQ(back->taskRewardDistributor, 20);
  EXPECT_TRUE(back->taken);
  ASSERT_EQ(back->kpSetting.subMission.size(), 1u);
  EXPECT_EQ(back->kpSetting.subMission[0].currentAmount, 3);
}

}  // namespace
