#include "actors/Controller2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

engine::Collider2D* Controller2D::bodyCollider() const {
  for (engine::Collider2D* c : gameObject().getAll<engine::Collider2D>())
    if (!c->isTrigger()) return c;
  return nullptr;
}
