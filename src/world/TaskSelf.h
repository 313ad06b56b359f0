#pragma once
// A talk of the player with no NPC. Here: the notice that a map may not be
// entered yet, shown as a floating line on the screen. Its text is the entry
// of the kind's name in table "TASK", with {lv} the level asked and {target}
// the map's name.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class MapObject;

// The self-talks by their place in the self-task list.
enum class selfTaskType : std::int32_t {
  cantenter = 0,
  whonext = 1,
  killedThemAll = 2,
  whatatoughfight = 3,
  damnitchy = 4,
  ikillyoufinally = 5,
  onevent = 6,
  needfly = 7,
  needwalkonwater = 8,
  needfly1 = 9,
};
inline constexpr int kSelfTaskCount = 10;

enum class taskSelfType : std::int32_t { normalTalk = 0, fobidmap = 1, npcrevenge = 2 };

class TaskSelf {
 public:
  explicit TaskSelf(selfTaskType kind_) : kind(kind_) {}

  selfTaskType kind;
  taskSelfType selfType = taskSelfType::normalTalk;
  std::shared_ptr<const MapObject> fobidMap;
  std::int32_t lvRequire = 0;

  // The "TASK" key of the line: the kind's name ("cantenter").
  std::string lineKey() const;
  static std::string nameOf(selfTaskType kind);

  // A forbidden-map notice for that map and level.
  void initBlockMap(std::shared_ptr<const MapObject> map, std::int32_t lvreq);
  // Calls back with the line, its placeholders filled (at once when the
  // tables are loaded).
  void getLine(std::function<void(const std::string&)> done) const;
};
