// One frame of a busy wild map at 1280 x 720 with SDL's software renderer
// under the dummy video driver: the whole game on Mist Hollow, the player
// swinging its sword among 30 monsters (the map's nine and 21 more of its
// kinds), six residents of the map, the monsters' shots and the loot they
// leave, with deaths and rebirths as they come. The player is kept alive.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "support/BenchFolder.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/playerInitData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "game/objectPool.h"
#include "world/DropItem.h"
#include "world/MapEnemies.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"

namespace {

// A step is 12.5 ms of game time, the same length as the frame budget at 80 fps.
constexpr float kStep = 1.0f / 80.0f;
constexpr int kMap = 2;
constexpr int kResidents = 6;
constexpr int kExtraMonsters = 21;
constexpr int kDrops = 12;

void run(engine::Engine& engine, int frames) {
  for (int n = 0; n < frames; ++n) engine.step(kStep);
}

// Steps the engine until the world can be played in, and gives up after 2000 steps (25 s of game
// time) so that a failed load ends in false rather than an endless loop. The database's map and
// spawner must be set by the end of the first step, as they are read without a check.
bool untilStanding(engine::Engine& engine, everythingDatabase& db) {
  for (int n = 0; n < 2000; ++n) {
    engine.step(kStep);
    if (!db.map->isLoading() && db.mapLoaded && !db.spw->isPopulating()) return true;
  }
  return false;
}

void addResidents(everythingDatabase& db) {
  NpcManager* manager = NpcManager::current();
  // Replaces the whole list. The player's stats take slot 0 and the residents follow from 1, so
  // each record's index equals its position in the list.
  manager->npcDatabase = {std::dynamic_pointer_cast<CharacterStats>(db.playerStats.lock())};
  std::vector<int> residents;
  for (int n = 1; n <= kResidents; ++n) {
    auto record = CharacterStats::create<NpcStats>();
    playerInitData drawn;
    record->INIT(&drawn);
    record->index = n;
    record->characterName = "Resident " + std::to_string(n);
    manager->npcDatabase.push_back(record);
    residents.push_back(n);
  }
  // The map is given indices into npcDatabase, not the records. busyMap does this before it loads
  // the map.
  db.map->getMap(kMap)->setAllyList(residents);
}

// More monsters of the map's kinds, around the player.
void addMonsters(engine::Scene& scene, everythingDatabase& db, float around) {
  engine::GameObject* parent = scene.find("ENEMY");
  const auto& kinds = db.spw->enemyDataL;
  if (!parent || kinds.empty()) return;
  for (int n = 0; n < kExtraMonsters; ++n) {
    const int index = n % static_cast<int>(kinds.size() - 1);
    engine::GameObject* point = scene.createObject(kinds[static_cast<size_t>(index)].enemyName, parent);
    // Spread one unit apart: with around at 30, the 21 monsters stand from x = 20 to x = 40.
    point->transform().setPosition({around - 10.0f + static_cast<float>(n), 3.0f, 0.0f});
    EnemyControllerv3* monster = enemyTemplate::build(*point, kinds[static_cast<size_t>(index)]);
    monster->mapIndex = index;
    monster->originalPos = point->transform().position();
    // The patrol range reaches kPatrol to either side of the starting point, so originalPos has to
    // be set before both bounds.
    monster->leftbound = monster->originalPos - engine::Vec3{mapEnemies::kPatrol, 0.0f, 0.0f};
    monster->rightbound = monster->originalPos + engine::Vec3{mapEnemies::kPatrol, 0.0f, 0.0f};
    monster->normalSetup(kinds[static_cast<size_t>(index)]);
    // Listed with the spawner's own monsters, which is why the counters at the end of busyMap
    // include it.
    db.spw->enemyL.emplace_back(point);
  }
}

// Scatters loot in a row and skips a drop when the pool hands out none. With around at 30, drop 7
// starts at x = 31 with direction 1.0 and rank 7 % 5 - 1 = 1; ranks run from -1 to 3.
void addDrops(float around) {
  for (int n = 0; n < kDrops; ++n)
    if (DropItem* drop = objectPool::sharedI->getDropItemInPool()) {
      auto thing = std::make_shared<Things>();
      thing->rank = n % 5 - 1;
      drop->initDropItem({around - 6.0f + static_cast<float>(n), 6.0f, 0.0f}, n % 2 ? 1.0f : -1.0f, thing);
    }
}

// Refills health to its maximum. The loop calls it before each step, so damage does not add up
// from frame to frame and end the fight.
void keepAlive(PlayerControllerv4& player) {
  if (StatsObject* s = player.getStats()) s->setcurrenthp(s->gethp());
}

// Shared body of the three benchmarks. It loads the world, then the wild map, fills it, lets the
// fight settle and only then starts the timed loop.
void busyMap(benchmark::State& state, bool headless, bool scenery = true) {
  // SDL picks its drivers when its subsystems start, so both variables are set before the engine
  // is built. The final 1 overwrites a value already in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::EngineOptions options;
  options.headless = headless;
  options.softwareRenderer = true;
  options.width = 1280;
  options.height = 720;
  // A fixed seed keeps the engine's random draws comparable between runs.
  options.seed = 7;
  options.dataFolder = bench_support::freshDataFolder("bench-busy");
  options.logToFile = false;
  engine::Engine engine(options);
  registerScenes(engine.scene());
  engine.scene().loadNow(kBeginScene);
  run(engine, 2);
  // Read only after the begin scene has been loaded and has run two frames.
  everythingDatabase* db = everythingDatabase::i;
  db->enterScene("save0", std::make_shared<playerInitData>(), false);
  if (!untilStanding(engine, *db)) {
    // Reports the failure and leaves before the timed loop, so no figures come from a half-loaded
    // world.
    state.SkipWithError("the world did not load");
    return;
  }
  addResidents(*db);
  // The x of 30 passed here matches the centre given to addMonsters and addDrops below; change
  // them together or the crowd ends up away from the player.
  db->map->LoadMap(db->map->getMap(kMap), -1, 0, {30.0f, 4.0f, 0.0f}, false);
  if (!untilStanding(engine, *db)) {
    state.SkipWithError("the map did not load");
    return;
  }
  // Fetched after the second load, and used for the rest of the run.
  PlayerControllerv4* player = db->getPlayer();
  addMonsters(engine.scene(), *db, 30.0f);
  addDrops(30.0f);
  if (!scenery) {
    // The painted layers behind the map and the weather in front of it.
    if (engine::GameObject* back = engine.scene().find("background")) back->setActive(false);
    if (engine::GameObject* sky = db->currentWeatherOb.get()) sky->setActive(false);
  }
  // Pressed once and not released here, so the key stays down through the settling and the timed
  // frames.
  engine.input().press(engine::Key::space);
  // 160 steps are 2 s of game time, left out of the timing.
  run(engine, 160);  // settle: the fight begins, caches fill
  for (auto _ : state) {
    keepAlive(*player);
    engine.step(kStep);
  }
  // Counted after the timing. Entries whose object is gone or inactive are left out, so "standing"
  // can be lower than "monsters", which also adds the bosses.
  int standing = 0;
  for (const auto& m : db->spw->enemyL)
    if (m && m->activeSelf()) ++standing;
  state.counters["monsters"] = static_cast<double>(db->spw->enemyL.size() + db->spw->bossL.size());
  state.counters["standing"] = standing;
}

void BM_BusyMapSoftware(benchmark::State& state) { busyMap(state, false); }
// The same without drawing: what the game's steps cost.
void BM_BusyMapHeadless(benchmark::State& state) { busyMap(state, true); }
// Drawn without the parallax layers and the weather: what those cost.
void BM_BusyMapSoftwareWithoutScenery(benchmark::State& state) { busyMap(state, false, false); }
// The work is judged by the CPU time of the whole process, so work on other threads counts as
// well.
BENCHMARK(BM_BusyMapSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(bench_support::minTime(3.0));
BENCHMARK(BM_BusyMapHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(bench_support::minTime(3.0));
BENCHMARK(BM_BusyMapSoftwareWithoutScenery)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(bench_support::minTime(3.0));

}  // namespace

CULTIVATION_BENCH_MAIN("a frame of a busy wild map on the software renderer under 12.5 ms of CPU (80 fps), headless under 4 ms");
