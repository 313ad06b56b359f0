/*
 * Turns a map's enemy points into monsters and brings the killed ones back. dress completes the
 * map's list from the enemy table and builds a controller on each valid point. On start the
 * population readies those monsters from their records, and bookKill later queues a dead one,
 * which update revives when its wait is over. A monster and its record are tied by mapIndex, a
 * position in the records list, so that list must keep its order.
 */
#include "characters/enemyPopulation.h"

#include <string>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/TileMapScene.h"
#include "model/Things.h"
#include "toolbox/StaticToolConstants.h"

namespace enemyPopulation {

// The table supplies everything but the level, which is the map's: a map level of 12 over a table
// level of 3 gives 12. Either side can make the monster a boss.
std::optional<enemyData> linked(const enemyData& mapRecord, const EnemyDatabase& table) {
  const enemyData* kind = table.getEnemyData(mapRecord.enemyName);
  if (!kind) return std::nullopt;
  enemyData out = *kind;
  out.lv = mapRecord.lv;
  out.isBoss = mapRecord.isBoss || kind->isBoss;
  // The table's location does not carry over to this map's record.
  out.location.reset();
  return out;
}

void dress(engine::GameObject& parent, const std::vector<enemyData>& mapList) {
  const EnemyDatabase* table = EnemyDatabase::current();
  auto* population = parent.add<mapEnemies>();
  for (const enemyData& record : mapList) {
    std::optional<enemyData> full = table ? linked(record, *table) : std::nullopt;
    if (!full) engine::Log::error("Map enemy \"" + record.enemyName + "\" is no kind of the enemy table");
    // An unknown kind still takes its place in the list, uncompleted; skipping it would shift the
    // mapIndex of all records after it.
    population->records.push_back(full ? *full : record);
  }
  // The points as they stand before any becomes a monster.
  std::vector<engine::GameObject*> points;
  for (int n = 0; n < parent.childCount(); ++n) points.push_back(parent.child(n));
  for (engine::GameObject* point : points) {
    const auto* placed = point->get<engine::TileMapObject>();
    // Children without map data are no enemy points, and one that already has a controller is not
    // built twice.
    if (!placed || point->get<EnemyControllerv3>()) continue;
    const engine::TiledProperties& props = placed->object.properties;
    // A missing property reads as -1, which recordOf refuses, so the point is reported and
    // switched off like one out of range.
    const int mapIndex = props.getInt("mapIndex", -1);
    const enemyData* record = population->recordOf(mapIndex);
    if (!record) {
      engine::Log::error("Map enemy \"" + point->name + "\": mapIndex " + std::to_string(mapIndex) +
                         " is outside the map's enemy list");
      point->setActive(false);
      continue;
    }
    const float x = point->transform().position().x;
    EnemyControllerv3* enemy = enemyTemplate::build(*point, *record);
    enemy->mapIndex = mapIndex;
    // readyAll puts the monster back here before its setup.
    enemy->originalPos = point->transform().position();
    // Without properties a point at x = 20 patrols from 14 to 26.
    enemy->leftbound = {props.getFloat("leftbound", x - kDefaultPatrol), 0.0f, 0.0f};
    enemy->rightbound = {props.getFloat("rightbound", x + kDefaultPatrol), 0.0f, 0.0f};
  }
}

// Null for an index outside the list. The pointer leads into the records vector, so it holds only
// while that vector is not changed.
const enemyData* mapEnemies::recordOf(int mapIndex) const {
  if (mapIndex < 0 || mapIndex >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(mapIndex)];
}

void mapEnemies::start() { readyAll(); }

void mapEnemies::readyAll() {
  for (int n = 0; n < gameObject().childCount(); ++n) {
    auto* enemy = gameObject().child(n)->get<EnemyControllerv3>();
    const enemyData* record = enemy ? recordOf(enemy->mapIndex) : nullptr;
    if (!record) continue;
    // Placed before normalSetup, so the setup runs with the monster at its starting point.
    enemy->transform().setPosition(enemy->originalPos);
    enemy->normalSetup(*record);
    enemy->startRoutine(enemy->EnemyColliderSetup(), "EnemyColliderSetup");
  }
}

void mapEnemies::addEnemy(EnemyControllerv3& enemy) {
  queue.push_back({engine::Handle<EnemyControllerv3>(&enemy), StaticTool::enemyRespawnCooldown});
}

void mapEnemies::update() {
  const float step = engine::Time::deltaTime();
  // Everyone waits as long, so they come back in the order they died.
  while (!queue.empty()) {
    waiting& first = queue.front();
    // The handle is empty once its monster is gone; such entries are dropped from the front
    // without waiting out their time.
    if (!first.enemy) {
      queue.erase(queue.begin());
      continue;
    }
    break;
  }
  // Rebirths are collected first and run after the queue is trimmed, so a rebirth that touched the
  // queue could not upset the loop over it.
  std::vector<engine::Handle<EnemyControllerv3>> due;
  for (waiting& w : queue) {
    w.left -= step;
    // Only a wait below zero is over; one at exactly zero lasts another frame.
    if (w.left < 0.0f) due.push_back(w.enemy);
  }
  std::erase_if(queue, [](const waiting& w) { return w.left < 0.0f || !w.enemy; });
  for (const auto& handle : due)
    if (EnemyControllerv3* enemy = handle.get()) enemy->reborn();
}

std::shared_ptr<Things> bookKill(EnemyControllerv3& enemy) {
  engine::GameObject* parent = enemy.gameObject().parent();
  mapEnemies* population = parent ? parent->get<mapEnemies>() : nullptr;
  // A monster outside a population is not queued, and its loot comes from its own data.
  if (!population) return enemy.enemyDa.getDropItem();
  // Monsters in other modes still give loot but do not come back.
  if (enemy.eMode == enemyMode::normal) population->addEnemy(enemy);
  const enemyData* record = population->recordOf(enemy.mapIndex);
  return record ? record->getDropItem() : nullptr;
}

}  // namespace enemyPopulation
