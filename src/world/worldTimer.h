#pragma once
// The game calendar on the central game object. So far it only raises the end
// of a game year, which the one-way platforms rebuild their actor lists on;
// the days, months and weather come with the calendar itself.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class worldTimer : public engine::Component {
 public:
  // Raised once at the end of each game year.
  engine::Event<> endAyear;
};
