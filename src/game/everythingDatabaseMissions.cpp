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
  player->stats->currentMainM = mission->index + 1;
  engine::Log::info("Main mission " + std::to_string(mission->index) + " handed in; the story goes on at " +
                    std::to_string(player->stats->currentMainM));
  MainMissionProgressMade.raise();
  const int next = player->stats->currentMainM;
  if (next >= 0 && next < static_cast<int>(MainMissionDatabase.size()) && MainMissionDatabase[static_cast<size_t>(next)])
    distributeATask(MainMissionDatabase[static_cast<size_t>(next)]->copy(), 0, false, nullptr);
}

int everythingDatabase::getMapWithFacility(int facility) const { return missionLinks::nearestMapWithFacility(facility); }

std::vector<int> everythingDatabase::getAllMapWithFacility(int facility) const {
  return missionLinks::mapsWithFacility(facility);
}
