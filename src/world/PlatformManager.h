#pragma once
// Readies the platforms under its object when the map starts: each
// platform's collider sits on its drawn plank (offset by half the plank's
// height), and a bridge's planks draw above it.

#include "engine/core/Component.h"

class PlatformManager : public engine::Component {
 public:
  void start() override;
};
