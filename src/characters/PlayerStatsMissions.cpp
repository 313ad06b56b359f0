// The player's missions and obelisks, and where they meet the world.
#include <algorithm>

#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "game/taskData.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"

// ---- missions ---------------------------------------------------------------------

std::shared_ptr<TaskMission> PlayerStats::checkNotDuplicate(const TaskMission& t) const {
  // Equality is decided by the mission's own ==, not by address, so the returned object may be a
  // different one from `t`. Empty entries are passed over.
  for (const auto& held : taskinv)
    if (held && *held == t) return held;
  return nullptr;
}

void PlayerStats::addTask(std::shared_ptr<TaskMission> t) {
  if (!t) return;
  taskinv.push_back(std::move(t));
  // The newcomer stands last, so if an equal mission is held, the older object stays and the new
  // one goes. A main mission with a higher index pushes out the held one; one with a lower or
  // equal index is dropped itself.
  removeMissionDuplicate();
}

bool PlayerStats::removeTask(const TaskMission& t) {
  const auto found = std::find_if(taskinv.begin(), taskinv.end(), [&](const auto& held) { return held && *held == t; });
  if (found == taskinv.end()) return false;
  taskinv.erase(found);
  return true;
}

void PlayerStats::removeMissionDuplicate() {
  if (taskinv.empty()) return;
  std::vector<std::shared_ptr<TaskMission>> distinct;
  for (const auto& t : taskinv) {
    if (!t) continue;
    // Null entries were skipped above, so everything in distinct can be dereferenced, here and in
    // the steps below.
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const auto& kept) { return *kept == *t; });
    if (!seen) distinct.push_back(t);
  }
  // The strict comparison lets the first of two main missions with the same index win. For main
  // missions 3, 5 and 4, only 5 remains.
  const TaskMission* highestMain = nullptr;
  for (const auto& t : distinct)
    if (t->getIsmain() && (!highestMain || t->index > highestMain->index)) highestMain = t.get();
  // Main missions are compared by address rather than index, so exactly one survives even when two
  // share the highest number. Side missions are untouched.
  std::erase_if(distinct, [&](const auto& t) { return t->getIsmain() && t.get() != highestMain; });
  taskinv = std::move(distinct);
}

void PlayerStats::sortTaskInv() {
  // An empty entry counts as not main and stays behind the main missions.
  std::stable_partition(taskinv.begin(), taskinv.end(), [](const auto& t) { return t && t->getIsmain(); });
}

void PlayerStats::loadMISSION(const std::vector<taskData>& list) {
  taskinv.clear();
  for (const taskData& d : list) taskinv.push_back(d.toTaskMission());
  // This also clears out any null that a stored entry may have turned into.
  removeMissionDuplicate();
}

int PlayerStats::getHighestMain() {
  bool anyMain = false;
  int highest = 0;
  for (const auto& t : taskinv) {
    if (!t || !t->getIsmain()) continue;
    // The first main mission found sets the value directly, so the starting 0 never competes with
    // a real index.
    highest = anyMain ? std::max(highest, t->index) : t->index;
    anyMain = true;
  }
  // The progress follows the held mission even downwards: with currentMainM at 7 and main mission
  // 5 held, it becomes 5. With none held it stays as it was.
  if (anyMain) currentMainM = highest;
  return currentMainM;
}

bool PlayerStats::checkMisson(const taskCheck& c) {
  bool advanced = false;
  const auto held = taskinv;  // a mission may be handed in while it is told of the progress
  for (const auto& t : held) {
    if (!t || t->getMissionType() != MissionType::killpick) continue;
    // The loop does not stop at the first success, so one kill can advance several missions.
    if (!t->checkCompleteKillPick(c)) continue;
    advanced = true;
    if (t->getIsmain()) pointGuideAt(*t);
  }
  return advanced;
}

bool PlayerStats::checkStatsMission(int value, MissionType kind) {
  bool matched = false;
  const auto held = taskinv;
  for (const auto& t : held) {
    // Reaching the target is enough: a targetLv of 10 matches at 10 and at 12, but not at 9. The
    // mission itself is not changed here, so the same call keeps returning true for as long as it
    // is held.
    if (!t || t->getMissionType() != kind || t->targetLv > value) continue;
    matched = true;
    if (t->getIsmain()) pointGuideAt(*t);
  }
  return matched;
}

// ---- obelisks ---------------------------------------------------------------------

propertiesData* PlayerStats::getProperties(int mapindex, propertyType type) {
  // The result points into the properties vector, so it must not be kept across anything that
  // adds, removes or replaces records.
  for (propertiesData& p : properties)
    if (p.mapindex == mapindex && p.pType == type) return &p;
  return nullptr;
}

propertiesData* PlayerStats::getCurrentObeliskData(int index) {
  const int mapIndex = index == -1 ? currentMapIndex() : index;
  // Unlike getProperties, this looks at the map alone and takes the first record there, whatever
  // its type.
  for (propertiesData& p : properties)
    if (p.mapindex == mapIndex) return &p;
  return nullptr;
}

void PlayerStats::loadObelisk() {
  const int here = currentMapIndex();
  // Every record is told the current map, not just the matching one; checkLoad receives the index
  // to compare.
  for (const propertiesData& p : properties) p.checkLoad(here);
}

void PlayerStats::upgradeObelisk() {
  propertiesData* record = getCurrentObeliskData(-1);
  if (!record) {
    engine::Log::warning("No obelisk of the player on map " + std::to_string(currentMapIndex()) + " to upgrade");
    return;
  }
  record->upgradeTower();
}

int PlayerStats::nextObeliskRound() {
  propertiesData* record = getCurrentObeliskData(-1);
  if (!record) {
    engine::Log::warning("No obelisk of the player on map " + std::to_string(currentMapIndex()) +
                         " to start a round on");
    return 0;
  }
  // The stored record itself is advanced before its value is returned, so a new obelisk at round 0
  // answers 1. That keeps a first round apart from the 0 returned when there is no record.
  record->round += 1;
  return record->round;
}

// ---- the world --------------------------------------------------------------------

int PlayerStats::currentMapIndex() const {
  const everythingDatabase* central = everythingDatabase::i;
  const MapManager* maps = central ? central->map.get() : nullptr;
  const std::shared_ptr<MapObject> here = maps ? maps->getCurrentMap() : nullptr;
  // While no map is loaded, or no map manager exists, the index stored in currentMap stands in.
  return here ? here->index : currentMap;
}

int PlayerStats::firstRespawnMap() {
  const everythingDatabase* central = everythingDatabase::i;
  // INIT takes the starting home from here, so a list that is still empty at that moment gives the
  // default map.
  if (central && !central->mapWithPlayerRespawn.empty()) return central->mapWithPlayerRespawn.front();
  return MapManager::kDefaultMap;
}

void PlayerStats::pointGuideAt(const TaskMission& t) {
  const everythingDatabase* central = everythingDatabase::i;
  // Without a map manager the guide is left as it is.
  if (MapManager* maps = central ? central->map.get() : nullptr) maps->findPathTo(t.getPathFindTarget());
}
