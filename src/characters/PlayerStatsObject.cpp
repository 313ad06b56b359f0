#include "characters/PlayerStatsObject.h"

#include "characters/PlayerStats.h"

Stats* PlayerStatsObject::getStats() { return player_.get(); }

void PlayerStatsObject::setStats(std::shared_ptr<Stats> s) {
  player_ = std::dynamic_pointer_cast<PlayerStats>(s);
  stats = player_;
  if (!player_) return;
  player_->checkBreakthroughable();
  player_->checkNewUpdate();
  resethpmp();
}

float PlayerStatsObject::getexpratio() const { return player_ ? player_->getexpratio() : 0.0f; }
