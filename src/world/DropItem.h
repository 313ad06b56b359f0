#pragma once
// A dropped item lying in the world, handed out by objectPool: it starts where
// something dropped it and goes back to its pool when picked up or cleared.

#include "engine/Math.h"
#include "toolbox/PoolableObject.h"

class DropItem : public PoolableObject {
 public:
  engine::Vec2 direction;

  // Places the drop and shows it; the direction is where it is thrown.
  void initDropItem(engine::Vec3 position, engine::Vec2 throwDirection);
  void pickedUp();
  void setDisable();
};
