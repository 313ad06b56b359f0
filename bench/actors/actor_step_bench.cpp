// Actors walking over the test map: each fixed step every actor probes the
// ground, runs its platform state (ground, ice, swamp, water) and one-way
// checks, and the physics world steps. Reported per actor per step.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "support/BenchFolder.h"
#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"

#include "support/BenchStats.h"

namespace {

using bench_support::BenchStats;
using bench_support::BenchStatsObject;

// Walks back and forth, probing the ground every `probeEvery` steps (the
// character controllers probe a moving actor every 5).
class BenchWalker : public Controller2D {
 public:
  int probeEvery = 1;
  StatsObject* getStats() override { return gameObject().get<BenchStatsObject>(); }
  void GroundCheck() override {
    if (++groundCheckCounter < probeEvery) return;
    groundCheckCounter = 0;
    probeGround();
  }
  void physicsStep() override {
    Controller2D::physicsStep();
    move(1);
    control->Move(inputX * 6.0f, rb->velocity().y);
  }
};

engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  return options;
}

BenchWalker* walker(float x, float feetY, int n, int probeEvery) {
  engine::GameObject* object = engine::GameObject::create("walker");
  object->layer = engine::LayerMask::nameToLayer("Player");
  object->transform().setPosition({x, feetY + 1.45f});
  engine::GameObject::create("feet", object);
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  hurt->add<engine::BoxCollider2D>()->setTrigger(true);
  engine::GameObject::create("hitbox", object);
  auto* rb = object->add<engine::Rigidbody2D>();
  rb->setFreezeRotation(true);
  object->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  auto* sense = object->add<engine::BoxCollider2D>();
  sense->setSize({0.9f, 3.0f});
  sense->setTrigger(true);
  object->add<CharacterController2D>();
  object->add<BenchStatsObject>();
  auto* w = object->add<BenchWalker>();
  w->InitComponent();
  w->SetStats(std::make_shared<BenchStats>());
  rb->setGravityScale(parentController2D::defaultGravityScale);
  w->inputX = n % 2 ? 1.0f : -1.0f;
  w->probeEvery = probeEvery;
  w->groundCheckCounter = n % probeEvery;
  return w;
}

void BM_ActorsWalkingTheTestMap(benchmark::State& state) {
  engine::Engine engine(benchOptions());
  auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
  if (!map) {
    state.SkipWithError("the test map did not load");
    return;
  }
  engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
  auto* central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
  central->minMaxX = {0, 48};
  central->minMaxY = {0, 20};
  const int actors = static_cast<int>(state.range(0));
  std::vector<BenchWalker*> all;
  for (int n = 0; n < actors; ++n) all.push_back(walker(1.5f + static_cast<float>(n % 45), 2.5f + (n / 45) * 3.0f, n, static_cast<int>(state.range(1))));
  for (int n = 0; n < 50; ++n) engine.step(0.02f);  // settle
  int step = 0;
  for (auto _ : state) {
    // Turn round now and then, so they cross ice, the pool and the swamp.
    if (++step % 100 == 0)
      for (BenchWalker* w : all) w->inputX = -w->inputX;
    engine.step(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * actors);
  state.counters["per_actor_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * actors), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
// 100 actors, probing the ground every step and every fifth step.
BENCHMARK(BM_ActorsWalkingTheTestMap)->Args({100, 1})->Args({100, 5})->Unit(benchmark::kMicrosecond);

}  // namespace

CULTIVATION_BENCH_MAIN("an actor's share of a fixed step under 10 us, so 100 actors stay under 1 ms a step");
