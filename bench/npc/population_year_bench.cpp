// The NPC population headless: a new world set up from the shipped content
// (families, every NPC's build, first places on the maps), and one game year
// of the whole population: a year older, a year of cultivation with the
// breakthroughs that fall due and their skill draws, then the pills and food
// each NPC picks or buys. The figure that matters is the year: it must stay
// well under a second.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>

#include "support/BenchFolder.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "npc/NpcPopulation.h"
#include "npc/NpcStats.h"
#include "world/MapContent.h"

namespace {

constexpr int kDaysInYear = 360;

engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.headless = true;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  options.seed = 45;
  return options;
}

// The central object with the shipped content, the maps and the population.
struct world {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(benchOptions());
  everythingDatabase* central = nullptr;
  NpcManager* manager = nullptr;

  world() {
    engine::GameObject* object = engine::GameObject::create("central");
    central = object->add<everythingDatabase>();
    auto* items = object->add<ItemDatabase>();
    central->loadContent(*items, engine::ContentFolder::path());
    manager = object->add<NpcManager>();
  }

  // A new world: a fresh population and maps, the player's record, the
  // families, every NPC built, then placed.
  void begin() {
    const std::filesystem::path folder = engine::ContentFolder::path();
    manager->map = mapContent::load(folder);
    manager->npcDatabase = npcPopulation::load(folder, central->skillDatabase);
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData drawn;
    player->INIT(&drawn);
    manager->setPlayerRecord(player);
    manager->charRelationShipInit();
    for (size_t n = 1; n < manager->npcDatabase.size(); ++n)
      if (auto* npc = dynamic_cast<NpcStats*>(manager->npcDatabase[n].get())) npc->INIT(nullptr);
    manager->npcPositionInit();
  }

  // One year of every NPC.
  void year() {
    manager->npcDistribute();
    for (size_t n = 1; n < manager->npcDatabase.size(); ++n) {
      auto* npc = dynamic_cast<NpcStats*>(manager->npcDatabase[n].get());
      if (!npc) continue;
      npc->TakeExp(npc->getCulSpd() * kDaysInYear);
      if (npc->breakthoughable) npc->BreakThrough();
      npc->findBillOfType(static_cast<int>(billType::hp));
      npc->findBillOfType(static_cast<int>(billType::ki));
      npc->findFood();
    }
  }
};

void BM_NewWorld(benchmark::State& state) {
  world w;
  for (auto _ : state) {
    w.begin();
    benchmark::DoNotOptimize(w.manager->npcDatabase.data());
  }
}
BENCHMARK(BM_NewWorld)->Unit(benchmark::kMillisecond);

void BM_PopulationYear(benchmark::State& state) {
  world w;
  w.begin();
  for (auto _ : state) {
    w.year();
    benchmark::DoNotOptimize(w.manager->npcDatabase.data());
  }
}
BENCHMARK(BM_PopulationYear)->Unit(benchmark::kMillisecond);

// A new world and its first year, as one figure.
void BM_NewWorldAndItsFirstYear(benchmark::State& state) {
  world w;
  for (auto _ : state) {
    w.begin();
    w.year();
    benchmark::DoNotOptimize(w.manager->npcDatabase.data());
  }
}
BENCHMARK(BM_NewWorldAndItsFirstYear)->Unit(benchmark::kMillisecond);

}  // namespace

CULTIVATION_BENCH_MAIN("a game year of the whole population well under a second");
