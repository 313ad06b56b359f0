// Localized text: a lookup in a loaded table (with a placeholder), and the
// short number text that every pop-up and panel builds.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include "engine/core/ContentFolder.h"
#include "engine/core/StringTables.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"

namespace {

void BM_LoadedLookup(benchmark::State& state) {
  engine::StringTables strings(engine::ContentFolder::path() / "loc");
  strings.makeCurrent();
  strings.loadNow("stat");
  const StaticTool::TextArguments arguments{{"target", "Lin"}};
  std::string text;
  for (auto _ : state) {
    StaticTool::setLocalOnText("stat", "lv3", [&](const std::string& t) { text = t; }, arguments);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_LoadedLookup);

void BM_NumBeautify(benchmark::State& state) {
  float value = 1.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StaticTool::numBeautify(value, 4));
    value = value * 1.7f;
    if (value > 1e15f) value = 1.0f;
  }
}
BENCHMARK(BM_NumBeautify);

}  // namespace

CULTIVATION_BENCH_MAIN("a localized lookup under 2 us and a number text under 200 ns: pop-ups build them every frame");
