// Encoding and decoding a world-sized record: compact JSON, gzip + Base64, and
// the cipher on top, in memory (the file write itself is bound by fsync).

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <array>
#include <string>
#include <vector>

#include "toolbox/StaticTool.h"

namespace {

// The names, levels and item lists built from this record make up nearly all of the packed text,
// so changing its fields changes what both benchmarks measure.
struct npcEntry {
  int id = 0;
  int level = 1;
  std::string name;
  std::vector<int> items;
};
RECORD_JSON(npcEntry, id, level, name, items)

struct worldSave {
  int year = 1;
  std::vector<npcEntry> npcs;
};
RECORD_JSON(worldSave, year, npcs)

worldSave bigWorld(int npcs) {
  worldSave world;
  // Contents depend only on the index, so each run packs the same world: entry 100 gets level 100
  // % 90 = 10 and forty items of value 100 % 17 = 15.
  for (int n = 0; n < npcs; ++n)
    world.npcs.push_back({n, n % 90, "Disciple " + std::to_string(n), std::vector<int>(40, n % 17)});
  return world;
}

constexpr std::array<std::uint8_t, 16> benchKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const StaticTool::SaveCipher benchCipher{benchKey, benchKey};

void BM_WriteCompressedRecord(benchmark::State& state) {
  // Built ahead of the loop, so the timing covers only the encoding.
  const worldSave world = bigWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto packed = StaticTool::CompressJson(StaticTool::ToUtilityJson(world));
    benchmark::DoNotOptimize(StaticTool::Holey(packed.bytes, benchCipher));
  }
}
BENCHMARK(BM_WriteCompressedRecord)->Arg(500);

void BM_ReadCompressedRecord(benchmark::State& state) {
  // Sealed once, outside the timing. The loop then undoes the steps in reverse: the cipher went on
  // last, so Moley runs before DecompressJson.
  const auto sealed = StaticTool::Holey(
      StaticTool::CompressJson(StaticTool::ToUtilityJson(bigWorld(static_cast<int>(state.range(0))))).bytes,
      benchCipher);
  for (auto _ : state) {
    // A new record for each pass, so no pass parses into a list that an earlier one filled.
    worldSave world;
    const auto text = StaticTool::DecompressJson(StaticTool::Moley(sealed.bytes, benchCipher).bytes);
    benchmark::DoNotOptimize(StaticTool::FromUtilityJson(text.bytes, world));
  }
}
BENCHMARK(BM_ReadCompressedRecord)->Arg(500);

}  // namespace

CULTIVATION_BENCH_MAIN("a world-sized record encoded or decoded (JSON, gzip, Base64, cipher) under 20 ms");
