/*
 * Saves a furnished player and NPC to disk, loads each into a fresh character and compares their
 * records as JSON text. The comparison is made after LoadFromData and again after LoadCache, so
 * the loaded form and the rebuilt one must both write what was saved. A last test takes single
 * missions through taskData and back, with parts absent, in an older shape, or tied to the main
 * line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/PlayerStatsData.h"
#include "game/taskData.h"
#include "model/CharacterFixture.h"
#include "npc/NpcStats.h"
#include "npc/NpcStatsData.h"
#include "toolbox/StaticToolFiles.h"
#include "world/TaskMission.h"

namespace {

using character_fixture::CharacterTest;

// Everything a character carries, on one character: items (a worn piece
// among them), skills, a running buff, a pet with a skill, relations, merit,
// a life history of two kinds of line.
void furnish(CharacterStats& c) {
  c.setLvupExp(c.lv);
  c.title = "Elder";
  c.gold = 12345;
  c.gold1 = 17;
  c.ownmerit = 900;
  c.daoPoint = 4;
  c.age = 44;
  c.rebornNum = 1;
  c.yearMinus = 2;
  c.currentMap = 9;
  c.currentPos = {3.5f, -2.25f, 0};
  c.teamIndex = 2;
  std::shared_ptr<food> meal;
  // The cast is assigned on each turn, so meal ends as the first food found, or as null when there
  // is none; then no buff is added.
  for (const auto& t : c.inventory.elements())
    if ((meal = std::dynamic_pointer_cast<food>(t))) break;
  if (meal) {
    meal->setDuration(42);
    c.buffList.push_back(meal->getBuff());
  }
  auto pet = std::make_shared<PetStats>();
  petData p;
  p.petIndex = 12;
  p.lv = 30;
  p.innate = 2;
  p.petName = "Bao";
  p.str = 14;
  atkData petSkill;
  petSkill.index = 1;
  petSkill.level = 1;
  p.atkData = {petSkill};
  pet->INIT(p);
  c.Add(pet, false);
  c.getRelationshipInfo().emplace_back(0, 35, relationshipType::friend_);
  c.getRelationshipInfo().emplace_back(7, -80, relationshipType::sibling);
  // back() is the sibling relation added just above, so the hostile mark lands on that one and the
  // friend stays without it.
  c.getRelationshipInfo().back().setHostile(relationshipType::parent, 3, -5, false);
  c.Merit->addEnemy(25);
  c.Merit->addEnemy(41);
  // The order matters to the player test, which expects two lines after loading, the first of them
  // an originLine rather than the line added here.
  c.history->init();
  c.history->addLine(std::make_shared<historyLine>(dateTime{3, 4, 5}));
}

// The record's JSON: every saved field.
template <class Record>
std::string recordOf(CharacterStats& c) {
  // A fresh record for each call, so nothing left from an earlier save can make two texts agree.
  Record r;
  c.ToSaveData(r);
  return StaticTool::ToUtilityJson(r);
}

class SaveRoundTripTest : public CharacterTest {
 protected:
  // Builds a side mission with dialog, hunt progress and each kind of reward filled in. It draws
  // on the fixture's item table and skill list, so both must be loaded before it is called.
  std::shared_ptr<TaskMission> sideMission() {
    auto t = std::make_shared<TaskMission>();
    t->index = 6;
    t->missionMAINTYPE = 0;
    t->mType = MissionType::killpick;
    t->interactiontype = interactionType::yesnotalk;
    t->taken = true;
    t->level = 20;
    t->targetLv = 30;
    t->taskRewardDistributor = 5;
    t->missionDialogStartLine = 2;
    t->dialog = Dialog({"label", "line one", "hunt them"});
    killpickSubMission kill;
    kill.targetIndex = 3;
    kill.targetAmount = 5;
    kill.currentAmount = 2;
    t->kpSetting.subMission = {kill};
    t->reward.gold = 500;
    t->reward.exp = 80;
    t->reward.emoPoint = 3;
    auto prize = items->getItem(equipmentIdentity(ThingType::equipment, 4, equipmentType::Weapon));
    // The item must really be an Equipment, as the cast result is used without a check. Assigning
    // the list replaces the modifiers the item came with, which is why exactly one is expected
    // later.
    std::dynamic_pointer_cast<Equipment>(prize)->statsModifier = {makeModifier(6, attributeCate::strength, modifierType::flat)};
    t->reward.rewardItems.emplace_back(*prize, 1);
    auto pill = items->getItem(consumableIdentity(ThingType::consumable, 1, consumableType::bill));
    t->reward.rewardItems.emplace_back(*pill, 3);
    // Cloned, so the reward is an object apart from the one in the skill list.
    t->reward.skillReward = central->getOneSkill(6)->skillOnLevel[0]->clone();
    t->reward.controllerReward = playercontrolStats(true);
    return t;
  }
};

TEST_F(SaveRoundTripTest, APlayerComesBackEqual) {
  // Seeded before the character is created, so random choices made during set-up repeat from run
  // to run.
  engine::Random::shared().seed(31);
  auto player = CharacterStats::create<PlayerStats>();
  playerInitData init;
  init.setBasis("Hero", "Blue Cloud", bodyTraits(1));
  player->INIT(&init);
  furnish(*player);
  player->currentMainM = 12;
  player->ChargedGem = 40;
  player->playerControlData.canfly = true;
  player->taskinv = {sideMission()};

  const std::string saved = recordOf<PlayerStatsData>(*player);
  PlayerStatsData record;
  player->ToSaveData(record);
  ASSERT_TRUE(StaticTool::SaveJson(record, "save0", "p.json", true, false));
  PlayerStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "p.json", true, false));
  // No INIT is called on the new player: whatever matches must have come from the record.
  auto back = CharacterStats::create<PlayerStats>();
  back->LoadFromData(read);
  EXPECT_EQ(recordOf<PlayerStatsData>(*back), saved) << "the cached form writes the same record";
  ASSERT_TRUE(back->LoadCache());
  EXPECT_EQ(recordOf<PlayerStatsData>(*back), saved) << "the live form, rebuilt, writes the same record";

  // Equal texts cannot show a part that ToSaveData leaves out both times, so the live objects are
  // looked into as well.
  ASSERT_EQ(back->taskinv.size(), 1u);
  const TaskMission& m = *back->taskinv[0];
  ASSERT_EQ(m.reward.rewardItems.size(), 2u);
  auto prize = std::dynamic_pointer_cast<Equipment>(m.reward.rewardItems[0].item);
  ASSERT_NE(prize, nullptr);
  ASSERT_EQ(prize->statsModifier.size(), 1u);
  EXPECT_FLOAT_EQ(prize->statsModifier[0]->value, 6);
  EXPECT_EQ(m.reward.rewardItems[1].amount, 3);
  ASSERT_NE(m.reward.skillReward, nullptr);
  EXPECT_EQ(m.reward.skillReward->index, 6);
  ASSERT_TRUE(m.reward.controllerReward);
  EXPECT_EQ(m.reward.controllerReward->jcout, 5);
  EXPECT_EQ(m.dialog.getLine(2), "hunt them");
  EXPECT_EQ(back->history->allLine.size(), 2u);
  EXPECT_NE(dynamic_cast<originLine*>(back->history->allLine[0].get()), nullptr);
  ASSERT_EQ(back->petInv.size(), 1u);
}

TEST_F(SaveRoundTripTest, AnNpcComesBackEqual) {
  engine::Random::shared().seed(32);
  auto npc = CharacterStats::create<NpcStats>();
  // INIT gets no init data for an NPC here, so its index and gen are set beforehand.
  npc->index = 6;
  npc->gen = 1;
  npc->INIT(nullptr);
  furnish(*npc);
  npc->breakWaitYear = 3;
  npc->mainElement = 2;
  npc->talkData.give = true;
  npc->skillPoint = 7;

  const std::string saved = recordOf<NpcStatsData>(*npc);
  NpcStatsData record;
  npc->ToSaveData(record);
  ASSERT_TRUE(StaticTool::SaveJson(record, "save0", "n.json", true, false));
  NpcStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "n.json", true, false));
  auto back = CharacterStats::create<NpcStats>();
  // The index is set by hand before the record is loaded; gen and the other values are not
  // prepared.
  back->index = 6;
  back->LoadFromData(read);
  EXPECT_EQ(recordOf<NpcStatsData>(*back), saved);
  ASSERT_TRUE(back->LoadCache());
  EXPECT_EQ(recordOf<NpcStatsData>(*back), saved);
}

TEST_F(SaveRoundTripTest, HeldMissionsAsATable) {
  // A side mission keeps its content but not its giver and completion.
  auto given = sideMission();
  given->taskDistributor = 4;
  const taskData side(*given);
  EXPECT_TRUE(side.dialog && side.reward && side.kpSetting);
  const auto back = side.toTaskMission();
  ASSERT_NE(back, nullptr);
  // The giver went in as 4 and comes back as 0, while the reward's giver keeps its 5.
  EXPECT_EQ(back->taskDistributor, 0);
  EXPECT_EQ(back->taskRewardDistributor, 5);
  EXPECT_EQ(back->interactiontype, interactionType::yesnotalk);

  // Absent parts: a dialog of two empty lines, a new reward and setting.
  taskData bare;
  ASSERT_TRUE(StaticTool::FromUtilityJson(R"({"index":2,"missionMAINTYPE":0,"mType":2})", bare));
  const auto made = bare.toTaskMission();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->dialog.getList(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(made->reward.gold, 0);
  EXPECT_TRUE(made->reward.rewardItems.empty());
  EXPECT_TRUE(made->kpSetting.subMission.empty());

  // An older writer's object numbers load as nothing.
  taskData old;
  // The reward item and skill are bare instance numbers that cannot be turned back into objects.
  // The item entry is dropped whole, not kept as an empty item with amount 2, and the gold beside
  // it still loads.
  ASSERT_TRUE(StaticTool::FromUtilityJson(
      R"({"index":3,"reward":{"gold":9,"rewardItems":[{"item":{"instanceID":31},"amount":2}],)"
      R"("skillReward":{"instanceID":7},"rewardGiver":{"instanceID":12}}})",
      old));
  const auto oldMission = old.toTaskMission();
  ASSERT_NE(oldMission, nullptr);
  EXPECT_EQ(oldMission->reward.gold, 9);
  EXPECT_TRUE(oldMission->reward.rewardItems.empty());
  EXPECT_EQ(oldMission->reward.skillReward, nullptr);
  EXPECT_EQ(oldMission->reward.rewardGiver, nullptr);

  // A main mission is the main line's, with the saved progress; one past the
  // line is dropped.
  auto main = sideMission();
  main->missionMAINTYPE = 1;
  main->index = 1;
  main->dialog = Dialog({"main label", "main line"});
  // The filler at position 0 puts the real mission at position 1, matching its index.
  central->MainMissionDatabase = {std::make_shared<TaskMission>(), main};
  // A copy whose text and progress differ from the main line's entry: the text must come back from
  // the entry, the amount 4 from the copy.
  TaskMission held = *main;
  held.dialog = Dialog({"changed"});
  held.kpSetting.subMission[0].currentAmount = 4;
  const auto mainBack = taskData(held).toTaskMission();
  ASSERT_NE(mainBack, nullptr);
  EXPECT_EQ(mainBack->dialog.getLine(1), "main line");
  ASSERT_EQ(mainBack->kpSetting.subMission.size(), 1u);
  EXPECT_EQ(mainBack->kpSetting.subMission[0].currentAmount, 4);
  // The main line has two entries, so index 5 lies past its end. The log capture has to exist
  // before the conversion to catch its message.
  held.index = 5;
  engine::LogCapture log;
  EXPECT_EQ(taskData(held).toTaskMission(), nullptr);
  EXPECT_TRUE(log.contains("past the main line"));
}

}  // namespace
