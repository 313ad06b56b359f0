/*
 * Turns one JSON entry into an event task. The class name picks the object, then the dialogues,
 * levels, limits and reward are filled in and checked in turn. The first fault ends the reading
 * through entry.fail, and the code relies on that call not returning: after an unknown class, for
 * example, the task pointer would still be null.
 */
#include "world/EventTaskContent.h"

#include <string>
#include <utility>
#include <vector>

#include "model/ContentReader.h"
#include "world/MissionContent.h"
#include "world/TaskEventKinds.h"
#include "world/reward.h"
#include "world/taskv2.h"

using nlohmann::json;

namespace eventTaskContent {
namespace {

// A plain 5 becomes the pair (5, 0), while [5, 3] becomes (5, 3). An empty list is a fault.
std::vector<std::pair<int, int>> readLevels(const contentEntry& entry) {
  const json& list = entry.member("levelSelect");
  if (!list.is_array() || list.empty()) entry.fail("levelSelect", "expected a list of levels");
  std::vector<std::pair<int, int>> levels;
  for (const json& item : list) {
    if (item.is_number_integer()) {
      levels.emplace_back(item.get<int>(), 0);
    } else if (item.is_array() && item.size() == 2 && item[0].is_number_integer() && item[1].is_number_integer()) {
      levels.emplace_back(item[0].get<int>(), item[1].get<int>());
    } else {
      entry.fail("levelSelect", "expected a level or a pair [level, number]");
    }
    // Both accepted forms have just appended a pair, so back() is this item's level.
    if (levels.back().first < 1) entry.fail("levelSelect", "a level is at least 1");
  }
  return levels;
}

std::int32_t atLeast(const contentEntry& entry, const char* field, std::int32_t least) {
  const std::int32_t value = entry.getInt(field);
  if (value < least) entry.fail(field, "must be at least " + std::to_string(least));
  return value;
}

}  // namespace

// Keep these names in step with the branches in read, which fails on any other class.
bool isEventClass(const std::string& cls) { return cls == "taskHunt" || cls == "taskPvpTour" || cls == "taskTeamPvp"; }

std::shared_ptr<TaskEvent> read(const contentEntry& entry, const DialogReader& readDialog) {
  const std::string cls = entry.getString("class");
  std::shared_ptr<TaskEvent> task;
  if (cls == "taskHunt")
    task = std::make_shared<taskHunt>();
  else if (cls == "taskPvpTour")
    task = std::make_shared<taskPvpTour>();
  else if (cls == "taskTeamPvp")
    task = std::make_shared<taskTeamPvp>();
  else
    entry.fail("class", "no event task class \"" + cls + "\"");
  // Pairs each field name with the member it fills, so one loop checks and reads all seven.
  const std::pair<const char*, Dialog TaskEvent::*> dialogs[] = {
      {"okDialog", &TaskEvent::okDialog}, {"notYetDialog", &TaskEvent::notYetDialog}, {"winRound", &TaskEvent::winRound},
      {"nextRound", &TaskEvent::nextRound}, {"winGame", &TaskEvent::winGame}, {"loseGame", &TaskEvent::loseGame},
      {"needTeam", &TaskEvent::needTeam}};
  for (const auto& [field, member] : dialogs) {
    if (!entry.has(field)) entry.fail(field, "an event task needs all seven dialogues");
    (*task).*member = readDialog(field);
  }
  if (task->okDialog.getLine(0).empty()) entry.fail("okDialog", "line 0 labels the talk and cannot be empty");
  task->levelSelect = readLevels(entry);
  task->totalRound = atLeast(entry, "totalRound", 1);
  task->duration = atLeast(entry, "duration", 0);
  task->enemyLvOffset = atLeast(entry, "enemyLvOffset", 0);
  auto prize = std::make_shared<::reward>();
  missionContent::readReward(entry, *prize);
  task->reward = std::move(prize);
  // Set for every event task here, not read from the entry.
  task->interactiontype = interactionType::levelselect;
  return task;
}

}  // namespace eventTaskContent
