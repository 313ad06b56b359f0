/*
 * Empties a parent, going from the last child to the first so that detaching one shifts no index
 * still ahead.
 */
#include "engine/core/TakeOutChildren.h"

#include "engine/core/GameObject.h"

namespace engine {

void takeOutChildren(GameObject* parent) {
  if (!parent) return;
  for (int n = parent->childCount() - 1; n >= 0; --n) {
    GameObject* old = parent->child(n);
    old->setActive(false);
    old->setParent(nullptr, false);
    GameObject::destroy(old);
  }
}

}  // namespace engine
