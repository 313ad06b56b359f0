#pragma once
// Pooled scene objects: every short-lived object (a digit, a drop, a
// projectile, an effect, a sound emitter, an on-screen line) carries a
// PoolableObject that knows its pool type and its index there, and hands the
// object back to its pool when it is done.

#include <string>

#include "engine/core/Component.h"

// The pools, in this order from 0.
enum class PoolType : int {
  dmgPop,
  drop,
  line,
  only,
  deco,
  pro2,
  aus,
  uiline,
  swordhitfire,
  swordhitshine,
  swordhitice,
  swordhitdiamond,
};

class PoolableObject : public engine::Component {
 public:
  int index = 0;
  PoolType poolType = PoolType::dmgPop;

  // Called by the pool when it creates the object.
  void setIndex(int newIndex, PoolType p);
  // Returns the object to its pool through the scene-wide pools.
  virtual void setAvailable();

  // True while the object is parked in its pool (set by the pool alone): a
  // parked object is not handed back again.
  bool isInPool() const { return inPool_; }
  void markInPool(bool inPool) { inPool_ = inPool; }

 protected:
  // Whether a return now reaches a living pool: not while this object or the
  // scene around it is being torn down.
  bool canReturn() const;

 private:
  bool inPool_ = false;
};

// The base of the components that own pools.
class BasePoolObject : public engine::Component {
 public:
  // The scene-wide pools (the game's objectPool::sharedI, seen from here):
  // where pooled objects go back to. Set and cleared by that object.
  static BasePoolObject* sceneWide;

  // Takes the object back into the pool of the type; the base does nothing.
  virtual void setAvailable(PoolableObject* /*p*/, PoolType /*ptype*/) {}
  // Plays the effect animation `anim` on a pooled decoration that follows
  // `followed` at the offset, drawn on `layer`; the base plays nothing.
  virtual void playFollowing(const std::string& /*anim*/, engine::Transform* /*followed*/, float /*x*/, float /*y*/,
                             float /*z*/, int /*layer*/) {}
};
