// Reading final attribute values: a cached read, a recomputation after a
// change, and a base-attribute modifier that refreshes its dependencies.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include "model/allAttributes.h"
#include "model/statsData.h"

namespace {

// Three benchmarks read the same attack value from equal starting records and differ only in what
// happens before each read: nothing, a dirty mark, or a strength modifier added. Each declares its
// record before the attribute set that takes its address, so the record outlives the set.
statsData sampleRecord() {
  statsData s;
  s.str = s.speed = s.en = s.hit = s.accurate = s.spirit = 12;
  return s;
}

void BM_CachedRead(benchmark::State& state) {
  statsData record = sampleRecord();
  allAttributes set(40, 2, &record, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(set.getAttribute(attributeCate::atk));
}
BENCHMARK(BM_CachedRead);

void BM_ReadAfterChange(benchmark::State& state) {
  statsData record = sampleRecord();
  allAttributes set(40, 2, &record, nullptr);
  // Fetched once, so the loop does not time this lookup.
  attribute* atk = set.getAttributeLit(attributeCate::atk);
  for (auto _ : state) {
    // Without this mark, later reads would measure the cached path again.
    atk->setDirty();
    benchmark::DoNotOptimize(set.getAttribute(attributeCate::atk));
  }
}
BENCHMARK(BM_ReadAfterChange);

void BM_BaseModifierAddAndRemove(benchmark::State& state) {
  statsData record = sampleRecord();
  allAttributes set(40, 2, &record, nullptr);
  const modifierRef plus = makeModifier(10, attributeCate::strength, modifierType::flat);
  for (auto _ : state) {
    // The modifier is on strength but the read is of attack, so the change has to pass through the
    // dependency.
    set.addModifier(plus);
    benchmark::DoNotOptimize(set.getAttribute(attributeCate::atk));
    // Taking it off again keeps modifiers from piling up over the iterations.
    set.removeModifier(plus);
  }
}
BENCHMARK(BM_BaseModifierAddAndRemove);

}  // namespace

CULTIVATION_BENCH_MAIN("a cached attribute read well under 100 ns; a recomputation after a change under 2 us");
