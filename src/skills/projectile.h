#pragma once
// The pooled projectiles: handed out inactive by objectPool; the operation
// that launches one activates it, and it returns itself to its pool when it
// ends. Their flight and hits belong to the skills that fire them.

#include "toolbox/PoolableObject.h"

class projectile : public PoolableObject {
 public:
  // Ends the projectile and returns it to its pool.
  virtual void setDisable();
};

// A beam.
class lineProjectile : public projectile {};

// A projectile that is only a sprite (the flying swords).
class onlySpriteProjectile : public projectile {};

class projectilev2 : public projectile {
 public:
  // Ends the projectile once it has done its work.
  void startDisable();
};
