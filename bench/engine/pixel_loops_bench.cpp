// The software renderer's own pixel loops over a whole 1280 x 720 window
// surface (XRGB8888), without a window: a blended fill of the screen (the
// light's wash over the world), a see-through picture the size of the
// screen copied run by run (soft edges, haze), and an opaque one (a
// backdrop). Each is a pass over the screen that a world frame makes.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/BlendedFill.h"
#include "engine/render/RowRuns.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A window surface of spread colours, freed at the end of the scope.
struct Screen {
  Screen() : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888)) {
    if (!surface) return;
    std::uint32_t seed = 99u;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int n = 0; n < kW * kH; ++n) pixels[n] = (seed = seed * 1664525u + 1013904223u) >> 8;
  }
  ~Screen() { SDL_FreeSurface(surface); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  SDL_Surface* surface;
};

void BM_WashOverTheScreen(benchmark::State& state) {
  Screen screen;
  if (!screen.surface) {
    state.SkipWithError("no surface");
    return;
  }
  if (!engine::blendFillMatchesSdl()) {
    state.SkipWithError("SDL fills otherwise here: the game leaves its fills to SDL");
    return;
  }
  const SDL_Rect all{0, 0, kW, kH};
  for (auto _ : state) {
    engine::blendFill(*screen.surface, all, all, SDL_Color{255, 200, 120, 40});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_WashOverTheScreen)->Unit(benchmark::kMicrosecond)->MinTime(bench_support::minTime(0.5));

// A picture the size of the screen: every pixel at `alpha`, colours spread.
std::vector<std::uint32_t> picture(std::uint32_t alpha) {
  std::vector<std::uint32_t> argb(static_cast<size_t>(kW) * kH);
  std::uint32_t seed = 7u;
  for (std::uint32_t& p : argb) p = (alpha << 24) | ((seed = seed * 1664525u + 1013904223u) >> 8);
  return argb;
}

void copyRuns(benchmark::State& state, std::uint32_t alpha) {
  Screen screen;
  if (!screen.surface) {
    state.SkipWithError("no surface");
    return;
  }
  if (!engine::RowRuns::matchesSdl()) {
    state.SkipWithError("SDL blends otherwise here: the game leaves these copies to SDL");
    return;
  }
  const engine::RowRuns runs = [&] {
    const std::vector<std::uint32_t> argb = picture(alpha);
    return engine::RowRuns::holding(argb.data(), kW, kH, kW);
  }();
  const SDL_Rect all{0, 0, kW, kH};
  for (auto _ : state) {
    runs.copy(*screen.surface, 0, 0, all);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_SeeThroughRunsOverTheScreen(benchmark::State& state) { copyRuns(state, 150); }
void BM_OpaqueRunsOverTheScreen(benchmark::State& state) { copyRuns(state, 255); }
BENCHMARK(BM_SeeThroughRunsOverTheScreen)->Unit(benchmark::kMicrosecond)->MinTime(bench_support::minTime(0.5));
BENCHMARK(BM_OpaqueRunsOverTheScreen)->Unit(benchmark::kMicrosecond)->MinTime(bench_support::minTime(0.5));

}  // namespace

CULTIVATION_BENCH_MAIN("a wash over a 1280x720 screen under 0.4 ms, see-through runs over it under 1 ms, opaque ones under 0.5 ms");
