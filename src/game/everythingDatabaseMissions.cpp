// The central object's part in the missions: the main-line progress, the
// maps with a facility and the hand-out of the NPCs' tasks.
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "world/TaskMission.h"
#include "world/missionLinks.h"

int everythingDatabase::getCurrentMainMissionProgress() const {
  const PlayerControllerv4* p = getPlayer();
  return p && p->stats ? p->stats->currentMainM : 0;
}

void everythingDatabase::RedistributeTASKs() {
  // The NPCs offer no tasks yet: there is nothing to hand out again.
  engine::Log::info("Tasks of the NPCs handed out again");
}

void everythingDatabase::nextMainMission(NpcControllerv4* /*npc*/, TaskMission* mission) {
  engine::Log::info("Main mission " + std::to_string(mission ? mission->index : -1) + " handed in");
}

int everythingDatabase::getMapWithFacility(int facility) const { return missionLinks::nearestMapWithFacility(facility); }

std::vector<int> everythingDatabase::getAllMapWithFacility(int facility) const {
  return missionLinks::mapsWithFacility(facility);
}
