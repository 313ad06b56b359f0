/*
 * Tracks whether a character is fighting and whom it has hit. A hit enters through setInCombat
 * with on set, which starts a timer; when updateCombatTimer runs that timer out, its action calls
 * setInCombat with on cleared, which empties the opponents and starts the delayed announcement.
 */
#include "actors/combatStatus.h"

#include <algorithm>

#include "actors/parentController2D.h"
#include "engine/core/Component.h"
#include "model/StatsObject.h"

void combatStatus::setInCombat(bool on, bool isControllerAtk, parentController2D* opponent) {
  if (!on) {
    inCombat = false;
    inCombatTimer.reset();
    attackedEinCombat.clear();
    host_.startRoutine(leaveCombatWait(), "leaveCombat");
    return;
  }
  if (opponent) rememberOpponent(*opponent);
  enterCombat.raise();
  // Hits from other sources start combat but never prolong it.
  if (inCombat && !isControllerAtk) return;
  inCombat = true;
  // A new timer replaces the running one, so the count starts again from the full cool-down.
  inCombatTimer = std::make_unique<Timer>(
      [this, isControllerAtk] {
        // Clearing the timer ends this action's captures: copy them first.
        combatStatus* self = this;
        const bool own = isControllerAtk;
        self->inCombatTimer.reset();
        self->setInCombat(false, own, nullptr);
      },
      leaveCombatCooldown);
}

void combatStatus::updateCombatTimer() {
  if (inCombatTimer) inCombatTimer->update();
}

engine::Routine combatStatus::leaveCombatWait() {
  co_await engine::seconds(kLeftCombatDelay);
  // Tested after the wait: a hit 3 s into it sets inCombat again, and this ending goes
  // unannounced.
  if (!inCombat) leftCombat.raise();
}

void combatStatus::rememberOpponent(parentController2D& opponent) {
  StatsObject* stats = opponent.getStats();
  // Dropping the old entry first keeps one entry per stats object.
  forgetOpponent(stats);
  attackedEinCombat.emplace_back(stats, &opponent);
}

void combatStatus::forgetOpponent(const StatsObject* stats) {
  // Entries of stats objects that are gone go too.
  std::erase_if(attackedEinCombat, [stats](const auto& entry) { return !entry.first || entry.first.get() == stats; });
}

parentController2D* combatStatus::opponentOf(const StatsObject* stats) const {
  for (const auto& [held, opponent] : attackedEinCombat)
    if (held && held.get() == stats) return opponent.get();
  return nullptr;
}
