/*
 * Reads missions from content entries and checks the stored ones against the game's tables.
 * Reading stops at the first bad field, because fail does not return. Checking instead collects
 * every fault it finds as text, so one run can report them all. Reading judges an entry by itself;
 * whether the characters, enemies and materials it names exist is settled only by the check.
 */
#include "world/MissionContent.h"

#include <array>

#include "model/enemyData.h"
#include "model/ContentReader.h"
#include "model/ItemDatabase.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"

using nlohmann::json;

namespace {

// The order is part of the meaning: named turns the position of a name into the enum value, so
// "lv" becomes value 2. Both lists must follow the order of their enums.
constexpr std::array<const char*, 7> kMissionTypes = {"delivery", "killpick", "lv", "smain", "endgame", "reward", "obelisk"};
constexpr std::array<const char*, 3> kSubTypes = {"killEnemy", "killCharacter", "pick"};

template <class Enum, size_t N>
Enum named(const contentEntry& entry, const char* field, const std::array<const char*, N>& names) {
  const std::string name = entry.getString(field);
  for (size_t n = 0; n < N; ++n)
    if (name == names[n]) return static_cast<Enum>(n);
  // Nothing is returned after this line, so fail must not come back.
  entry.fail(field, "no such value \"" + name + "\"");
}

killpickSubMission readSub(const contentEntry& sub) {
  killpickSubMission s;
  s.subMType = named<killpickSubType>(sub, "subMType", kSubTypes);
  s.targetIndex = sub.getInt("targetIndex");
  s.targetAmount = sub.getInt("targetAmount");
  if (s.targetAmount < 1) sub.fail("targetAmount", "expected at least 1");
  s.mapIndex = sub.getInt("mapIndex", 0);
  // Only a pick target is an item and carries a type; the kill targets leave it 0.
  s.targetItemType = s.subMType == killpickSubType::pick ? static_cast<std::int32_t>(ThingType::material) : 0;
  return s;
}


}  // namespace

namespace missionContent {

void readReward(const contentEntry& entry, reward& r) {
  // An entry without a reward leaves r as the caller passed it.
  if (!entry.has("reward")) return;
  const contentEntry pay = entry.nested("reward", 0, entry.member("reward"));
  r.gold = pay.getLong("gold", 0);
  r.exp = pay.getLong("exp", 0);
  r.emoPoint = pay.getInt("emoPoint", 0);
  // When both amounts are negative, the message names gold.
  if (r.gold < 0 || r.exp < 0) pay.fail(r.gold < 0 ? "gold" : "exp", "expected no less than 0");
}


std::shared_ptr<TaskMission> read(const contentEntry& entry, const DialogReader& readDialog) {
  auto t = std::make_shared<TaskMission>();
  t->dialog = readDialog("dialog");
  t->completeDialog = readDialog("completeDialog");
  // Leaving the field out means delivery, but a value that is present and unknown fails.
  t->mType = entry.has("mType") ? named<MissionType>(entry, "mType", kMissionTypes) : MissionType::delivery;
  t->index = entry.getInt("index", 0);
  t->missionMAINTYPE = entry.getInt("missionMAINTYPE", 0);
  if (t->missionMAINTYPE != 0 && t->missionMAINTYPE != 1) entry.fail("missionMAINTYPE", "expected 0 (side) or 1 (main)");
  t->taskDistributor = entry.getInt("taskDistributor", -1);
  t->taskRewardDistributor = entry.getInt("taskRewardDistributor", -1);
  t->missionDialogStartLine = entry.getInt("missionDialogStartLine", 1);
  t->level = entry.getInt("level", 0);
  // Falls back to the mission's own level, so level has to be read first.
  t->targetLv = entry.getInt("targetLv", t->level);
  if (t->missionDialogStartLine < 1 || t->missionDialogStartLine >= t->dialog.getSize())
    entry.fail("missionDialogStartLine", "line " + std::to_string(t->missionDialogStartLine) + " is not a spoken line of \"dialog\" (" +
                                             std::to_string(t->dialog.getSize()) + " lines, the first a label)");
  if (entry.has("kpSetting")) {
    const json& list = entry.member("kpSetting");
    if (!list.is_array()) entry.fail("kpSetting", "expected a list of sub-missions");
    for (size_t n = 0; n < list.size(); ++n)
      t->kpSetting.subMission.push_back(readSub(entry.nested("kpSetting", static_cast<int>(n), list[n])));
  }
  // Other mission types may carry sub-missions too, but only killpick requires them.
  if (t->mType == MissionType::killpick && t->kpSetting.subMission.empty())
    entry.fail("kpSetting", "a killpick mission needs at least one sub-mission");
  readReward(entry, t->reward);
  return t;
}

namespace {

// Without `enemies` (or `items`) the monsters (or materials) go unchecked.
std::vector<std::string> checkWith(const TaskAssets& tasks, const std::vector<enemyData>* enemies,
                                   const ItemDatabase* items, int populationSize) {
  std::vector<std::string> faults;
  for (const std::string& name : tasks.names()) {
    const auto* mission = dynamic_cast<const TaskMission*>(tasks.stored(name).get());
    // Stored entries of another kind are passed over.
    if (!mission) continue;
    const TaskAssets::place at = tasks.origin(name);
    auto fault = [&](const std::string& field, const std::string& reason) {
      // The error is built only for its text and not thrown, so the check goes on to the next
      // fault.
      faults.push_back(contentError(at.file, "entry " + std::to_string(at.position) + ", field \"" + field + "\"", reason).what());
    };
    auto character = [&](const char* field, int who) {
      // Here -1 is allowed, being the value read gives an absent distributor. A population of 200
      // accepts -1 to 199, and a negative population size turns the test off.
      if (populationSize >= 0 && (who < -1 || who >= populationSize))
        fault(field, "no character " + std::to_string(who) + " in a population of " + std::to_string(populationSize));
    };
    character("taskDistributor", mission->taskDistributor);
    character("taskRewardDistributor", mission->taskRewardDistributor);
    for (const killpickSubMission& s : mission->kpSetting.subMission) {
      const int target = s.targetIndex;
      switch (s.subMType) {
        case killpickSubType::killEnemy:
          // The target is a position in the enemy table, so a table of 30 accepts 0 to 29.
          if (enemies && (target < 0 || target >= static_cast<int>(enemies->size())))
            fault("kpSetting", "no enemy " + std::to_string(target) + " in the enemy table");
          break;
        case killpickSubType::pick:
          if (items && !items->hasTemplate(s.targetMaterial()))
            fault("kpSetting", "no material " + std::to_string(target) + " among the items");
          break;
        case killpickSubType::killCharacter:
          // Stricter than for distributors: a character to kill starts at 1, so both -1 and 0 are
          // faults.
          if (populationSize >= 0 && (target < 1 || target >= populationSize))
            fault("kpSetting", "no character " + std::to_string(target) + " in the population");
          break;
      }
    }
  }
  return faults;
}

}  // namespace

std::vector<std::string> check(const TaskAssets& tasks, const std::vector<enemyData>& enemies,
                               const ItemDatabase& items, int populationSize) {
  return checkWith(tasks, &enemies, &items, populationSize);
}

std::vector<std::string> checkCharacters(const TaskAssets& tasks, int populationSize) {
  // The null tables switch off the monster and material tests, which leaves the distributors and
  // the characters to kill.
  return checkWith(tasks, nullptr, nullptr, populationSize);
}

}  // namespace missionContent
