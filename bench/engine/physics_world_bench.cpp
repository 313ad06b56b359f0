// One physics step of a busy map: dynamic capsules tumbling on the test map's
// ground with a few triggers among them, and a path search across that map.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "support/BenchFolder.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"

namespace {

engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  return options;
}

// Gives null when the map does not load, and both benchmarks check for it before going on. The map
// is moved out of the load result, not copied.
std::shared_ptr<const engine::TileMap> testMap() {
  auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
  return map ? std::make_shared<const engine::TileMap>(std::move(*map)) : nullptr;
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine(benchOptions());
  const auto map = testMap();
  if (!map) {
    state.SkipWithError("the test map did not load");
    return;
  }
  engine::instantiateTileMap(map);
  const int bodies = static_cast<int>(state.range(0));
  std::vector<engine::Rigidbody2D*> all;
  for (int n = 0; n < bodies; ++n) {
    engine::GameObject* actor = engine::GameObject::create("actor");
    actor->layer = engine::LayerMask::nameToLayer(n % 2 ? "Enemy" : "Player");
    // Rows of 46, two units apart in height: body 199 falls in the fifth row, at x = 16 and y =
    // 11.
    actor->transform().setPosition({1.0f + static_cast<float>(n % 46), 3.0f + static_cast<float>(n / 46) * 2.0f});
    auto* body = actor->add<engine::Rigidbody2D>();
    body->setFreezeRotation(true);
    body->setGravityScale(6.0f);
    all.push_back(body);
    actor->add<engine::CapsuleCollider2D>()->setSize({0.6f, 1.6f});
    // Twenty triggers among 200 bodies. Multiples of ten are even, so all of them sit on bodies of
    // the Player layer.
    if (n % 10 == 0) {
      // A hurt box: a trigger on a child, moving with its body.
      engine::GameObject* hurt = engine::GameObject::create("hurt", actor);
      hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
      auto* box = hurt->add<engine::BoxCollider2D>();
      box->setSize({1.0f, 1.0f});
      box->setTrigger(true);
    }
  }
  // Calls the physics directly instead of stepping the engine, here and in the timed loop, so
  // component updates and drawing stay out of the result.
  for (int n = 0; n < 50; ++n) engine::Physics2D::simulate(0.02f);  // let them settle into piles
  int step = 0;
  for (auto _ : state) {
    // Keep them moving so the solver has work, as a fight would.
    if (step++ % 25 == 0)
      for (engine::Rigidbody2D* body : all)
        body->setVelocity({step % 50 ? 3.0f : -3.0f, 8.0f});
    engine::Physics2D::simulate(0.02f);
  }
  // Makes the rate bodies per second; divide by 200 for steps.
  state.SetItemsProcessed(state.iterations() * bodies);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

// Needs no engine, since the graph is made straight from the map's data.
void BM_PathAcrossTestMap(benchmark::State& state) {
  const auto map = testMap();
  if (!map) {
    state.SkipWithError("the test map did not load");
    return;
  }
  // Built once, ahead of the loop, so only the search is timed. The map stays held by this
  // function for as long as the graph is in use.
  const engine::NavGraph graph = engine::NavGraph::fromTileMap(*map);
  for (auto _ : state) {
    // Both ends are at the same height and 45 units apart, so the search has to cross nearly the
    // whole map.
    engine::Path path = engine::PathSearcher::search(&graph, {1.5f, 2.0f, 0.0f}, {46.5f, 2.0f, 0.0f}, 4.0f);
    // Keeps the compiler from dropping a search whose result is not otherwise used.
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_PathAcrossTestMap)->Unit(benchmark::kMicrosecond);

}  // namespace

// Both benchmarks print in microseconds, so the limits read as 2,000 and 1,000.
CULTIVATION_BENCH_MAIN("a physics step of the busy map under 2 ms; a path across the test map under 1 ms");
