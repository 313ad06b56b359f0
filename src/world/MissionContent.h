#pragma once
// The missions of data/tasks: a TaskMission entry carries, besides the
// fields of every task,
//   "mType" (delivery, killpick, lv, smain, endgame, reward, obelisk),
//   "index", "missionMAINTYPE" (1 main, 0 side), "taskDistributor" and
//   "taskRewardDistributor" (character indexes, -1 for none: a board's own),
//   "missionDialogStartLine", "level", "targetLv", "completeDialog",
//   "kpSetting": [{"subMType": "killEnemy", "targetIndex": 0,
//                  "targetAmount": 5, "mapIndex": 0}] (killEnemy,
//                  killCharacter or pick),
//   "reward": {"gold": 300, "exp": 200, "emoPoint": 0},
//   "board": the map whose mission board offers it (boards list their
//            missions in file order).
// The check after loading tests the targets against the enemy table, the
// materials and the population.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ItemDatabase;
class TaskAssets;
class TaskMission;
class contentEntry;
class Dialog;
struct enemyData;
struct reward;

namespace missionContent {

using DialogReader = std::function<Dialog(const char* field)>;

// The entry's "reward" ({"gold", "exp", "emoPoint"}) into r; none leaves r as it is.
void readReward(const contentEntry& entry, reward& r);

// The mission of the entry; a fault fails with the entry's place.
std::shared_ptr<TaskMission> read(const contentEntry& entry, const DialogReader& readDialog);

// Faults of the loaded missions, each naming the file and the entry: a
// killEnemy target outside `enemies`, a pick target that is no material of
// `items`, a character (giver, reward giver or killCharacter target) outside
// a population of `populationSize` (not checked when it is negative).
std::vector<std::string> check(const TaskAssets& tasks, const std::vector<enemyData>& enemies,
                               const ItemDatabase& items, int populationSize);
// Only the characters, once the population is known.
std::vector<std::string> checkCharacters(const TaskAssets& tasks, int populationSize);

}  // namespace missionContent
