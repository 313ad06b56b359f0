#pragma once
// An exit's sign: it stands near the exit named by `portIndex`; while the
// player is near, its second child (the text "LV n name" of the map behind
// the exit) shows, with its animation played from the start. Only the
// player's colliders count, so a monster or an NPC passing by neither lights
// it nor puts it out while the player stands there.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class PortPanel : public engine::Component {
 public:
  std::int32_t portIndex = 0;
  // The sign's animation ("showSign"), when the sign has one.
  engine::Handle<engine::Animator> anim;

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 private:
  void showSign(bool show);
};
