// 200 animated projectiles in flight through a row of hostile actors: every
// step each one moves, the physics world reports their contacts with the hurt
// boxes, the hits are queued on the launchers and worked off. Reported per
// step (one fixed step and its frame); a spent projectile is launched again.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "support/BenchFolder.h"
#include "actors/parentController2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/projectile.h"
#include "skills/trainingGround.h"
#include "game/PoolTemplates.h"
#include "game/objectPool.h"

#include "support/BenchStats.h"

namespace {

using bench_support::BenchStats;
using bench_support::BenchStatsObject;

// A standing actor of the training ground that counts the hits it is dealt.
class BenchActor : public skillShowcase::trainingDummy {
 public:
  StatsObject* getStats() override { return gameObject().get<BenchStatsObject>(); }
  bool predicateCheckTarget(engine::Transform* t) override { return IsValidTarget(t); }
  // Hits land but leave the health as it is, so the row stands all run long.
  bool hitSomeOneFromOtherSources(parentController2D*, float, engine::Vec3, const std::string&,
                                  const std::vector<buffElement>&, bool) override {
    ++hitsApplied;
    return true;
  }
  long long hitsApplied = 0;
};

BenchActor* actorAt(engine::Vec2 at, int side) {
  engine::GameObject* object = engine::GameObject::create("actor");
  object->transform().setPosition(at);
  engine::GameObject::create("feet", object);
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer(side == 2 ? "EHurtBox" : "AHurtBox");
  auto* box = hurt->add<engine::BoxCollider2D>();
  box->setSize({0.8f, 2.0f});
  box->setTrigger(true);
  object->add<BenchStatsObject>();
  auto* actor = object->add<BenchActor>();
  actor->controllerType = side;
  actor->SetStats(std::make_shared<BenchStats>());
  return actor;
}

void BM_ProjectilesInFlight(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::EngineOptions options;
  options.headless = true;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  engine::Engine engine(options);
  buildPools(engine.scene());
  std::vector<BenchActor*> casters;
  for (int row = 0; row < 10; ++row) casters.push_back(actorAt({0.0f, row * 3.0f}, 0));
  for (int row = 0; row < 10; ++row)
    for (int n = 0; n < 12; ++n) actorAt({3.0f + n * 1.5f, row * 3.0f}, 2);
  std::vector<projectilev2*> shots;
  auto launch = [&](int n) {
    projectilev2* p = objectPool::sharedI->getProjectileInPool();
    p->setShootDirection(casters[n % casters.size()], nullptr, 20.0f, {1.0f, 0.0f}, "windblade", "windbladehit", {},
                         "");
    return p;
  };
  for (int n = 0; n < count; ++n) shots.push_back(launch(n));
  for (auto _ : state) {
    engine.step(0.02f);
    for (int n = 0; n < count; ++n)
      if (shots[n]->isInPool()) shots[n] = launch(n);
  }
  long long hits = 0;
  for (BenchActor* c : casters) hits += c->hitsApplied;
  state.counters["hits/step"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

CULTIVATION_BENCH_MAIN("200 projectiles in flight under 2 ms a step (of the 12.5 ms frame at 80 fps)");
