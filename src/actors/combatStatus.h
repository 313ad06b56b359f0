#pragma once
// The combat status of a humanoid character: it is in combat from a hit it
// deals until `leaveCombatCooldown` seconds after its last own hit, and says
// so through `enterCombat` (every hit dealt) and `leftCombat` (5 s after
// combat ended, unless a new hit came first). Hits from skills, projectiles
// and buffs start combat but do not prolong it.
//
// The character controller takes this on as one of its parts and advances
// the count every frame (`updateCombatTimer`); the opponents hit in the
// present combat are kept by their stats object.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "toolbox/Timer.h"

class StatsObject;
class parentController2D;
namespace engine {
class Component;
}

class combatStatus {
 public:
  // Seconds after combat ended that `leftCombat` is raised.
  static constexpr float kLeftCombatDelay = 5.0f;

  // The component whose routines run the leave-combat wait (the character).
  explicit combatStatus(engine::Component& host) : host_(host) {}
  combatStatus(const combatStatus&) = delete;
  combatStatus& operator=(const combatStatus&) = delete;
  virtual ~combatStatus() = default;

  bool inCombat = false;
  // Counts down the leave-combat cool-down; none when not counting.
  std::unique_ptr<Timer> inCombatTimer;
  float leaveCombatCooldown = 5.0f;
  engine::Event<> enterCombat;
  engine::Event<> leftCombat;
  // The opponents hit in the present combat, one per stats object.
  std::vector<std::pair<engine::Handle<StatsObject>, engine::Handle<parentController2D>>> attackedEinCombat;

  // On: stores the opponent (if any), raises enterCombat and, unless already
  // in combat from a hit that was not the character's own, (re)starts the
  // count. Off: out of combat at once, leftCombat 5 s later if still out.
  void setInCombat(bool on, bool isControllerAtk, parentController2D* opponent);
  // Advances the leave-combat count by the frame's step.
  void updateCombatTimer();
  // Forgets the opponents of the present combat.
  void forgetOpponents() { attackedEinCombat.clear(); }
  // Forgets the opponent with these stats.
  void forgetOpponent(const StatsObject* stats);
  // The opponent of the present combat with these stats, or null.
  parentController2D* opponentOf(const StatsObject* stats) const;

 private:
  void rememberOpponent(parentController2D& opponent);
  engine::Routine leaveCombatWait();

  engine::Component& host_;
};
