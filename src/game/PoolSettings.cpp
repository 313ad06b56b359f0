/*
 * Every call looks its answer up anew: the flags of everythingDatabase::i win while that pointer
 * is set, and the stored preferences stand in while it is null.
 */
#include "game/PoolSettings.h"

#include "game/everythingDatabase.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

// A stored on/off preference, on when absent.
bool storedFlag(const char* key) { return StaticTool::loadPlayPref(key, 1) == 1; }

}  // namespace

// A number with no case of its own falls to the default and shows, so a new digit kind stays
// visible until it gets a case here.
bool digitKindShown(int d) {
  const everythingDatabase* db = everythingDatabase::i;
  switch (static_cast<digitType>(d)) {
    case digitType::dmg: return db ? db->dmgpopup : storedFlag("dmgpop");
    case digitType::drain: return db ? db->drainpopup : storedFlag("drainpop");
    case digitType::react: return db ? db->reactpopup : storedFlag("reactpop");
    case digitType::crit: return db ? db->criton : storedFlag("criton");
    case digitType::dodge: return db ? db->dodgeon : storedFlag("dodgeon");
    case digitType::exp: return db ? db->expon : storedFlag("expon");
    default: return true;
  }
}

bool lightingEffectsOn() {
  if (const everythingDatabase* db = everythingDatabase::i) return db->lightOn;
  return StaticTool::loadOnLight();
}
