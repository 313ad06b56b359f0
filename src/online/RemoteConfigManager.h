#pragma once
// The remote configuration beside the central object. The game reads no
// remote settings yet: its set-up does nothing.

#include "engine/core/Component.h"

class RemoteConfigManager : public engine::Component {
 public:
  // Called once at start-up, after the calendar is set up.
  virtual void initConfig() {}
};
