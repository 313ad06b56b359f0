#pragma once
// The component that binds a character's scene object to its stats.

#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "model/StatsObject.h"

class CharacterStats;

class CharacterStatsObject : public StatsObject {
 public:
  Stats* getStats() override;
  // Keeps character stats only; anything else leaves none.
  void setStats(std::shared_ptr<Stats> s) override;
  CharacterStats* getCharacterStats() const { return stats.get(); }

  bool takeExp(std::int64_t exp) override;
  // The level-up effect over the first child, then the breakthrough.
  virtual void normalBreakThrough();
  std::int64_t getCulspd();
  // Waits for the object pool, then shows that a breakthrough is possible.
  engine::Routine waitForPool();

  std::shared_ptr<CharacterStats> stats;

 private:
  // The first child's transform, or the object's own.
  engine::Transform* effectAnchor();
  void playFollowing(const char* anim, float y);
};
