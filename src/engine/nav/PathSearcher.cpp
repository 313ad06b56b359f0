#include "engine/nav/PathSearcher.h"

#include <cmath>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/nav/NavGraph.h"

namespace engine {

namespace {
// Enabled maps, in the order they were enabled (searchers ask many times a second).
std::vector<NavMap*>& enabledMaps() {
  static std::vector<NavMap*> maps;
  return maps;
}
void unlist(NavMap* map) { std::erase(enabledMaps(), map); }
}  // namespace

NavMap* NavMap::active() {
  const auto& maps = enabledMaps();
  for (auto it = maps.rbegin(); it != maps.rend(); ++it)
    if ((*it)->graph) return *it;
  return nullptr;
}

NavMap::~NavMap() { unlist(this); }

void NavMap::onEnable() {
  unlist(this);
  enabledMaps().push_back(this);
}

void NavMap::onDisable() { unlist(this); }

Path PathSearcher::search(const NavGraph* graph, Vec3 from, Vec3 goal, float maxNearestDistance, bool canFly) {
  Path path;
  const auto failWith = [&](std::string why) {
    path.error = true;
    path.errorLog = std::move(why);
    return path;
  };
  if (!graph || graph->nodeCount() == 0) return failWith("no navigation graph");
  const int start = graph->nearestNode(from.xy(), maxNearestDistance);
  if (start < 0) return failWith("the start is far from any walkable place");
  const int end = graph->nearestNode(goal.xy(), maxNearestDistance);
  if (end < 0) return failWith("the goal is far from any walkable place");
  const std::vector<int> nodes = graph->findPath(start, end, canFly);
  if (nodes.empty()) return failWith("the goal cannot be reached");
  // Followers steer only along exactly flat segments, so the path begins at
  // the feet brought to the floor they stand on, and goes from there straight
  // to the node after the one under the feet.
  const std::vector<Vec2> points = graph->pointsOf(nodes);
  const float floor = graph->node(start).position.y;
  path.vectorPath.push_back(Vec3{from.x, floor, from.z});
  for (size_t i = 1; i < points.size(); ++i) path.vectorPath.push_back(Vec3{points[i].x, points[i].y, from.z});
  // It ends at the goal itself when the goal is over the last node's cell.
  const Vec2 last = graph->node(end).position;
  auto& points3 = path.vectorPath;
  if (std::fabs(goal.x - last.x) <= 0.5f && points3.back().x != goal.x) {
    const bool flatEnd = points3.size() >= 2 && points3.back().y == last.y && points3[points3.size() - 2].y == last.y;
    if (flatEnd)
      points3.back().x = goal.x;  // stop short of, or go on past, the node's centre
    else
      points3.push_back(Vec3{goal.x, last.y, from.z});
  }
  return path;
}

void PathSearcher::startPath(Vec3 from, Vec3 goal, Callback callback) {
  std::shared_ptr<const NavGraph> searched = graph;
  if (!searched)
    if (NavMap* map = NavMap::active()) searched = map->graph;
  const unsigned request = ++nextRequest_;
  pending_ = request;
  Path path = search(searched.get(), from, goal, maxNearestDistance, canFly);
  CompletionQueue* queue = CompletionQueue::current();
  if (!queue) {
    deliver(request, std::move(path), callback);
    return;
  }
  const Handle<PathSearcher> self(this);
  queue->post([self, request, path = std::move(path), callback = std::move(callback)]() mutable {
    if (PathSearcher* searcher = self.get()) searcher->deliver(request, std::move(path), callback);
  });
}

void PathSearcher::deliver(unsigned request, Path path, const Callback& callback) {
  if (request != pending_ || isDestroying()) return;  // replaced or cancelled
  pending_ = 0;
  last_ = std::move(path);
  if (callback) callback(last_);
}

}  // namespace engine
