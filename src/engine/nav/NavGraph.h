#pragma once
// The navigation graph of a map for walking actors. Nodes are the places an
// actor can stand: a free cell with ground (solid or one-way) under it and
// room above. Links join them: walk to the next cell along a floor, jump up
// (straight up through one-way platforms, or up and over a step), fall down
// (off an edge, or through a one-way platform), and, for actors that fly,
// fly (higher than a jump reaches, or across a gap too wide to walk or jump
// over). Searches take fly links only when asked to. Path points run only
// horizontally or vertically, since actors steer along flat segments and
// jump when the next point is higher.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TileMap.h"

namespace engine {

// What fills each cell of a map's grid; cell (0, 0) has its bottom-left
// corner at `origin`, cells are one unit.
struct NavGrid {
  enum Cell : std::uint8_t { empty = 0, solid = 1, oneWay = 2 };
  int width = 0;
  int height = 0;
  Vec2 origin{};
  std::vector<std::uint8_t> cells;
  // The height of the top of each cell's ground (cell y + 1 unless a thinner
  // platform set it).
  std::vector<float> tops;

  NavGrid() = default;
  NavGrid(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h, empty), tops(static_cast<size_t>(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) tops[index({x, y})] = static_cast<float>(y + 1);
  }
  bool inside(Vector2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
  size_t index(Vector2Int c) const { return static_cast<size_t>(c.y) * static_cast<size_t>(width) + static_cast<size_t>(c.x); }
  // Outside the grid counts as empty.
  std::uint8_t at(Vector2Int c) const { return inside(c) ? cells[index(c)] : std::uint8_t{empty}; }
  void set(Vector2Int c, std::uint8_t cell, std::optional<float> top = std::nullopt) {
    if (!inside(c)) return;
    cells[index(c)] = cell;
    if (top) tops[index(c)] = *top;
  }

  // Ground layers of a tile map (and its solid map objects on ground layers):
  // one-way where the layer or object says "oneWay".
  static NavGrid fromTileMap(const TileMap& map, const std::vector<std::string>& groundLayers);
  static std::vector<std::string> defaultGroundLayers();
};

enum class NavLinkType { walk, jump, fall, fly };

struct NavLink {
  int to = -1;
  float cost = 1.0f;
  NavLinkType type = NavLinkType::walk;
};

struct NavNode {
  Vec2 position;  // where the feet stand
  Vector2Int cell;
  std::vector<NavLink> links;
};

struct NavGraphSettings {
  int headroom = 2;       // free cells an actor needs above where it stands
  int maxJumpHeight = 4;  // cells
  int maxFall = 40;       // cells
  float jumpCostPerCell = 1.5f;
  float fallCostPerCell = 1.0f;
  // Fly links: up to this many cells up (beyond a jump) and across gaps this
  // many cells wide; 0 makes none.
  int maxFlyHeight = 0;
  int maxFlyGap = 0;
  float flyCostPerCell = 2.0f;
};

class NavGraph {
 public:
  static NavGraph build(const NavGrid& grid, const NavGraphSettings& settings = {});
  static NavGraph fromTileMap(const TileMap& map, const NavGraphSettings& settings = {});

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const NavNode& node(int index) const { return nodes_[static_cast<size_t>(index)]; }
  // The node standing in that cell, or -1.
  int nodeAt(Vector2Int cell) const;
  // The node nearest to a point within `maxDistance`, or -1.
  int nearestNode(Vec2 point, float maxDistance = std::numeric_limits<float>::infinity()) const;
  // Where an actor can stand nearest to a point (for placing things on the ground).
  std::optional<Vec2> nearestWalkablePosition(Vec2 point) const;

  // A*: the nodes from start to goal, empty when the goal cannot be reached.
  // Fly links count only for an actor that can fly.
  std::vector<int> findPath(int start, int goal, bool canFly = false) const;
  // The points to steer along for a node path: the nodes, with the corner of
  // every diagonal jump or fall so each segment is flat or upright.
  std::vector<Vec2> pointsOf(const std::vector<int>& path) const;

  // For graphs made by hand.
  int addNode(Vec2 position, Vector2Int cell);
  void addLink(int from, int to, float cost, NavLinkType type);

 private:
  std::vector<NavNode> nodes_;
  std::vector<int> cellIndex_;  // node per cell, -1 for none
  Vec2 origin_{};
  size_t indexedNodes_ = 0;  // nodes the cell index knows (all, unless some were added by hand)
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
