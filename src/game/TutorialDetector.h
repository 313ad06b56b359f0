#pragma once
// Watches the player's first steps for the tutorial, beside the central
// object. The game has no tutorial steps yet: once started it watches nothing.

#include "engine/core/Component.h"

class TutorialDetector : public engine::Component {
 public:
  // Starts watching (each entry into the world); how many times it was started.
  void init() { ++started; }
  int started = 0;
};
