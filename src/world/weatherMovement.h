#pragma once
// Keeps falling weather over the view: one frame after it starts, the two
// particle systems emit across the view's width (a radius of half of it),
// and from the next frame on its object stays at the camera's x at the top
// of the map ("CAMRESTRAINS"), so the drops fall from the map's top through
// whatever the camera shows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

class weatherMovement : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> rainPar;
  engine::Handle<engine::ParticleSystem> thunderPar;
  float constantY = 0.0f;
  bool doneSetting = false;

  void start() override;
  void update() override;

  // The top of the map's camera bounds: the polygon's highest point in the
  // world, or the object's own height without the polygon.
  static float mapTop(float fallback);

 private:
  engine::Routine setUp();
  void followCamera();
};
