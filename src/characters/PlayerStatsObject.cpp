#include "characters/PlayerStatsObject.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerStats.h"

Stats* PlayerStatsObject::getStats() { return player_.get(); }

void PlayerStatsObject::setStats(std::shared_ptr<Stats> s) {
  player_ = std::dynamic_pointer_cast<PlayerStats>(s);
  stats = player_;
  if (!player_) return;
  player_->checkBreakthroughable();
  player_->checkNewUpdate();
  // A character continued from its slot comes back with the health and Ki it
  // was saved with; one that holds no health (a new character, a record
  // written without it) starts full.
  const float hp = player_->getcurrenthp();
  const float ki = player_->getcurrentki();
  const bool held = std::isfinite(hp) && hp > 0.0f && std::isfinite(ki);
  resethpmp();
  if (!held) return;
  player_->setcurrenthp(std::min(hp, player_->gethp()));
  player_->setcurrentki(std::clamp(ki, 0.0f, player_->getki()));
}

float PlayerStatsObject::getexpratio() const { return player_ ? player_->getexpratio() : 0.0f; }
