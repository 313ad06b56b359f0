// One frame that draws 2,000 sprites through the main camera on SDL's
// software renderer (dummy video driver), and the same frame headless; and
// one frame of the test map's tiles alone at 72 pixels a cell (with its empty
// scene as the baseline).

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <SDL.h>

#include <filesystem>

#include "support/BenchFolder.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// 32 pixels at 32 pixels a unit make a sprite one unit wide. Every pixel has the same colour, so
// there are no clear corners.
engine::SpritePtr square() {
  std::vector<std::uint32_t> pixels(32 * 32, 0xC08040FFu);
  return engine::makeSprite("square", std::make_shared<engine::Texture>(32, 32, std::move(pixels)), 32.0f);
}

// Both cases build the same kind of scene, and only the headless option differs, so the gap
// between their times shows what drawing costs.
void drawSprites(benchmark::State& state, bool headless) {
  // Has to come before the engine is made, as SDL looks at the variable when video starts; the 1
  // replaces a value set outside.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::EngineOptions options;
  options.headless = headless;
  options.softwareRenderer = true;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  engine::Engine engine(options);
  auto* camera = engine::GameObject::create("camera");
  camera->tag = "MainCamera";
  // Half the height of the view: 20 units from top to bottom, so sprites placed between -9 and 9
  // are in view vertically.
  camera->add<engine::Camera>()->orthographicSize = 10.0f;
  // One sprite shared by all the objects, so the run uses a single texture.
  const engine::SpritePtr sprite = square();
  for (int n = 0; n < state.range(0); ++n) {
    auto* object = engine::GameObject::create("sprite");
    object->transform().setPosition({engine::Random::shared().range(-16.0f, 16.0f), engine::Random::shared().range(-9.0f, 9.0f), 0});
    auto* renderer = object->add<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    // Spreads the sprites over 17 orders, so that creation order is not already drawing order.
    renderer->sortingOrder = n % 17;
    // Odd sprites are mirrored through a negative scale, 1,000 of 2,000, so that flipped drawing
    // is timed as well.
    if (n % 2) object->transform().setLocalScale({-1, 1, 1});
  }
  for (auto _ : state) engine.step(1.0f / 80.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawSpritesSoftware(benchmark::State& state) { drawSprites(state, false); }
void BM_DrawSpritesHeadless(benchmark::State& state) { drawSprites(state, true); }
BENCHMARK(BM_DrawSpritesSoftware)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSpritesHeadless)->Arg(2000)->Unit(benchmark::kMillisecond);

// The camera and options are the same with and without the map, so the empty scene's time can be
// taken off to leave the tiles' share.
void drawTestMap(benchmark::State& state, bool withMap) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::EngineOptions options;
  options.headless = false;
  options.softwareRenderer = true;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  engine::Engine engine(options);
  auto* camera = engine::GameObject::create("camera");
  camera->tag = "MainCamera";
  // Ten units high, centred on y = 6 below, so the view covers y from 1 to 11.
  camera->add<engine::Camera>()->orthographicSize = 5.0f;
  camera->transform().setPosition({12.0f, 6.0f, -10.0f});
  if (withMap) {
    auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
    // Leaves before the timed loop, so that a failed load cannot pass for a fast frame.
    if (!map) {
      state.SkipWithError("the test map did not load");
      return;
    }
    engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
  }
  for (auto _ : state) engine.step(1.0f / 80.0f);
}

void BM_DrawTestMapSoftware(benchmark::State& state) { drawTestMap(state, true); }
void BM_DrawEmptySceneSoftware(benchmark::State& state) { drawTestMap(state, false); }
BENCHMARK(BM_DrawTestMapSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawEmptySceneSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

// These benchmarks print in milliseconds, so the figures compare directly with the limits.
CULTIVATION_BENCH_MAIN("2,000 sprites drawn on the software renderer under 12.5 ms (80 fps); a frame of the test map's tiles under 2 ms");
