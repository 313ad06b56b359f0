#include "world/Spawner.h"

#include "game/everythingDatabase.h"
#include "world/MapManager.h"

void Spawner::spawnAllNpc() {
  allyLoaded.raise();
  if (everythingDatabase* db = everythingDatabase::i; db && db->map) db->map->checkPathFind();
}
