#pragma once
// Destroys its object `timeds` seconds after the object first becomes
// active: for effects and leftovers that clean themselves up.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DestroyStart : public engine::Component {
 public:
  float timeds = 1.5f;

  void start() override;

 private:
  engine::Routine destroyLater();
};
