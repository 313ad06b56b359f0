/*
 * Switches an actor between brain states and runs the current one after each path-following step.
 * A change ends the old state before it starts the new one, and the switch helpers return false
 * for a state they do not handle. Entering idle drops the target along with its feet.
 */
#include "actors/BrainController.h"

#include <cmath>

#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"

void BrainController::changeState(BrainState c) {
  EndOldState(currentBrainState);
  // Asking for the current state again ends and restarts it but keeps previousBrainState, so the
  // last different state is not lost.
  if (c != currentBrainState) previousBrainState = currentBrainState;
  currentBrainState = c;
  StartNewState(c);
}

bool BrainController::StartNewState(BrainState c) {
  switch (c) {
    case BrainState::idle: startBrainIdle(); return true;
    case BrainState::atk: startBrainAtk(); return true;
    default: return false;
  }
}

bool BrainController::DoingCurrentState(BrainState c) {
  switch (c) {
    case BrainState::idle: doingBrainIdle(); return true;
    case BrainState::atk: doingBrainAtk(); return true;
    default: return false;
  }
}

bool BrainController::EndOldState(BrainState c) {
  switch (c) {
    case BrainState::idle: endBrainIdle(); return true;
    case BrainState::atk: endBrainAtk(); return true;
    default: return false;
  }
}

void BrainController::startBrainIdle() { setTargetNull(); }

void BrainController::setTargetNull() {
  target.reset();
  currentTargetFeet.reset();
}

void BrainController::physicsStep() {
  PathFindController::physicsStep();
  DoingCurrentState(currentBrainState);
}

void BrainController::cultivateRecover() {
  StatsObject* s = getStats();
  if (!s) return;
  // Rounding up means that even a rate of 0.2 restores 1 per tick.
  TakeHp(std::ceil(s->gethprecover()), true, false);
  TakeKi(std::ceil(s->getkirecover()), true, false, true);
}

void BrainController::ResetActiveSkill() {
  BrainStats* brain = getBrainStats();
  if (!brain) return;
  const auto equipped = brain->equipedactiveskill;  // ending a skill may change the slots
  for (int slot = 0; slot < StaticTool::equipedActiveSkillNum && slot < static_cast<int>(equipped.size()); ++slot) {
    activeSkill* skill = equipped[static_cast<size_t>(slot)].get();
    if (!skill) continue;
    if (auto* sequence = dynamic_cast<sequenceSkill*>(skill)) {
      // A sequence that is not running is left alone, as ending it is only meant for an active
      // one.
      if (sequence->activating) sequence->endSkill();
    } else if (auto* oneShot = dynamic_cast<activateSkill*>(skill); oneShot && oneShot->inCoolDown) {
      oneShot->startCoolDown(*this);
    }
  }
}
