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
  // A tournament's death decides only its duel; any other event is lost. In
  // both the end of the round takes the player off the map: no reload here,
  // which would drop the map's pending end with the map (and the current map
  // is the inn by now, which hosts no event).
  if (eventType == PlayerEvent::pvpFightTournament || eventType == PlayerEvent::teamFightTournament) return;
  if (MapEventManager* events = MapEventManager::i) events->endEvent(true);
}
