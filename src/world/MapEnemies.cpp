/*
 * Ties the monsters placed in map files to the enemy table, with `mapIndex` as the key into a
 * map's enemy list. linkEnemyLists fills those lists from the table, checkEnemyPoints compares a
 * map file's points with one list, and dressEnemies builds controllers from the entries. Dressing
 * takes an entry as it stands, so the lists must be linked before a scene is dressed.
 */
#include "world/MapEnemies.h"

#include <algorithm>
#include <cctype>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "world/MapContent.h"
#include "world/MapObject.h"

namespace mapEnemies {

bool namesBoss(std::string name) {
  // std::tolower needs a value in the range of unsigned char, so the lambda takes one; a negative
  // plain char would be undefined behaviour.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("boss") != std::string::npos;
}

std::vector<std::string> linkEnemyLists(const std::vector<std::shared_ptr<MapObject>>& maps, EnemyDatabase& table) {
  std::vector<std::string> faults;
  for (const auto& map : maps) {
    if (!map) continue;
    for (size_t k = 0; k < map->enemy.size(); ++k) {
      enemyData& entry = map->enemy[k];
      const enemyData* kind = table.getEnemyData(entry.enemyName);
      if (!kind) {
        faults.push_back(std::string(mapContent::kWorldFile) + ": entry " + std::to_string(map->index) +
                         ", field \"enemy\"[" + std::to_string(k) + "]: \"" + entry.enemyName +
                         "\" is no kind of the enemy table");
        continue;
      }
      // The map's level and boss flag go into a copy before it replaces the entry, so the table's
      // own record stays untouched.
      enemyData linked = *kind;
      linked.lv = entry.lv;
      linked.isBoss = entry.isBoss;
      entry = std::move(linked);
      // Runs after the assignment, because entry.animator now holds the table's value.
      table.addMapToEnemyData(map->index, entry.animator);
    }
  }
  return faults;
}

std::vector<std::string> checkEnemyPoints(const engine::TileMap& tiles, const MapObject& map, const std::string& file) {
  std::vector<std::string> faults;
  const engine::ObjectLayer* layer = tiles.objectLayer("ENEMY");
  if (!layer) return faults;
  const int listed = static_cast<int>(map.enemy.size());
  for (size_t k = 0; k < layer->objects.size(); ++k) {
    const engine::TiledObject& o = layer->objects[k];
    const std::string where = file + ": ENEMY.objects[" + std::to_string(k) + "] \"" + o.name + "\"";
    if (!o.properties.has("mapIndex")) {
      faults.push_back(where + ": needs the property \"mapIndex\"");
      continue;
    }
    const int index = o.properties.getInt("mapIndex", -1);
    // A list of 3 accepts 0, 1 and 2; anything else stops here, since the boss test below indexes
    // the list.
    if (index < 0 || index >= listed) {
      faults.push_back(where + ": mapIndex " + std::to_string(index) + " is outside the map's enemy list of " +
                       std::to_string(listed));
      continue;
    }
    if (const std::string kind = o.properties.getString("class"); !kind.empty() && !enemyTemplate::knownClass(kind))
      faults.push_back(where + ": \"" + kind + "\" is no kind of monster (the property \"class\")");
    if (map.enemy[static_cast<size_t>(index)].isBoss != namesBoss(o.name))
      faults.push_back(where + ": a boss's point is named with \"Boss\", and only a boss's (entry " +
                       std::to_string(index) + ")");
  }
  return faults;
}

void dressEnemies(engine::GameObject& grid, const MapObject* map) {
  engine::GameObject* points = grid.findChild("ENEMY");
  if (!points) return;
  const EnemyDatabase* table = EnemyDatabase::current();
  for (int c = 0; c < points->childCount(); ++c) {
    engine::GameObject* point = points->child(c);
    const auto* record = point->get<engine::TileMapObject>();
    // A point that already has a controller is skipped, so dressing the same grid twice builds
    // nothing twice.
    if (!record || point->get<EnemyControllerv3>()) continue;
    const engine::TiledProperties& props = record->object.properties;
    const int mapIndex = props.getInt("mapIndex", -1);
    // Without a map record, or with an index outside its list, the kind comes from the table by
    // the point's name; if that fails too, the monster is built from a default enemyData.
    enemyData kind;
    if (map && mapIndex >= 0 && mapIndex < static_cast<int>(map->enemy.size()))
      kind = map->enemy[static_cast<size_t>(mapIndex)];
    else if (const enemyData* named = table ? table->getEnemyData(point->name) : nullptr)
      kind = *named;
    const float x = point->transform().position().x;
    EnemyControllerv3* enemy = enemyTemplate::build(*point, kind, props.getString("class"));
    enemy->mapIndex = mapIndex;
    enemy->originalPos = point->transform().position();
    // Each end has its own default: a point at x = 10 with only "leftbound" 7 patrols from 7 to
    // 16.
    enemy->leftbound = {props.getFloat("leftbound", x - kPatrol), 0.0f, 0.0f};
    enemy->rightbound = {props.getFloat("rightbound", x + kPatrol), 0.0f, 0.0f};
    // It waits for the spawner's set-up, which brings it in.
    point->setActive(false);
  }
}

}  // namespace mapEnemies
