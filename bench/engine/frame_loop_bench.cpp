// One frame of the loop with 1,000 objects that each carry an update component.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>

#include "support/BenchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Gives both kinds of update a transform to write: a turn of one degree per frame and a small
// shift per fixed step.
class Spinner : public engine::Component {
 public:
  void update() override { transform().setLocalEulerAngles({0, 0, transform().localEulerAngles().z + 1.0f}); }
  void fixedUpdate() override { transform().translate({0.001f, 0, 0}); }
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
  engine::EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  engine::Engine engine(options);
  for (int n = 0; n < state.range(0); ++n) engine::GameObject::create("spinner")->add<Spinner>();
  for (auto _ : state) engine.step(1.0f / 80.0f);
  // Counts object updates rather than frames, so the printed rate is objects per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithThousandObjects)->Arg(1000);

}  // namespace

// Shared among 1,000 objects, that leaves each 0.5 microseconds a frame.
CULTIVATION_BENCH_MAIN("a frame of 1,000 updating objects under 0.5 ms");
