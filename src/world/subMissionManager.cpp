/*
 * Builds the list a mission board shows, keeps the mark over it current, and decides which task
 * slots of a map may be offered. On enable the board finds its mark and starts a routine that
 * waits for the map manager, then has updateMark run at the end of each map change; disabling
 * drops that subscription. The slots work on their own and share no state with the board.
 */
#include "world/subMissionManager.h"

#include <algorithm>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "panels/questMarks.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/TaskMission.h"
#include "world/missionLinks.h"

// ---- the board ----------------------------------------------------------------------

std::vector<std::shared_ptr<TaskMission>> subMissionManager::getTaskSub(bool fromSubPanel) {
  const PlayerStats* player = missionLinks::playerStats();
  std::vector<std::shared_ptr<TaskMission>> shown;
  bool somethingToHandIn = false;
  for (const std::shared_ptr<TaskMission>& offered : taskList) {
    if (!offered) continue;
    std::shared_ptr<TaskMission> entry = offered;
    // Held copies match by index, among side missions only. If several match, the last one stands
    // in the list, while a single completed one is enough to count as something to hand in.
    if (player)
      for (const std::shared_ptr<TaskMission>& held : player->taskinv)
        if (held && !held->getIsmain() && held->index == offered->index) {
          entry = held;
          if (held->getIsCompleted()) somethingToHandIn = true;
        }
    shown.push_back(std::move(entry));
  }
  if (fromSubPanel)
    if (questMarks* m = mark.get())
      m->setQuestionMarks(somethingToHandIn ? questMark::exclamation : questMark::question, kMarkHeight);
  return shown;
}

void subMissionManager::onEnable() {
  if (engine::GameObject* first = gameObject().child(0)) mark = first->get<questMarks>();
  startRoutine(listenForMapChanges(), "listenForMapChanges");
}

engine::Routine subMissionManager::listenForMapChanges() {
  while (!everythingDatabase::i || !everythingDatabase::i->map) co_await engine::nextFrame();
  MapManager* maps = everythingDatabase::i->map.get();
  // Dropping the earlier subscription first keeps one per board, so enabling again does not
  // refresh the mark twice per change.
  if (MapManager* earlier = listening_.get()) earlier->endMapChange.unsubscribe(this, &subMissionManager::updateMark);
  maps->endMapChange.unsubscribe(this, &subMissionManager::updateMark);
  maps->endMapChange.subscribe(this, &subMissionManager::updateMark);
  listening_ = maps;
}

void subMissionManager::onDisable() {
  if (MapManager* maps = listening_.get()) maps->endMapChange.unsubscribe(this, &subMissionManager::updateMark);
  listening_ = nullptr;
}

// ---- the map's task slots ---------------------------------------------------------------

bool subTaskInMap::distributable(int lv) const {
  if (dynamic_cast<const TaskEvent*>(task.get())) return true;
  switch (requirement) {
    // With requireAmount 10, level 9 is refused and level 10 passes.
    case RequirementType::lv: return lv >= requireAmount;
    case RequirementType::mainM:
      return everythingDatabase::i && everythingDatabase::i->getCurrentMainMissionProgress() >= requireAmount;
    default: return true;
  }
}

std::shared_ptr<taskv2> subTaskInMap::getTask() const {
  if (auto* event = dynamic_cast<TaskEvent*>(task.get())) {
    // Written into the shared task object on each call, although the method is const.
    event->requirement = static_cast<std::int32_t>(requirement);
    event->amount = requireAmount;
  }
  return task;
}
