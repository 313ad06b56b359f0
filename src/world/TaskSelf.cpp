/*
 * Builds the player's remarks to itself and fills in their placeholders. A talk starts as a plain
 * remark of its kind; initBlockMap or setPkLost then turns it into a notice with values. Those
 * values can be read in two ways: getDictFields hands out flags to wait for before getDict is
 * called, while getLine runs its own lookups and calls back with the finished text. Lookups for
 * the first way write into a shared state, so they may finish after the notice itself is gone.
 */
#include "world/TaskSelf.h"

#include <array>

#include "model/CharacterStats.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/refBool.h"
#include "world/MapObject.h"

struct TaskSelf::lookedUp {
  std::shared_ptr<refBool> ready = std::make_shared<refBool>(false);
  std::string name;
};

TaskSelf::TaskSelf(selfTaskType kind_) : kind(kind_) {
  // The second entry is the name of the kind, which is also the "TASK" key that lineKey returns
  // for anything but a revenge notice.
  dialog = Dialog({"selftalk", nameOf(kind)});
  setUp();
}

void TaskSelf::setUp() {
  tasktype = TaskType::playerstart;
  interactiontype = interactionType::normaltalk;
}

std::string TaskSelf::nameOf(selfTaskType kind) {
  // The order must follow selfTaskType, since the value is the index: needfly, 7, finds the eighth
  // name. A name missing at the end would leave a null pointer in the array. A value out of range,
  // negative ones included once cast to size_t, gives "cantenter".
  static const std::array<const char*, kSelfTaskCount> names = {
      "cantenter", "whonext", "killedThemAll", "whatatoughfight", "damnitchy",
      "ikillyoufinally", "onevent", "needfly", "needwalkonwater", "needfly1"};
  const auto at = static_cast<size_t>(kind);
  return at < names.size() ? names[at] : "cantenter";
}

std::string TaskSelf::lineKey() const { return selfType == taskSelfType::npcrevenge ? "pklost" : nameOf(kind); }

void TaskSelf::setPkLost(std::shared_ptr<CharacterStats> d, const relationship& r) {
  died = std::move(d);
  // The record is copied, so later changes to the original do not reach the notice.
  diedR = std::make_shared<const relationship>(r);
  selfType = taskSelfType::npcrevenge;
  // Drops the name of an earlier map, which getDict would otherwise return as the relationship.
  target_.reset();
}

std::string TaskSelf::avengerLabel() const {
  const std::shared_ptr<CharacterStats> avenger = diedR ? diedR->getStats() : nullptr;
  if (!avenger) return {};
  return StaticTool::coloring("Lv" + std::to_string(avenger->lv) + " " + avenger->characterName,
                              StaticTool::getStringLvColor(avenger->lv));
}

void TaskSelf::initBlockMap(std::shared_ptr<const MapObject> map, std::int32_t lvreq) {
  fobidMap = std::move(map);
  lvRequire = lvreq;
  selfType = taskSelfType::fobidmap;
  // Each call gets a new state, so a slow lookup for a previous map fills the old one and cannot
  // overwrite this name.
  target_ = std::make_shared<lookedUp>();
  if (!fobidMap || fobidMap->mapName.empty()) {
    // With no name to look up the values count as ready at once, and the target stays empty;
    // otherwise a waiting caller would never go on.
    target_->ready->b = true;
    return;
  }
  StaticTool::setLocalOnText("map", fobidMap->mapName, [state = target_](const std::string& name) {
    state->name = name;
    state->ready->b = true;
  });
}

std::string TaskSelf::relationWord(relationshipType type, std::int32_t gender) {
  // These are lookup keys, not shown text, so the spelling has to match the entries of table "UI".
  const bool first = gender == 0;
  switch (type) {
    case relationshipType::parent: return first ? "mom" : "dad";
    case relationshipType::lover: return first ? "wifu" : "husbando";
    case relationshipType::children: return first ? "daugter" : "son";
    case relationshipType::sibling: return first ? "sister" : "brother";
    case relationshipType::friend_: return "bff";
    default: return {};
  }
}

std::string TaskSelf::avengerWord() const {
  const std::shared_ptr<CharacterStats> avenger = diedR ? diedR->getStats() : nullptr;
  // An avenger whose stats are not found is treated as gender 0, so a sibling then becomes
  // "sister".
  return diedR ? relationWord(diedR->getType(), avenger ? avenger->getGender() : 0) : std::string();
}

TaskDict TaskSelf::revengeValues() const {
  const std::shared_ptr<CharacterStats> avenger = diedR ? diedR->getStats() : nullptr;
  return {{"target", avengerLabel()},
          {"diedpronounce", died ? std::to_string(died->getGender()) : std::string()},
          {"pronounce", avenger ? std::to_string(avenger->getGender()) : std::string()}};
}

// For a revenge notice this must come before getDict, and each call rebuilds the values and
// restarts the lookup. For a map notice it only returns the flag made by initBlockMap, and a plain
// remark has nothing to wait for.
std::vector<std::shared_ptr<refBool>> TaskSelf::getDictFields() {
  if (selfType != taskSelfType::npcrevenge) {
    if (!target_) return {};
    return {target_->ready};
  }
  dict = revengeValues();
  // The word arrives into a state of its own: the notice may be gone by then.
  target_ = std::make_shared<lookedUp>();
  const std::string word = avengerWord();
  if (word.empty()) {
    target_->ready->b = true;
  } else {
    StaticTool::setLocalOnText("UI", word, [state = target_](const std::string& text) {
      state->name = text;
      state->ready->b = true;
    });
  }
  return {target_->ready};
}

// The line number plays no part. Read too early, a revenge notice gives an empty relationship, and
// a map notice an empty target.
TaskDict TaskSelf::getDict(int) const {
  if (selfType == taskSelfType::npcrevenge) {
    TaskDict values = dict;
    values["relationship"] = target_ ? target_->name : std::string();
    return values;
  }
  return {{"lv", std::to_string(lvRequire)}, {"target", target_ ? target_->name : std::string()}};
}

void TaskSelf::getLine(std::function<void(const std::string&)> done) const {
  const std::string key = lineKey();
  if (selfType == taskSelfType::npcrevenge) {
    // The word has to be known before the line can be filled, so the second lookup starts inside
    // the callback of the first. Everything is captured by value, because the notice may be
    // destroyed in between.
    auto say = [key, values = revengeValues(), done](const std::string& word) {
      StaticTool::TextArguments filled(values.begin(), values.end());
      filled["relationship"] = word;
      StaticTool::setLocalOnText("TASK", key, done, filled);
    };
    const std::string word = avengerWord();
    if (word.empty())
      say("");
    else
      StaticTool::setLocalOnText("UI", word, say);
    return;
  }
  const std::string lv = std::to_string(lvRequire);
  // Plain remarks take this path too, with level 0 and an empty target.
  auto say = [key, lv, done](const std::string& target) {
    StaticTool::setLocalOnText("TASK", key, done, StaticTool::TextArguments{{"lv", lv}, {"target", target}});
  };
  if (fobidMap && !fobidMap->mapName.empty())
    StaticTool::setLocalOnText("map", fobidMap->mapName, say);
  else
    say("");
}
