// A map event's side of the player's death on the event's map.

#include "characters/PlayerControllerv4.h"
#include "game/everythingDatabase.h"
#include "world/taskv2.h"

void TaskEvent::playerStartDieHandler() { justWon = false; }

void TaskEvent::playerEndDieHandler() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return;
  if (PlayerControllerv4* player = central->getPlayer()) player->recoverFromDie();
  central->teleportToSpwPoint();
}
