#pragma once
// The controller of a character or pet that moves over the 2D world.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

class Controller2D : public engine::Component {
 public:
  // Flying on the mount.
  bool flyPressed = false;

  // The body's solid collider (the first collider of the object that is not a trigger).
  engine::Collider2D* bodyCollider() const;
};
