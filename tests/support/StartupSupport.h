#pragma once
// Waiting for the first scene's start-up: the save conversions take a few
// frames before the title, the managers and their events are there.

#include "game/everythingDatabase.h"

namespace testing_support {

// Calls `step` (one frame) until the central object has started up; false
// when it has not after `limit` frames.
template <class Step>
bool untilStartedUp(Step step, int limit = 60) {
  for (int n = 0; n < limit; ++n) {
    if (everythingDatabase::i && everythingDatabase::i->startupDone) return true;
    step();
  }
  return everythingDatabase::i && everythingDatabase::i->startupDone;
}

}  // namespace testing_support
