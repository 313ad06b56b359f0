// The way in on SDL's software renderer (1280 x 720, dummy video driver):
//   StartToFirstTitleFrame: a fresh engine and the first scene until the
//     first frame with the title drawn (the first run of a process is the
//     cold one: the art is drawn then, later runs find it made);
//   EnterToFirstPlayableFrame: from the title, the stored character enters
//     the world (as Continue does once its slot is read) until the first
//     frame with the player placed and the transition released.
// The frames run back to back; the counters give the game time the frames
// covered ("game_ms": what a player waits at least, the map load's own waits
// included) beside the work ("work_ms", the benchmark's time).

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "support/BenchFolder.h"
#include "characters/PlayerControllerv4.h"
#include "model/playerInitData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/BeginScene.h"
#include "game/MenuManager.h"
#include "game/everythingDatabase.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

constexpr float kStep = 1.0f / 80.0f;
constexpr int kFrameLimit = 4000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

engine::EngineOptions windowOptions() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::EngineOptions options;
  options.headless = false;
  options.softwareRenderer = true;
  options.width = 1280;
  options.height = 720;
  options.seed = 7;
  options.dataFolder = bench_support::freshDataFolder("bench-enter");
  options.logToFile = false;
  return options;
}

bool titleShown(engine::Engine& engine) {
  for (const auto& root : engine.scene().roots()) {
    bool found = false;
    root->findInTree([&found](engine::GameObject& o) {
      found = o.activeInHierarchy() && !o.isDestroying() && o.get<MenuManager>();
      return found;
    });
    if (found) return true;
  }
  return false;
}

// Frames until the title has been drawn once; how many, or -1.
int untilTitleDrawn(engine::Engine& engine) {
  for (int n = 1; n <= kFrameLimit; ++n) {
    const bool before = titleShown(engine);
    engine.step(kStep);
    // The title was there while this frame drew.
    if (before) return n;
  }
  return -1;
}

bool playable(everythingDatabase& db) {
  const PlayerControllerv4* player = db.getPlayer();
  const canvasManager* ui = db.canvas.get();
  return player && player->gameObject().activeInHierarchy() && db.mapLoaded && ui && !ui->transitionShown();
}

void StartToFirstTitleFrame(benchmark::State& state) {
  double gameMs = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    engine::Engine engine(windowOptions());
    registerScenes(engine.scene());
    engine.scene().loadNow(kBeginScene);
    const int frames = untilTitleDrawn(engine);
    state.SetIterationTime(msSince(start) / 1000.0);
    if (frames < 0) {
      state.SkipWithError("no title");
      return;
    }
    gameMs = frames * kStep * 1000.0;
  }
  state.counters["game_ms"] = gameMs;
}
BENCHMARK(StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void EnterToFirstPlayableFrame(benchmark::State& state) {
  engine::Engine engine(windowOptions());
  registerScenes(engine.scene());
  engine.scene().loadNow(kBeginScene);
  if (untilTitleDrawn(engine) < 0) {
    state.SkipWithError("no title");
    return;
  }
  everythingDatabase* db = everythingDatabase::i;
  // A character in memory, on the starting map.
  db->enterScene("save0", std::make_shared<playerInitData>(), false);
  for (int n = 0; n < kFrameLimit && !(playable(*db) && !db->map->isLoading()); ++n) engine.step(kStep);
  double gameMs = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    db->enterScene("save0", nullptr, false);
    int frames = 0;
    // The load starts by hiding the player; the first playable frame follows.
    engine.step(kStep);
    ++frames;
    while (frames < kFrameLimit && !playable(*db)) {
      engine.step(kStep);
      ++frames;
    }
    state.SetIterationTime(msSince(start) / 1000.0);
    gameMs = frames * kStep * 1000.0;
    state.PauseTiming();
    for (int n = 0; n < kFrameLimit && db->map->isLoading(); ++n) engine.step(kStep);
    state.ResumeTiming();
  }
  state.counters["game_ms"] = gameMs;
}
BENCHMARK(EnterToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

CULTIVATION_BENCH_MAIN("from Enter on the stored character to the first playable frame under 700 ms");
