// One headless frame of a UI: a scroll list of N rows (image, rich text label,
// button) laid out, hit tested and drawn through the null renderer.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <filesystem>
#include <string>

#include "support/BenchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Builds the canvas, view and rows once before the timed loop, so an iteration costs one engine
// step over a tree whose size the benchmark argument sets. The engine is declared before the UI
// system that takes it, and so is destroyed after it.
void BM_UiFrameWithScrollList(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  Engine engine(options);
  UiSystem ui(engine);
  GameObject* root = GameObject::create("Canvas");
  root->add<Canvas>();
  GameObject* view = GameObject::create("View", root);
  rectOf(*view).sizeDelta = {400, 500};
  view->add<Image>();
  view->add<Mask>();
  auto* scroll = view->add<ScrollRect>();
  GameObject* content = GameObject::create("Content", view);
  RectTransform& contentRect = rectOf(*content);
  // Both anchors lie on the view's top edge, so the content spans its width; with the pivot at the
  // top too, added height goes downwards.
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  content->add<VerticalLayoutGroup>()->spacing = 4;
  // The height follows the rows: 50 rows of 30 with gaps of 4 need 50 * 30 + 49 * 4 = 1696, well
  // past the view's 500.
  content->add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::preferredSize;
  scroll->content = &contentRect;
  for (int n = 0; n < state.range(0); ++n) {
    GameObject* row = GameObject::create("Row", content);
    rectOf(*row).sizeDelta = {400, 30};
    row->add<Image>();
    row->add<Button>();
    GameObject* label = GameObject::create("Text", row);
    rectOf(*label).stretchToParent();
    // The count cycles from 1 to 9, so row 9 reads "Item 9" with a coloured "x1".
    label->add<Text>()->setText("Item " + std::to_string(n) + " <color=#FFD700>x" + std::to_string(n % 9 + 1) + "</color>");
  }
  engine.input().setMousePosition({640, 360});
  for (auto _ : state) engine.step(1.0f / 60.0f);
  // Counts rows, not frames: 1000 frames of 200 rows report 200,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiFrameWithScrollList)->Arg(50)->Arg(200);

}  // namespace

CULTIVATION_BENCH_MAIN("a headless UI frame of a 100-row scroll list under 1 ms");
