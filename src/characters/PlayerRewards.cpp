// The player's missions and the rewards of tasks.
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "world/MapManager.h"
#include "world/TaskMission.h"
#include "world/reward.h"

namespace {

void floatAtCentre(const std::string& line, const char* style) {
  if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, {0.0f, 0.0f, 0.0f}, style);
}

}  // namespace

// ---- Missions ---------------------------------------------------------------------------

void PlayerControllerv4::takeTask(std::shared_ptr<TaskMission> t) {
  // Nothing happens without stats, for a null mission, or when checkNotDuplicate finds an equal
  // mission already held.
  if (!t || !stats || stats->checkNotDuplicate(*t)) return;
  // MainCompleted is the latch that missionComplete sets. It is cleared before the delivery check
  // below, because otherwise a new main mission could not set off another redistribution.
  if (t->getIsmain()) MainCompleted = false;
  stats->addTask(t);
  // addTask can drop what it was given: while main mission 5 is held, adding main mission 3 leaves
  // only 5. This second lookup then finds nothing, and the rejected mission gets no completion
  // check and no path.
  if (!stats->checkNotDuplicate(*t)) return;
  if (t->getMissionType() == MissionType::delivery) missionComplete();
  if (t->getIsmain())
    if (everythingDatabase::i)
      if (MapManager* maps = everythingDatabase::i->map.get()) maps->findPathTo(t->getPathFindTarget());
}

bool PlayerControllerv4::removeTask(const TaskMission& t) { return stats && stats->removeTask(t); }

void PlayerControllerv4::missionComplete() {
  if (!stats) return;
  for (const auto& held : stats->taskinv) {
    // MainCompleted is tested for each entry, so at most one redistribution happens until takeTask
    // clears it for a new main mission. Completed side missions do nothing here.
    if (!held || !held->getIsmain() || !held->getIsCompleted() || MainCompleted) continue;
    MainCompleted = true;
    if (everythingDatabase::i) everythingDatabase::i->RedistributeTASKs();
  }
}

void PlayerControllerv4::checklvupMission() {
  if (stats && stats->checkStatsMission(stats->lv, MissionType::lv)) missionComplete();
}

void PlayerControllerv4::checkObeliskMissison() {
  if (!stats) return;
  // With -1 the record comes from the map the player is on. It is null when that map has none, and
  // the round is then not checked.
  const propertiesData* obelisk = stats->getCurrentObeliskData(-1);
  if (obelisk && stats->checkStatsMission(obelisk->round, MissionType::obelisk)) missionComplete();
}

// ---- Rewards ----------------------------------------------------------------------------

void PlayerControllerv4::takeReward(taskv2& t, const reward& r, NpcControllerv4* talkingNpc) {
  if (!stats) return;
  if (r.emoPoint != 0) {
    if (r.rewardGiver)
      modifyRelationshipPointOfBothThisAnd(*r.rewardGiver, r.emoPoint);
    else
      engine::Log::warning("A reward of " + std::to_string(r.emoPoint) +
                           " relationship points has no giver; no relationship changes");
  }
  if (t.getTaskType() == TaskType::mission)
    if (auto* mission = dynamic_cast<TaskMission*>(&t)) {
      // The comparison runs before removeTask below, while the mission can still be among the held
      // ones. getHighestMain also stores what it finds in currentMainM, so this test updates the
      // progress as well.
      if (mission->getIsmain() && mission->index == stats->getHighestMain() && everythingDatabase::i)
        everythingDatabase::i->nextMainMission(talkingNpc, mission);
      if (everythingDatabase::i) everythingDatabase::i->RedistributeTASKs();
      StaticTool::setLocalOnText("TASK", "missioncolorcomplete", this,
                                 [](const std::string& text) { floatAtCentre(StaticTool::sizing(text, 20), "colorful"); });
      removeTask(*mission);
    }
  // A skill is equipped only when addSkill accepts it and the reward asks for it.
  if (std::shared_ptr<atk> skill = r.getSkillReward())
    if (addSkill(skill) && r.equipSkill) equipSkill(skill, -1);
  takeExp(r.exp, true);
  takeGold(r.gold, true, 0);
  // controllerReward is optional, and an empty one is passed on as null.
  takeControllerReward(r.controllerReward ? &*r.controllerReward : nullptr);
  if (!r.rewardItems.empty()) startRoutine(takeItemRing(r.rewardItems), "takeItemRing");
}
