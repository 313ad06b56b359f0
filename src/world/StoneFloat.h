#pragma once
// A floating stone: it bobs on a sine of the time and the light among its
// children breathes with it (intensity 0.6 +- 0.3, height -1 +- 0.3).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light2D;
}

class StoneFloat : public engine::Component {
 public:
  float speed = 1.0f;
  engine::Handle<engine::Light2D> lightt;

  void start() override;
  void update() override;
};
