// The central object's part in the missions: the main-line progress, the
// maps with a facility and the hand-out of the NPCs' tasks.
#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "world/missionLinks.h"

// Keeps the main story moving: the player's currentMainM is the index of the current entry in
// MainMissionDatabase, and it reads as 0 while there is no player or record. Handing a mission in
// advances that number and offers the next entry, while distributingMainTask rebuilds the offer
// from the number and the missions the player holds. Both pass missions to distributeATask, which
// finds the giver from the mission itself and drops main missions below currentMainM, so the
// number must be right before anything is handed out. The facility questions are passed on to
// missionLinks.
int everythingDatabase::getCurrentMainMissionProgress() const {
  const PlayerControllerv4* p = getPlayer();
  return p && p->stats ? p->stats->currentMainM : 0;
}

void everythingDatabase::RedistributeTASKs() {
  engine::Log::info("Tasks of the NPCs handed out again");
  if (MapEventManager* events = MapEventManager::i) events->resetAllStaticNpcTask();
}

void everythingDatabase::nextMainMission(NpcControllerv4* /*npc*/, TaskMission* mission) {
  PlayerControllerv4* player = getPlayer();
  if (!mission || !player || !player->stats) return;
  // Handing in mission 4 sets the progress to 5 and offers entry 5. The number changes before the
  // event is raised, so listeners already read the new one.
  player->stats->currentMainM = mission->index + 1;
  engine::Log::info("Main mission " + std::to_string(mission->index) + " handed in; the story goes on at " +
                    std::to_string(player->stats->currentMainM));
  MainMissionProgressMade.raise();
  const int next = player->stats->currentMainM;
  // After the last mission the number equals the size of the list, and nothing more is offered.
  if (next >= 0 && next < static_cast<int>(MainMissionDatabase.size()) && MainMissionDatabase[static_cast<size_t>(next)])
    distributeATask(MainMissionDatabase[static_cast<size_t>(next)]->copy(), 0, false, nullptr);
}

void everythingDatabase::distributingMainTask() {
  PlayerControllerv4* player = getPlayer();
  if (!player || !player->stats) return;
  PlayerStats& stats = *player->stats;
  std::vector<std::shared_ptr<TaskMission>> held;
  for (const std::shared_ptr<TaskMission>& m : stats.taskinv)
    if (m && m->getIsmain()) held.push_back(m);
  if (held.empty()) {
    const int k = stats.currentMainM;
    if (k < 0 || k >= static_cast<int>(MainMissionDatabase.size()) || !MainMissionDatabase[static_cast<size_t>(k)]) return;
    const std::shared_ptr<TaskMission>& current = MainMissionDatabase[static_cast<size_t>(k)];
    const std::shared_ptr<MapObject> here = map ? map->getCurrentMap() : nullptr;
    // A true result implies that map is set, because the current map came from it; the branch
    // below relies on this and uses map without another check.
    const bool giverHere =
        here && std::find(here->npcAlly.begin(), here->npcAlly.end(), current->taskDistributor) != here->npcAlly.end();
    if (giverHere) {
      map->findPathTo(current->getPathFindTaskGiver());
      distributeATask(current, 0, false, nullptr);
    } else if (k == 0) {
      // A new life starts outside its first giver's town: the guide shows the
      // way there, where the giver comes to the player with the story's start.
      if (map) map->findPathTo(current->getPathFindTaskGiver());
    } else {
      // With the giver on another map, the player receives the mission directly. It is a copy, so
      // progress made on it does not reach the database entry.
      player->takeTask(std::static_pointer_cast<TaskMission>(current->copy()));
    }
    return;
  }
  // This must come before the hand-out. With missions 3 and 5 held, the progress becomes 5, so
  // mission 3 is dropped as an earlier one, and mission 5 goes to its reward giver if it is
  // completed and that character is on this map.
  stats.currentMainM = (*std::max_element(held.begin(), held.end(), [](const auto& a, const auto& b) { return a->index < b->index; }))->index;
  for (const std::shared_ptr<TaskMission>& m : held) distributeATask(m, 0, false, nullptr);
}

int everythingDatabase::getMapWithFacility(int facility) const { return missionLinks::nearestMapWithFacility(facility); }

std::vector<int> everythingDatabase::getAllMapWithFacility(int facility) const {
  return missionLinks::mapsWithFacility(facility);
}
