#include "toolbox/PoolableObject.h"

#include "engine/core/GameObject.h"
#include "toolbox/objectPool.h"

void PoolableObject::setIndex(int newIndex, PoolType p) {
  index = newIndex;
  poolType = p;
}

void PoolableObject::setAvailable() {
  if (!canReturn() || !objectPool::sharedI || objectPool::sharedI->isDestroying()) return;
  objectPool::sharedI->setAvailable(this, poolType);
}

bool PoolableObject::canReturn() const { return !isDestroying() && !gameObject().isDestroying(); }
