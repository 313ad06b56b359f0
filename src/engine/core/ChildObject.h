#pragma once
// A new, empty object under a parent, at a place relative to it: what the
// code-built templates make their named parts with.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

inline GameObject* createChild(GameObject& parent, const char* name, Vec3 localPosition = {}) {
  GameObject* object = GameObject::create(name, &parent);
  object->transform().setLocalPosition(localPosition);
  return object;
}

}  // namespace engine
