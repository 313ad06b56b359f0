#pragma once
// A talk of the player with itself, typed into the bubble over its head:
// the notice that a map may not be entered yet, and the notice that someone
// will avenge the NPC the player killed. The line of a map notice is the
// entry of the kind's name in table "TASK", with {lv} the level asked and
// {target} the map's name (looked up when the map is set; `getDictFields`
// tells when it has arrived); a revenge notice says "pklost" with {target}
// the avenger ("Lv" and its level and name, in its level's colour),
// {relationship} what the avenger was to the dead ("UI" "mom", "bff"...),
// {pronounce} the avenger's gender and {diedpronounce} the dead's.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/taskv2.h"

class CharacterStats;
class MapObject;
class refBool;
enum class relationshipType : std::int32_t;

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

class TaskSelf : public taskClone<TaskSelf> {
 public:
  explicit TaskSelf(selfTaskType kind_);

  std::string className() const override { return "TaskSelf"; }
  void setUp() override;
  const Dialog* getDialog() const override { return &dialog; }
  TaskDict getDict(int line) const override;
  // Readiness of the values `getDict` fills from lookups. For a revenge
  // notice it builds the values and starts the lookup of the relation word.
  std::vector<std::shared_ptr<refBool>> getDictFields();
  Dialog dialog;

  selfTaskType kind;
  taskSelfType selfType = taskSelfType::normalTalk;
  std::shared_ptr<const MapObject> fobidMap;
  std::int32_t lvRequire = 0;
  // The revenge notice: the killed NPC and its record of the avenger.
  std::shared_ptr<CharacterStats> died;
  std::shared_ptr<const relationship> diedR;
  // The revenge values, once `getDictFields` built them.
  TaskDict dict;

  // The "TASK" key of the line: the kind's name ("cantenter").
  std::string lineKey() const;
  static std::string nameOf(selfTaskType kind);

  // A forbidden-map notice for that map and level.
  void initBlockMap(std::shared_ptr<const MapObject> map, std::int32_t lvreq);
  // A revenge notice for the killed NPC, naming the avenger of its record.
  void setPkLost(std::shared_ptr<CharacterStats> d, const relationship& r);
  // The "UI" key of what the avenger of a record of that type and of that
  // gender (0 or other) was to the dead: "mom" or "dad", "wifu" or
  // "husbando", "daugter" or "son", "sister" or "brother", "bff"; empty
  // for any other type.
  static std::string relationWord(relationshipType type, std::int32_t gender);
  // Calls back with the line, its placeholders filled (at once when the
  // tables are loaded).
  void getLine(std::function<void(const std::string&)> done) const;

 private:
  // "Lv <level> <name>" of the avenger in its level's colour; empty without one.
  std::string avengerLabel() const;
  // The revenge values that need no lookup: target and the two genders.
  TaskDict revengeValues() const;
  // The relation word's key for this notice's avenger.
  std::string avengerWord() const;
  // The map's name, once its lookup is done (shared by copies).
  struct lookedUp;
  std::shared_ptr<lookedUp> target_;
};
