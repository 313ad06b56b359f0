/*
 * Finds a route over a navigation graph and reports it through a callback. The search runs at once
 * inside startPath; only the delivery waits, when there is a completion queue. pending_ names the
 * one request whose answer is still wanted, so a newer start silences the older ones.
 */
#include "engine/PathSearcher.h"

#include "engine/Completion.h"
#include "engine/NavGraph.h"
#include "engine/Scene.h"

namespace engine {

NavMap* NavMap::active() {
  Scene* scene = Scene::current();
  if (!scene) return nullptr;
  const auto maps = scene->findObjectsOfType<NavMap>();
  // Walks backwards, so of several maps holding a graph the last one listed wins.
  for (auto it = maps.rbegin(); it != maps.rend(); ++it)
    if ((*it)->graph) return *it;
  return nullptr;
}

Path PathSearcher::search(const NavGraph* graph, Vec3 from, Vec3 goal, float maxNearestDistance) {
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
  const std::vector<int> nodes = graph->findPath(start, end);
  if (nodes.empty()) return failWith("the goal cannot be reached");
  path.vectorPath.push_back(from);
  for (Vec2 p : graph->pointsOf(nodes)) path.vectorPath.push_back(Vec3{p.x, p.y, from.z});
  return path;
}

void PathSearcher::startPath(Vec3 from, Vec3 goal, Callback callback) {
  // The shared pointer keeps the graph alive through the search; the searcher's own graph goes
  // before the scene's.
  std::shared_ptr<const NavGraph> searched = graph;
  if (!searched)
    if (NavMap* map = NavMap::active()) searched = map->graph;
  const unsigned request = ++nextRequest_;
  pending_ = request;
  Path path = search(searched.get(), from, goal, maxNearestDistance);
  CompletionQueue* queue = CompletionQueue::current();
  if (!queue) {
    deliver(request, std::move(path), callback);
    return;
  }
  // The searcher may be gone when the queue runs, hence a handle and not a bare this.
  const Handle<PathSearcher> self(this);
  queue->post([self, request, path = std::move(path), callback = std::move(callback)]() mutable {
    if (PathSearcher* searcher = self.get()) searcher->deliver(request, std::move(path), callback);
  });
}

void PathSearcher::deliver(unsigned request, Path path, const Callback& callback) {
  // If requests 1 and 2 are both queued, pending_ is 2 and the answer to 1 is dropped here.
  if (request != pending_ || isDestroying()) return;  // replaced or cancelled
  // Cleared before the callback, so a new path started from inside it keeps its own pending
  // number.
  pending_ = 0;
  last_ = std::move(path);
  if (callback) callback(last_);
}

}  // namespace engine
