#include "world/DropItem.h"

#include "engine/GameObject.h"

void DropItem::initDropItem(engine::Vec3 position, engine::Vec2 throwDirection) {
  direction = throwDirection;
  transform().setPosition(position);
  gameObject().setActive(true);
}

void DropItem::pickedUp() { setAvailable(); }

void DropItem::setDisable() { setAvailable(); }
