// The central object's part in the player's death: the wait that ends a
// death fall the body never finished, the move of the player's record to
// its home map, the death note, the reload at the respawn point, and the
// way into the rebirth note.

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Routine.h"
#include "game/everythingDatabase.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "model/CharacterStats.h"
#include "world/MapObject.h"
#include "world/taskv2.h"

namespace {

// Waits for the fall to end on its own; ends it when it did not.
engine::Routine deathWait(everythingDatabase& central) {
  co_await engine::seconds(everythingDatabase::kDeathWait);
  if (!central.playerRebornCheck)
    if (PlayerControllerv4* player = central.getPlayer()) player->endDiedFall();
  central.playerRebornCheck = false;
}

engine::Routine reloadAtRespawn(everythingDatabase& central) {
  co_await engine::nextFrame();
  MapManager* maps = central.map.get();
  if (!maps) co_return;
  const std::shared_ptr<MapObject> here = maps->getCurrentMap();
  if (!here) co_return;
  const auto& p = here->respawnPoint;
  maps->LoadMap(here, -1, 0, engine::Vec3{p[0], p[1], p[2]}, false);
}

}  // namespace

void everythingDatabase::playerStartDie() {
  PlayerControllerv4* player = getPlayer();
  // In a running map event the event's own rules take the death.
  if (isInEventMAP()) {
    if (currentEventTask) currentEventTask->playerStartDieHandler();
  } else if (player) {
    player->playerDiedStart.raise();
  }
  startRoutine(deathWait(*this), "deathWait");
}

void everythingDatabase::playerEndDie() {
  PlayerControllerv4* player = getPlayer();
  if (player && player->stats && map) {
    PlayerStats& record = *player->stats;
    if (const std::shared_ptr<MapObject> home = map->getMap(record.currentInn)) {
      record.currentMap = home->index;
      // The home map's own respawn point: a point of the map died on could
      // lie inside the home map's walls.
      record.currentPos = home->respawnPoint;
      map->setCurrentMap(home);
    }
  }
  if (isInEventMAP()) {
    if (currentEventTask) currentEventTask->playerEndDieHandler();
    return;
  }
  if (player) player->LoadplayerDieNormal();
  if (canvasManager* ui = canvas.get()) ui->playPlayerDiedAnim();
}

void everythingDatabase::teleportToSpwPoint() { startRoutine(reloadAtRespawn(*this), "teleportToSpwPoint"); }

void everythingDatabase::enterReincarnation() {
  if (canvasManager* ui = canvas.get()) {
    ui->setUIBOOL(true);
    ui->openNonDependency(2);
  }
}
