#pragma once
// The component that binds an NPC actor to its stats; beside it, the empty
// marker of the NPCs placed in a map scene and the plain record of a walk
// through several points.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "model/CharacterStatsObject.h"

class NpcStats;

class NpcStatsObject : public CharacterStatsObject {
 public:
  // NPC stats only (anything else leaves none); then the breakthrough mark
  // is checked and health and Ki filled.
  void setStats(std::shared_ptr<Stats> s) override;
  NpcStats* getNpcStats() const;
  void setNPCstats(std::shared_ptr<NpcStats> n);
};

// Marks an NPC that belongs to its map's scene.
class NPCStatic : public engine::Component {};

// Points to walk through in order and the one being walked to.
struct pathfindScheme {
  std::vector<std::array<float, 3>> des;
  int current = 0;
};
