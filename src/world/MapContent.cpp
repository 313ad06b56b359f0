/*
 * Reads the world's map list and checks it against the map files. load turns each entry into a
 * MapObject; check then opens each map's tile file, collects its exits and compares them with the
 * exits of the other maps and with the route tables. A map's place in the list serves as its
 * number throughout: exits, links, distances and route rows are all indexed by it. Faults found by
 * check are gathered as text rather than ending it, so one run reports many of them.
 */
#include "world/MapContent.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/physics/TileMap.h"
#include "model/ContentReader.h"
#include "world/MapEnemies.h"
#include "world/MapEventScene.h"
#include "world/ObeliskScene.h"
#include "world/MapObject.h"

namespace mapContent {
namespace {

using nlohmann::json;

// One way out of a map. The two ends of a passage carry the same index, and link is the number of
// the map it leads to, -1 when none is given.
struct Exit {
  int index = 0;
  int link = -1;
};

// An absent field gives an empty list, while a field of another type or with a fractional number
// fails.
std::vector<std::int32_t> intList(const contentEntry& entry, const char* field) {
  std::vector<std::int32_t> out;
  if (!entry.has(field)) return out;
  const json& list = entry.member(field);
  if (!list.is_array()) entry.fail(field, "expected a list");
  for (const json& v : list) {
    if (!v.is_number_integer()) entry.fail(field, "expected whole numbers");
    out.push_back(v.get<std::int32_t>());
  }
  return out;
}

// Fields read with a default may be left out. A fault in the others leaves through entry.fail and
// is caught in load.
MapObject readMap(const contentEntry& entry) {
  MapObject m;
  m.index = entry.getInt("index");
  m.sceneName = entry.getString("sceneName");
  m.mapName = entry.getString("mapName");
  m.Facilities = entry.getInt("Facilities", 0);
  m.level = entry.getInt("level", 0);
  m.eventOrganizer = entry.getBool("eventOrganizer", false);
  m.staticNpcCount = entry.getInt("staticNpcCount", 0);
  m.audioClip = entry.getString("audioClip", "");
  if (entry.has("respawnPoint")) {
    const json& p = entry.member("respawnPoint");
    if (!p.is_array() || p.size() != 3) entry.fail("respawnPoint", "expected three numbers");
    for (size_t k = 0; k < 3; ++k) {
      if (!p[k].is_number()) entry.fail("respawnPoint", "expected three numbers");
      m.respawnPoint[k] = p[k].get<float>();
    }
  }
  if (entry.has("ally")) m.setAllyList(intList(entry, "ally"));
  m.npcAlly = intList(entry, "npcAlly");
  m.linkedMaps = intList(entry, "linkedMaps");
  if (entry.has("enemy")) {
    const json& list = entry.member("enemy");
    if (!list.is_array()) entry.fail("enemy", "expected a list");
    for (size_t k = 0; k < list.size(); ++k) {
      const contentEntry e = entry.nested("enemy", static_cast<int>(k), list[k]);
      enemyData d;
      d.lv = e.getInt("lv");
      // An enemy without an index takes its place in the list, so the third one gets 2.
      d.index = e.getInt("index", static_cast<std::int32_t>(k));
      d.enemyName = e.getString("enemyName");
      d.isBoss = e.getBool("isBoss", false);
      m.enemy.push_back(d);
    }
  }
  if (entry.has("routeTable")) {
    const json& list = entry.member("routeTable");
    if (!list.is_array()) entry.fail("routeTable", "expected a list");
    for (size_t k = 0; k < list.size(); ++k) {
      const contentEntry r = entry.nested("routeTable", static_cast<int>(k), list[k]);
      m.routeTable.emplace_back(r.getInt("destination"), r.getInt("cost"), r.getInt("forwardToMap"));
    }
  }
  return m;
}

std::string mapFile(const MapObject& m) { return "maps/" + m.sceneName + ".tmj"; }

// The exits of a map file, or none with the faults noted.
std::vector<Exit> readExits(const engine::TileMap& tiles, const std::string& file, std::vector<std::string>& faults) {
  std::vector<Exit> exits;
  const engine::ObjectLayer* layer = tiles.objectLayer("PORT");
  if (!layer) {
    faults.push_back(file + ": layers: no object layer \"PORT\"");
    return exits;
  }
  for (size_t k = 0; k < layer->objects.size(); ++k) {
    const engine::TiledObject& o = layer->objects[k];
    const std::string where = file + ": PORT.objects[" + std::to_string(k) + "]";
    // Without both properties the exit cannot be matched to another map, so it is left out. The
    // shape and name faults below are only noted: the exit is still kept and its link checked
    // later.
    if (!o.properties.has("index") || !o.properties.has("linkMap")) {
      faults.push_back(where + ": needs the properties \"index\" and \"linkMap\"");
      continue;
    }
    if (o.shape != engine::TiledObject::Shape::polyline || o.points.size() < 2)
      faults.push_back(where + ": an exit is a line of at least two points");
    if (o.name != std::to_string(o.properties.getInt("index")))
      faults.push_back(where + ".name: must be its index, " + std::to_string(o.properties.getInt("index")));
    exits.push_back({o.properties.getInt("index"), o.properties.getInt("linkMap", -1)});
  }
  return exits;
}

void checkNamedObjects(const engine::TileMap& tiles, const std::string& file, std::vector<std::string>& faults) {
  const engine::TiledObject* bounds = tiles.findObject("CAMRESTRAINS");
  if (!bounds || bounds->shape != engine::TiledObject::Shape::polygon)
    faults.push_back(file + ": CAMRESTRAINS: missing, or not a polygon");
  for (const char* name : {"INSPANEL", "MapBasis", "ALLY", "NPC", "ENEMY"})
    if (!tiles.objectLayer(name)) faults.push_back(file + ": layers: no object layer \"" + std::string(name) + "\"");
  // A missing layer and one with too few points give the same fault.
  const engine::ObjectLayer* spawns = tiles.objectLayer("ALLYSPAWNPOINTS");
  if (!spawns || static_cast<int>(spawns->objects.size()) < kMinSpawnPoints)
    faults.push_back(file + ": ALLYSPAWNPOINTS: needs at least " + std::to_string(kMinSpawnPoints) + " points");
}

// Steps from `from` to every map over the exits; -1 where unreachable.
std::vector<int> distancesFrom(int from, const std::vector<std::set<int>>& links) {
  // A breadth-first search: maps leave the queue in order of distance, so the first distance
  // written is the shortest. -1 marks a map not yet seen and stays where no way leads. For exits 0
  // to 1 and 1 to 2, the distances from 0 are 0, 1 and 2.
  std::vector<int> dist(links.size(), -1);
  std::deque<int> open{from};
  dist[static_cast<size_t>(from)] = 0;
  while (!open.empty()) {
    const int at = open.front();
    open.pop_front();
    // The links may still hold -1 or a number past the last map, because check stores them before
    // judging them; the range test must come before the indexing.
    for (int next : links[static_cast<size_t>(at)])
      if (next >= 0 && next < static_cast<int>(links.size()) && dist[static_cast<size_t>(next)] < 0) {
        dist[static_cast<size_t>(next)] = dist[static_cast<size_t>(at)] + 1;
        open.push_back(next);
      }
  }
  return dist;
}

void checkRoutes(const std::vector<std::shared_ptr<MapObject>>& maps, const std::vector<std::set<int>>& links,
                 std::vector<std::string>& faults) {
  const int count = static_cast<int>(maps.size());
  std::vector<std::vector<int>> dist;
  // dist[m][d] is the number of exits to pass from map m to map d, worked out once for all pairs
  // before any row is judged.
  for (int m = 0; m < count; ++m) dist.push_back(distancesFrom(m, links));
  for (int m = 0; m < count; ++m) {
    const MapObject& map = *maps[static_cast<size_t>(m)];
    const std::string where = std::string(kWorldFile) + ": entry " + std::to_string(m) + ", field \"routeTable\"";
    // The rows are read by position below, so a table of the wrong length is skipped to avoid
    // reading past its end.
    if (static_cast<int>(map.routeTable.size()) != count) {
      faults.push_back(where + ": holds " + std::to_string(map.routeTable.size()) + " rows, expected one per map (" +
                       std::to_string(count) + ")");
      continue;
    }
    for (int d = 0; d < count; ++d) {
      const routingRow& row = map.routeTable[static_cast<size_t>(d)];
      const std::string at = where + "[" + std::to_string(d) + "]";
      const int steps = dist[static_cast<size_t>(m)][static_cast<size_t>(d)];
      if (row.destination != d) faults.push_back(at + ".destination: expected " + std::to_string(d));
      if (steps < 0) {
        faults.push_back(at + ": map " + std::to_string(d) + " cannot be reached from map " + std::to_string(m));
        continue;
      }
      // A map's row to itself needs no next step, so its forwardToMap is not judged.
      if (d == m) continue;
      const int next = row.forwardToMap;
      const bool neighbour = links[static_cast<size_t>(m)].count(next) > 0;
      // The next map must lie exactly one step closer. With maps in a chain 0, 1, 2, the row from
      // 0 to 2 has 2 steps, and forwarding to 1 fits as 1 is 1 step from 2. Where several shortest
      // ways exist, each first step is accepted. The range tests stand before the lookup in dist
      // because a neighbour may itself be a bad link number.
      if (!neighbour || next < 0 || next >= count ||
          dist[static_cast<size_t>(next)][static_cast<size_t>(d)] != steps - 1)
        faults.push_back(at + ".forwardToMap: " + std::to_string(next) + " is not a neighbour on a shortest way to " +
                         std::to_string(d));
    }
  }
}

}  // namespace

// It is all or nothing: one faulty entry empties the whole list, since dropping a single map would
// shift the numbers of those after it. The message is logged, and also added to faults when a list
// is given.
std::vector<std::shared_ptr<MapObject>> load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  std::vector<std::shared_ptr<MapObject>> maps;
  try {
    const json list = contentFiles::readList(contentFolder, kWorldFile);
    for (size_t k = 0; k < list.size(); ++k) {
      const contentEntry entry(kWorldFile, static_cast<int>(k), list[k]);
      maps.push_back(std::make_shared<MapObject>(readMap(entry)));
    }
  } catch (const std::exception& e) {
    engine::Log::error(e.what());
    if (faults) faults->push_back(e.what());
    maps.clear();
  }
  return maps;
}

// Expects no null pointers among the maps. An empty result means no fault was found.
std::vector<std::string> check(const std::vector<std::shared_ptr<MapObject>>& maps,
                               const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  const int count = static_cast<int>(maps.size());
  std::set<std::string> names;
  try {
    names = contentFiles::englishKeys(contentFolder, "map");
  } catch (const std::exception& e) {
    // The check goes on with no names, so each map's mapName is then reported as well.
    faults.push_back(e.what());
  }
  // Sized for all maps at once, so a map whose file does not load keeps an empty slot and the
  // numbers of the others still fit.
  std::vector<std::vector<Exit>> exits(maps.size());
  std::vector<std::set<int>> links(maps.size());
  for (int m = 0; m < count; ++m) {
    const MapObject& map = *maps[static_cast<size_t>(m)];
    const std::string entry = std::string(kWorldFile) + ": entry " + std::to_string(m);
    // The number must equal the place, because links and routes use it to index these lists.
    if (map.index != m) faults.push_back(entry + ", field \"index\": " + std::to_string(map.index) + " differs from its place");
    if (!names.count(map.mapName))
      faults.push_back(entry + ", field \"mapName\": \"" + map.mapName + "\" is not a key of " +
                       contentFiles::englishTableFile("map"));
    std::string problem;
    const auto tiles = engine::TileMap::load(contentFolder / mapFile(map), &problem);
    if (!tiles) {
      faults.push_back(problem);
      continue;
    }
    checkNamedObjects(*tiles, mapFile(map), faults);
    for (std::string& fault : mapEventScene::check(*tiles, map, mapFile(map), nullptr)) faults.push_back(std::move(fault));
    for (std::string& fault : obeliskScene::check(*tiles, mapFile(map), nullptr)) faults.push_back(std::move(fault));
    for (std::string& fault : mapEnemies::checkEnemyPoints(*tiles, map, mapFile(map))) faults.push_back(std::move(fault));
    exits[static_cast<size_t>(m)] = readExits(*tiles, mapFile(map), faults);
    for (const Exit& e : exits[static_cast<size_t>(m)]) links[static_cast<size_t>(m)].insert(e.link);
  }
  // A second pass, because the way back can only be looked up once the exits of all maps are read.
  for (int m = 0; m < count; ++m)
    for (const Exit& e : exits[static_cast<size_t>(m)]) {
      const std::string where = mapFile(*maps[static_cast<size_t>(m)]) + ": exit " + std::to_string(e.index);
      if (e.link < 0 || e.link >= count) {
        faults.push_back(where + ": linkMap " + std::to_string(e.link) + " is no map");
        continue;
      }
      const auto& there = exits[static_cast<size_t>(e.link)];
      // Exit 2 of map 0 with linkMap 3 needs an exit in map 3 with index 2 and linkMap 0. The same
      // index alone is not enough.
      const bool back = std::any_of(there.begin(), there.end(), [&](const Exit& x) { return x.index == e.index && x.link == m; });
      if (!back)
        faults.push_back(where + ": map " + std::to_string(e.link) + " has no exit " + std::to_string(e.index) +
                         " leading back");
    }
  checkRoutes(maps, links, faults);
  for (const std::string& f : faults) engine::Log::error(f);
  return faults;
}

}  // namespace mapContent
