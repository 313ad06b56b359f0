/*
 * Loads the chain of main missions and checks it, first by itself and then against the maps. All
 * three public functions walk the same sorted list of the main file's entries, so they agree on
 * the order of the story. The checks collect every fault they meet and return them as texts, and
 * an empty result means that none was found. They look at the stored assets, while loading hands
 * out copies.
 */
#include "game/MainMissions.h"

#include <algorithm>
#include <utility>

#include "model/enemyData.h"
#include "toolbox/StaticToolConstants.h"
#include "world/MapObject.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"

namespace mainMissions {
namespace {

// The main file's entries: (position, asset name), in file order.
std::vector<std::pair<int, std::string>> entries(const TaskAssets& tasks) {
  std::vector<std::pair<int, std::string>> out;
  for (const std::string& name : tasks.names()) {
    // The task assets come from several files; the origin tells which one holds the entry and
    // where.
    const TaskAssets::place at = tasks.origin(name);
    if (at.file == kFile) out.emplace_back(at.position, name);
  }
  // Pairs compare by their first member, so this sorts by position in the file; names() need not
  // come in that order.
  std::sort(out.begin(), out.end());
  return out;
}

std::string where(int position, const std::string& name) {
  return std::string(kFile) + ": entry " + std::to_string(position) + " \"" + name + "\"";
}

}  // namespace

std::vector<std::shared_ptr<TaskMission>> load(const TaskAssets& tasks) {
  std::vector<std::shared_ptr<TaskMission>> out;
  // An entry of another class gives a null cast and is left out here without a word; check() is
  // what reports it.
  for (const auto& [position, name] : entries(tasks))
    if (auto mission = std::dynamic_pointer_cast<TaskMission>(tasks.get(name))) out.push_back(std::move(mission));
  return out;
}

std::vector<std::string> check(const TaskAssets& tasks) {
  std::vector<std::string> faults;
  const auto list = entries(tasks);
  // Counts the missions met so far, while `position` is the entry's place in the file and serves
  // the fault texts.
  int place = 0;
  for (const auto& [position, name] : list) {
    const auto* mission = dynamic_cast<const TaskMission*>(tasks.stored(name).get());
    if (!mission) {
      faults.push_back(where(position, name) + ": a main mission is of the class \"TaskMission\"");
      // Skips the tests below, which need a mission, and leaves `place` as it is: the entry is not
      // counted towards kLeast.
      continue;
    }
    // The hand-in talk goes on with the next chapter, offered by the same NPC.
    const size_t next = static_cast<size_t>(place) + 1;
    // The link is compared with the stored object of the next entry, not with its name. The last
    // mission has no next entry and is exempt: in a list of 48, place 47 gives next = 48, which is
    // not below the size.
    if (next < list.size() && mission->getContinueTask() != tasks.stored(list[next].second))
      faults.push_back(where(position, name) + ": \"continueTask\" must name the next main mission, \"" + list[next].second + "\"");
    if (!mission->getIsmain()) faults.push_back(where(position, name) + ": \"missionMAINTYPE\" must be 1 (a main mission)");
    if (mission->index != place)
      faults.push_back(where(position, name) + ": \"index\" " + std::to_string(mission->index) + " must be its place in the chain, " +
                       std::to_string(place));
    ++place;
  }
  if (place < kLeast)
    faults.push_back(std::string(kFile) + ": holds " + std::to_string(place) + " main missions; the chain needs at least " +
                     std::to_string(kLeast));
  // The highest index reached: 48 missions end at 47, and an empty chain gives -1.
  const int last = place - 1;
  const std::pair<const char*, int> stages[] = {
      {"cultivation", StaticTool::cultivateMission}, {"flight", StaticTool::flyMission},
      {"walking on water", StaticTool::walkonWaterMission}, {"the remote skills", StaticTool::remoteMission},
      {"the last jumps", StaticTool::jumpM2}};
  // A chain that ends exactly on an ability's stage still passes, since only a smaller last index
  // is a fault.
  for (const auto& [ability, stage] : stages)
    if (last < stage)
      faults.push_back(std::string(kFile) + ": the chain ends at " + std::to_string(last) + ", before " + ability + " (stage " +
                       std::to_string(stage) + ")");
  return faults;
}

std::vector<std::string> checkAgainstMaps(const TaskAssets& tasks, const std::vector<std::shared_ptr<MapObject>>& maps,
                                          const std::vector<std::string>& enemyNames) {
  std::vector<std::string> faults;
  // An NPC counts as fixed when at least one map lists it; null maps are passed over.
  const auto isFixed = [&maps](int who) {
    return std::any_of(maps.begin(), maps.end(), [who](const auto& m) {
      return m && std::find(m->npcAlly.begin(), m->npcAlly.end(), who) != m->npcAlly.end();
    });
  };
  for (const auto& [position, name] : entries(tasks)) {
    const auto* mission = dynamic_cast<const TaskMission*>(tasks.stored(name).get());
    // Entries that are no missions are reported by check(), so they are not reported twice.
    if (!mission) continue;
    for (const auto& [field, who] : {std::pair{"taskDistributor", mission->taskDistributor},
                                     std::pair{"taskRewardDistributor", mission->taskRewardDistributor}})
      if (!isFixed(who))
        faults.push_back(where(position, name) + ": \"" + field + "\" " + std::to_string(who) +
                         " is no fixed NPC of a town (no map lists it in \"npcAlly\")");
    for (const killpickSubMission& s : mission->kpSetting.subMission) {
      if (s.subMType != killpickSubType::killEnemy) continue;
      // The map is found by its own index, which need not be its place in the list.
      const auto map = std::find_if(maps.begin(), maps.end(), [&s](const auto& m) { return m && m->index == s.mapIndex; });
      // An index outside the name list must not be used to read it; the fault text then shows the
      // bare number as the kind.
      const bool known = s.targetIndex >= 0 && s.targetIndex < static_cast<int>(enemyNames.size());
      const std::string kind = known ? enemyNames[static_cast<size_t>(s.targetIndex)] : std::to_string(s.targetIndex);
      // The order of the tests matters: the map is dereferenced only once it is known to have been
      // found.
      const bool lives = known && map != maps.end() &&
                         std::any_of((*map)->enemy.begin(), (*map)->enemy.end(), [&kind](const enemyData& e) { return e.enemyName == kind; });
      if (!lives)
        faults.push_back(where(position, name) + ": \"kpSetting\": no " + kind + " lives on map " + std::to_string(s.mapIndex));
    }
  }
  return faults;
}

}  // namespace mainMissions
