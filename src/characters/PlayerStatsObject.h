#pragma once
// The component that binds the player object to its PlayerStats.

#include <memory>

#include "model/CharacterStatsObject.h"

class PlayerStats;

class PlayerStatsObject : public CharacterStatsObject {
 public:
  Stats* getStats() override;
  PlayerStats* getPlayerStats() const { return player_.get(); }
  // Keeps player stats only (anything else leaves none); then the stats
  // check whether a breakthrough is possible, bring the save up to date, and
  // health and Ki are filled.
  void setStats(std::shared_ptr<Stats> s) override;
  float getexpratio() const;

 private:
  std::shared_ptr<PlayerStats> player_;
};
