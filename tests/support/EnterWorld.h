#pragma once
// Entering the world in tests: a new character, in Willow Town at its
// respawn point (where the tests of the towns and the wilds begin) or on the
// game's own starting map.

#include <memory>
#include <string>

#include "model/playerInitData.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace testing_support {

// New characters start in Willow Town instead of the starting map.
inline void startInWillowTown(everythingDatabase& db) {
  SaveLoadSystem* saves = db.saveLoad.get();
  const MapManager* maps = db.map.get();
  if (!saves || !maps) return;
  if (auto town = maps->getMap(MapManager::kDefaultMap)) {
    saves->initmap = town;
    saves->initpos = {town->respawnPoint[0], town->respawnPoint[1]};
  }
}

// A new character of drawn looks enters the slot.
inline void enterNewCharacter(everythingDatabase& db, const std::string& slot = "save0") {
  db.enterScene(slot, std::make_shared<playerInitData>(), false);
}

inline void enterWillowTown(everythingDatabase& db) {
  startInWillowTown(db);
  enterNewCharacter(db);
}

}  // namespace testing_support
