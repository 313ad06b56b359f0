// A map event's side of the player's death on the event's map.

#include "characters/PlayerControllerv4.h"
#include "game/everythingDatabase.h"
#include "world/MapEventManager.h"
#include "world/taskv2.h"

void TaskEvent::playerStartDieHandler() { justWon = false; }

void TaskEvent::playerEndDieHandler() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return;
  if (PlayerControllerv4* player = central->getPlayer()) player->recoverFromDie();
  central->teleportToSpwPoint();
  // A tournament's death decides only its duel; any other event is lost.
  if (eventType == PlayerEvent::pvpFightTournament || eventType == PlayerEvent::teamFightTournament) return;
  if (MapEventManager* events = MapEventManager::i) events->endEvent(true);
}
