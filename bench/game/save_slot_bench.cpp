// Saving and loading a full slot: the player and 60 NPCs with full
// inventories (60 items each), relations, skills and pets, every map's
// residents, the shops, teams and a running tournament. Each save writes the
// pair and the manifest through synced temporary files and prunes the old
// pair, as in the game. "bytes" is the slot's size on disk.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <random>

#include "../../tests/game/SaveSlotSample.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFiles.h"

namespace {

namespace fs = std::filesystem;

class benchFolder {
 public:
  benchFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("cultivation-bench-" + std::to_string(rd()));
    fs::create_directories(path_);
    engine::DataFolder::set(path_);
  }
  ~benchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  double slotBytes(const char* slot) const {
    double total = 0;
    for (const auto& entry : fs::directory_iterator(path_ / slot)) total += static_cast<double>(entry.file_size());
    return total;
  }

 private:
  fs::path path_;
};

void BM_SaveFullSlot(benchmark::State& state) {
  benchFolder folder;
  const SaveFile slot = save_sample::fullSlot(1, 60, 60);
  for (auto _ : state) benchmark::DoNotOptimize(slot.Save("save0"));
  state.counters["bytes"] = folder.slotBytes("save0");
}
BENCHMARK(BM_SaveFullSlot)->Unit(benchmark::kMillisecond);

void BM_LoadFullSlot(benchmark::State& state) {
  benchFolder folder;
  save_sample::fullSlot(1, 60, 60).Save("save0");
  for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Load("save0"));
}
BENCHMARK(BM_LoadFullSlot)->Unit(benchmark::kMillisecond);

// The parts of a save without the disk: the world's JSON text, then its
// gzip and Base64.
void BM_WorldJson(benchmark::State& state) {
  const SaveFile slot = save_sample::fullSlot(1, 60, 60);
  std::string text, error;
  for (auto _ : state) benchmark::DoNotOptimize(slot.worldText(text, error));
  state.counters["jsonBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WorldJson)->Unit(benchmark::kMillisecond);

void BM_WorldCompress(benchmark::State& state) {
  const std::string text = StaticTool::ToUtilityJson(save_sample::fullSlot(1, 60, 60));
  for (auto _ : state) benchmark::DoNotOptimize(StaticTool::CompressJson(text));
}
BENCHMARK(BM_WorldCompress)->Unit(benchmark::kMillisecond);

}  // namespace

CULTIVATION_BENCH_MAIN("a full slot saved under 20 ms (a save must fit in a frame or two) and loaded under 100 ms");
