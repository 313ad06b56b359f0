/*
 * Free helpers that work directly on engine objects and on a few process-wide services: the shared
 * random generator, the active navigation map, the clock and the current preference store. Little
 * state lives between calls: currentLayers, which resetLayer refills and getLayer lowers, and the
 * stored preferences. setOverlapCanvas and removeOverlapCanvas form a pair and must be called in
 * that order. Where a map graph or preference store is absent, the helpers fall back to a plain
 * point or the caller's default, or log an error.
 */
#include "toolbox/StaticToolHelpers.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"

namespace StaticTool {

// ---- Scene objects and UI ---------------------------------------------------

void destroyChildOb(engine::GameObject& parent) { parent.destroyChildren(); }

engine::GameObject* FindChildObjectOfName(const engine::GameObject& parent, const std::string& name) {
  return parent.findChild(name);
}

// The test only decides whether the action runs on an object, not whether the walk goes below it,
// so children of a rejected object are still visited. The action runs on a parent before its
// children are counted, so children it adds there are walked too.
void foreachChild(engine::GameObject& parent, const std::function<void(engine::GameObject&)>& action,
                  const std::function<bool(engine::GameObject&)>& test) {
  if (!test || test(parent)) action(parent);
  // By index with the bound read again: the action may add or reorder children.
  for (int n = 0; n < parent.childCount(); ++n)
    if (engine::GameObject* child = parent.child(n)) foreachChild(*child, action, test);
}

// The copied values are relative to each object's own parent, so the two rectangles coincide on
// screen only when their parents do.
void CopyRectTransform(const engine::ui::RectTransform& source, engine::ui::RectTransform& destination) {
  engine::Transform& to = destination.transform();
  const engine::Transform& from = source.transform();
  to.setLocalPosition(from.localPosition());
  to.setLocalScale(from.localScale());
  to.setLocalEulerAngles(from.localEulerAngles());
  destination.sizeDelta = source.sizeDelta;
  destination.anchoredPosition = source.anchoredPosition;
  destination.anchorMin = source.anchorMin;
  destination.anchorMax = source.anchorMax;
  destination.pivot = source.pivot;
}

void resetScrollRect(engine::GameObject& container) {
  engine::GameObject* parent = container.parent();
  // An object that sits too high in the hierarchy, or whose grandparent carries no scroll view
  // with content, is left as it is, without a message.
  engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
  if (!grandparent) return;
  engine::ui::ScrollRect* view = grandparent->get<engine::ui::ScrollRect>();
  if (!view || !view->content) return;
  view->resetPosition();
}

namespace {
constexpr const char* kOverlayLayer = "ImportantNote";
constexpr int kOverlayOrder = 4;

// The one setOverlapCanvas added is the object's last of its kind.
template <class T>
void destroyLast(engine::GameObject& object) {
  // With no component of this kind nothing happens. With several, those the object owned before
  // stay.
  const std::vector<T*> all = object.getAll<T>();
  if (!all.empty()) all.back()->destroySelf();
}
}  // namespace

// Each call adds a new canvas, ray caster and group, so two calls need two removals.
void setOverlapCanvas(engine::GameObject& object) {
  if (!object.activeSelf()) object.setActive(true);
  auto* canvas = object.add<engine::ui::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingLayerName = kOverlayLayer;
  canvas->sortingOrder = kOverlayOrder;
  object.add<engine::ui::GraphicRaycaster>();
  auto* group = object.add<engine::ui::CanvasGroup>();
  group->alpha = 1.0f;
  group->interactable = false;
  group->ignoreParentGroups = false;
}

// Goes in the reverse order of adding, so the ray caster leaves before the canvas it serves. The
// activation is not undone: an object that was inactive before setOverlapCanvas stays active.
void removeOverlapCanvas(engine::GameObject& object) {
  destroyLast<engine::ui::CanvasGroup>(object);
  destroyLast<engine::ui::GraphicRaycaster>(object);
  destroyLast<engine::ui::Canvas>(object);
}

// ---- Drawing orders ---------------------------------------------------------

void resetLayer() { currentLayers.assign(initialLayers.begin(), initialLayers.end()); }

std::vector<int> getLayer() {
  // Fills the orders on first use, so getLayer also works before any resetLayer.
  if (currentLayers.size() != initialLayers.size()) resetLayer();
  // After a reset the first call returns 206, 208, 210, 297 and the second 200, 202, 204, 295. The
  // step of 6 exceeds the spread of 4 among the first three, so the sprites of two NPCs do not
  // interleave there.
  currentLayers[0] -= 6;
  currentLayers[1] -= 6;
  currentLayers[2] -= 6;
  currentLayers[3] -= 2;
  return currentLayers;
}

std::vector<int> getPlayerLayer() { return {0, 1, 2, 3}; }

// ---- Random positions on the current map -------------------------------------

engine::Vec3 getPosInScene() {
  engine::Random& random = engine::Random::shared();
  const float x = mapCenter.x + random.range(-0.7f * mapExtend.x, 0.7f * mapExtend.x);
  const float y = mapCenter.y + random.range(-0.8f * mapExtend.y, 0.5f * mapExtend.y);
  return {x, y, 0.0f};
}

// The result is the position of a graph node, so z comes from the graph, and two calls can return
// the same place.
engine::Vec3 getRandomWalkablePosInScene() {
  const engine::Vec3 point = getPosInScene();
  const engine::NavMap* map = engine::NavMap::active();
  if (map && map->graph) {
    const int node = map->graph->nearestNode(point.xy());
    // A negative index means that no node was found.
    if (node >= 0) return map->graph->node(node).position;
  }
  engine::Log::warning("No walkable place on this map: using a point of its area");
  return point;
}

float getPosYInScene() { return mapCenter.y + engine::Random::shared().range(-mapExtend.y, mapExtend.y); }

// ---- Number rules -------------------------------------------------------------

std::int64_t ClampLong(std::int64_t value, std::int64_t min, std::int64_t max) {
  // The lower bound is tested first, so it wins for a value below both bounds if they are ever
  // crossed.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// At x = b the exponential is 1 and a equals min; with a positive growthRate a then climbs towards
// max. For x = b = 4 and min = 2 the result is a = 2, y = 0.5.
IntervalValues CalculateInterval(float x, float min, float max, float growthRate, float b) {
  const float growth = static_cast<float>(std::exp(static_cast<double>(-growthRate * (x - b))));
  IntervalValues out;
  out.a = (max - min) * (1.0f - growth) + min;
  out.y = out.a / x;
  return out;
}

// For l = 2097152 (2^21) the power is 2^15 = 32768, the integer division by 2000 gives 16, and the
// result is 21.
int esToSp(std::int64_t l) {
  constexpr float exponent = 5.0f / 7.0f;  // 0.71428573 in single precision
  const float power = static_cast<float>(std::pow(static_cast<double>(static_cast<float>(l)), static_cast<double>(exponent)));
  // A negative amount has no real power: it earns the base 5 only.
  const std::int64_t rounded = std::isfinite(power) ? static_cast<std::int64_t>(std::nearbyint(power)) : 0;
  // The cap is reachable: the largest 64-bit amount gives about 2^45 / 2000, some 17 billion,
  // which no int can hold.
  return static_cast<int>(std::min<std::int64_t>(rounded / 2000 + 5, std::numeric_limits<int>::max()));
}

std::vector<float> GenerateRandomFloats(int num) {
  std::vector<float> shares;
  // No shares for a count below 1; a count of 1 skips the loop and yields the single share 1.
  if (num < 1) return shares;
  shares.reserve(static_cast<size_t>(num));
  engine::Random& random = engine::Random::shared();
  float sum = 0.0f;
  for (int n = 0; n < num - 1; ++n) {
    // The range shrinks with what is already given out, so earlier shares tend to be larger. Draws
    // of 0.5 and 0.25 leave 0.25 for the last of three.
    const float share = random.range(0.0f, 1.0f - sum);
    shares.push_back(share);
    sum += share;
  }
  shares.push_back(1.0f - sum);
  return shares;
}

namespace {
float roundedComponent(float value) {
  // Exactly 0.5 still counts as 0.
  if (std::fabs(value) <= 0.5f) return 0.0f;
  return value > 0.0f ? 1.0f : -1.0f;
}
}  // namespace

engine::Vec2 getRoundedVector(engine::Vec2 direction) {
  engine::Log::info("(" + formatFixed(direction.x, 2) + ", " + formatFixed(direction.y, 2) + ")");
  return {roundedComponent(direction.x), roundedComponent(direction.y)};
}

engine::Vec2 Vector2Abs(engine::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

// ---- Other ------------------------------------------------------------------

void pause() { engine::Time::setTimeScale(0.0f); }

// Looks only at this machine's interfaces and sends nothing, so true means that a link is up, not
// that a server answers.
bool checkInternetConnection() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    const bool up = (flags & IFF_UP) && (flags & IFF_RUNNING);
    reachable = up && !(flags & IFF_LOOPBACK) && entry->ifa_addr != nullptr;
  }
  // The entries belong to the list, so it is released only after the loop has finished with them.
  freeifaddrs(list);
  return reachable;
}

// The parameters are taken by value because a coroutine keeps its own copies of them across
// suspensions; references could dangle by the time it resumes.
engine::Routine WaitForTryCatchRoutine(engine::Routine inner, std::string context,
                                       std::shared_ptr<RoutineOutcome> outcome) {
  std::exception_ptr error;
  try {
    co_await std::move(inner);
  } catch (...) {
    // Keeps the exception alive beyond the handler, so that it can be described and recorded
    // below.
    error = std::current_exception();
  }
  if (error) {
    const std::string message = engine::describeFailure(error);
    engine::Log::error("❌ " + context + " failed: " + message);
    if (outcome) {
      outcome->failed = true;
      outcome->error = message;
    }
  }
  // Set last, on success and failure alike, so whoever sees finished can already read failed and
  // error.
  if (outcome) outcome->finished = true;
}

// ---- Stored preferences -------------------------------------------------------

void savePlayPref(const std::string& key, int value) {
  engine::Preferences* store = engine::Preferences::current();
  if (!store) {
    engine::Log::error("❌ No preference store: \"" + key + "\" was not saved");
    return;
  }
  store->setInt(key, value);  // the store writes its file at every change
}

int loadPlayPref(const std::string& key, int defaultValue) {
  const engine::Preferences* store = engine::Preferences::current();
  // A missing store is treated like an absent key, without a log entry.
  return store ? store->getInt(key, defaultValue) : defaultValue;
}

// Any nonzero stored value counts as on.
bool loadOnLight() { return loadPlayPref("light", 1) != 0; }

bool loadOnBackGround() { return loadPlayPref("background", 1) != 0; }

}  // namespace StaticTool
