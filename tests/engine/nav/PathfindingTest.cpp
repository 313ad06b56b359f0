/*
 * Builds navigation graphs from small text grids and from the test map, then checks their nodes,
 * links and routes. The graph tests look at links, nearest nodes and findPath directly. The search
 * tests go one level up: PathSearcher::search takes world positions, finds nodes near them and
 * returns points to follow, or an error with its reason. The last group runs the PathSearcher
 * component inside the engine, where startPath only files a request and the callback comes in a
 * later frame. Node numbers belong to the graph that gave them and are not carried over to
 * another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A grid from rows of text, the top row first: '#' solid, '=' one-way.
NavGrid gridFrom(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row, and all rows need the same
  // length.
  NavGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t x = 0; x < rows[r].size(); ++x) {
      // Text runs downward but cells count upward, so rows are flipped: in a grid of six rows, row
      // 5 is y = 0 and row 2 is y = 3.
      const Vector2Int cell{static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)};
      if (rows[r][x] == '#') grid.set(cell, NavGrid::solid);
      if (rows[r][x] == '=') grid.set(cell, NavGrid::oneWay);
    }
  return grid;
}

// Each step of a path runs only across or only up and down.
void expectFlatOrUpright(const std::vector<Vec3>& points) {
  // Starting at 1 makes an empty path or a single point pass without a check.
  for (size_t i = 1; i < points.size(); ++i) {
    // Compared exactly, with no tolerance, because a follower walks only segments that are exactly
    // flat.
    const bool flat = points[i].y == points[i - 1].y;
    const bool upright = points[i].x == points[i - 1].x;
    EXPECT_TRUE(flat || upright) << "segment " << i;
  }
}

// The floor is at y = 0 and the one-way platform at y = 3 over x 6 to 9, so nodes stand one cell
// higher, at y = 1 and y = 4.
const std::vector<std::string> kTwoFloors = {
    "..........",
    "..........",
    "......====",
    "..........",
    "..........",
    "##########",
};

TEST(NavGraphTest, NodesStandOnGroundWithWalkJumpAndFallLinks) {
  const NavGraph graph = NavGraph::build(gridFrom(kTwoFloors));
  // Ten on the floor, four on the platform.
  EXPECT_EQ(graph.nodeCount(), 14);
  const int floor = graph.nodeAt({7, 1});
  const int platform = graph.nodeAt({7, 4});
  ASSERT_GE(floor, 0);
  ASSERT_GE(platform, 0);
  // A node's position is where the feet go: the middle of the cell across and its lower edge, so
  // cell (7, 1) gives (7.5, 1).
  EXPECT_EQ(graph.node(floor).position, (Vec2{7.5f, 1.0f}));
  EXPECT_EQ(graph.node(platform).position, (Vec2{7.5f, 4.0f}));
  // Links are stored on the node they leave, so a way up and the way back down are two separate
  // links.
  const auto hasLink = [&](int from, int to, NavLinkType type) {
    for (const NavLink& link : graph.node(from).links)
      if (link.to == to && link.type == type) return true;
    return false;
  };
  EXPECT_TRUE(hasLink(floor, graph.nodeAt({8, 1}), NavLinkType::walk));
  EXPECT_TRUE(hasLink(floor, platform, NavLinkType::jump));   // up through the one-way platform
  EXPECT_TRUE(hasLink(platform, floor, NavLinkType::fall));   // and down through it
  EXPECT_TRUE(hasLink(graph.nodeAt({6, 4}), graph.nodeAt({5, 1}), NavLinkType::fall));  // off its edge
  // This cell is in mid-air with nothing under it, so it has no node.
  EXPECT_EQ(graph.nodeAt({3, 3}), -1);
}

TEST(NavGraphTest, NearestNodeAndWalkablePosition) {
  const NavGraph graph = NavGraph::build(gridFrom(kTwoFloors));
  EXPECT_EQ(graph.nearestNode({2.4f, 3.0f}), graph.nodeAt({2, 1}));
  EXPECT_EQ(graph.nearestNode({7.5f, 4.2f}), graph.nodeAt({7, 4}));
  // The last argument limits the search distance; no node lies within 3 units, so the answer is
  // -1.
  EXPECT_EQ(graph.nearestNode({50.0f, 50.0f}, 3.0f), -1);
  // A close call that shows real distances are compared: the floor node at (0.5, 1) is about 8.01
  // away, the platform's at (6.5, 4) about 8.12.
  EXPECT_EQ(graph.nearestWalkablePosition({0.1f, 9.0f}), (Vec2{0.5f, 1.0f}));
  EXPECT_FALSE(NavGraph{}.nearestWalkablePosition({0.0f, 0.0f}));
}

TEST(NavGraphTest, NearQueriesAgreeWithASearchOfEveryNode) {
  auto map = TileMap::load(TileMap::pathOf("testmap"));
  ASSERT_TRUE(map);
  const NavGraph graph = NavGraph::fromTileMap(*map);
  // Steps that do not match the cell size put the points at many places within cells, and starting
  // at -2 also tries points outside the map.
  for (float x = -2.0f; x < 50.0f; x += 0.37f) {
    for (float y = -2.0f; y < 12.0f; y += 0.53f) {
      const Vec2 p{x, y};
      int expected = -1;
      float best = 3.0f * 3.0f;
      for (int n = 0; n < graph.nodeCount(); ++n) {
        const float d = (graph.node(n).position - p).sqrLength();
        // A node at exactly 3 units still counts if nothing was found before. On later ties the
        // lower node number stays, and nearestNode must settle ties the same way.
        if (d < best || (d == best && expected < 0)) {
          best = d;
          expected = n;
        }
      }
      ASSERT_EQ(graph.nearestNode(p, 3.0f), expected) << x << ", " << y;
    }
  }
}

TEST(NavGraphTest, AStarFindsTheCheapestRoute) {
  // A wall on the floor: over it by jumping, since there is no other way.
  const NavGraph graph = NavGraph::build(gridFrom({
      "........",
      "........",
      "...#....",
      "...#....",
      "########",
  }));
  // The wall fills x = 3 at y 1 and 2, so its top is the node at (3, 3), which the route has to
  // pass.
  const auto path = graph.findPath(graph.nodeAt({0, 1}), graph.nodeAt({6, 1}));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), graph.nodeAt({0, 1}));
  EXPECT_EQ(path.back(), graph.nodeAt({6, 1}));
  EXPECT_NE(std::find(path.begin(), path.end(), graph.nodeAt({3, 3})), path.end());  // over the wall's top
  // A route from a node to itself is that one node, not an empty path, which would mean there is
  // no way.
  EXPECT_EQ(graph.findPath(graph.nodeAt({0, 1}), graph.nodeAt({0, 1})), std::vector<int>{graph.nodeAt({0, 1})});
}

TEST(NavGraphTest, FlyLinksReachWhatJumpsCannotAndOnlyFliersTakeThem) {
  // A ledge seven cells up and a floor across a five-cell pit.
  const NavGrid grid = gridFrom({
      "..............",
      "..............",
      "####..........",
      "..............",
      "..............",
      "..............",
      "..............",
      "..............",
      "....##.....###",
      "######.....###",
  });
  NavGraphSettings settings;
  // The ledge node is seven cells above the start and the pit is five cells wide, so both limits
  // are just large enough to link them.
  settings.maxFlyHeight = 8;
  settings.maxFlyGap = 6;
  const NavGraph walkers = NavGraph::build(grid);
  const NavGraph fliers = NavGraph::build(grid, settings);
  const int start = fliers.nodeAt({0, 1});
  const int ledge = fliers.nodeAt({0, 8});
  const int across = fliers.nodeAt({11, 2});
  ASSERT_GE(start, 0);
  ASSERT_GE(ledge, 0);
  ASSERT_GE(across, 0);
  // The walkers' graph is asked with its own node numbers, since its numbering need not match the
  // fliers'.
  EXPECT_TRUE(walkers.findPath(walkers.nodeAt({0, 1}), walkers.nodeAt({0, 8})).empty());
  EXPECT_TRUE(fliers.findPath(start, ledge).empty()) << "a walker ignores fly links";
  // The third argument allows fly links; without it the same graph gives no way up.
  const auto up = fliers.findPath(start, ledge, true);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.back(), ledge);
  const auto over = fliers.findPath(fliers.nodeAt({5, 2}), across, true);
  ASSERT_FALSE(over.empty());
  // Looks for a fly link between two neighbouring nodes of the route, proving the pit was flown
  // over and not passed some other way.
  bool flew = false;
  for (size_t i = 1; i < over.size(); ++i)
    for (const NavLink& link : fliers.node(over[i - 1]).links)
      if (link.to == over[i] && link.type == NavLinkType::fly) flew = true;
  EXPECT_TRUE(flew);
  // Graphs built without fly settings are as before: no fly links at all.
  for (int n = 0; n < walkers.nodeCount(); ++n)
    for (const NavLink& link : walkers.node(n).links) EXPECT_NE(link.type, NavLinkType::fly);
}

TEST(PathSearchTest, FromTheFloorToThePlatformAboveBeginsAtTheStartAndEndsNearTheGoal) {
  const NavGraph graph = NavGraph::build(gridFrom(kTwoFloors));
  const Vec3 start{1.3f, 1.0f, 0.0f};
  const Vec3 goal{8.2f, 4.1f, 0.0f};
  const Path path = PathSearcher::search(&graph, start, goal, 4.0f);
  ASSERT_FALSE(path.error) << path.errorLog;
  ASSERT_GE(path.vectorPath.size(), 3u);
  EXPECT_EQ(path.vectorPath.front(), start);
  EXPECT_LT(Vec3::distance(path.vectorPath.back(), goal), 0.2f);
  // Leaves out the start point, and with it the first segment, which has a test of its own.
  expectFlatOrUpright({path.vectorPath.begin() + 1, path.vectorPath.end()});
  EXPECT_GT(path.vectorPath[path.vectorPath.size() - 2].y, 3.9f);  // climbed before the last step
}

TEST(PathSearchTest, TheFirstSegmentRunsFlatFromFeetThatFloatAboveTheFloor) {
  const NavGraph graph = NavGraph::build(gridFrom(kTwoFloors));
  // Bodies rest a hair above the ground; the follower only walks exactly flat segments.
  const Path path = PathSearcher::search(&graph, {1.3f, 1.02f, 0.0f}, {6.2f, 1.0f, 0.0f}, 4.0f);
  ASSERT_FALSE(path.error);
  ASSERT_GE(path.vectorPath.size(), 2u);
  // The start is lowered from 1.02 to the floor's height of 1.0, since a first segment with a
  // slope would never be followed.
  EXPECT_EQ(path.vectorPath[0], (Vec3{1.3f, 1.0f, 0.0f}));
  EXPECT_EQ(path.vectorPath[1].y, 1.0f);
  EXPECT_GT(path.vectorPath[1].x, 1.5f);  // not back to the centre of the cell under the feet
  // The path ends on the goal itself at x = 6.2, not at the node's centre at 6.5.
  EXPECT_EQ(path.vectorPath.back(), (Vec3{6.2f, 1.0f, 0.0f}));
  // Standing on the goal's node already: feet and goal.
  const Path here = PathSearcher::search(&graph, {1.3f, 1.0f, 0.0f}, {1.4f, 1.0f, 0.0f}, 4.0f);
  ASSERT_FALSE(here.error);
  // With start and goal on one node, the centre at 1.5 is left out; going through it would
  // overshoot the goal and turn back.
  EXPECT_EQ(here.vectorPath, (std::vector<Vec3>{{1.3f, 1.0f, 0.0f}, {1.4f, 1.0f, 0.0f}}));
}

TEST(PathSearchTest, UnreachableOrOffGraphGoalsGiveTheErrorFlag) {
  // A ledge too high to jump to.
  const NavGraph graph = NavGraph::build(gridFrom({
      "......####",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "......####",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "######....",
  }));
  struct Case {
    Vec3 goal;
    const char* why;
  };
  // The first goal is on the ledge, six cells above the floor's nodes, so it has a node but no
  // route. The second has no node within 3 units. Both set the flag, so the text tells them apart.
  for (const Case& c : {Case{{8.0f, 7.0f}, "cannot be reached"}, Case{{8.0f, -30.0f}, "goal is far"}}) {
    const Path path = PathSearcher::search(&graph, {1.0f, 1.0f}, c.goal, 3.0f);
    EXPECT_TRUE(path.error);
    EXPECT_NE(path.errorLog.find(c.why), std::string::npos) << path.errorLog;
    EXPECT_TRUE(path.vectorPath.empty());
  }
  // Without a graph the search reports an error and does not touch the pointer.
  EXPECT_TRUE(PathSearcher::search(nullptr, {}, {}, 3.0f).error);
}

TEST(PathSearchTest, TestMapHasAWayFromTheSpawnPointOntoThePlatform) {
  auto map = TileMap::load(TileMap::pathOf("testmap"));
  ASSERT_TRUE(map);
  const NavGraph graph = NavGraph::fromTileMap(*map);
  const Vec3 spawn = map->findObject("spawnPoint")->position;
  // The one-way tile platform's top is at 6; the bridge over the water is walkable.
  const Path up = PathSearcher::search(&graph, spawn, {7.0f, 6.0f, 0.0f}, 4.0f);
  ASSERT_FALSE(up.error) << up.errorLog;
  EXPECT_NEAR(up.vectorPath.back().y, 6.0f, 1e-4f);
  const Path across = PathSearcher::search(&graph, spawn, {33.3f, 2.0f, 0.0f}, 4.0f);
  ASSERT_FALSE(across.error) << across.errorLog;
  EXPECT_NEAR(across.vectorPath.back().y, 2.0f, 1e-4f);
  EXPECT_EQ(across.vectorPath.back().x, 33.3f);  // the goal itself, over the last node
}

class PathSearcherTest : public testing_support::EngineTest {};

TEST_F(PathSearcherTest, ResultsArriveByCallbackNextFrameAndNewerRequestsReplaceOlder) {
  auto graph = std::make_shared<const NavGraph>(NavGraph::build(gridFrom(kTwoFloors)));
  GameObject* mapObject = GameObject::create("map");
  // The searcher gets no graph of its own here; it finds this one through the NavMap in the scene.
  mapObject->add<NavMap>()->graph = graph;
  auto* searcher = GameObject::create("npc")->add<PathSearcher>();
  std::vector<std::string> calls;
  searcher->startPath({1.0f, 1.0f}, {8.0f, 4.0f}, [&](const Path&) { calls.push_back("first"); });
  // Replaces the request before it was answered, so the first callback is dropped and never runs,
  // not even with an error.
  searcher->startPath({1.0f, 1.0f}, {2.0f, 1.0f}, [&](const Path& p) {
    calls.push_back(p.error ? "error" : "second");
  });
  EXPECT_FALSE(searcher->isDone());
  EXPECT_TRUE(calls.empty());  // never inside startPath
  frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_TRUE(searcher->isDone());
  EXPECT_FALSE(searcher->lastPath().error);
}

TEST_F(PathSearcherTest, AnInstantiatedMapGivesItsSearchersAGraph) {
  auto map = TileMap::load(TileMap::pathOf("testmap"));
  ASSERT_TRUE(map);
  // The map is moved into shared ownership here, so the local must not be read afterwards.
  instantiateTileMap(std::make_shared<const TileMap>(std::move(*map)));
  auto* searcher = GameObject::create("pet")->add<PathSearcher>();
  Path result;
  // Starts as failed, so a callback that never comes fails the test too.
  result.error = true;
  searcher->startPath({2.5f, 2.0f}, {8.0f, 6.0f}, [&](const Path& p) { result = p; });
  frames(1);
  EXPECT_FALSE(result.error) << result.errorLog;
  EXPECT_EQ(result.vectorPath.back(), (Vec3{8.0f, 6.0f, 0.0f}));
}

TEST_F(PathSearcherTest, ADestroyedSearcherNeverCallsBack) {
  auto* searcher = GameObject::create("npc")->add<PathSearcher>();
  // A graph set on the searcher itself stands in for a NavMap in the scene.
  searcher->graph = std::make_shared<const NavGraph>(NavGraph::build(gridFrom(kTwoFloors)));
  bool called = false;
  searcher->startPath({1.0f, 1.0f}, {8.0f, 4.0f}, [&](const Path&) { called = true; });
  // Destroyed while the request is still waiting, before the frame that would deliver the result.
  GameObject::destroy(&searcher->gameObject());
  frames(2);
  EXPECT_FALSE(called);
}

}  // namespace
