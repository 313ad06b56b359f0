#pragma once
// Path requests of one actor. `startPath` searches the navigation graph of
// the current map (the active NavMap, unless the searcher was given a graph)
// and hands the result to the callback on the main thread at the next drain
// of the completion queue. A newer request replaces one still pending; a
// searcher destroyed before then never calls back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavGraph;

struct Path {
  // From the feet (at the height of the floor under them) through the graph
  // to the goal, or to the node nearest the goal when that is off the graph.
  // Each segment after the first is flat or upright.
  std::vector<Vec3> vectorPath;
  bool error = false;
  std::string errorLog;
};

// The navigation graph of a map, on the map's object.
class NavMap : public Component {
 public:
  std::shared_ptr<const NavGraph> graph;
  // The enabled NavMap with a graph that was enabled last, or null.
  static NavMap* active();

  ~NavMap() override;
  void onEnable() override;
  void onDisable() override;
};

class PathSearcher : public Component {
 public:
  using Callback = std::function<void(const Path&)>;

  // Searches this graph instead of the active map's.
  std::shared_ptr<const NavGraph> graph;
  // How far start and goal may lie from the graph's nearest nodes.
  float maxNearestDistance = 4.0f;
  // Takes the graph's fly links too (actors that fly where they cannot jump).
  bool canFly = false;

  void startPath(Vec3 from, Vec3 goal, Callback callback);
  // No request is waiting for its callback.
  bool isDone() const { return pending_ == 0; }
  const Path& lastPath() const { return last_; }
  // Drops the waiting request; its callback never runs.
  void cancel() { pending_ = 0; }

  // The search itself, without a searcher or callback.
  static Path search(const NavGraph* graph, Vec3 from, Vec3 goal, float maxNearestDistance, bool canFly = false);

  void onDestroy() override { cancel(); }

 private:
  void deliver(unsigned request, Path path, const Callback& callback);

  Path last_;
  unsigned pending_ = 0;
  unsigned nextRequest_ = 0;
};

}  // namespace engine
