// Pools: handing out and taking back one object of a grown pool (what every
// hit, digit and sound costs), and a frame of forty status notices.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include "support/BenchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/PoolTemplates.h"
#include "toolbox/SwordHit.h"
#include "toolbox/UIObjectPool.h"
#include "game/objectPool.h"

namespace {

engine::EngineOptions headless() {
  engine::EngineOptions options;
  options.headless = true;
  options.logToFile = false;
  options.dataFolder = bench_support::freshDataFolder("pool-bench");
  return options;
}

void BM_HandOutAndReturn(benchmark::State& state) {
  engine::Engine engine(headless());
  buildPools(engine.scene());
  objectPool* pools = objectPool::sharedI;
  pools->getSwordHitObject(1)->setAvailable();  // grown once
  for (auto _ : state) {
    SwordHit* hit = pools->getSwordHitObject(1);
    benchmark::DoNotOptimize(hit);
    hit->gameObject().setActive(true);
    hit->gameObject().setActive(false);  // returns itself
  }
}
BENCHMARK(BM_HandOutAndReturn);

void BM_FrameOfStatusNotices(benchmark::State& state) {
  engine::Engine engine(headless());
  buildPools(engine.scene());
  UIObjectPool* lines = UIObjectPool::sharedI;
  for (auto _ : state) {
    for (int n = 0; n < 40; ++n) lines->addUILine("+12 Ki", {1.0f, 2.0f, 0.0f}, "none");
    engine.step(0.2f);  // every line runs out
  }
}
BENCHMARK(BM_FrameOfStatusNotices);

}  // namespace

CULTIVATION_BENCH_MAIN("a pool's hand-out and return under 1 us; a frame of forty notices under 1 ms");
