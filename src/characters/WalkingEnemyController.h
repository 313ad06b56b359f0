#pragma once
// The walking family of monsters: the enemy controller with a move state
// that walks the body along the ground at its own speed while a camera sees
// it (and holds it still off screen), and that keeps a hurt walker inside
// its patrol stretch. Flyers walk the same way at their fixed height,
// without gravity once reborn.

#include "characters/EnemyControllerv3.h"

class WalkingEnemyController : public EnemyControllerv3 {
 public:
  // A walker covers inputX × kWalkScale × moveSpd per second of control step.
  static constexpr float kWalkScale = 10.0f;

  bool DoingCurrentState(controlState s) override;
  bool EndOldState(controlState s) override;
  bool StartNewState(controlState s) override;
  void doingHurt() override;

  virtual void endMove() {}
  virtual void startMove();
  virtual void doingMove();
};

class FlyingEnemyController : public WalkingEnemyController {
 public:
  void startDie() override;
  void endDiedFall() override;
  void reborn() override;
  bool bodyColliderAfterRebirth() const override { return false; }
};
