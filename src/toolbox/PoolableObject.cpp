/*
 * Sends a finished object back through the scene-wide pools, under the type setIndex stored.
 */
#include "toolbox/PoolableObject.h"

#include "engine/core/GameObject.h"

BasePoolObject* BasePoolObject::sceneWide = nullptr;

void PoolableObject::setIndex(int newIndex, PoolType p) {
  index = newIndex;
  poolType = p;
}

void PoolableObject::setAvailable() {
  BasePoolObject* pools = BasePoolObject::sceneWide;
  // A return during teardown is dropped silently, leaving the in-pool mark unchanged.
  if (!canReturn() || !pools || pools->isDestroying()) return;
  pools->setAvailable(this, poolType);
}

bool PoolableObject::canReturn() const { return !isDestroying() && !gameObject().isDestroying(); }
