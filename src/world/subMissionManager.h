#pragma once
// A map's mission board and the task slots the map deals out to its static
// NPCs.
//
// The board offers its side missions; where the player already holds one of
// them, the held copy (with its progress) stands in its place. Its mark, on
// its first child, shows "!" while a held copy is completed (there is
// something to hand in) and "?" otherwise; it is refreshed whenever a map
// change ends and whenever the board's list is read for its panel.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class MapManager;
class TaskMission;
class questMarks;
class taskv2;
enum class RequirementType : std::int32_t;

class subMissionManager : public engine::Component {
 public:
  // The mark floats this high over the board.
  static constexpr float kMarkHeight = 3.0f;

  void setTaskList(std::vector<std::shared_ptr<TaskMission>> list) { taskList = std::move(list); }
  const std::vector<std::shared_ptr<TaskMission>>& getDatabase() const { return taskList; }
  // The board's missions in order, each replaced by the player's held copy
  // when there is one; from the panel, the mark is set as well.
  std::vector<std::shared_ptr<TaskMission>> getTaskSub(bool fromSubPanel);
  void updateMark() { getTaskSub(true); }

  void onEnable() override;
  void onDisable() override;

  std::vector<std::shared_ptr<TaskMission>> taskList;
  engine::Handle<questMarks> mark;

 private:
  engine::Routine listenForMapChanges();
  engine::Handle<MapManager> listening_;
};

// One task a map deals out to a static NPC, and what the player must have
// reached before it is offered.
struct subTaskInMap {
  // Event tasks always; else a level of at least `requireAmount` (lv), main
  // missions done up to it (mainM); any other requirement is met.
  bool distributable(int lv) const;
  // The task; an event task first takes the requirement over.
  std::shared_ptr<taskv2> getTask() const;

  std::shared_ptr<taskv2> task;
  RequirementType requirement{};
  std::int32_t requireAmount = 0;
  bool thisYearDone = false;
};

// The task slots of one static NPC (by index).
struct TaskForNpcInMap {
  std::int32_t index = 0;
  std::vector<subTaskInMap> subTasks;
};
