#pragma once
// Small helpers of the game: scene-object and UI utilities, drawing orders of
// the characters' sprite layers, random positions on the current map, number
// rules, a guard for waiting routines, event clean-up and the stored integer
// preferences.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace StaticTool {

// ---- Scene objects and UI ---------------------------------------------------

// Destroys every direct child of the parent (at the end of the frame).
void destroyChildOb(engine::GameObject& parent);
// The first direct child with exactly this name, or null; grandchildren are not searched.
engine::GameObject* FindChildObjectOfName(const engine::GameObject& parent, const std::string& name);
// Calls the action on the parent when there is no test or the test passes,
// then does the same for every child, depth first, in child order.
void foreachChild(engine::GameObject& parent, const std::function<void(engine::GameObject&)>& action,
                  const std::function<bool(engine::GameObject&)>& test = {});
// Copies local position, scale and rotation, then size, anchored position,
// anchors and pivot.
void CopyRectTransform(const engine::ui::RectTransform& source, engine::ui::RectTransform& destination);
// Scrolls the view on the container's grandparent (the content's viewport's
// view) back to its origin.
void resetScrollRect(engine::GameObject& container);
// Lifts a UI object above everything else (the tutorial's pointer at it):
// activates it and gives it its own canvas on the "ImportantNote" layer, a ray
// caster and a non-interactable canvas group.
void setOverlapCanvas(engine::GameObject& object);
// Takes away what setOverlapCanvas added: the group, the ray caster, the canvas.
void removeOverlapCanvas(engine::GameObject& object);

// ---- Drawing orders ---------------------------------------------------------

// Back to 212, 214, 216, 299; the map loader calls it on every map load.
void resetLayer();
// Steps the NPC orders back (the first three by 6, the last by 2) and returns
// them: each NPC drawn behind the one before it.
std::vector<int> getLayer();
// The player's orders: 0, 1, 2, 3.
std::vector<int> getPlayerLayer();

// ---- Random positions on the current map -------------------------------------

// A point in the map's area: x within 70% of the half width around the centre,
// y from 80% of the half height below it to 50% above it; z is 0.
engine::Vec3 getPosInScene();
// Where an actor can stand nearest to a getPosInScene point, on the active
// map's navigation graph (team fights are placed there). Without a graph, or
// with an empty one, the point itself, with a warning.
engine::Vec3 getRandomWalkablePosInScene();
// A height anywhere within the map's area.
float getPosYInScene();

// ---- Number rules -------------------------------------------------------------

std::int64_t ClampLong(std::int64_t value, std::int64_t min, std::int64_t max);

struct IntervalValues {
  float a = 0.0f;  // (max - min) * (1 - e^(-growthRate * (x - b))) + min
  float y = 0.0f;  // a / x
};
// The obelisk's wave spacing.
IntervalValues CalculateInterval(float x, float min, float max, float growthRate, float b);
// Free points from earned experience: round(l^(5/7)) / 2000 + 5, in single precision.
int esToSp(std::int64_t l);
// `num` (at least 1) random shares that sum to 1: each is drawn from what the
// ones before it left, the last takes the rest.
std::vector<float> GenerateRandomFloats(int num);
// Logs the direction, then maps each component to -1, 0 or 1: beyond 0.5 in
// magnitude it becomes its sign, otherwise 0.
engine::Vec2 getRoundedVector(engine::Vec2 direction);
engine::Vec2 Vector2Abs(engine::Vec2 v);

// ---- Other ------------------------------------------------------------------

// Stops game time (time scale 0).
void pause();
// True when some network other than this machine's own loopback is up.
bool checkInternetConnection();

// Removes every handler of the event, one by one.
template <class... Args>
void UnsubscribeAll(engine::Event<Args...>& event) {
  event.unsubscribeAll();
}

// What became of a routine run through WaitForTryCatchRoutine.
struct RoutineOutcome {
  bool finished = false;
  bool failed = false;
  std::string error;
};
// Runs the inner routine as a child, waiting as it waits. When it fails, logs
// "❌ <context> failed: <error>" and ends quietly, so that the routine awaiting
// this one goes on; the failure is kept in `outcome` (when given) for it to see.
engine::Routine WaitForTryCatchRoutine(engine::Routine inner, std::string context,
                                       std::shared_ptr<RoutineOutcome> outcome = {});

// ---- Stored preferences -------------------------------------------------------

// Stores the integer under the key and writes the store to disk at once.
void savePlayPref(const std::string& key, int value);
// The stored integer, or the default when the key is absent.
int loadPlayPref(const std::string& key, int defaultValue);
// Whether lights are shown ("light", default on).
bool loadOnLight();
// Whether the map background is shown ("background", default on).
bool loadOnBackGround();

}  // namespace StaticTool
