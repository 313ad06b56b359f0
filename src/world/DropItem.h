#pragma once
// A dropped item lying in the world, handed out by objectPool: it starts where
// something dropped it and goes back to its pool when picked up or cleared.

#include <memory>

#include "engine/core/Math.h"
#include "toolbox/PoolableObject.h"

class Things;

class DropItem : public PoolableObject {
 public:
  DropItem();
  ~DropItem() override;

  // The item it holds; none while free.
  std::shared_ptr<Things> item;
  // Which way it was thrown: +1 right, -1 left.
  int direction = 1;

  // Places the drop with its item and shows it.
  void initDropItem(engine::Vec3 position, int throwDirection, std::shared_ptr<Things> dropped);
  void pickedUp();
  void setDisable();

 private:
  void release();
};
