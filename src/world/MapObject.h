#pragma once
// The record of one map of the world: its scene, name, level, facilities,
// respawn point, the NPCs who live there, its monsters and a routing table
// toward every other map. The map manager holds them all in index order.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/enemyData.h"

struct mapObjectData;

// What a map offers, as bits.
enum mapFacilities : std::int32_t {
  enemyTour = 1,
  pvpTour = 2,
  teamTour = 4,
  playerRespawn = 8,
  auction = 16,
  shopequip = 32,
  shopbill = 64,
  shopskillbook = 128,
  submimssionpanel = 256,
  surgery = 512,
  tower = 1024,
  tavern = 2048,
};

// One step of the way toward `destination`: go to the neighbour `forwardToMap`.
struct routingRow {
  std::int32_t destination = 0;
  std::int32_t cost = 0;
  std::int32_t forwardToMap = 0;

  routingRow() = default;
  routingRow(std::int32_t destination_, std::int32_t cost_, std::int32_t forwardToMap_)
      : destination(destination_), cost(cost_), forwardToMap(forwardToMap_) {}
  bool operator==(const routingRow&) const = default;
};

class MapObject {
 public:
  std::string sceneName;
  std::string mapName;  // key in the "map" table
  std::int32_t Facilities = 0;
  std::array<float, 3> respawnPoint{};
  std::int32_t level = 0;
  std::int32_t index = 0;
  bool eventOrganizer = false;
  // The NPCs who live here now; none until first asked for or loaded.
  std::vector<std::int32_t> ally;
  bool hasAlly = false;
  std::vector<std::int32_t> npcAlly;
  std::vector<enemyData> enemy;
  std::int32_t staticNpcCount = 0;
  std::string audioClip;
  // Neighbouring maps by index (the exits say the same; only the tools read it).
  std::vector<std::int32_t> linkedMaps;
  // One row per map, at the position of that map's index.
  std::vector<routingRow> routeTable;

  void ToSaveData(mapObjectData& record) const;
  void LoadFromData(const mapObjectData& record);

  std::vector<std::int32_t>& getAllyList();
  std::vector<std::int32_t>& getEventParticipants() { return getAllyList(); }
  void setAllyList(std::vector<std::int32_t> list);
  void setEventParticipant(std::vector<std::int32_t> list) { setAllyList(std::move(list)); }
  void addAlly(std::int32_t npcIndex);
  void removeAlly(std::int32_t npcIndex);

  const std::vector<enemyData>& getEnemyList() const { return enemy; }
  void setEnemyList(std::vector<enemyData> list) { enemy = std::move(list); }
  // The enemies' name keys (table "enemy") and levels, in list order.
  std::pair<std::vector<std::string>, std::vector<std::int32_t>> getEnemyString() const;

  // The next map on the way to `mapIndex`: -1 for this map itself, else the
  // routing row's neighbour (-1 too when the table has no such row).
  std::int32_t findPathTo(std::int32_t mapIndex) const;
  // Among the rows whose destination is listed, the destination of the
  // cheapest (the first on a tie); 0 when none is listed.
  std::int32_t nearestMap(const std::vector<std::int32_t>& maps) const;
  const std::string& getSceneName() const { return sceneName; }
  bool hasFacility(std::int32_t facility) const;
};

// A town: the same record; its shop list and properties are not read.
class CityMapObject : public MapObject {
 public:
  std::vector<std::int32_t> cityProperty;
};

// Saved state of one map: its index and its resident NPCs.
struct mapObjectData {
  std::int32_t index = 0;
  std::vector<std::int32_t> allyInMap;

  mapObjectData() = default;
  explicit mapObjectData(MapObject& map) : index(map.index), allyInMap(map.getAllyList()) {}
  void loadInto(MapObject& map) const { map.LoadFromData(*this); }
};
