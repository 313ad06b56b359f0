#pragma once
// The yearly event tasks of data/tasks: a referee's hunt or duel tournament.
//
//   {"name": "willowhunt", "class": "taskHunt", "levelSelect": [5, 10, 20, 30],
//    "totalRound": 1, "duration": 90, "enemyLvOffset": 5,
//    "reward": {"gold": 500, "exp": 300},
//    "okDialog": [...], "notYetDialog": [...], "winRound": [...], "nextRound": [...],
//    "winGame": [...], "loseGame": [...], "needTeam": [...]}
//
// Every one of the seven dialogues is asked for (line 0 of "okDialog" labels
// the talk); "levelSelect" holds levels (or [level, n] pairs), "totalRound"
// at least 1, "duration" and "enemyLvOffset" at least 0.

#include <functional>
#include <memory>
#include <string>

class contentEntry;
class Dialog;
class TaskEvent;

namespace eventTaskContent {

using DialogReader = std::function<Dialog(const char* field)>;

// Whether the class name is one of the event tasks read here.
bool isEventClass(const std::string& cls);
// The event task of the entry; a fault fails with the entry's place.
std::shared_ptr<TaskEvent> read(const contentEntry& entry, const DialogReader& readDialog);

}  // namespace eventTaskContent
