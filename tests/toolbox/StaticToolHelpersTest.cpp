/*
 * These tests cover the StaticTool helpers that touch the running game: drawing orders, random
 * numbers and positions, scene objects, UI layout, routines and stored preferences. The fixtures
 * supply an engine and a scene, and the tests build the objects they need by hand. Many helpers
 * keep their state in StaticTool variables or in the shared random generator, so tests reset or
 * seed these first to get repeatable results. Object removal and routines make progress between
 * frames, so such tests advance frames before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"
#include "support/TestSupport.h"
#include "toolbox/StaticTool.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Vec2;

// The map bounds, layer counters and time scale are global and outlive a test, so they are put
// back after each one. Without that, the zero time scale of the pause test would carry over into
// later tests.
class StaticToolHelpersTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    StaticTool::resetRunState();
    engine::Time::setTimeScale(1.0f);
    EngineTest::TearDown();
  }
};

// ---- Drawing orders ---------------------------------------------------------

TEST_F(StaticToolHelpersTest, EachNpcAfterAMapLoadDrawsBehindTheOneBefore) {
  // Uses up one set first, so that the reset has something to undo.
  StaticTool::getLayer();  // left over from an earlier map
  StaticTool::resetLayer();
  // Each call moves the first three orders down by 6 and the last by 2. The second NPC's highest
  // body order, 204, therefore stays below the first one's lowest, 206, and the two never
  // interleave.
  EXPECT_EQ(StaticTool::getLayer(), (std::vector<int>{206, 208, 210, 297}));
  EXPECT_EQ(StaticTool::getLayer(), (std::vector<int>{200, 202, 204, 295}));
  // currentLayers mirrors the set handed out last.
  EXPECT_EQ(StaticTool::currentLayers, (std::vector<int>{200, 202, 204, 295}));
  StaticTool::resetLayer();
  EXPECT_EQ(StaticTool::getLayer(), (std::vector<int>{206, 208, 210, 297}));
  // The player's orders are fixed and don't depend on the NPC counter.
  EXPECT_EQ(StaticTool::getPlayerLayer(), (std::vector<int>{0, 1, 2, 3}));
}

// ---- Number rules -------------------------------------------------------------

TEST_F(StaticToolHelpersTest, RoundedVectorTakesTheSignBeyondAHalfAndLogsTheInput) {
  struct Case {
    Vec2 in;
    Vec2 out;
  };
  // Each component becomes -1, 0 or 1. The limit of a half is exclusive, so 0.5 gives 0 while
  // -0.51 gives -1, and larger sizes are lost: -3 becomes -1.
  const Case cases[] = {
      {{0.6f, -0.4f}, {1, 0}},
      {{-0.51f, 0.9f}, {-1, 1}},
      {{0.5f, -0.5f}, {0, 0}},
      {{0, 0}, {0, 0}},
      {{-3, 7}, {-1, 1}},
  };
  for (const Case& c : cases) {
    const Vec2 got = StaticTool::getRoundedVector(c.in);
    EXPECT_EQ(got, c.out) << c.in.x << ", " << c.in.y;
  }
  // Capturing starts after the loop, because its first case uses the same vector and would satisfy
  // the check on its own.
  engine::LogCapture log;
  StaticTool::getRoundedVector({0.6f, -0.4f});
  EXPECT_TRUE(log.contains("(0.60, -0.40)"));
}

TEST_F(StaticToolHelpersTest, RandomSharesSumToOneAndNoneIsNegative) {
  // A single share has nothing to split and is exactly 1.
  EXPECT_EQ(StaticTool::GenerateRandomFloats(1), std::vector<float>{1.0f});
  for (int num = 2; num <= 9; ++num) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      // Fixed seeds make a failing split repeatable, and twenty of them per size try many
      // different splits.
      engine::Random::shared().seed(seed * 7919);
      const std::vector<float> shares = StaticTool::GenerateRandomFloats(num);
      ASSERT_EQ(shares.size(), static_cast<size_t>(num));
      // Sums the shares in float and in list order. The exact comparison with the last share
      // relies on this: another order or a double sum could round differently and miss by a tiny
      // amount.
      float before = 0.0f;
      for (int n = 0; n < num - 1; ++n) {
        EXPECT_GE(shares[n], 0.0f);
        EXPECT_LE(shares[n], 1.0f - before + 1e-6f) << "drawn from what was left";
        before += shares[n];
      }
      // The last share is what remains rather than a draw of its own, which keeps the total at 1.
      EXPECT_EQ(shares.back(), 1.0f - before) << "the last share takes the rest";
      EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-6);
    }
  }
}

TEST_F(StaticToolHelpersTest, NumberRules) {
  struct ClampCase {
    std::int64_t value, min, max, expected;
  };
  // Both limits are inclusive. The last two rows lie outside the 32-bit range, so a clamp that
  // went through int would fail there.
  const ClampCase clamps[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10},
      {9'000'000'000LL, 0, 8'000'000'000LL, 8'000'000'000LL}, {-9'000'000'000LL, -8'000'000'000LL, 0, -8'000'000'000LL},
  };
  for (const ClampCase& c : clamps) EXPECT_EQ(StaticTool::ClampLong(c.value, c.min, c.max), c.expected) << c.value;

  struct SpCase {
    std::int64_t experience;
    int points;
  };
  // The result has a floor of 5, which also covers zero and negative experience, and it saturates
  // at the largest int instead of wrapping around.
  const SpCase sps[] = {{0, 5}, {2000, 5}, {1'000'000, 14}, {123'456'789, 306}, {10'000'000'000LL, 6952},
                        {5'000'000'000'000LL, 588392}, {-50, 5}, {std::numeric_limits<std::int64_t>::max(), 2147483647}};
  for (const SpCase& c : sps) EXPECT_EQ(StaticTool::esToSp(c.experience), c.points) << c.experience;

  // With the first argument equal to the start, 4, the curve is at its lower value 2, and y is
  // that value divided by the argument: 2 / 4 = 0.5.
  const StaticTool::IntervalValues atStart = StaticTool::CalculateInterval(4, 2, 10, 0.5f, 4);
  EXPECT_FLOAT_EQ(atStart.a, 2.0f);
  EXPECT_FLOAT_EQ(atStart.y, 0.5f);
  // Two steps past the start the curve has climbed toward 10: 8 * (1 - e^(-0.5 * 2)) + 2 is about
  // 7.06, and y is about 7.06 / 6 = 1.18.
  const StaticTool::IntervalValues later = StaticTool::CalculateInterval(6, 2, 10, 0.5f, 4);
  EXPECT_NEAR(later.a, 8 * (1 - std::exp(-1.0)) + 2, 1e-5);
  EXPECT_NEAR(later.y, later.a / 6, 1e-6);

  EXPECT_EQ(StaticTool::Vector2Abs({-1.5f, 2}), (Vec2{1.5f, 2}));
}

// ---- Random positions -------------------------------------------------------

TEST_F(StaticToolHelpersTest, PositionsStayInTheirShareOfTheMap) {
  // The centre is off the origin and has a depth of 3, so a helper that forgot the offset or
  // passed the depth through would fail. Positions reach 0.7 of the extent sideways, 0.8 downward
  // and 0.5 upward: x in -4 to 24, y in -3 to 10. getPosYInScene uses the full extent, -5 to 15.
  StaticTool::mapCenter = {10, 5, 3};
  StaticTool::mapExtend = {20, 10};
  // The extremes start inverted so that the first draw replaces them. They show that the draws
  // fill the range, since a helper that returned just the centre would pass the bounds in the
  // loop.
  float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
  for (int n = 0; n < 3000; ++n) {
    const engine::Vec3 p = StaticTool::getPosInScene();
    ASSERT_GE(p.x, 10 - 14.0f);
    ASSERT_LE(p.x, 10 + 14.0f);
    ASSERT_GE(p.y, 5 - 8.0f);
    ASSERT_LE(p.y, 5 + 5.0f);
    ASSERT_EQ(p.z, 0.0f);
    lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
    lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    const float y = StaticTool::getPosYInScene();
    ASSERT_GE(y, -5.0f);
    ASSERT_LE(y, 15.0f);
  }
  // Over 3000 draws each edge is approached to within one unit.
  EXPECT_LT(lowX, -3.0f);
  EXPECT_GT(highX, 23.0f);
  EXPECT_LT(lowY, -2.0f);
  EXPECT_GT(highY, 9.0f);
  // Without an extent the draw collapses onto the centre, with depth 0.
  StaticTool::mapExtend = {};
  EXPECT_EQ(StaticTool::getPosInScene(), (engine::Vec3{10, 5, 0}));
}

TEST_F(StaticToolHelpersTest, WalkablePositionIsTheGraphNodeNearestTheDrawnPoint) {
  StaticTool::mapCenter = {0, 0, 0};
  StaticTool::mapExtend = {10, 10};
  auto graph = std::make_shared<engine::NavGraph>();
  const Vec2 left{-6, -4}, right{6, 2};
  graph->addNode(left, {0, 0});
  graph->addNode(right, {12, 6});
  GameObject::create("map")->add<engine::NavMap>()->graph = graph;
  // Seeding twice with the same number makes the walkable helper draw the same point as
  // getPosInScene, so the test can work out the nearest node itself. This holds as long as the
  // helper takes its point before using the generator for anything else.
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::shared().seed(seed);
    const engine::Vec3 drawn = StaticTool::getPosInScene();
    engine::Random::shared().seed(seed);
    const engine::Vec3 placed = StaticTool::getRandomWalkablePosInScene();
    const Vec2 nearest = Vec2::distance(drawn.xy(), left) <= Vec2::distance(drawn.xy(), right) ? left : right;
    EXPECT_EQ(placed, engine::Vec3(nearest)) << seed;
  }
  engine::LogCapture log;
  GameObject::destroy(scene().find("map"));
  // The map has to be gone before the next call, and the frame lets its removal finish. The helper
  // then falls back to the drawn point itself and logs that it found no node.
  frames(1);
  engine::Random::shared().seed(3);
  const engine::Vec3 drawn = StaticTool::getPosInScene();
  engine::Random::shared().seed(3);
  EXPECT_EQ(StaticTool::getRandomWalkablePosInScene(), drawn);
  EXPECT_TRUE(log.contains("No walkable place"));
}

// ---- Scene objects and UI ---------------------------------------------------

TEST_F(StaticToolHelpersTest, ChildByNameLooksOnlyAtDirectChildren) {
  // The name "target" occurs only one level further down, and "b" occurs twice among the direct
  // children.
  GameObject* parent = GameObject::create("parent");
  GameObject* a = GameObject::create("a", parent);
  GameObject::create("target", a);
  GameObject* second = GameObject::create("b", parent);
  GameObject::create("b", parent);
  EXPECT_EQ(StaticTool::FindChildObjectOfName(*parent, "target"), nullptr) << "a grandchild is not found";
  EXPECT_EQ(StaticTool::FindChildObjectOfName(*parent, "b"), second) << "the first of two";
  // Names are compared with their case.
  EXPECT_EQ(StaticTool::FindChildObjectOfName(*parent, "B"), nullptr);
  EXPECT_EQ(StaticTool::FindChildObjectOfName(*parent, "a"), a);
}

TEST_F(StaticToolHelpersTest, ForeachChildWalksDepthFirstAndTestsEveryObject) {
  // The name starting with x marks the object that the second walk rejects. It has a child, so the
  // test can tell skipping one object from skipping its whole branch.
  GameObject* root = GameObject::create("root");
  GameObject* a = GameObject::create("a", root);
  GameObject::create("a1", a);
  GameObject* skip = GameObject::create("xskip", a);
  GameObject::create("a3", skip);
  GameObject::create("b", root);
  std::vector<std::string> all;
  // The root itself is visited first, then each child with its whole branch before the next
  // sibling.
  StaticTool::foreachChild(*root, [&](GameObject& o) { all.push_back(o.name); });
  EXPECT_EQ(all, (std::vector<std::string>{"root", "a", "a1", "xskip", "a3", "b"}));
  std::vector<std::string> tested;
  StaticTool::foreachChild(
      *root, [&](GameObject& o) { tested.push_back(o.name); }, [](GameObject& o) { return o.name[0] != 'x'; });
  EXPECT_EQ(tested, (std::vector<std::string>{"root", "a", "a1", "a3", "b"}))
      << "a failed test skips the object, not its children";
}

TEST_F(StaticToolHelpersTest, DestroyChildObRemovesEveryChildAndKeepsTheParent) {
  GameObject* parent = GameObject::create("parent");
  GameObject* a = GameObject::create("a", parent);
  GameObject::create("a1", a);
  GameObject::create("b", parent);
  // A raw pointer would dangle once the object is gone. The handle turns false instead, so the
  // grandchild's removal can be checked without touching freed memory.
  engine::Handle<GameObject> grandchild(a->child(0));
  StaticTool::destroyChildOb(*parent);
  // The children are removed by the end of a frame, not necessarily within the call.
  frames(1);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(grandchild);
  EXPECT_EQ(scene().find("parent"), parent);
}

TEST_F(StaticToolHelpersTest, CopyRectTransformCopiesEveryLayoutField) {
  GameObject* from = GameObject::create("from");
  auto& source = engine::ui::rectOf(*from);
  // Every field gets a value of its own, so a field that is left out or swapped with another shows
  // up below.
  from->transform().setLocalPosition({1, 2, 3});
  from->transform().setLocalScale({2, 3, 1});
  from->transform().setLocalEulerAngles({0, 0, 45});
  source.sizeDelta = {40, 50};
  source.anchoredPosition = {7, 8};
  source.anchorMin = {0.1f, 0.2f};
  source.anchorMax = {0.8f, 0.9f};
  source.pivot = {0, 1};
  GameObject* to = GameObject::create("to");
  auto& destination = engine::ui::rectOf(*to);
  StaticTool::CopyRectTransform(source, destination);
  EXPECT_EQ(to->transform().localPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(to->transform().localScale(), (engine::Vec3{2, 3, 1}));
  EXPECT_EQ(to->transform().localEulerAngles(), (engine::Vec3{0, 0, 45}));
  EXPECT_EQ(destination.sizeDelta, (Vec2{40, 50}));
  EXPECT_EQ(destination.anchoredPosition, (Vec2{7, 8}));
  EXPECT_EQ(destination.anchorMin, (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(destination.anchorMax, (Vec2{0.8f, 0.9f}));
  EXPECT_EQ(destination.pivot, (Vec2{0, 1}));
}

TEST_F(StaticToolHelpersTest, ResetScrollRectScrollsTheGrandparentsViewHome) {
  // The helper expects the usual nesting of view, viewport and content, and looks for the
  // ScrollRect exactly two levels above the object it is given.
  GameObject* view = GameObject::create("view");
  auto* scroll = view->add<engine::ui::ScrollRect>();
  GameObject* viewport = GameObject::create("viewport", view);
  GameObject* content = GameObject::create("content", viewport);
  auto& contentRect = engine::ui::rectOf(*content);
  scroll->content = &contentRect;
  contentRect.anchoredPosition = {-30, 120};
  StaticTool::resetScrollRect(*content);
  EXPECT_EQ(contentRect.anchoredPosition, (Vec2{0, 0}));

  contentRect.anchoredPosition = {-30, 120};
  StaticTool::resetScrollRect(*viewport);  // its grandparent has no view
  EXPECT_EQ(contentRect.anchoredPosition, (Vec2{-30, 120}));
  scroll->content.reset();
  StaticTool::resetScrollRect(*content);  // a view without content
  EXPECT_EQ(contentRect.anchoredPosition, (Vec2{-30, 120}));
}

class OverlapCanvasTest : public ui_test::UiTest {};

TEST_F(OverlapCanvasTest, LiftsAnObjectAboveABlockerAndPutsItBack) {
  // The layer needs an order above the root canvas, otherwise the lifted object would still be
  // sorted below it.
  ui->setSortingLayerOrder("ImportantNote", 10);
  // A half transparent image over the whole canvas, which also catches the pointer.
  auto* dim = imageBox("Dim", canvasObject, {0, 0}, {0, 0}, {0, 0, 0, 0.5f});
  engine::ui::rectOf(dim->gameObject()).stretchToParent();
  engine::ui::Button* target = button("Target", canvasObject, {0, 0}, {120, 40});
  target->gameObject().setSiblingIndex(0);  // under the dimmer
  GameObject& object = target->gameObject();
  // Starts inactive so that the test can see the helper switch the object on.
  object.setActive(false);
  const Vec2 centre{640, 360};
  ASSERT_EQ(ui->raycast(centre), &dim->gameObject());

  StaticTool::setOverlapCanvas(object);
  EXPECT_TRUE(object.activeSelf());
  // A canvas that overrides sorting is drawn by its own layer and order instead of its place among
  // its siblings. It needs a raycaster of its own as well, or the pointer would not find it there.
  auto* lifted = object.get<engine::ui::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting);
  EXPECT_EQ(lifted->sortingLayerName, "ImportantNote");
  EXPECT_EQ(lifted->sortingOrder, 4);
  EXPECT_NE(object.get<engine::ui::GraphicRaycaster>(), nullptr);
  auto* group = object.get<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1.0f);
  // The object is shown but can't be used through this group, although the raycast below still
  // finds it.
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->ignoreParentGroups);
  // Gives the UI a frame to take the new canvas into its sorted list.
  frames(1);
  EXPECT_EQ(ui->sortedCanvases().back(), lifted);
  EXPECT_EQ(ui->raycast(centre), &object) << "drawn and hit above the dimmer";

  StaticTool::removeOverlapCanvas(object);
  // Component removal needs a frame too. Afterwards the button is under the dimmer again, because
  // its sibling index was left at 0.
  frames(1);
  EXPECT_EQ(object.get<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(object.get<engine::ui::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(object.get<engine::ui::CanvasGroup>(), nullptr);
  EXPECT_EQ(canvasObject->get<engine::ui::Canvas>(), canvas) << "the root canvas stays";
  EXPECT_EQ(ui->raycast(centre), &dim->gameObject());
}

// ---- Other ------------------------------------------------------------------

TEST_F(StaticToolHelpersTest, PauseStopsGameTime) {
  StaticTool::pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(StaticToolHelpersTest, UnsubscribeAllEmptiesTheEvent) {
  engine::Event<int> event;
  // Clearing an event without subscribers is allowed and changes nothing.
  StaticTool::UnsubscribeAll(event);
  EXPECT_EQ(event.count(), 0u);
  int calls = 0;
  // Their addresses serve as three different owners. The values are never read.
  int owners[3];
  for (int& owner : owners) event.subscribe(&owner, "count", [&calls](int) { ++calls; });
  ASSERT_EQ(event.count(), 3u);
  StaticTool::UnsubscribeAll(event);
  event.raise(1);
  EXPECT_EQ(event.count(), 0u);
  EXPECT_EQ(calls, 0);
}

// An empty component, needed because routines are started on one.
struct HelperHost : engine::Component {};

// A failing run throws after its first wait, so the exception appears when a later frame resumes
// the routine and not while it is being started. The journal is borrowed and must outlive the
// routine.
Routine migration(std::vector<std::string>* journal, bool fail) {
  journal->push_back("step 1");
  co_await engine::nextFrame();
  if (fail) throw std::runtime_error("the file is damaged");
  journal->push_back("step 2");
  co_await engine::nextFrame();
  journal->push_back("step 3");
}

// Runs two migrations in turn. The wrapper keeps an exception from reaching this routine, so the
// outcome objects are the way to learn of a failure. They are shared with the test, which reads
// them after the routine has ended.
Routine migrations(std::vector<std::string>* journal, std::shared_ptr<StaticTool::RoutineOutcome> first,
                   std::shared_ptr<StaticTool::RoutineOutcome> second) {
  co_await StaticTool::WaitForTryCatchRoutine(migration(journal, true), "Migration v2", first);
  journal->push_back(first->failed ? "saw v2 fail: " + first->error : "saw v2 pass");
  co_await StaticTool::WaitForTryCatchRoutine(migration(journal, false), "Migration v3", second);
  journal->push_back(second->failed ? "saw v3 fail" : "saw v3 pass");
}

TEST_F(StaticToolHelpersTest, TryCatchRoutineLogsTheFailureAndItsCallerSeesIt) {
  engine::LogCapture log;
  auto* host = GameObject::create("host")->add<HelperHost>();
  std::vector<std::string> journal;
  auto first = std::make_shared<StaticTool::RoutineOutcome>();
  auto second = std::make_shared<StaticTool::RoutineOutcome>();
  engine::RoutineHandle handle = host->startRoutine(migrations(&journal, first, second));
  EXPECT_EQ(journal, std::vector<std::string>{"step 1"}) << "runs at once up to the first wait";
  // This frame resumes the first migration, which throws. The failure is logged with the given
  // label and recorded in the outcome.
  frames(1);
  EXPECT_TRUE(log.contains("❌ Migration v2 failed: the file is damaged"));
  EXPECT_TRUE(first->finished);
  EXPECT_TRUE(first->failed);
  // The second migration waits twice, so three frames are enough for it and its caller to finish.
  // The second "step 1" in the journal shows that it started although the first one failed.
  frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"step 1", "saw v2 fail: the file is damaged", "step 1", "step 2",
                                               "step 3", "saw v3 pass"}));
  EXPECT_TRUE(second->finished);
  EXPECT_FALSE(second->failed);
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(log.count("failed"), 1) << "the caller itself did not fail";
}

// ---- Stored preferences -------------------------------------------------------

TEST_F(StaticToolHelpersTest, PreferencesReadDefaultsAndSaveToDiskAtOnce) {
  EXPECT_EQ(StaticTool::loadPlayPref("never stored", 42), 42);
  // A different default comes back for the same key, so reading a missing key doesn't store the
  // first default.
  EXPECT_EQ(StaticTool::loadPlayPref("never stored", -1), -1);
  EXPECT_TRUE(StaticTool::loadOnLight());
  EXPECT_TRUE(StaticTool::loadOnBackGround());

  StaticTool::savePlayPref("sfx", 35);
  StaticTool::savePlayPref("light", 0);
  // Any value other than 0 counts as on, which 2 shows here.
  StaticTool::savePlayPref("background", 2);
  EXPECT_EQ(StaticTool::loadPlayPref("sfx", -1), 35);
  EXPECT_FALSE(StaticTool::loadOnLight());
  EXPECT_TRUE(StaticTool::loadOnBackGround());

  const std::filesystem::path file = engine->preferences().file();
  ASSERT_TRUE(std::filesystem::exists(file));
  // A second object reads the file from disk while the engine is still running, which proves that
  // a save doesn't wait for shutdown.
  const engine::Preferences reread(file);
  EXPECT_EQ(reread.getInt("sfx", -1), 35);
  EXPECT_EQ(reread.getInt("light", -1), 0);
}

}  // namespace
