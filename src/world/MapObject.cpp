/*
 * Keeps a map's resident list in step with its save record and answers routing questions from the
 * map's table. Changes to the residents pass through getAllyList or setAllyList, which both raise
 * hasAlly, so a list that was loaded empty still counts as present.
 */
#include "world/MapObject.h"

#include <algorithm>

#include "toolbox/StaticToolFormulas.h"

void MapObject::ToSaveData(mapObjectData& record) const { record.allyInMap = ally; }

void MapObject::LoadFromData(const mapObjectData& record) { setAllyList(record.allyInMap); }

std::vector<std::int32_t>& MapObject::getAllyList() {
  hasAlly = true;
  return ally;
}

void MapObject::setAllyList(std::vector<std::int32_t> list) {
  ally = std::move(list);
  hasAlly = true;
}

void MapObject::addAlly(std::int32_t npcIndex) { getAllyList().push_back(npcIndex); }

void MapObject::removeAlly(std::int32_t npcIndex) {
  // Going through getAllyList marks the list as present even when nothing is removed. Only the
  // first match goes; a duplicate stays.
  std::vector<std::int32_t>& list = getAllyList();
  if (auto it = std::find(list.begin(), list.end(), npcIndex); it != list.end()) list.erase(it);
}

std::pair<std::vector<std::string>, std::vector<std::int32_t>> MapObject::getEnemyString() const {
  std::pair<std::vector<std::string>, std::vector<std::int32_t>> out;
  for (const enemyData& e : enemy) {
    out.first.push_back(e.enemyName);
    out.second.push_back(e.lv);
  }
  return out;
}

std::int32_t MapObject::findPathTo(std::int32_t mapIndex) const {
  if (mapIndex == index) return -1;
  // A table from the data that lacks the row gives no way rather than a read past its end.
  if (mapIndex < 0 || mapIndex >= static_cast<std::int32_t>(routeTable.size())) return -1;
  // The row is picked by position and its destination is not compared, so the table must stay in
  // map index order.
  return routeTable[static_cast<size_t>(mapIndex)].forwardToMap;
}

std::int32_t MapObject::nearestMap(const std::vector<std::int32_t>& maps) const {
  const routingRow* best = nullptr;
  for (const routingRow& row : routeTable) {
    if (std::find(maps.begin(), maps.end(), row.destination) == maps.end()) continue;
    // Costs 5, 2, 2 for listed maps 3, 7, 9 give 7.
    if (!best || row.cost < best->cost) best = &row;
  }
  return best ? best->destination : 0;
}

bool MapObject::hasFacility(std::int32_t facility) const { return StaticTool::fContains(Facilities, facility); }
