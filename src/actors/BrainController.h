#pragma once
// The decision layer: a state machine over `BrainState` that says what an
// actor is trying to do. This base runs only `idle` (which lets go of the
// target) and `atk`; the NPC, pet and player controllers fill them in and add
// their own states. It also holds what every deciding actor shares: the
// recovery tick while cultivating, the hook for picking up a dropped item and
// the reset of the equipped active skills.

#include <cstdint>

#include "actors/PathFindController.h"

class DropItem;

enum class BrainState : std::int32_t {
  idle = 0,
  atk = 1,
  meetup = 2,
  trybreakthrough = 3,
  fleetorecover = 4,
  wanderaroundowner = 5,
  pickup = 6,
  none = 7,
};

class BrainController : public PathFindController {
 public:
  using PathFindController::changeState;
  using PathFindController::DoingCurrentState;
  using PathFindController::EndOldState;
  using PathFindController::StartNewState;

  BrainState currentBrainState = BrainState::idle;
  BrainState previousBrainState = BrainState::idle;

  virtual void changeState(BrainState c);
  // Puts the equipped active skills right again after the actor's routines
  // were stopped: running toggled skills end, cool-downs count on.
  virtual void ResetActiveSkill();
  virtual bool StartNewState(BrainState c);
  virtual bool DoingCurrentState(BrainState c);
  virtual bool EndOldState(BrainState c);
  virtual void startBrainIdle();
  virtual void doingBrainIdle() {}
  virtual void endBrainIdle() {}
  virtual void startBrainAtk() {}
  virtual void doingBrainAtk() {}
  virtual void endBrainAtk() {}
  // One tick of recovery: health and Ki by their recovery rates, rounded up.
  void cultivateRecover() override;
  // Takes a dropped item; the pet and character controllers can.
  virtual bool pickUpItem(DropItem* /*item*/) { return false; }

  // Lets go of the target.
  void setTargetNull() override;

  // The path-following step, then the decision state.
  void physicsStep() override;
};
