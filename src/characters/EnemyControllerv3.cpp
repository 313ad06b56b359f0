#include "characters/EnemyControllerv3.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "model/Stats.h"
#include "model/StatsObject.h"

void EnemyControllerv3::normalSetup(const enemyData& data) {
  enemyDa = data;
  if (!gameObject().get<EnemyStatsObject>()) gameObject().add<EnemyStatsObject>();
  auto fresh = std::make_shared<EnemyStats>();
  fresh->init(data);
  controllerType = 2;
  SetStats(fresh);
}

StatsObject* EnemyControllerv3::getStats() { return gameObject().get<EnemyStatsObject>(); }

EnemyStats* EnemyControllerv3::getEnemyStats() {
  auto* holder = gameObject().get<EnemyStatsObject>();
  return holder ? holder->stats.get() : nullptr;
}
