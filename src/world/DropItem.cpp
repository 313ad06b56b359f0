#include "world/DropItem.h"

#include "engine/core/GameObject.h"
#include "model/Things.h"

DropItem::DropItem() = default;
DropItem::~DropItem() = default;

void DropItem::initDropItem(engine::Vec3 position, int throwDirection, std::shared_ptr<Things> dropped) {
  item = std::move(dropped);
  direction = throwDirection < 0 ? -1 : 1;
  transform().setPosition(position);
  gameObject().setActive(true);
}

void DropItem::pickedUp() { release(); }

void DropItem::setDisable() { release(); }

// A free drop holds no item, so nothing outlives its pick-up through the pool.
void DropItem::release() {
  item.reset();
  setAvailable();
}
