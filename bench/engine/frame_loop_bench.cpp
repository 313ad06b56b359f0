// One frame of the loop with 1,000 objects that each carry an update component.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public engine::Component {
 public:
  void update() override { transform().setLocalEulerAngles({0, 0, transform().localEulerAngles().z + 1.0f}); }
  void fixedUpdate() override { transform().translate({0.001f, 0, 0}); }
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
  engine::EngineOptions options;
  options.dataFolder = std::filesystem::temp_directory_path() / "cultivation-bench";
  options.logToFile = false;
  engine::Engine engine(options);
  for (int n = 0; n < state.range(0); ++n) engine::GameObject::create("spinner")->add<Spinner>();
  for (auto _ : state) engine.step(1.0f / 80.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithThousandObjects)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
