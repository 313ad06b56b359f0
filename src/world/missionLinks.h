#pragma once
// What the missions and the mission boards look up in the running game: the
// player, the maps, the enemy table, the item database and the population.
// Each answers none (or -1) outside a game.

#include <cstdint>
#include <memory>
#include <vector>

class CharacterStats;
class EnemyDatabase;
class ItemDatabase;
class MapManager;
class MapObject;
class PlayerControllerv4;
class PlayerStats;
class canvasManager;
struct enemyData;

namespace missionLinks {

PlayerControllerv4* player();
PlayerStats* playerStats();
const MapManager* maps();
const EnemyDatabase* enemies();
const ItemDatabase* items();
canvasManager* canvas();
// The record of a character of the population; none when unknown.
std::shared_ptr<CharacterStats> character(std::int32_t index);
const enemyData* enemy(std::int32_t index);
std::shared_ptr<MapObject> map(std::int32_t index);
// The first map whose resident list `npcAlly` holds the character, or -1.
std::int32_t mapHoldingCharacter(std::int32_t npcIndex);
// The maps with a facility, in index order.
std::vector<std::int32_t> mapsWithFacility(std::int32_t facility);
// The nearest of them from the current map (the current one itself when it
// has it), or -1.
std::int32_t nearestMapWithFacility(std::int32_t facility);

}  // namespace missionLinks
