/*
 * Fills a map with its people and readies its monsters, then keeps the lists that targets and
 * kills are taken from. spawnAllNpc starts one routine that finds the map and its scene objects,
 * creates and registers the people, waits, and only then sets up the monsters and raises
 * allyLoaded. The routine checks after its waits that the scene is still the one it began with,
 * and a map change stops it. An enemy's mapIndex ties it to its entry in enemyDataL, both when it
 * is readied and when it is killed.
 */
#include "world/Spawner.h"

#include <algorithm>
#include <exception>
#include <set>

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/ItemDatabase.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "npc/NpcForShow.h"
#include "npc/NpcManager.h"
#include "npc/NpcTemplate.h"
#include "toolbox/StaticToolConstants.h"
#include "world/MapEnemies.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/spawnEnemy.h"

namespace {

everythingDatabase* central() { return everythingDatabase::i; }

int playerLevel() {
  everythingDatabase* db = central();
  const auto stats = db ? db->playerStats.lock() : nullptr;
  return stats ? stats->lv : 1;
}

// A random entry among those that stand active, or none.
engine::Transform* randomActive(const std::vector<engine::Handle<engine::GameObject>>& list, bool byAliveMarker) {
  std::vector<engine::Transform*> active;
  for (const auto& entry : list) {
    engine::GameObject* o = entry.get();
    if (!o) continue;
    // For the alive marker the second child is tested in place of the object itself; an entry
    // without one is passed over.
    const engine::GameObject* marker = byAliveMarker ? o->child(1) : o;
    if (marker && marker->activeInHierarchy()) active.push_back(&o->transform());
  }
  if (active.empty()) return nullptr;
  return active[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(active.size())))];
}

}  // namespace

int Spawner::courtLevel(int playerLevel, int draw) {
  // A level 1 player with a draw of -3 gives -2, which is raised to 1.
  return std::clamp(playerLevel + draw, 1, StaticTool::maxLv);
}

void Spawner::awake() {
  spawn = gameObject().get<::spawnEnemy>();
  if (!spawn) spawn = gameObject().add<::spawnEnemy>();
  npcTemplate::registerTemplate();
}

void Spawner::onEnable() {
  if (everythingDatabase* db = central())
    if (MapManager* maps = db->map.get()) maps->startMapChange.subscribe(this, &Spawner::mapChangeStarts);
}

void Spawner::onDisable() {
  if (everythingDatabase* db = central())
    if (MapManager* maps = db->map.get()) maps->startMapChange.unsubscribe(this, &Spawner::mapChangeStarts);
}

// The people of the old map go with it: a population under way stops.
void Spawner::mapChangeStarts() { population_.stop(); }

void Spawner::spawnAllNpc() {
  ePos.clear();
  // An earlier population is stopped first, so that two do not create people side by side.
  population_.stop();
  population_ = startRoutine(SpawnEnemyStart(), "SpawnEnemyStart");
}

// Tries once a frame until the object turns up or the time runs out. `found` is written when the
// routine ends, so it must point at something that outlives it, as the Spawner's own members do.
// The timeout uses unscaled time, so slowed or stopped game time does not stretch it.
engine::Routine Spawner::lookUp(std::string name, engine::Handle<engine::GameObject>* found) {
  const double giveUp = engine::Time::unscaledTime() + kLookupTimeout;
  while (true) {
    engine::Scene* scene = engine::Scene::current();
    if (engine::GameObject* o = scene ? scene->find(name) : nullptr) {
      *found = o;
      co_return;
    }
    if (engine::Time::unscaledTime() >= giveUp) break;
    co_await engine::nextFrame();
  }
  *found = {};
  engine::Log::error("Spawner: the map has no object \"" + name + "\"; going on without it");
}

engine::Routine Spawner::SpawnEnemyStart() {
  everythingDatabase* db = central();
  MapManager* maps = db ? db->map.get() : nullptr;
  // The map of the scene that stands (the player's record may already name
  // another: a death sends it home before the home map loads). The map being
  // loaded is that map when it is of this scene: an event's copy of a map
  // brings its own people and monsters.
  engine::Scene* scene = engine::Scene::current();
  std::shared_ptr<MapObject> map = maps ? maps->getCurrentMap() : nullptr;
  if (scene && (!map || map->sceneName != scene->name())) {
    std::shared_ptr<MapObject> named = maps ? maps->getMap(scene->name()) : nullptr;
    if (named) map = std::move(named);
  }
  if (!map) co_return;
  // The name is copied, because the scene object may be gone after a wait.
  const std::string standing = scene ? scene->name() : std::string();
  const auto sceneChanged = [standing] {
    const engine::Scene* now = engine::Scene::current();
    return !now || now->name() != standing;
  };
  // Characters walk through one another.
  const int characters = engine::LayerMask::nameToLayer("Player");
  if (characters >= 0) engine::Physics2D::ignoreLayerCollision(characters, characters);
  co_await lookUp("ALLYSPAWNPOINTS", &AspawnPointsParent);
  if (sceneChanged()) co_return;
  if (engine::GameObject* basis = engine::Scene::current()->find("MapBasis")) mapEM = basis->get<MapEventManager>();
  co_await lookUp("ALLY", &Areside);
  if (sceneChanged()) co_return;

  std::vector<int> indices;
  std::vector<CharacterControllerv1*> people = createPeople(*map, indices);
  if (db && db->saveLoad) {
    // Saved teams may bring members who live elsewhere: they come back with the list.
    const size_t listed = people.size();
    people = db->saveLoad->loadListNpcStats(indices, people);
    // indices runs parallel to people, so each member added by the save needs an index too; -1
    // marks one without a record.
    for (size_t k = listed; k < people.size(); ++k) {
      const CharacterStats* record = people[k] ? people[k]->getAttachedStats() : nullptr;
      indices.push_back(record ? record->index : -1);
    }
  }
  // Copied before registerPeople takes the list and adds the player to it.
  spawnedNpc.assign(people.begin(), people.end());
  spawnedIndex = indices;
  registerPeople(std::move(people));

  enemyDataL = map->getEnemyList();
  co_await engine::seconds(kEnemyDelay);
  if (sceneChanged()) co_return;
  // Monsters are readied before allyLoaded is raised, so its listeners find both people and
  // monsters set up.
  readyEnemies(*map);
  allyLoaded.raise();
  if (everythingDatabase* now = central(); now && now->map) now->map->checkPathFind();
}

// ---- The map's people ------------------------------------------------------

engine::Vec3 Spawner::spawnPoint(int k, const MapObject& map) const {
  engine::GameObject* points = AspawnPointsParent.get();
  const int n = points ? points->childCount() : 0;
  // This return also keeps n from being 0 in the k % n below, which wraps round: with 3 points, k
  // = 4 takes point 1.
  if (n == 0) return {map.respawnPoint[0], map.respawnPoint[1], map.respawnPoint[2]};
  return points->child(k % n)->transform().position();
}

CharacterControllerv1* Spawner::createNpc(int index, const std::string& name, engine::Vec3 at) {
  engine::GameObject* object = engine::TemplateRegistry::shared().instantiate(npcTemplate::kTemplate, Areside.get());
  auto* npc = object ? object->get<CharacterControllerv1>() : nullptr;
  if (!npc) {
    engine::Log::error("Spawner: the NPC template could not be made for the character " + std::to_string(index));
    return nullptr;
  }
  if (!name.empty()) object->name = name;
  // enterMapInit comes first, as the position below is read back from npc->spawnPoint and not from
  // `at`.
  npc->enterMapInit(at);
  object->transform().setPosition(npc->spawnPoint);
  return npc;
}

std::vector<CharacterControllerv1*> Spawner::createPeople(MapObject& map, std::vector<int>& indices) {
  std::vector<CharacterControllerv1*> people;
  everythingDatabase* db = central();
  NpcManager* manager = NpcManager::current();
  std::vector<int>& residents = map.getAllyList();
  std::set<int> seen;
  // The list is a reference handed out by the map, so repeats are removed from that list itself;
  // {4, 7, 4} becomes {4, 7}, with the first of each kept in order.
  std::erase_if(residents, [&seen](int index) { return !seen.insert(index).second; });
  const bool eventRuns = db && db->isInEventMAP();
  int k = 0;
  for (int index : residents) {
    const std::shared_ptr<CharacterStats> record = manager ? manager->getChar(index) : nullptr;
    // Outside an event a static NPC is not made from the template; a resident without a record is
    // still made, under the template's own name.
    if (!eventRuns && record && record->isStaticNpc) continue;
    CharacterControllerv1* npc = createNpc(index, record ? record->characterName : std::string(), spawnPoint(k, map));
    if (!npc) continue;
    people.push_back(npc);
    indices.push_back(index);
    // k counts only the NPCs made, so a skipped resident uses up no spawn point.
    ++k;
  }
  if (eventRuns || map.npcAlly.empty()) return people;
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* placed = scene ? scene->find("NPC") : nullptr;
  // The placed NPCs are the map's fixed NPCs in order; the figures among
  // them only stand about.
  size_t placedK = 0;
  for (int c = 0; placed && c < placed->childCount() && placedK < map.npcAlly.size(); ++c) {
    engine::GameObject* point = placed->child(c);
    // Figures are skipped before placedK moves: with children figure, A, B and npcAlly {12, 15}, A
    // gets 12 and B gets 15.
    if (NpcForShow::isFigurePoint(*point)) continue;
    if (auto* npc = point->getInChildren<CharacterControllerv1>(true)) {
      people.push_back(npc);
      indices.push_back(map.npcAlly[placedK]);
    }
    // A point without a controller still uses up its entry, so the ones after it keep their
    // indices.
    ++placedK;
  }
  return people;
}

// Takes its own list, so adding the player here does not reach spawnedNpc. A std::exception from
// the manager is reported and goes no further, so the monsters are still readied.
void Spawner::registerPeople(std::vector<CharacterControllerv1*> people) {
  everythingDatabase* db = central();
  if (auto* player = db ? dynamic_cast<CharacterControllerv1*>(db->player.get()) : nullptr)
    if (std::find(people.begin(), people.end(), player) == people.end()) people.push_back(player);
  NpcManager* manager = NpcManager::current();
  if (!manager) return;
  try {
    manager->updateControllerDict(people);
    manager->enterMapResetPlayerList(people);
  } catch (const std::exception& e) {
    if (db)
      db->ReportError(e.what(), "updateControllerDict failed");
    else
      engine::Log::error(std::string("updateControllerDict failed: ") + e.what());
  }
}

// ---- The map's monsters ----------------------------------------------------

void Spawner::levelTrainingCourt(MapObject& map) const {
  everythingDatabase* db = central();
  // An event on the court's map leaves its levels and drops as they are.
  if (map.mapName != kTrainingCourt || (db && db->isInEventMAP())) return;
  const int level = playerLevel();
  if (db && db->itemDatabase) db->itemDatabase->resetMapItemDrop(0, std::clamp(level, 0, kCourtDropLevelCap));
  engine::Random& random = engine::Random::shared();
  for (enemyData& entry : map.enemy) entry.lv = courtLevel(level, random.rangeInclusive(-kCourtLevelBelow, kCourtLevelAbove));
}

void Spawner::readyEnemies(MapObject& map) {
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* parent = scene ? scene->find("ENEMY") : nullptr;
  // Stored even when null, which makes setFixedSpwPoint do nothing on such a map.
  EspawnPointsParent = parent;
  enemyL.clear();
  bossL.clear();
  if (!parent) return;
  levelTrainingCourt(map);
  // Taken after levelTrainingCourt, so that the new levels written to map.enemy come first.
  enemyDataL = map.getEnemyList();
  for (int c = 0; c < parent->childCount(); ++c) {
    engine::GameObject* child = parent->child(c);
    auto* enemy = child->get<EnemyControllerv3>();
    if (!enemy) continue;
    (mapEnemies::namesBoss(child->name) ? bossL : enemyL).emplace_back(child);
    readyEnemy(*enemy, map.sceneName);
  }
}

void Spawner::readyEnemy(EnemyControllerv3& enemy, const std::string& mapFile) {
  if (enemy.mapIndex < 0 || enemy.mapIndex >= static_cast<int>(enemyDataL.size())) {
    engine::Log::error("Map " + mapFile + ": ENEMY child \"" + enemy.gameObject().name + "\" has mapIndex " +
                       std::to_string(enemy.mapIndex) + ", outside its enemy list of " +
                       std::to_string(enemyDataL.size()) + "; it stays away");
    // The enemy stays in enemyL or bossL, but randomActive passes over it while it is inactive.
    enemy.gameObject().setActive(false);
    return;
  }
  // A reference, so the eskill taken from the table is stored in enemyDataL and is there when
  // normalSetup gets the entry.
  enemyData& entry = enemyDataL[static_cast<size_t>(enemy.mapIndex)];
  if (const EnemyDatabase* table = EnemyDatabase::current())
    if (const enemyData* kind = entry.animator ? table->getEnemyData(entry.animator) : nullptr) entry.eskill = kind->eskill;
  enemy.transform().setPosition(enemy.originalPos);
  ePos.push_back(enemy.originalPos);
  enemy.normalSetup(entry);
  // The routine runs on the enemy, so stopping population_ does not stop it.
  enemy.startRoutine(enemy.EnemyColliderSetup(), "EnemyColliderSetup");
}

// ---- Kills and targets -----------------------------------------------------

std::shared_ptr<Things> Spawner::getKilledEnemyIndex(EnemyControllerv3& enemy) {
  const bool known = enemy.mapIndex >= 0 && enemy.mapIndex < static_cast<int>(enemyDataL.size());
  // An obelisk leaves its list and is not queued; another enemy is queued even with an unknown
  // index, and only its drop is null.
  if (enemy.eMode == enemyMode::obelisk) {
    if (!known) return nullptr;
    auto& list = enemyDataL[static_cast<size_t>(enemy.mapIndex)].isBoss ? bossL : enemyL;
    std::erase_if(list, [&enemy](const auto& entry) { return entry.get() == &enemy.gameObject(); });
  } else if (::spawnEnemy* queue = spawn.get()) {
    queue->setEnabled(true);
    queue->addEnemy(enemy);
  }
  return known ? enemyDataL[static_cast<size_t>(enemy.mapIndex)].getDropItem() : nullptr;
}

std::shared_ptr<Things> Spawner::bookKill(EnemyControllerv3& enemy) {
  everythingDatabase* db = central();
  if (Spawner* spawner = db ? db->spw.get() : nullptr) return spawner->getKilledEnemyIndex(enemy);
  // With no Spawner registered there is no list to look in, so the drop comes from the enemy's own
  // data.
  return enemy.enemyDa.getDropItem();
}

engine::Transform* Spawner::getActiveEnemyTarget() const { return randomActive(enemyL, false); }

engine::Transform* Spawner::getActiveBossTarget() const { return randomActive(bossL, true); }

void Spawner::resetEnemyList() {
  enemyL.clear();
  bossL.clear();
  // With enemyDataL empty, getKilledEnemyIndex finds no entry and returns no drop until the list
  // is filled again.
  enemyDataL.clear();
}

void Spawner::spawnEnemy(EnemyControllerv3& enemy) { enemy.reborn(); }

void Spawner::setFixedSpwPoint(int childIndex, engine::Vec3 position) {
  engine::GameObject* parent = EspawnPointsParent.get();
  if (!parent || childIndex < 0 || childIndex >= parent->childCount()) return;
  parent->child(childIndex)->transform().setPosition(position);
}
