/*
 * Turns a tile map into a grid of empty, solid and one-way cells, turns that grid into a graph of
 * standing places, and searches the graph. Building runs in two passes: nodes and their cell index
 * first, then the links, which look up their targets through that index. Queries only read the
 * finished graph: a point is matched to a node, A* gives node numbers, and those become points to
 * steer along. Nodes added by hand stay out of the cell index, so lookups by cell do not find
 * them.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <cmath>


namespace engine {
namespace {

bool passable(const NavGrid& grid, Vector2Int c) { return grid.at(c) != NavGrid::solid; }
bool isFree(const NavGrid& grid, Vector2Int c) { return grid.at(c) == NavGrid::empty; }
bool isGround(std::uint8_t cell) { return cell == NavGrid::solid || cell == NavGrid::oneWay; }

// A free cell with ground below and headroom free (one-way cells let heads through).
bool canStand(const NavGrid& grid, Vector2Int c, int headroom) {
  // Cells outside the grid read as empty, so nothing can stand in row 0. A one-way cell is ground
  // but not a place to stand in, since the cell itself must be empty.
  if (!grid.inside(c) || !isFree(grid, c) || !isGround(grid.at({c.x, c.y - 1}))) return false;
  for (int h = 1; h < headroom; ++h)
    if (!passable(grid, {c.x, c.y + h})) return false;
  return true;
}

// A heap of (priority, node) pairs, lowest priority on top.
class OpenSet {
 public:
  void push(float priority, int node) {
    // A node may be in the heap several times with different priorities. Entries are never updated
    // in place; the search skips the outdated ones when they come up.
    items_.push_back({priority, node});
    siftUp(items_.size() - 1);
  }
  bool empty() const { return items_.empty(); }
  // The heap must not be empty. The last item moves to the root and sinks, which keeps the array
  // without holes.
  int pop() {
    const int top = items_.front().node;
    items_.front() = items_.back();
    items_.pop_back();
    if (!items_.empty()) siftDown(0);
    return top;
  }

 private:
  struct Item {
    float priority;
    int node;
  };
  void siftUp(size_t i) {
    while (i > 0) {
      const size_t parent = (i - 1) / 2;
      if (items_[parent].priority <= items_[i].priority) break;
      std::swap(items_[parent], items_[i]);
      i = parent;
    }
  }
  void siftDown(size_t i) {
    for (;;) {
      // The children of i are at 2i + 1 and 2i + 2, so those of 2 are 5 and 6, and (5 - 1) / 2 and
      // (6 - 1) / 2 both lead back to 2.
      const size_t left = i * 2 + 1;
      const size_t right = left + 1;
      size_t smallest = i;
      if (left < items_.size() && items_[left].priority < items_[smallest].priority) smallest = left;
      if (right < items_.size() && items_[right].priority < items_[smallest].priority) smallest = right;
      if (smallest == i) return;
      std::swap(items_[smallest], items_[i]);
      i = smallest;
    }
  }
  std::vector<Item> items_;
};

}  // namespace

// ---- grid -----------------------------------------------------------------

std::vector<std::string> NavGrid::defaultGroundLayers() {
  return {"Ground", "PlatformGround", "BridgeGround", "IceGround", "WaterGround", "SwampGround"};
}

// Solid wins over one-way whatever the order of layers and objects: a solid cell is never
// overwritten, while a one-way cell can still become solid.
NavGrid NavGrid::fromTileMap(const TileMap& map, const std::vector<std::string>& groundLayers) {
  NavGrid grid(map.width, map.height);
  grid.origin = map.origin;
  const auto isGroundLayer = [&](const std::string& name) {
    return std::find(groundLayers.begin(), groundLayers.end(), name) != groundLayers.end();
  };
  for (const TileLayer& layer : map.tileLayers) {
    if (!isGroundLayer(layer.physicsLayer()) || layer.properties.getBool("trigger")) continue;
    const std::uint8_t kind = layer.properties.getBool("oneWay") ? oneWay : solid;
    for (int y = 0; y < map.height; ++y)
      for (int x = 0; x < map.width; ++x)
        if (layer.hasTile({x, y}) && grid.at({x, y}) != solid) grid.set({x, y}, kind);
  }
  // Platforms and bridges placed as objects: the cells under their top edge.
  for (const ObjectLayer& layer : map.objectLayers) {
    for (const TiledObject& object : layer.objects) {
      if (!isGroundLayer(object.properties.getString("layer")) || object.properties.getBool("trigger")) continue;
      if (object.shape != TiledObject::Shape::rectangle) continue;
      // In the grid's cells, from its bottom-left corner.
      Rect r = object.bounds();
      r.x -= map.origin.x;
      r.y -= map.origin.y;
      const std::uint8_t kind = object.properties.getBool("oneWay") ? oneWay : solid;
      const float top = r.y + r.h;
      // The small margin puts a top that lies exactly on a cell border into the row below it: a
      // top of 5.0 gives row 4, so actors stand in row 5.
      const int rowTop = static_cast<int>(std::floor(top - 1e-3f));
      // Keeps at least one row for a flat object: with its bottom and top both at 5.0 the bottom
      // alone would give row 5, above the top row 4.
      const int rowBottom = std::min(rowTop, static_cast<int>(std::floor(r.y + 1e-3f)));
      const int x0 = static_cast<int>(std::floor(r.x + 1e-3f));
      // Columns covered only in part count too: x 2.4 with width 1 fills columns 2 and 3, while x
      // 2 with width 3 fills exactly 2 to 4.
      const int x1 = static_cast<int>(std::ceil(r.x + r.w - 1e-3f)) - 1;
      // Only the top row receives the object's exact height. Parts beyond the map are dropped by
      // the grid's own bounds check.
      for (int y = rowBottom; y <= rowTop; ++y)
        for (int x = x0; x <= x1; ++x)
          if (grid.at({x, y}) != solid) grid.set({x, y}, kind, y == rowTop ? std::optional<float>(top) : std::nullopt);
    }
  }
  return grid;
}

// ---- graph ----------------------------------------------------------------

int NavGraph::addNode(Vec2 position, Vector2Int cell) {
  // Growing the list can move the nodes, so a reference obtained from node() must not be kept
  // across this call.
  nodes_.push_back({position, cell, {}});
  return static_cast<int>(nodes_.size()) - 1;
}

void NavGraph::addLink(int from, int to, float cost, NavLinkType type) {
  // Links run one way only. Invalid ends and links to itself are dropped silently, so callers need
  // not check first.
  if (from < 0 || to < 0 || from >= nodeCount() || to >= nodeCount() || from == to) return;
  nodes_[static_cast<size_t>(from)].links.push_back({to, cost, type});
}

namespace {

// Up past a jump's reach (straight up, then onto the column or the next one)
// and straight across a gap, both through free cells with headroom.
void addFlyLinks(NavGraph& graph, const NavGrid& grid, const NavGraphSettings& settings, int from) {
  const Vector2Int c = graph.node(from).cell;
  for (int dy = 1; dy <= settings.maxFlyHeight; ++dy) {
    // The cell the head enters after rising dy cells. The cells below it were checked by canStand
    // or by earlier steps, so one new cell per step is enough, and a solid one ends the climb.
    const Vector2Int top{c.x, c.y + dy + settings.headroom - 1};
    if (!passable(grid, top)) break;
    // Skips on instead of starting the loop higher, so that a ceiling within jump height still
    // blocks the flight.
    if (dy <= settings.maxJumpHeight) continue;  // jumping covers it
    for (int dx : {0, -1, 1}) {
      const Vector2Int land{c.x + dx, c.y + dy};
      const int to = graph.nodeAt(land);
      if (to < 0 || (dx != 0 && !passable(grid, land))) continue;
      graph.addLink(from, to, (dy + std::abs(dx)) * settings.flyCostPerCell, NavLinkType::fly);
    }
  }
  for (int dx : {-1, 1}) {
    // A gap of n cells is landed on at step n + 1: with maxFlyGap 3, cells 1 to 3 may be gap and
    // cell 4 the landing. With 0 only the neighbour is looked at, and that makes no link.
    for (int step = 1; step <= settings.maxFlyGap + 1; ++step) {
      const Vector2Int at{c.x + dx * step, c.y};
      bool free = true;
      for (int h = 0; h < settings.headroom && free; ++h) free = passable(grid, {at.x, at.y + h});
      if (!free) break;
      // The first standing place ends the flight, even the direct neighbour, which a walk link
      // already reaches.
      if (const int to = graph.nodeAt(at); to >= 0) {
        if (step > 1) graph.addLink(from, to, step * settings.flyCostPerCell, NavLinkType::fly);
        break;
      }
    }
  }
}

}  // namespace

NavGraph NavGraph::build(const NavGrid& grid, const NavGraphSettings& settings) {
  NavGraph graph;
  graph.width_ = grid.width;
  graph.height_ = grid.height;
  graph.origin_ = grid.origin;
  graph.cellIndex_.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height), -1);
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x)
      if (canStand(grid, {x, y}, settings.headroom)) {
        // The height comes from the ground cell below, which exists because canStand refuses row
        // 0. A thin platform with its top at 4.6 puts the feet at 4.6 although the node's cell is
        // in row 5.
        const float feet = grid.tops[grid.index({x, y - 1})];
        graph.cellIndex_[grid.index({x, y})] =
            graph.addNode(grid.origin + Vec2{x + 0.5f, feet}, Vector2Int{x, y});
      }
  // Lets nearestNode tell whether nodes were added after the index was filled.
  graph.indexedNodes_ = graph.nodes_.size();

  // Needs the finished index, because links also lead to cells that come later in the scan, to the
  // right and above.
  for (int from = 0; from < graph.nodeCount(); ++from) {
    const Vector2Int c = graph.node(from).cell;
    // Walk to either side.
    for (int dx : {-1, 1})
      if (int to = graph.nodeAt({c.x + dx, c.y}); to >= 0) graph.addLink(from, to, 1.0f, NavLinkType::walk);
    // Jump: straight up (through one-way platforms) and then, at that height,
    // onto the same column or the next one.
    for (int dy = 1; dy <= settings.maxJumpHeight; ++dy) {
      const Vector2Int top{c.x, c.y + dy + settings.headroom - 1};
      if (!passable(grid, top)) break;
      for (int dx : {0, -1, 1}) {
        const Vector2Int land{c.x + dx, c.y + dy};
        const int to = graph.nodeAt(land);
        if (to < 0) continue;
        // Moving over needs the cell beside the column free at the landing height.
        if (dx != 0 && !passable(grid, land)) continue;
        // With the default settings, two cells up and one over cost 2 * 1.5 + 1 = 4.
        graph.addLink(from, to, dy * settings.jumpCostPerCell + std::abs(dx), NavLinkType::jump);
      }
    }
    addFlyLinks(graph, grid, settings, from);
    // Fall: off an edge to the side, or down through the one-way floor.
    for (int dx : {-1, 0, 1}) {
      const Vector2Int side{c.x + dx, c.y};
      if (dx != 0 && (graph.nodeAt(side) >= 0 || !passable(grid, side))) continue;  // walking covers it
      if (dx == 0 && grid.at({c.x, c.y - 1}) != NavGrid::oneWay) continue;
      // Only a solid cell, the grid's edge or the first standing place ends the drop. One-way
      // cells do not, so with dx 0 the search passes through the floor the actor stands on.
      for (int dy = 1; dy <= settings.maxFall; ++dy) {
        const Vector2Int below{c.x + dx, c.y - dy};
        if (!grid.inside(below) || grid.at(below) == NavGrid::solid) break;
        if (const int to = graph.nodeAt(below); to >= 0 && to != from) {
          graph.addLink(from, to, dy * settings.fallCostPerCell + std::abs(dx), NavLinkType::fall);
          break;
        }
      }
    }
  }
  return graph;
}

NavGraph NavGraph::fromTileMap(const TileMap& map, const NavGraphSettings& settings) {
  return build(NavGrid::fromTileMap(map, NavGrid::defaultGroundLayers()), settings);
}

// A graph made by hand has no width or height, so it gives -1 for every cell.
int NavGraph::nodeAt(Vector2Int cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) return -1;
  return cellIndex_[static_cast<size_t>(cell.y) * static_cast<size_t>(width_) + static_cast<size_t>(cell.x)];
}

int NavGraph::nearestNode(Vec2 point, float maxDistance) const {
  int best = -1;
  float bestDistance = maxDistance * maxDistance;
  // Near queries look only at the cells around the point (paths are asked
  // for many times a second); far ones, and graphs made by hand, at every node.
  if (maxDistance <= 16.0f && !cellIndex_.empty()) {
    // The extra cell is needed because a node on a thin platform can lie almost a whole cell below
    // the bottom of its own cell.
    const int r = static_cast<int>(std::ceil(maxDistance)) + 1;
    const int cx = static_cast<int>(std::floor(point.x - origin_.x));
    const int cy = static_cast<int>(std::floor(point.y - origin_.y));
    for (int y = std::max(0, cy - r); y <= std::min(height_ - 1, cy + r); ++y)
      for (int x = std::max(0, cx - r); x <= std::min(width_ - 1, cx + r); ++x) {
        const int n = cellIndex_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        if (n < 0) continue;
        const float d = (nodes_[static_cast<size_t>(n)].position - point).sqrLength();
        // On equal distances the lowest node number wins, as in the full scan below, so both ways
        // of searching agree.
        if (d < bestDistance || (d == bestDistance && (best < 0 || n < best))) {
          bestDistance = d;
          best = n;
        }
      }
    // Without added nodes the window has seen every candidate. Otherwise the full scan goes on
    // from the best one found so far.
    if (nodes_.size() == indexedNodes_) return best;
  }
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = (nodes_[static_cast<size_t>(i)].position - point).sqrLength();
    if (d <= bestDistance) {
      if (d == bestDistance && best >= 0) continue;
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::optional<Vec2> NavGraph::nearestWalkablePosition(Vec2 point) const {
  // Searches without a distance limit, so a graph with no nodes gives nothing.
  const int n = nearestNode(point);
  if (n < 0) return std::nullopt;
  return node(n).position;
}

std::vector<int> NavGraph::findPath(int start, int goal, bool canFly) const {
  if (start < 0 || goal < 0 || start >= nodeCount() || goal >= nodeCount()) return {};
  // Distance in cells, sideways plus up or down. It must not exceed the real cost, which holds
  // while links cost at least 1 per cell crossed, as with the default settings. With cheaper links
  // the path found may not be the cheapest, since closed nodes are not expanded again.
  const auto estimate = [&](int n) {
    const Vector2Int a = node(n).cell;
    const Vector2Int b = node(goal).cell;
    return static_cast<float>(std::abs(a.x - b.x) + std::abs(a.y - b.y));
  };
  std::vector<float> cost(nodes_.size(), std::numeric_limits<float>::infinity());
  std::vector<int> cameFrom(nodes_.size(), -1);
  std::vector<bool> closed(nodes_.size(), false);
  OpenSet open;
  cost[static_cast<size_t>(start)] = 0.0f;
  open.push(estimate(start), start);
  while (!open.empty()) {
    const int current = open.pop();
    if (closed[static_cast<size_t>(current)]) continue;  // a stale entry
    // Stops when the goal is taken out, not when it is first reached, because a cheaper way may
    // still turn up while it waits.
    if (current == goal) break;
    closed[static_cast<size_t>(current)] = true;
    for (const NavLink& link : node(current).links) {
      if (link.type == NavLinkType::fly && !canFly) continue;
      const float through = cost[static_cast<size_t>(current)] + link.cost;
      if (through >= cost[static_cast<size_t>(link.to)]) continue;
      cost[static_cast<size_t>(link.to)] = through;
      cameFrom[static_cast<size_t>(link.to)] = current;
      open.push(through + estimate(link.to), link.to);
    }
  }
  // A goal without a predecessor was never reached. When start and goal are the same node, the
  // path is that single node.
  if (start != goal && cameFrom[static_cast<size_t>(goal)] < 0) return {};
  std::vector<int> path;
  for (int n = goal; n >= 0; n = cameFrom[static_cast<size_t>(n)]) {
    path.push_back(n);
    if (n == start) break;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Vec2> NavGraph::pointsOf(const std::vector<int>& path) const {
  std::vector<Vec2> points;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 here = node(path[i]).position;
    if (i > 0) {
      const Vec2 before = node(path[i - 1]).position;
      // A jump from (2.5, 3) to (3.5, 5) gets the corner (2.5, 5), and the fall back gets (3.5,
      // 5). The result can therefore hold more points than the path has nodes.
      if (here.x != before.x && here.y != before.y) {
        // Up first when jumping, over first when falling.
        points.push_back(here.y > before.y ? Vec2{before.x, here.y} : Vec2{here.x, before.y});
      }
    }
    points.push_back(here);
  }
  return points;
}

}  // namespace engine
