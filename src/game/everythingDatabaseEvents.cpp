// The end of a running map event.

#include <string>

#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "world/taskv2.h"

void everythingDatabase::endEvent(bool auction) {
  engine::Log::info(std::string("The map event ") + std::to_string(currentGameEvent) + " ends" +
                    (auction ? " (the auction)" : ""));
  currentGameEvent = 0;
  currentEventTask.reset();
}
