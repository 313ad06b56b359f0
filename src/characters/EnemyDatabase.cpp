#include "characters/EnemyDatabase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"

EnemyDatabase* EnemyDatabase::current() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return nullptr;
  if (EnemyDatabase* table = central->enemyDatabase.get()) return table;
  return central->gameObject().get<EnemyDatabase>();
}

const enemyData* EnemyDatabase::getEnemyData(int index) const {
  if (index < 0 || index >= static_cast<int>(database.size())) {
    engine::Log::error("no enemy kind " + std::to_string(index) + " in a table of " +
                       std::to_string(database.size()));
    return nullptr;
  }
  return &database[static_cast<size_t>(index)];
}

void EnemyDatabase::awake() {
  if (auto* central = gameObject().get<everythingDatabase>()) central->enemyDatabase = this;
}

void EnemyDatabase::onDestroy() {
  if (everythingDatabase::i && everythingDatabase::i->enemyDatabase.get() == this)
    everythingDatabase::i->enemyDatabase.reset();
}
