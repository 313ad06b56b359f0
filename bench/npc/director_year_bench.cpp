// The NPC director through one game year on a town map: the 80 NPCs of the
// shipped population stand in the scene (its 9 static ones among them), the manager's timed decisions pair
// them for meet-ups (a partner, a meeting point, the walk there, the short
// talk and the end of the meet-up) over 18,000 physics steps at 50 a second,
// and the year ends with their move over the maps. The residents stand in
// for full NPCs: they run their decision layer and their routines, but walk
// to a point at once and skip the movement, physics and drawing of a real
// one, so the figure is the director's and the NPC jobs' own cost. It must
// stay under a second.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/BenchFolder.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStatsObject.h"
#include "model/ItemDatabase.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/NpcPopulation.h"
#include "npc/NpcStats.h"
#include "world/MapContent.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

constexpr int kResidents = 80;
constexpr int kStepsInYear = 18000;
constexpr float kStep = 0.02f;
constexpr int kMeetingPoints = 4;

engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.headless = true;
  options.dataFolder = bench_support::freshDataFolder("director");
  options.logToFile = false;
  options.seed = 80;
  return options;
}

// A resident that reaches any point at once and runs only its decisions.
class StandInResident : public NpcControllerv4 {
 public:
  void setFollowPoint(bool b, engine::Vec3 pos) override {
    followPoint = false;
    if (b) placeFeetAt(pos);
  }
  void physicsStep() override { DoingCurrentState(currentBrainState); }
  void update() override {}
  void lateUpdate() override {}
};

struct town {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(benchOptions());
  everythingDatabase* central = nullptr;
  NpcManager* director = nullptr;
  std::vector<StandInResident*> residents;
  int meetUps = 0;

  town() {
    engine::GameObject* object = engine::GameObject::create("central");
    central = object->add<everythingDatabase>();
    auto* items = object->add<ItemDatabase>();
    const std::filesystem::path folder = engine::ContentFolder::path();
    central->loadContent(*items, folder);
    auto* maps = object->add<MapManager>();
    central->map = maps;
    director = object->add<NpcManager>();
    maps->map = mapContent::load(folder);
    director->map = maps->map;
    const int home = central->mapWithPlayerRespawn.front();
    maps->setCurrentMap(maps->getMap(home));
    central->isInCity = true;

    director->npcDatabase = npcPopulation::load(folder, central->skillDatabase);
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData drawn;
    player->INIT(&drawn);
    director->setPlayerRecord(player);
    director->charRelationShipInit();
    for (size_t n = 1; n < director->npcDatabase.size(); ++n)
      if (auto* npc = dynamic_cast<NpcStats*>(director->npcDatabase[n].get())) npc->INIT(nullptr);
    director->npcPositionInit();

    engine::GameObject* points = engine::GameObject::create("ALLYSPAWNPOINTS");
    for (int p = 0; p < kMeetingPoints; ++p)
      engine::GameObject::create("spot" + std::to_string(p), points)
          ->transform()
          .setPosition({8.0f + 10.0f * static_cast<float>(p), 2.0f, 0.0f});
    director->setupSafePoint();

    std::vector<CharacterControllerv1*> present;
    for (size_t n = 1; n < director->npcDatabase.size() && static_cast<int>(residents.size()) < kResidents; ++n) {
      auto record = std::dynamic_pointer_cast<NpcStats>(director->npcDatabase[n]);
      if (!record) continue;
      residents.push_back(standIn(record, static_cast<float>(residents.size())));
      present.push_back(residents.back());
    }
    director->enterMapResetPlayerList(present);
    director->StartAssigningNPC();
  }

  StandInResident* standIn(const std::shared_ptr<NpcStats>& record, float at) {
    engine::GameObject* body = engine::GameObject::create(record->characterName);
    engine::GameObject::create("feet", body)->transform().setLocalPosition({0.0f, -1.45f, 0.0f});
    engine::GameObject::create("hurtbox", body);
    engine::GameObject::create("hitbox", body);
    body->add<CharacterStatsObject>()->stats = record;
    // Well and rested, as a map's population brings them in.
    record->setcurrenthp(record->gethp());
    record->setcurrentki(record->getki());
    auto* c = body->add<StandInResident>();
    c->InitComponent();
    c->isStatic = record->isStaticNpc;
    c->npcManager = director;
    c->statsSet = true;
    c->setAvailable(true);
    c->placeFeetAt({at * 0.5f, 2.0f, 0.0f});
    static_cast<BrainController*>(c)->changeState(BrainState::idle);
    return c;
  }

  void year() {
    const int pairedBefore = director->pairIndex;
    for (int s = 0; s < kStepsInYear; ++s) engine->step(kStep);
    director->npcDistribute();
    meetUps += director->pairIndex - pairedBefore;
  }
};

void BM_DirectorYearInTown(benchmark::State& state) {
  town t;
  for (auto _ : state) {
    t.year();
    benchmark::DoNotOptimize(t.director->busyPairs.data());
  }
  state.counters["npcs"] = static_cast<double>(t.residents.size());
  state.counters["meetups"] = benchmark::Counter(static_cast<double>(t.meetUps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DirectorYearInTown)->Unit(benchmark::kMillisecond)->MinTime(bench_support::minTime(2.0));

}  // namespace

CULTIVATION_BENCH_MAIN("a game year of 80 residents and the director in a town well under a second");
