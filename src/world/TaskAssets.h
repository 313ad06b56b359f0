#pragma once
// The task assets of data/tasks/*.json, by asset name. Each file is a list of
// entries such as
//   {"name": "obeliskupgrade", "class": "taskBuy", "dialog": ["upgradelabel", "upgrade0"],
//    "subDialog": ["upgradelabel", "upgrademax"]}
// with optional "interactiontype" and "tasktype" (by name), "linkedTasks"
// and "continueTask" (asset names, of any file). Lines are "TASK" keys.
// Loading checks the class, the links and every line key against the
// English table; each fault names the file and the entry.
//
// Missions (class "TaskMission") carry their own fields, see MissionContent.h;
// the yearly events ("taskHunt", "taskPvpTour") theirs, see EventTaskContent.h.
// NPC talks (class "TaskNpcStart") carry "npcstartType" (normalTalk, intro,
// ask, itemtask, pvp, pk, anwser), "isAnswer" and a "reward" as missions do;
// the player's options (class "TaskPlayerStart") a "playerStartType"
// (normalTalk, pvp, teamup, pk, removeteam, setinn, endevent,
// canbreakthrough). The first line of a talk may be empty: it is the label
// of a choice, and a talk never offered as one needs none.
//
// The assets stay as loaded: `get` hands out fresh copies.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TaskMission;
class taskv2;

class TaskAssets {
 public:
  TaskAssets() = default;
  TaskAssets(TaskAssets&&) = default;
  TaskAssets& operator=(TaskAssets&&) = default;
  TaskAssets(const TaskAssets&) = delete;
  TaskAssets& operator=(const TaskAssets&) = delete;
  // Talks may link back to each other: the links are cut here.
  ~TaskAssets();

  // Loads every file of `contentFolder`/tasks; faults go to `faults`, and
  // an entry with a fault is left out.
  static TaskAssets load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults);

  bool has(const std::string& name) const { return assets_.count(name) != 0; }
  // A fresh copy of the asset; null (and a logged line) when there is none.
  std::shared_ptr<taskv2> get(const std::string& name) const;
  // The stored asset itself, to read.
  std::shared_ptr<const taskv2> stored(const std::string& name) const;
  size_t size() const { return assets_.size(); }
  // Every asset's name, in name order.
  std::vector<std::string> names() const;

  // Where an asset was read from.
  struct place {
    std::string file;
    int position = -1;
  };
  place origin(const std::string& name) const;
  // Fresh copies of the missions the map's board offers, in file order.
  std::vector<std::shared_ptr<TaskMission>> boardMissions(int mapIndex) const;

 private:
  std::map<std::string, std::shared_ptr<taskv2>> assets_;
  std::map<std::string, place> origins_;
  std::map<int, std::vector<std::string>> boards_;
};
