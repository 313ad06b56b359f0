// The held mission's saved form as it stands in a save file: every member in
// its place and order, parts that are none written as their defaults, and
// the same text read back and written again.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/taskData.h"
#include "toolbox/StaticToolFiles.h"

namespace {

// A side mission's record with a reward of every kind of part.
taskData sideRecord() {
  taskData d;
  d.interactiontype = interactionType::yesnotalk;
  d.tasktype = TaskType::init;
  d.missionMAINTYPE = 0;
  d.index = 6;
  d.level = 20;
  d.taken = true;
  d.mType = MissionType::killpick;
  d.dialog = Dialog({"label", "hunt them"});
  d.taskRewardDistributor = 5;
  rewardData r;
  r.gold = 500;
  r.exp = 80;
  r.emoPoint = 3;
  itemData pill;
  pill.thingT = 2;
  pill.index = 1;
  pill.amount = 3;
  // The second entry has no item but keeps its amount, to show that an absent item is written as
  // an empty object and does not drop out of the list.
  r.rewardItems = {{pill, 3}, {std::nullopt, 1}};
  r.equipSkill = true;
  atkData skill;
  skill.index = 6;
  // The skill reward is set and the controller reward is left out, so one record shows both forms:
  // a full object and {}.
  r.skillReward = skill;
  r.rewardGiver = 12;
  d.reward = r;
  d.taskDistributor = 4;
  d.isCompleted = true;
  d.missionDialogStartLine = 2;
  killPickSetting kp;
  killpickSubMission kill;
  kill.targetIndex = 3;
  kill.targetAmount = 5;
  kill.currentAmount = 2;
  kp.subMission = {kill};
  d.kpSetting = kp;
  d.targetLv = 30;
  return d;
}

// Enums are stored as their numbers, so yesnotalk and killpick both appear as 1. Members that
// sideRecord leaves alone, such as the item's subT or the goal's mapIndex, are written with their
// defaults and not skipped. Since the text is compared whole, a renamed, added or moved member
// breaks the match.
const std::string kSideText =
    R"({"interactiontype":1,"tasktype":0,"missionMAINTYPE":0,"index":6,"level":20,"taken":true,"mType":1,)"
    R"("dialog":{"dialogL":["label","hunt them"]},"taskRewardDistributor":5,)"
    R"("reward":{"gold":500,"exp":80,"emoPoint":3,"rewardItems":[)"
    R"({"item":{"thingT":2,"subT":0,"index":1,"amount":3,"equiped":false,"equipedSlot":0,)"
    R"("equipmentAttribute":{"atype":[],"mtype":[],"value":[],"rankCate":0}},"amount":3},)"
    R"({"item":{},"amount":1}],"equipSkill":true,)"
    R"("skillReward":{"index":6,"level":0,"exp":0,"equipedSlot":0,"equiped":false},"rewardGiver":12,)"
    R"("controllerReward":{}},"taskDistributor":4,"isCompleted":true,"missionDialogStartLine":2,)"
    R"("kpSetting":{"subMission":[{"subMType":0,"targetIndex":3,"targetItemType":0,"mapIndex":0,)"
    R"("targetAmount":5,"currentAmount":2}]},"targetLv":30})";

TEST(taskDataRecordTest, ASideMissionIsWrittenInItsStoredForm) {
  EXPECT_EQ(StaticTool::ToUtilityJson(sideRecord()), kSideText);
}

TEST(taskDataRecordTest, TheStoredFormReadsBackToTheSameText) {
  taskData read;
  // Starts from the fixed text and not from freshly written output, so a change made to both the
  // writer and the reader cannot hide itself.
  ASSERT_TRUE(StaticTool::FromUtilityJson(kSideText, read));
  EXPECT_EQ(read.index, 6);
  EXPECT_EQ(read.interactiontype, interactionType::yesnotalk);
  ASSERT_TRUE(read.reward);
  EXPECT_EQ(read.reward->rewardGiver, 12);
  ASSERT_EQ(read.reward->rewardItems.size(), 2u);
  EXPECT_FALSE(read.reward->rewardItems[1].item) << "an empty item object is none";
  EXPECT_FALSE(read.reward->controllerReward);
  ASSERT_TRUE(read.kpSetting);
  EXPECT_EQ(read.kpSetting->subMission.at(0).currentAmount, 2);
  // Writing the record again proves that nothing was lost on the way, including members not
  // checked one by one above.
  EXPECT_EQ(StaticTool::ToUtilityJson(read), kSideText);
}

// A record without dialog, reward or setting writes each as its default; a
// member the file lacks keeps the record's default.
TEST(taskDataRecordTest, PartsThatAreNoneAreWrittenAsTheirDefaults) {
  taskData bare;
  // Only two members are given. The written text shows what the others default to: interactiontype
  // is 2 and the reward giver -1, while the rest are zero, false or empty. A missing reward is
  // written as a complete default object, unlike a missing item or skill inside it, which becomes
  // {}.
  ASSERT_TRUE(StaticTool::FromUtilityJson(R"({"index":2,"mType":2})", bare));
  EXPECT_FALSE(bare.dialog);
  EXPECT_FALSE(bare.reward);
  EXPECT_EQ(bare.missionMAINTYPE, 0);
  EXPECT_EQ(StaticTool::ToUtilityJson(bare),
            R"({"interactiontype":2,"tasktype":0,"missionMAINTYPE":0,"index":2,"level":0,"taken":false,"mType":2,)"
            R"("dialog":{"dialogL":[]},"taskRewardDistributor":0,)"
            R"("reward":{"gold":0,"exp":0,"emoPoint":0,"rewardItems":[],"equipSkill":false,"skillReward":{},)"
            R"("rewardGiver":-1,"controllerReward":{}},"taskDistributor":0,"isCompleted":false,)"
            R"("missionDialogStartLine":0,"kpSetting":{"subMission":[]},"targetLv":0})");
}

TEST(taskDataRecordTest, AMemberOfTheWrongKindFailsTheReadNamingIt) {
  taskData d;
  engine::LogCapture log;
  // A string stands where a flag belongs. The read returns false instead of converting it, and the
  // capture, opened beforehand, receives the message with the member's name.
  EXPECT_FALSE(StaticTool::FromUtilityJson(R"({"index":2,"taken":"yes"})", d));
  EXPECT_TRUE(log.contains("taken")) << "the failure names the member";
}

}  // namespace
