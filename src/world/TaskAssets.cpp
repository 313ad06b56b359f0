/*
 * Turns the JSON task lists into task objects in two passes: entries are read, checked and built
 * first, then the links between them, given by name, are resolved to pointers. A fault inside an
 * entry is thrown, caught in the entry loop, logged and collected, so one bad entry does not stop
 * the load. The three maps filled here then answer the lookups. `get` and `boardMissions` give out
 * copies, while `stored` and the links share the loaded objects.
 */
#include "world/TaskAssets.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "model/ContentReader.h"
#include "world/EventTaskContent.h"
#include "world/MissionContent.h"
#include "world/TaskMission.h"
#include "world/TaskSelf.h"
#include "world/taskAuction.h"
#include "world/reward.h"
#include "world/taskv2.h"

using nlohmann::json;

namespace {

const char* const kFolder = "tasks";

// The position of a name in `names` becomes the enum value, so the table must follow the order of
// the enumerators: "no" in kBreakNames yields value 2. An absent field gives `fallback`, but a
// present field with an unknown name is a fault and never falls back.
template <class Enum, size_t N>
Enum byName(const contentEntry& entry, const char* field, const std::array<const char*, N>& names, Enum fallback) {
  if (!entry.has(field)) return fallback;
  const std::string name = entry.getString(field);
  for (size_t n = 0; n < N; ++n)
    if (name == names[n]) return static_cast<Enum>(n);
  entry.fail(field, "no such value \"" + name + "\"");
}

// A name inserted in the middle shifts the value of the names after it, so a change here has to go
// along with the enum.
constexpr std::array<const char*, 18> kInteractionNames = {
    "normaltalk", "yesnotalk", "option", "reward", "force", "continueTalk", "viewInfo", "levelselect", "shop",
    "surgery", "learn", "steal", "give", "mainMission", "endgame", "action", "modifyteam", "petShop"};
constexpr std::array<const char*, 6> kTaskTypeNames = {"init", "mission", "playerstart", "npcstart", "taskEvent",
                                                       "obeliskEvent"};
constexpr std::array<const char*, 3> kBreakNames = {"inform", "confirm", "no"};
constexpr std::array<const char*, 7> kNpcStartNames = {"normalTalk", "intro", "ask", "itemtask", "pvp", "pk", "anwser"};
constexpr std::array<const char*, 8> kPlayerStartNames = {"normalTalk", "pvp",     "teamup",  "pk",
                                                          "removeteam", "setinn", "endevent", "canbreakthrough"};

// An absent field gives an empty dialog, so a caller that needs lines must check for them itself.
// A field that is present must hold a list with at least one line.
Dialog readDialog(const contentEntry& entry, const char* field, const std::set<std::string>& keys) {
  if (!entry.has(field)) return {};
  const json& list = entry.member(field);
  if (!list.is_array() || list.empty()) entry.fail(field, "expected a list of lines");
  std::vector<std::string> lines;
  for (const json& line : list) {
    if (!line.is_string()) entry.fail(field, "expected a list of lines");
    const std::string key = line.get<std::string>();
    // A talk that is never offered as a choice may leave its label empty.
    if (key.empty() && lines.empty()) {
      lines.push_back(key);
      continue;
    }
    // Only the first line may skip this lookup; an empty line further down is treated like any
    // other key.
    if (!keys.count(key)) entry.fail(field, "the line \"" + key + "\" is not in " + contentFiles::englishTableFile("TASK"));
    lines.push_back(key);
  }
  return Dialog(std::move(lines));
}

// Builds the object for the entry's class and reads the fields special to that class. The name,
// the interaction and task types and the links are common to all classes and are filled in by
// `load` afterwards.
std::shared_ptr<taskv2> makeTask(const contentEntry& entry, const std::set<std::string>& keys) {
  const std::string cls = entry.getString("class");
  if (cls == "taskNormal") {
    auto t = std::make_shared<taskNormal>();
    t->dialog = readDialog(entry, "dialog", keys);
    return t;
  }
  if (cls == "taskv2Parent") {
    auto t = std::make_shared<taskv2Parent>();
    t->dialog = readDialog(entry, "dialog", keys);
    return t;
  }
  if (cls == "taskBuy") {
    auto t = std::make_shared<taskBuy>();
    t->dialog = readDialog(entry, "dialog", keys);
    t->subDialog = readDialog(entry, "subDialog", keys);
    return t;
  }
  if (cls == "taskBreakthroughTalk") {
    auto t = std::make_shared<taskBreakthroughTalk>();
    t->dialog = readDialog(entry, "dialog", keys);
    t->breakTalkType = byName(entry, "breakTalkType", kBreakNames, breakthroughtalkType::inform);
    return t;
  }
  if (cls == "TaskSelf") {
    std::array<const char*, kSelfTaskCount> names{};
    std::vector<std::string> owned;
    for (int k = 0; k < kSelfTaskCount; ++k) owned.push_back(TaskSelf::nameOf(static_cast<selfTaskType>(k)));
    // The pointers are taken only once `owned` is complete: growing the vector can move its
    // strings, which would leave earlier pointers dangling. `owned` must also outlive the byName
    // call below.
    for (int k = 0; k < kSelfTaskCount; ++k) names[static_cast<size_t>(k)] = owned[static_cast<size_t>(k)].c_str();
    auto t = std::make_shared<TaskSelf>(byName(entry, "kind", names, selfTaskType::cantenter));
    if (entry.has("dialog")) t->dialog = readDialog(entry, "dialog", keys);
    // Without a "dialog" field the lines come from the task itself and have not passed readDialog,
    // so they are checked against the table here and blamed on "kind".
    for (const std::string& line : t->dialog.getList())
      if (!keys.count(line)) entry.fail("kind", "the line \"" + line + "\" is not in " + contentFiles::englishTableFile("TASK"));
    return t;
  }
  if (cls == "TaskNpcStart") {
    auto t = std::make_shared<TaskNpcStart>();
    t->dialog = readDialog(entry, "dialog", keys);
    t->npcstartType = byName(entry, "npcstartType", kNpcStartNames, npcStartTaskType::normalTalk);
    t->isAnswer = entry.getBool("isAnswer", false);
    missionContent::readReward(entry, *t->reward);
    return t;
  }
  if (cls == "TaskPlayerStart") {
    auto t = std::make_shared<TaskPlayerStart>();
    t->dialog = readDialog(entry, "dialog", keys);
    t->playerStartType = byName(entry, "playerStartType", kPlayerStartNames, playerStartTaskType::normalTalk);
    return t;
  }
  // The lambda lends the mission reader the same line checks as the classes above, without handing
  // it the key set.
  if (cls == "TaskMission")
    return missionContent::read(entry, [&](const char* field) { return readDialog(entry, field, keys); });
  if (eventTaskContent::isEventClass(cls))
    return eventTaskContent::read(entry, [&](const char* field) { return readDialog(entry, field, keys); });
  if (cls == "obeliskTask") {
    auto t = std::make_shared<obeliskTask>();
    t->dialog = readDialog(entry, "dialog", keys);
    return t;
  }
  if (cls == "taskAuction") {
    auto t = std::make_shared<taskAuction>();
    t->okDialog = readDialog(entry, "okDialog", keys);
    t->notYetDialog = readDialog(entry, "notYetDialog", keys);
    if (t->okDialog.getLine(0).empty()) entry.fail("okDialog", "line 0 labels the talk and cannot be empty");
    // readDialog accepts an absent field, so a missing list of lines shows up only as size 0.
    if (t->notYetDialog.getSize() == 0) entry.fail("notYetDialog", "the auction needs its lines for a year without it");
    return t;
  }
  entry.fail("class", "no task class \"" + cls + "\"");
}

// The links of one built task, still as names, with the file and position needed to report a bad
// one. `task` is the very object stored in the map, so resolving the links changes the stored
// asset.
struct pendingLinks {
  std::string file;
  int position = 0;
  std::shared_ptr<taskv2> task;
  std::vector<std::string> linked;
  std::string next;
};

}  // namespace

// `faults` may be null; the lines are then only logged. An unreadable key table or task folder
// ends the load with an empty result.
TaskAssets TaskAssets::load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  TaskAssets assets;
  auto fault = [faults](const std::string& line) {
    engine::Log::error(line);
    if (faults) faults->push_back(line);
  };
  std::set<std::string> keys;
  try {
    keys = contentFiles::englishKeys(contentFolder, "TASK");
  } catch (const std::exception& e) {
    fault(e.what());
    // Every line is checked against these keys, so there is no point in reading tasks without
    // them.
    return assets;
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty loop instead of an
  // exception, which is why `ec` is looked at afterwards.
  for (const auto& item : std::filesystem::directory_iterator(contentFolder / kFolder, ec))
    if (item.path().extension() == ".json") files.push_back(item.path());
  if (ec) {
    fault(std::string(kFolder) + ": the task folder cannot be read: " + ec.message());
    return assets;
  }
  // Directory order is unspecified. Sorting fixes which of two equal names is kept and the order
  // in which a board offers its missions.
  std::sort(files.begin(), files.end());

  std::vector<pendingLinks> pending;
  for (const auto& path : files) {
    const std::string file = std::string(kFolder) + "/" + path.filename().string();
    json list;
    try {
      list = contentFiles::readList(contentFolder, file);
    } catch (const std::exception& e) {
      fault(e.what());
      continue;
    }
    for (size_t n = 0; n < list.size(); ++n) {
      try {
        const contentEntry entry(file, static_cast<int>(n), list[n]);
        const std::string name = entry.getString("name");
        // The first entry keeps the name: if a.json and b.json both define "x", the one in a.json
        // stays and the other becomes a fault.
        if (assets.assets_.count(name)) entry.fail("name", "a second task named \"" + name + "\"");
        std::shared_ptr<taskv2> task = makeTask(entry, keys);
        task->assetName = name;
        // The task's present value is the fallback, so an entry without the field keeps what its
        // class has set.
        task->interactiontype = byName(entry, "interactiontype", kInteractionNames, task->interactiontype);
        task->tasktype = byName(entry, "tasktype", kTaskTypeNames, task->tasktype);
        // Runs once the class fields, name and types are in place, but before the links are
        // resolved, so it cannot count on the links the entry names.
        task->setUp();
        pendingLinks links{file, static_cast<int>(n), task, {}, entry.getString("continueTask", "")};
        if (entry.has("linkedTasks")) {
          const json& linked = entry.member("linkedTasks");
          if (!linked.is_array()) entry.fail("linkedTasks", "expected a list of task names");
          for (const json& l : linked) {
            if (!l.is_string()) entry.fail("linkedTasks", "expected a list of task names");
            links.linked.push_back(l.get<std::string>());
          }
        }
        // The last check on the entry's data. Nothing goes into the maps before it has passed, so
        // a rejected entry leaves no trace on a board or among the names.
        if (entry.has("board")) {
          if (!dynamic_cast<TaskMission*>(task.get())) entry.fail("board", "only missions stand on a mission board");
          assets.boards_[entry.getInt("board")].push_back(name);
        }
        assets.assets_[name] = task;
        assets.origins_[name] = {file, static_cast<int>(n)};
        pending.push_back(std::move(links));
      } catch (const std::exception& e) {
        fault(e.what());
      }
    }
  }
  // Links may point to entries of later files: resolve them once all are read.
  for (pendingLinks& p : pending) {
    auto missing = [&](const char* field, const std::string& name) {
      fault(contentError(p.file, "entry " + std::to_string(p.position) + ", field \"" + field + "\"",
                         "no task named \"" + name + "\"")
                .what());
    };
    // An unknown name is reported and skipped; the task itself stays, with its other links in the
    // order of the entry.
    for (const std::string& name : p.linked) {
      auto at = assets.assets_.find(name);
      if (at == assets.assets_.end())
        missing("linkedTasks", name);
      else
        p.task->linkedTasks.push_back(at->second);
    }
    if (!p.next.empty()) {
      auto at = assets.assets_.find(p.next);
      if (at == assets.assets_.end())
        missing("continueTask", p.next);
      else
        p.task->continueTask = at->second;
    }
  }
  return assets;
}

// Two tasks that link to each other keep each other's reference count above zero, so dropping the
// map alone would never free them. A pointer from `stored` that outlives this object finds its
// links cut.
TaskAssets::~TaskAssets() {
  for (auto& [name, task] : assets_) {
    task->linkedTasks.clear();
    task->continueTask.reset();
  }
}

std::shared_ptr<taskv2> TaskAssets::get(const std::string& name) const {
  auto at = assets_.find(name);
  if (at == assets_.end()) {
    engine::Log::error("No task named \"" + name + "\"");
    return nullptr;
  }
  return at->second->copy();
}

// Unlike `get`, an unknown name gives null without a log line, and no copy is made.
std::shared_ptr<const taskv2> TaskAssets::stored(const std::string& name) const {
  auto at = assets_.find(name);
  return at == assets_.end() ? nullptr : at->second;
}

std::vector<std::string> TaskAssets::names() const {
  std::vector<std::string> all;
  for (const auto& [name, task] : assets_) all.push_back(name);
  return all;
}

// An unknown name gives an empty file and position -1; real positions count from 0 within the
// file's list.
TaskAssets::place TaskAssets::origin(const std::string& name) const {
  auto at = origins_.find(name);
  return at == origins_.end() ? place{} : at->second;
}

// Each call makes new copies through `get`, so two calls share no mission objects. A map without a
// board gives an empty list.
std::vector<std::shared_ptr<TaskMission>> TaskAssets::boardMissions(int mapIndex) const {
  std::vector<std::shared_ptr<TaskMission>> offered;
  auto board = boards_.find(mapIndex);
  if (board == boards_.end()) return offered;
  for (const std::string& name : board->second)
    if (auto mission = std::dynamic_pointer_cast<TaskMission>(get(name))) offered.push_back(std::move(mission));
  return offered;
}
