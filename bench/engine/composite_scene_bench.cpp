// One frame of a busy scene at 1280 x 720, as a fight in a map would be: the
// test map, 200 sprites of about 100 px, 100 bodies each with a trigger hurt
// box and one circle query a frame, 60 particle systems (about 600
// particles) and a HUD of 70 widgets. Drawn with SDL's software renderer
// under the dummy video driver, and headless. The "allocs" counter is the heap
// allocations per frame.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "support/BenchFolder.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace {
// Initialised at compile time, so allocations made by other static objects before main are already
// counted without trouble.
std::atomic<long long> g_allocations{0};

// With CULTIVATION_ALLOC_SITES set, the callers of operator new during the
// measured frames are tallied and printed (addresses for addr2line).
constexpr int kSites = 4096;
// Plain fixed arrays, because tally() runs inside operator new: a container that grew here would
// call operator new again and recurse.
void* g_siteAddress[kSites];
long long g_siteCount[kSites];
bool g_tallySites = false;

// Open addressing with linear probing. Slots are never freed during a run, so the first empty one
// proves the caller is new and can be claimed for it. If all 4,096 are taken by others, the call
// goes untallied, though g_allocations still has it.
void tally(void* caller) {
  // Drops the low two bits before taking the remainder: address 0x5004 becomes 5121, and 5121 %
  // 4096 gives slot 1025.
  size_t slot = (reinterpret_cast<size_t>(caller) >> 2) % kSites;
  for (int probe = 0; probe < kSites; ++probe, slot = (slot + 1) % kSites) {
    if (g_siteAddress[slot] == caller || !g_siteAddress[slot]) {
      g_siteAddress[slot] = caller;
      ++g_siteCount[slot];
      return;
    }
  }
}
}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see
// that the two halves match once its own allocators are inlined into them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Relaxed order is enough, as only the total matters and no other data is published through it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // The return address has to be taken here; inside tally() it would point back into operator new
  // instead of at the code that allocated.
  if (g_tallySites) tally(__builtin_return_address(0));
  // malloc(0) may return null, which would look like exhausted memory, so a size of zero asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Must stay paired with the malloc above. The sized form below ignores its size and does the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// With side 64 the limit is 1024. The corner (0, 0) lies 32 from the middle both ways, 2048 in
// squares, and is cleared; (0, 32) gives exactly 1024 and stays.
SpritePtr squareSprite(const std::string& name, std::uint32_t rgba, int side, float pixelsPerUnit) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(side * side), rgba);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if ((x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) > side * side / 4)
        pixels[static_cast<size_t>(y * side + x)] = 0;  // a round figure with see-through corners
  return makeSprite(name, std::make_shared<Texture>(side, side, std::move(pixels)), pixelsPerUnit);
}

// Looks for whom to hit once a frame, as a fighter's target search does.
class Searcher : public Component {
 public:
  // A running total over all frames, never set back.
  int found = 0;
  std::uint32_t mask = LayerMask::kEverything;
  // A member rather than a local, so its storage can be used again from frame to frame instead of
  // adding to the allocation count.
  std::vector<Collider2D*> near;
  void update() override {
    Physics2D::overlapCircleAll(transform().position().xy(), 3.0f, near, mask);
    found += static_cast<int>(near.size());
  }
};

void buildScene() {
  // Seeded before anything is placed, so the software and headless runs get the same positions.
  Random::shared().seed(7);
  GameObject* camera = GameObject::create("camera");
  camera->tag = "MainCamera";
  camera->add<Camera>()->orthographicSize = 5.0f;  // 72 px a unit at 720 px high
  // At 72 px a unit the view is about 17.8 x 10 units, so it spans x from 15.1 to 32.9 and y from
  // 1 to 11. The random ranges for sprites and effects are chosen to fall almost wholly inside it.
  camera->transform().setPosition({24.0f, 6.0f, -10.0f});

  auto map = TileMap::load(TileMap::pathOf("testmap"));
  if (map) instantiateTileMap(std::make_shared<const TileMap>(std::move(*map)));

  const SpritePtr figure = squareSprite("figure", 0xC08040FFu, 64, 46.0f);  // about 100 px on screen
  for (int n = 0; n < 200; ++n) {
    GameObject* o = GameObject::create("sprite");
    o->transform().setPosition({Random::shared().range(15.0f, 33.0f), Random::shared().range(2.0f, 10.0f), 0.0f});
    auto* r = o->add<SpriteRenderer>();
    r->sprite = figure;
    r->sortingOrder = n % 7;
    r->flipX = n % 2 == 0;
  }

  // Covers the boxes of both sides, so the layer filter alone does not keep an actor's own box out
  // of its search.
  const std::uint32_t hurtMask = LayerMask::getMask({"AHurtBox", "EHurtBox"});
  for (int n = 0; n < 100; ++n) {
    GameObject* actor = GameObject::create("actor");
    actor->layer = LayerMask::nameToLayer(n % 2 ? "Enemy" : "Player");
    // Integer division makes the rows: 0 to 43 at y = 3, 44 to 87 at y = 5, and the last 12 at y =
    // 7.
    actor->transform().setPosition({2.0f + static_cast<float>(n % 44), 3.0f + static_cast<float>(n / 44) * 2.0f, 0.0f});
    auto* body = actor->add<Rigidbody2D>();
    body->setFreezeRotation(true);
    body->setGravityScale(6.0f);
    actor->add<CapsuleCollider2D>()->setSize({0.6f, 1.6f});
    GameObject* hurt = GameObject::create("hurt", actor);
    hurt->layer = LayerMask::nameToLayer(n % 2 ? "EHurtBox" : "AHurtBox");
    auto* box = hurt->add<BoxCollider2D>();
    box->setSize({0.8f, 1.4f});
    box->setTrigger(true);
    actor->add<Searcher>()->mask = hurtMask;
  }

  for (int n = 0; n < 60; ++n) {
    GameObject* o = GameObject::create("effect");
    o->transform().setPosition({Random::shared().range(15.0f, 33.0f), Random::shared().range(1.0f, 10.0f), 0.0f});
    auto* p = o->add<ParticleSystem>();
    // Ten a second, each living one second, keeps about 10 alive per system, or 600 over all 60.
    p->rateOverTime = 10.0f;
    p->startLifetime = 1.0f;
    p->startSize = 0.2f;
    p->startSpeed = 1.5f;
    // Above the sprites, whose orders run from 0 to 6.
    p->sortingOrder = 20;
  }

  GameObject* hud = GameObject::create("HUD");
  hud->add<ui::Canvas>();
  for (int n = 0; n < 70; ++n) {
    GameObject* w = GameObject::create("widget", hud);
    ui::RectTransform& rect = ui::rectOf(*w);
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    // Fourteen to a row, so 70 make five rows. Widget 15 lands at (104, -70). Steps of 64 and 40
    // around a 56 x 32 widget leave gaps of 8.
    rect.anchoredPosition = {40.0f + static_cast<float>(n % 14) * 64.0f, -30.0f - static_cast<float>(n / 14) * 40.0f};
    rect.sizeDelta = {56.0f, 32.0f};
    // By remainder, 24 widgets become buttons on an image, 23 texts and 23 plain images.
    if (n % 3 == 0) {
      w->add<ui::Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.8f};
      w->add<ui::Button>();
    } else if (n % 3 == 1) {
      w->add<ui::Text>()->setText(std::to_string(100 + n));
    } else {
      w->add<ui::Image>()->color = Color{0.8f, 0.2f, 0.2f, 1.0f};
    }
  }
}

void compositeFrame(benchmark::State& state, bool headless) {
  // Set before the engine exists, because SDL reads the driver's name when its video part starts.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineOptions options;
  options.headless = headless;
  options.softwareRenderer = true;
  options.width = 1280;
  options.height = 720;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  Engine engine(options);
  // Takes the engine by reference and is declared after it, so it is destroyed first.
  ui::UiSystem ui(engine);
  buildScene();
  engine.input().setMousePosition({640, 360});
  // 1.5 simulated seconds, longer than a particle's one-second life, so the particle count has
  // levelled off before the timing.
  for (int n = 0; n < 120; ++n) engine.step(1.0f / 80.0f);  // settle, fill the caches and particle pools
  long long allocations = 0;
  // Cleared while tallying is still off. Only the variable's presence is tested next, so even an
  // empty value turns it on.
  std::fill(std::begin(g_siteAddress), std::end(g_siteAddress), nullptr);
  std::fill(std::begin(g_siteCount), std::end(g_siteCount), 0);
  g_tallySites = std::getenv("CULTIVATION_ALLOC_SITES") != nullptr;
  for (auto _ : state) {
    // Read on both sides of the step, so that what the benchmark loop itself allocates stays out.
    const long long before = g_allocations.load(std::memory_order_relaxed);
    engine.step(1.0f / 80.0f);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  if (g_tallySites) {
    // Off before printing, so that the report's own allocations do not change the table being
    // read.
    g_tallySites = false;
    // Only sites with more than 2% of the total are printed: out of 600,000 allocations, those
    // above 12,000. The address is given relative to its module's load base, and the count as a
    // whole number per frame, rounded down.
    for (int i = 0; i < kSites; ++i)
      if (g_siteAddress[i] && g_siteCount[i] * 50 > allocations)
        if (Dl_info info{}; dladdr(g_siteAddress[i], &info) && info.dli_fname)
          std::fprintf(stderr, "%s 0x%zx %lld\n", info.dli_fname,
                       static_cast<size_t>(static_cast<char*>(g_siteAddress[i]) - static_cast<char*>(info.dli_fbase)),
                       g_siteCount[i] / static_cast<long long>(state.iterations()));
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_CompositeSceneSoftware(benchmark::State& state) { compositeFrame(state, false); }
void BM_CompositeSceneHeadless(benchmark::State& state) { compositeFrame(state, true); }
// Process CPU time also takes in work done on other threads, which the main thread's time alone
// would miss.
BENCHMARK(BM_CompositeSceneSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CompositeSceneHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

// 12.5 ms is 1000 / 80, the same frame length the steps simulate.
CULTIVATION_BENCH_MAIN("a busy scene's frame on the software renderer under 12.5 ms (80 fps), headless under 4 ms");
