// Monsters on the training court: every physics step each monster runs its
// control state twice and its monster state once, the walkers move, and the
// physics world steps. Some patrol their stretches; in the second case a
// third of them chase a foe and fire their skills at it. Reported per
// physics step (one engine step of one fixed step).

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "support/BenchFolder.h"
#include "actors/stillController.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "game/everythingDatabase.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/fixedStats.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"

#include "support/BenchStats.h"

namespace {

using bench_support::BenchStats;
using bench_support::BenchStatsObject;

// A foe that stands and takes every blow without falling.
class standingFoe : public stillController {
 public:
  // Looks the component up on the foe's own object at each call, so foe() has to add a
  // BenchStatsObject.
  StatsObject* getStats() override { return gameObject().get<BenchStatsObject>(); }
  dmgResult takeDmgCombat(float, StatsObject*, engine::Vec3, const std::string&, const std::vector<buffElement>&,
                          bool) override {
    // Nothing is taken from any stats here, so the foe keeps the same health however long the
    // timed loop runs and the fighters never run out of a target.
    return {0, 0.0f};
  }
};

// The library may call a benchmark function several times while it picks an iteration count. Each
// call comes back here for its options, so each engine starts on a fresh data folder.
engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  return options;
}

// The root stands 1.45 above the feet: 3.0 + 1.45 = 4.45, and the feet child at -1.45 comes back
// to y = 3.0, the height the monsters are placed at.
standingFoe* foe(float x) {
  engine::GameObject* object = engine::GameObject::create("foe");
  object->transform().setPosition({x, 3.0f + 1.45f});
  engine::GameObject::create("feet", object)->transform().setLocalPosition({0.0f, -1.45f, 0.0f});
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* box = hurt->add<engine::BoxCollider2D>();
  box->setSize({0.8f, 2.4f});
  box->setTrigger(true);
  object->add<BenchStatsObject>();
  auto* f = object->add<standingFoe>();
  f->SetStats(std::make_shared<BenchStats>());
  return f;
}

// The first argument is the number of monsters, the second is 0 for patrol and anything else for a
// fight. The foe is built in both cases, so the two scenes differ only in who has a target.
void BM_MonstersOnTheTrainingCourt(benchmark::State& state) {
  engine::Engine engine(benchOptions());
  auto map = engine::TileMap::load(engine::TileMap::pathOf("map1"));
  if (!map) {
    state.SkipWithError("the training court did not load");
    return;
  }
  engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
  buildPools(engine.scene());
  engine::GameObject* centralObject = engine::GameObject::create("everythingDatabase");
  centralObject->add<everythingDatabase>();
  auto* items = centralObject->add<ItemDatabase>();
  // Items go first, because the enemy table takes the item database when it loads.
  itemContent::load(*items, engine::ContentFolder::path());
  items->resetMapItemDrop(10, -1);
  auto* table = centralObject->add<EnemyDatabase>();
  table->load(*items, engine::ContentFolder::path());
  StaticTool::camBounds = {17.8f, 10.0f};
  const int count = static_cast<int>(state.range(0));
  const bool fighting = state.range(1) != 0;
  const char* kinds[] = {"slime", "fox", "wolf", "boar"};
  standingFoe* target = foe(36.0f);
  std::vector<EnemyControllerv3*> monsters;
  for (int n = 0; n < count; ++n) {
    const enemyData* kind = table->getEnemyData(kinds[n % 4]);
    if (!kind) {
      state.SkipWithError("a kind is missing from the enemy table");
      return;
    }
    // A copy, so that raising the level leaves the table's own record as it was for the next
    // monster of that kind.
    enemyData record = *kind;
    record.lv = 5;
    // One monster a unit from x = 4: 60 of them reach x = 63, and a 65th would start again at 4. A
    // monster at x = 14 gets the bounds 8 and 20.
    const float x = 4.0f + static_cast<float>(n % 64);
    engine::GameObject* object = engine::GameObject::create("monster");
    object->transform().setPosition({x, 3.0f});
    EnemyControllerv3* e = enemyTemplate::build(*object, record);
    e->originalPos = object->transform().position();
    e->leftbound = {x - 6.0f, 0.0f, 0.0f};
    e->rightbound = {x + 6.0f, 0.0f, 0.0f};
    e->normalSetup(record);
    e->isVisible = true;
    monsters.push_back(e);
  }
  // One simulated second (50 x 0.02), outside the timing.
  for (int n = 0; n < 50; ++n) engine.step(0.02f);  // settle
  // Every third monster gets the target, 20 out of 60. The kinds repeat every four, so steps of
  // three pass through all of them and give five fighters of each kind.
  if (fighting)
    for (size_t n = 0; n < monsters.size(); n += 3) monsters[n]->setTarget(&target->transform());
  for (auto _ : state) engine.step(0.02f);
  state.counters["monsters"] = static_cast<double>(count);
}
// 60 monsters patrolling, and 60 with a third of them fighting.
BENCHMARK(BM_MonstersOnTheTrainingCourt)->Args({60, 0})->Args({60, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

// Results print in microseconds, so the budget reads as 2,000.
CULTIVATION_BENCH_MAIN("a physics step of the court's monsters, patrolling or fighting, under 2 ms");
