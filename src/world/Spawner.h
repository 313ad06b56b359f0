#pragma once
// Fills a map with its people once the player stands in it. Here the map's
// residents are only announced: `allyLoaded` tells the map's events that the
// people are ready, and the guide arrow is restarted for the new map.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Spawner : public engine::Component {
 public:
  engine::Event<> allyLoaded;

  void spawnAllNpc();
};
