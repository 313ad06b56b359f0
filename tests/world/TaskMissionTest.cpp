/*
 * Pins the rules of a mission without a running game: what makes two missions equal, how kills and
 * picks advance it, when it counts as completed, what survives saving and which talk it offers.
 * Progress lives in the sub-missions of the kill-and-pick setting, which the checks update in
 * place, so the order of calls within a test matters. Identity rests on the number and the line
 * alone, which is why the tests compare the other fields one by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/taskData.h"
#include "world/TaskMission.h"

namespace {

// Leaves the current amount at its default, so a sub-mission made here starts without progress.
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
  // The two missions differ in kind and in content, and still compare equal because neither is
  // looked at.
  a.mType = MissionType::killpick;
  b.mType = MissionType::lv;
  a.kpSetting.subMission.push_back(sub(killpickSubType::killEnemy, 1, 3));
  EXPECT_TRUE(a == b);
  b.missionMAINTYPE = 1;
  EXPECT_FALSE(a == b);
  // Two nulls are the same mission, one null against a mission is not, whichever side it stands
  // on.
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
  // The result tells whether the sub-missions matching this event have reached their target: 1 of
  // 2 gives false, 2 of 2 true, and a third kill true again with the count held at 2.
  EXPECT_FALSE(m.checkCompleteKillPick(kill));
  EXPECT_TRUE(m.checkCompleteKillPick(kill));
  EXPECT_TRUE(m.checkCompleteKillPick(kill));
  EXPECT_EQ(m.kpSetting.subMission[0].currentAmount, 2) << "a kill beyond the target leaves it at the target";
  // The whole setting is still open because the pick has not begun.
  EXPECT_FALSE(m.kpSetting.isCompleted());

  // For a pick the amount is the total now held and replaces the progress, whereas a kill adds to
  // it. Holding 6 meets the target of 5; the 2 in the next call set it back below.
  EXPECT_TRUE(m.checkCompleteKillPick({killpickSubType::pick, 3, 6, ThingType::material}));
  EXPECT_TRUE(m.kpSetting.isCompleted());
  EXPECT_FALSE(m.checkCompleteKillPick({killpickSubType::pick, 3, 2, ThingType::material}))
      << "selling some of the material lowers the progress";
  EXPECT_EQ(m.kpSetting.subMission[1].currentAmount, 2);
  // True here does not mean the mission is done: an event that matches no sub-mission finds none
  // unfinished, though the pick stands at 2 of 5.
  EXPECT_TRUE(m.checkCompleteKillPick({killpickSubType::pick, 3, 9, ThingType::equipment}))
      << "only materials are picks; nothing else matched";
  EXPECT_EQ(m.kpSetting.subMission[1].currentAmount, 2);
}

TEST(TaskMissionTest, EveryMatchingSubMissionAdvancesInOneCheck) {
  killPickSetting twice;
  twice.subMission = {sub(killpickSubType::killEnemy, 7, 3), sub(killpickSubType::killEnemy, 7, 1)};
  // One kill counts for both entries. The second is full at 1 of 1, but the first stands at 1 of 3
  // and makes the result false.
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
  m.missionMAINTYPE = 0;  // a side mission: a main one comes back from the main line, not from the record
  m.mType = MissionType::obelisk;
  m.targetLv = 3;
  m.taskDistributor = 14;
  m.taskRewardDistributor = 20;
  m.taken = true;
  m.kpSetting.subMission = {sub(killpickSubType::killEnemy, 2, 4)};
  m.kpSetting.subMission[0].currentAmount = 3;
  // Goes through JSON and back as a save does, so a field lost in either conversion shows up
  // below.
  const nlohmann::json saved = taskData(m);
  const auto back = saved.get<taskData>().toTaskMission();
  // Proves just the number and the line, so the remaining fields need checks of their own.
  EXPECT_TRUE(*back == m);
  EXPECT_EQ(back->mType, MissionType::obelisk);
  EXPECT_EQ(back->targetLv, 3);
  EXPECT_EQ(back->taskDistributor, 0);  // the giver is not put back by the record
  EXPECT_EQ(back->taskRewardDistributor, 20);
  EXPECT_TRUE(back->taken);
  ASSERT_EQ(back->kpSetting.subMission.size(), 1u);
  EXPECT_EQ(back->kpSetting.subMission[0].currentAmount, 3);
}

TEST(TaskMissionTest, EqualityAndHashFollowTheNumberAndTheLine) {
  const struct {
    int mainA, indexA, mainB, indexB;
    bool equal;
  } cases[] = {{0, 4, 0, 4, true}, {0, 4, 1, 4, false}, {1, 4, 1, 5, false}, {1, 7, 1, 7, true}};
  for (const auto& c : cases) {
    TaskMission a, b;
    a.missionMAINTYPE = c.mainA;
    a.index = c.indexA;
    b.missionMAINTYPE = c.mainB;
    b.index = c.indexB;
    b.mType = MissionType::lv;  // the kind does not matter
    EXPECT_EQ(a == b, c.equal) << c.indexA << " " << c.indexB;
    EXPECT_EQ(TaskMission::same(&a, &b), c.equal);
    EXPECT_EQ(a.hashCode(), c.mainA + c.indexA * 23 + 8993);
    if (c.equal) {
      // Checked for equal missions alone, since different ones are allowed to share a hash.
      EXPECT_EQ(std::hash<TaskMission>{}(a), std::hash<TaskMission>{}(b));
    }
  }
}

TEST(TaskMissionTest, TheSettingsHashStartsAtItsCountAndFoldsEachSubMission) {
  killPickSetting empty;
  EXPECT_EQ(empty.hashCode(), 391);
  killPickSetting two;
  two.subMission = {sub(killpickSubType::pick, 3, 5), sub(killpickSubType::killEnemy, 7, 2)};
  // The count of sub-missions goes in first: 2 + 391 = 393.
  std::int32_t h = 2 + 391;
  // Every sub-mission folds in its type and then its target index. The pick is 2 and 3, the kill
  // below 0 and 7, so the steps are 9041, 207946, 4782758 and 110003441. Reordering the enum's
  // values would change the result.
  h = h * 23 + 2;
  h = h * 23 + 3;
  h = h * 23 + 0;
  h = h * 23 + 7;
  EXPECT_EQ(two.hashCode(), h);
  killPickSetting same = two;
  same.subMission[0].targetAmount = 99;
  same.subMission[1].currentAmount = 1;
  EXPECT_TRUE(same == two) << "amounts and progress do not count";
  EXPECT_EQ(same.hashCode(), two.hashCode());
  killPickSetting swapped;
  swapped.subMission = {two.subMission[1], two.subMission[0]};
  EXPECT_FALSE(swapped == two) << "position by position";
  killPickSetting shorter;
  shorter.subMission = {two.subMission[0]};
  // A setting that equals the start of a longer one is still different, because the counts must
  // agree.
  EXPECT_FALSE(shorter == two);
}

TEST(TaskMissionTest, CompletionByKindWithoutAPlayer) {
  // Delivery and endgame are done at once, and killpick is too because it has no sub-missions
  // here. The remaining kinds answer false when there is no player to measure.
  const struct {
    MissionType type;
    bool completed;
  } cases[] = {{MissionType::delivery, true}, {MissionType::endgame, true}, {MissionType::smain, false},
               {MissionType::reward, false},  {MissionType::killpick, true}, {MissionType::lv, false},
               {MissionType::obelisk, false}};
  for (const auto& c : cases) {
    TaskMission m;
    m.mType = c.type;
    EXPECT_EQ(m.getIsCompleted(), c.completed) << static_cast<int>(c.type);
  }
  // The counterpart to the table: one open sub-mission is enough to make the same kind unfinished.
  TaskMission hunt;
  hunt.mType = MissionType::killpick;
  hunt.kpSetting.subMission = {sub(killpickSubType::killEnemy, 1, 2)};
  EXPECT_FALSE(hunt.getIsCompleted());
}

TEST(TaskMissionTest, TheHandInTalkIsMadeUpWhenTheMissionBringsNone) {
  const struct {
    MissionType type;
    std::vector<std::string> allowed;  // the one spoken line; none for a delivery
  } cases[] = {
      {MissionType::lv, {"completelv0", "completelv1"}},
      {MissionType::killpick, {"completemission0", "completemission1", "completemission2", "completemission3", "completemission4"}},
      {MissionType::delivery, {}},
      {MissionType::obelisk, {"completem"}},
      {MissionType::reward, {"completem"}},
  };
  for (const auto& c : cases) {
    TaskMission m;
    m.mType = c.type;
    m.dialog = Dialog({"label", "offer"});
    // Compares addresses, so the mission must hand out its own dialog and not a copy.
    EXPECT_EQ(m.getDialog(), &m.dialog) << "offering: its own talk";
    // From here on the hand-in talk is asked for, and completeDialog is still empty, so a line has
    // to be made up.
    m.interactiontype = interactionType::reward;
    // A kind may have several possible lines, so the talk is asked for repeatedly and every answer
    // must be one of those allowed.
    for (int draw = 0; draw < 20; ++draw) {
      const Dialog* talk = m.getDialog();
      ASSERT_NE(talk, nullptr);
      EXPECT_EQ(talk->getLine(0), "") << "an empty label";
      if (c.allowed.empty()) {
        EXPECT_EQ(talk->getSize(), 1) << "a delivery goes straight to the reward";
        continue;
      }
      ASSERT_EQ(talk->getSize(), 2);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), talk->getLine(1)), c.allowed.end()) << talk->getLine(1);
    }
    // A talk that the mission brings itself takes precedence over the made-up one, for a delivery
    // as well.
    m.completeDialog = Dialog({"label", "thanks"});
    EXPECT_EQ(m.getDialog(), &m.completeDialog);
  }
}

TEST(TaskMissionTest, LinesFromTheFirstSubMissionOnAskForTheirValuesAgain) {
  TaskMission m;
  m.missionDialogStartLine = 2;
  EXPECT_FALSE(m.needNewDict(-1));
  EXPECT_FALSE(m.needNewDict(1));
  EXPECT_TRUE(m.needNewDict(2));
  EXPECT_TRUE(m.needNewDict(5));
  m.mType = MissionType::lv;
  m.kpSetting.subMission = {sub(killpickSubType::killEnemy, 1, 2)};
  EXPECT_TRUE(m.getDict(2).empty()) << "a sub-mission line of a mission that is not killpick has no values";
  // A negative line lies before the sub-missions and still gets the general values.
  EXPECT_EQ(m.getDict(-1).at("wait"), "false");
}

}  // namespace
