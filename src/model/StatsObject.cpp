/*
 * Forwards an actor's health, Ki and attribute requests to the stats returned by the virtual
 * getStats, and works out damage after defence and the experience a hit is worth. Without stats
 * the forwarded reads give 0, writes do nothing and modifyCurrentki reports -1. BuffApply feeds a
 * buff's gains into the same health and Ki changes.
 */
#include "model/StatsObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "model/Stats.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"

void StatsObject::resethpmp() {
  if (Stats* s = getStats()) {
    s->setcurrenthp(s->gethp());
    s->setcurrentki(s->getki());
  }
}

std::int64_t StatsObject::getKilledSkillPoint() {
  Stats* s = getStats();
  return s ? static_cast<std::int64_t>(s->lv) * 2 : 0;
}

float StatsObject::getDrainRatio() {
  Stats* s = getStats();
  return s ? s->allStats.getAttribute(attributeCate::drain) / 100.0f : 0;
}

std::int64_t StatsObject::getExp(float dmg) {
  Stats* s = getStats();
  if (!s) return 0;
  const float maximum = s->gethp();
  if (!(maximum > 0)) return 0;
  // Experience follows the share of maximum health taken, rounded up: 25 damage of 100 with a
  // reward of 50 gives 12.5, so 13.
  return static_cast<std::int64_t>(std::ceil(dmg / maximum * static_cast<float>(s->getRewardExp())));
}

bool StatsObject::takeExp(std::int64_t exp) {
  // Only thinking actors gain experience; for other stats, or none, the cast is null and the
  // answer is false.
  auto* brain = dynamic_cast<BrainStats*>(getStats());
  return brain ? brain->TakeExp(exp) : false;
}

float StatsObject::getcurrenthp() {
  Stats* s = getStats();
  return s ? s->getcurrenthp() : 0;
}

void StatsObject::setcurrenthp(float n) {
  if (Stats* s = getStats()) s->setcurrenthp(n);
}

float StatsObject::gethpratio() {
  Stats* s = getStats();
  return s ? s->gethpratio() : 0;
}

float StatsObject::getkiratio() {
  Stats* s = getStats();
  return s ? s->getkiratio() : 0;
}

int StatsObject::modifyCurrentki(float dmg) {
  Stats* s = getStats();
  return s ? s->modifyCurrentki(dmg) : -1;
}

#define STATS_GETTER(name)      \
  float StatsObject::name() {   \
    Stats* s = getStats();      \
    return s ? s->name() : 0.0f; \
  }
STATS_GETTER(getdef)
STATS_GETTER(gethp)
STATS_GETTER(getatk)
STATS_GETTER(getki)
STATS_GETTER(gethprecover)
STATS_GETTER(getkirecover)
STATS_GETTER(getatkspd)
STATS_GETTER(getspd)
STATS_GETTER(getcritrate)
STATS_GETTER(getcritdmg)
STATS_GETTER(gethit)
STATS_GETTER(getdodge)
STATS_GETTER(getcurrentki)
#undef STATS_GETTER

void StatsObject::setcurrentki(float n) {
  if (Stats* s = getStats()) s->setcurrentki(n);
}

bool StatsObject::modifyCurrenthp(float dmg) {
  Stats* s = getStats();
  return s ? s->modifyCurrenthp(dmg) : false;
}

float StatsObject::takeDmgCombat(float dmg) {
  const float def = getdef();
  // A defence of 0 or below takes the full damage.
  float factor = 1.0f;
  if (def > 0) {
    // Defence up to about 30 still takes full damage, because this share is capped at 0.6. At 1000
    // it is about 0.355, so 100 damage becomes 75.5, rounded up to 76.
    const float a = 1.0f / std::pow(def, 0.15f);
    factor = std::min(a, 0.6f) + 0.4f;
  }
  return std::ceil(factor * dmg);
}

float StatsObject::getDefRatio() {
  const float def = getdef();
  const float root = StaticTool::defRoot[static_cast<size_t>(StaticTool::getDefRootIndex(def))];
  return 1.0f / std::pow(def, 1.0f / root);
}

buffOwner& StatsObject::buffActor() {
  for (const auto& c : gameObject().components()) {
    // Skips itself, being a buffOwner too, and components that are being destroyed; otherwise the
    // search could stop before the controller.
    if (c.get() == this || c->isDestroying()) continue;
    if (auto* other = dynamic_cast<buffOwner*>(c.get())) return *other;
  }
  return *this;
}

void StatsObject::removeBuff(const std::shared_ptr<buffv2>& b) {
  if (Stats* s = getStats()) s->removeBuff(b, this);
}

void StatsObject::BuffApply(buffv2& b) {
  if (!b.minorStats) return;
  modifyCurrenthp(b.minorStats->hp);
  modifyCurrentki(b.minorStats->ki);
}

void EnemyStatsObject::resethpmp() {
  if (stats) stats->setcurrenthp(stats->gethp());
}

Stats* EnemyStatsObject::getStats() { return stats.get(); }

void EnemyStatsObject::setStats(std::shared_ptr<Stats> s) {
  // Other stats cast to null, and resethpmp then does nothing. For enemy stats it fills health
  // from the attributes as they are now, so initStats has to come earlier.
  stats = std::dynamic_pointer_cast<EnemyStats>(std::move(s));
  resethpmp();
}
