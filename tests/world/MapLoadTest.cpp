/*
 * Follows a map change from the request to the player's arrival and checks where the feet land,
 * what is announced on the way, and what the camera bounds, exits and signs hold afterwards.
 * LoadMap only begins the change; frames must run until it is over before the new scene can be
 * read. Anything a monster could disturb is read inside an endMapChange subscriber, at the moment
 * the map is ready. The later fixture writes a map file of its own to see which fallbacks step in
 * when named objects are absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/core/StringTables.h"
#include "engine/render/WorldText.h"
#include "engine/render/CameraRig.h"
#include "world/CameraOnload.h"
#include "world/Port.h"
#include "world/PortPanel.h"
#include "world/WorldFixture.h"

namespace {

using world_test::WorldTest;

class MapLoadTest : public WorldTest {
 protected:
  // Loads a map and runs frames until the change is over.
  void load(int index, int port, int kind, engine::Vec3 at) {
    // A failed ASSERT leaves only this helper; the test that called it goes on with whatever scene
    // is there.
    maps->LoadMap(maps->getMap(index), port, kind, at, false);
    ASSERT_TRUE(untilLoaded()) << "map " << index;
  }
  engine::GameObject* exitObject(int index) {
    engine::GameObject* ports = scene().find("PORT");
    return ports ? ports->findChild(std::to_string(index)) : nullptr;
  }
  // Reads the map that is loaded now, so it has to be called after the change. Without such an
  // exit it gives the origin, which makes the position checks fail instead of dereferencing null.
  engine::Vec3 spawnOf(int index) {
    engine::GameObject* exit = exitObject(index);
    return exit ? exit->get<Port>()->spawnPosition() : engine::Vec3{};
  }
};

TEST_F(MapLoadTest, EnteringTheWorldLoadsTownFifteenWithThePlayerAtItsRespawnPoint) {
  EXPECT_EQ(maps->getCurrentMap()->index, 15) << "before any load the current map is 15";
  engine::LogCapture log;
  enterWorld();
  // The streamed text is evaluated only when the check fails, and then at least one line exists,
  // so front() is not called on an empty list.
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
  EXPECT_EQ(sceneName(), "map15");
  const auto& spawn = maps->getMap(15)->respawnPoint;
  EXPECT_NEAR(feet().x, spawn[0], 0.05f);
  EXPECT_NEAR(feet().y, spawn[1], 0.05f);
  EXPECT_TRUE(db->isInCity);
  EXPECT_EQ(player()->gameObject().layer, engine::LayerMask::nameToLayer("Player"));
  ASSERT_NE(db->camOnLoad.get(), nullptr);
  EXPECT_TRUE(db->camOnLoad->isSet);
}

TEST_F(MapLoadTest, TheArrivalPointFollowsThePortAndTheKind) {
  enterWorld();
  // Port -1, kind 0: the feet exactly at the given point (clear of the
  // valley's monsters, who bite whoever stands where they walk).
  load(0, -1, 0, {12.0f, 3.0f, 0.0f});
  EXPECT_EQ(sceneName(), "map0");
  EXPECT_NEAR(feet().x, 12.0f, 1e-3f);
  EXPECT_NEAR(feet().y, 3.0f, 0.02f) << "on the ground, Box2D's skin apart";
  // Kind 1: at one of the spawn points of the map's people. Looked at as the
  // map is ready: a monster of the valley walking by may knock the player
  // aside afterwards.
  float arrivedX = 0.0f;
  // The subscriber writes to a local variable by reference, so it must be removed under the same
  // key before the test returns.
  maps->endMapChange.subscribe(this, "arrival", [&] { arrivedX = feet().x; });
  load(2, -1, 1, {20.0f, 3.0f, 0.0f});
  maps->endMapChange.unsubscribe(this, "arrival");
  engine::GameObject* spawns = scene().find("ALLYSPAWNPOINTS");
  ASSERT_NE(spawns, nullptr);
  // Which spawn point is taken is left open, so a match with any child will do. The given x of 20
  // plays no part for kind 1 here.
  bool atOne = false;
  for (int n = 0; n < spawns->childCount(); ++n)
    atOne = atOne || std::fabs(spawns->child(n)->transform().position().x - arrivedX) < 1e-3f;
  EXPECT_TRUE(atOne) << "feet at x " << arrivedX;
  // Through exit 4 (map 2 to map 3): at the spawn point of exit 4 in map 3,
  // across as the map is ready (a monster there may lift it aside).
  maps->endMapChange.subscribe(this, "arrival", [&] { arrivedX = feet().x; });
  // The given point is the origin, so landing at exit 4 shows that a port the map has goes before
  // that point.
  load(3, 4, 0, {});
  maps->endMapChange.unsubscribe(this, "arrival");
  EXPECT_NEAR(arrivedX, spawnOf(4).x, 1e-3f);
  EXPECT_NEAR(feet().y, spawnOf(4).y, 0.02f);
  // A port the new map does not have: the given point.
  load(0, 9, 0, {30.0f, 3.0f, 0.0f});
  EXPECT_NEAR(feet().x, 30.0f, 1e-3f) << feet().y;
}

TEST_F(MapLoadTest, ABlowTakenAsTheLoadBeganDoesNotKnockThePlayerAboutInTheNewMap) {
  enterWorld();
  // Struck in Willow Town just as the way to map 3 opens: the player arrives
  // standing at the spawn point of exit 4, not thrown back from it.
  maps->LoadMap(maps->getMap(3), 4, 0, {}, false);
  // Both are set after LoadMap has returned, so the blow is pending while the map changes. The
  // place alone could hide a hit that takes effect a frame later, which is why the state and the
  // flag are checked too.
  player()->isHit = true;
  player()->dmgForce = {-player()->defaultForce.x, 0.0f, 0.0f};
  ASSERT_TRUE(untilLoaded());
  EXPECT_NEAR(feet().x, spawnOf(4).x, 1e-3f);
  EXPECT_NE(player()->currentState, controlState::takedmg);
  EXPECT_FALSE(player()->isHit);
}

TEST_F(MapLoadTest, TheChangeIsAnnouncedAndTheBarNeverPassesNinetyWhileLoading) {
  enterWorld();
  int started = 0, ended = 0;
  bool cameraReady = false;
  maps->startMapChange.subscribe(this, "count", [&] { ++started; });
  maps->endMapChange.subscribe(this, "count", [&] {
    ++ended;
    // By now the camera follows the player inside the new map's bounds.
    const engine::FollowCamera* main = db->camOnLoad->vcamMain.get();
    cameraReady = main && main->followTarget() == &player()->gameObject() && main->confinerBounds().has_value();
  });
  const int playerLayer = engine::LayerMask::nameToLayer("Player");
  maps->LoadMap(maps->getMap(0), -1, 0, {10.0f, 3.0f, 0.0f}, false);
  // No frame has run yet: LoadMap itself must raise the event, clear mapLoaded and take the player
  // off its layer.
  EXPECT_EQ(started, 1) << "raised before LoadMap returns";
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(db->mapLoaded);
  EXPECT_NE(player()->gameObject().layer, playerLayer);
  std::vector<std::string> shown;
  canvasManager* screen = db->canvas.get();
  // The second condition caps the wait at 1000 frames, so a load that hangs fails the assertion
  // after the loop instead of running forever.
  while (ended == 0 && shown.size() < 1000) {
    frames(1);
    // The frame in which the change ends is left out, since the bar then reads 100% and would
    // break the limit of 90.
    if (ended == 0) {
      shown.push_back(screen->transitionText());
      // The layer is checked only while the player's object is switched off, as the loop also sees
      // frames in which it is active.
      if (!player()->gameObject().activeSelf()) {
        EXPECT_EQ(player()->gameObject().layer, engine::LayerMask::nameToLayer("Default")) << "while loading";
      }
    }
  }
  ASSERT_EQ(ended, 1);
  EXPECT_TRUE(cameraReady);
  EXPECT_TRUE(db->mapLoaded);
  for (const std::string& text : shown) {
    // std::stoi throws on an empty text, so those are skipped. It stops at the first character
    // that is no digit and reads "45%" as 45.
    if (text.empty()) continue;
    EXPECT_LE(std::stoi(text), 90) << text;
  }
  // Without at least three texts shown, the limit above could pass with nothing to check.
  EXPECT_GE(std::count_if(shown.begin(), shown.end(), [](const std::string& t) { return !t.empty(); }), 3);
  EXPECT_EQ(screen->transitionText(), "100%");
  EXPECT_FALSE(screen->transitionShown());
  EXPECT_EQ(player()->gameObject().layer, playerLayer);
  EXPECT_NEAR(feet().x, 10.0f, 1e-3f) << "placed before endMapChange";
  // Both subscribers hold references to locals of this test and must not outlive it.
  maps->startMapChange.unsubscribe(this, "count");
  maps->endMapChange.unsubscribe(this, "count");
}

TEST_F(MapLoadTest, TheMapBoundsComeFromTheCameraShape) {
  enterWorld();
  engine::GameObject* bounds = scene().find("CAMRESTRAINS");
  ASSERT_NE(bounds, nullptr);
  const auto* polygon = bounds->get<engine::PolygonCollider2D>();
  ASSERT_NE(polygon, nullptr);
  // The extremes start far outside the shape, so the first point replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (engine::Vec2 p : polygon->points()) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The polygon's points are relative to its object, so the object's position is added. In minMaxX
  // and minMaxY, x is the lower and y the upper end.
  const engine::Vec3 at = bounds->transform().position();
  EXPECT_FLOAT_EQ(db->minMaxX.x, at.x + minX);
  EXPECT_FLOAT_EQ(db->minMaxX.y, at.x + maxX);
  EXPECT_FLOAT_EQ(db->minMaxY.x, at.y + minY);
  EXPECT_FLOAT_EQ(db->minMaxY.y, at.y + maxY);
  EXPECT_FLOAT_EQ(db->minMaxX.x, 0.0f);
  EXPECT_FLOAT_EQ(db->minMaxY.y, 24.0f);
}

TEST_F(MapLoadTest, AChangeAskedForDuringALoadFollowsIt) {
  enterWorld();
  maps->LoadMap(maps->getMap(0), -1, 0, {10.0f, 3.0f, 0.0f}, false);
  frames(2);
  // Asked for two frames into the first load. The different x values tell the requests apart: 12
  // belongs to the second, 10 would mean that the first one placed the player last.
  maps->LoadMap(maps->getMap(2), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(sceneName(), "map2");
  EXPECT_EQ(maps->getCurrentMap()->index, 2);
  EXPECT_NEAR(feet().x, 12.0f, 1e-3f);
}

TEST_F(MapLoadTest, SignsReadTheLevelAndNameOfTheMapBehindTheirExit) {
  enterWorld();
  frames(3);
  engine::GameObject* signs = scene().find("INSPANEL");
  ASSERT_NE(signs, nullptr);
  // An empty sign layer would let the loop below pass without checking a thing.
  ASSERT_GT(signs->childCount(), 0);
  for (int n = 0; n < signs->childCount(); ++n) {
    // A sign names its exit by portIndex, and the exit knows the linked map, whose level and
    // translated name make up the text, such as "LV 0 Willow Town".
    const int index = signs->child(n)->get<PortPanel>()->portIndex;
    const auto linked = exitObject(index)->get<Port>()->linkMapOb;
    const std::string expected = "LV " + std::to_string(linked->level) + " " +
                                 *engine::StringTables::current()->findEntry("map", linked->mapName);
    EXPECT_EQ(signs->child(n)->child(1)->get<engine::WorldText>()->text(), expected);
  }
}

TEST_F(MapLoadTest, EveryMapOfTheWorldLoadsCleanlyWithItsExitsAndSigns) {
  enterWorld();
  // Started after the world is entered and read once at the end, so it gathers the errors of all
  // the loads in the loop.
  engine::LogCapture log;
  for (const auto& m : maps->map) {
    maps->LoadMap(m, -1, 1, {}, false);
    ASSERT_TRUE(untilLoaded()) << m->sceneName;
    EXPECT_EQ(sceneName(), m->sceneName);
    engine::GameObject* ports = scene().find("PORT");
    ASSERT_NE(ports, nullptr) << m->sceneName;
    EXPECT_EQ(ports->childCount(), static_cast<int>(m->linkedMaps.size())) << m->sceneName;
    for (int n = 0; n < ports->childCount(); ++n) {
      const Port* exit = ports->child(n)->get<Port>();
      ASSERT_NE(exit, nullptr);
      ASSERT_NE(exit->linkMapOb, nullptr);
      EXPECT_NE(std::find(m->linkedMaps.begin(), m->linkedMaps.end(), exit->linkMapOb->index), m->linkedMaps.end());
    }
    engine::GameObject* signs = scene().find("INSPANEL");
    ASSERT_NE(signs, nullptr);
    for (int n = 0; n < signs->childCount(); ++n)
      EXPECT_EQ(signs->child(n)->child(1)->get<engine::WorldText>()->text().rfind("LV ", 0), 0u) << m->sceneName;
    // The ground top is the height of the map's respawn point (maps need not stand at the origin).
    EXPECT_GE(feet().y, m->respawnPoint[1] - 1.0f) << m->sceneName << ": the player stands on the ground";
  }
  const auto errors = log.lines(engine::LogLevel::error);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A small map file of our own, in a content folder of its own.
class FaultyMapTest : public MapLoadTest {
 protected:
  // The real folder is put back before the base fixture is taken down, even when a test stopped
  // early.
  void TearDown() override {
    engine::ContentFolder::set(real);
    MapLoadTest::TearDown();
  }
  // Loads the map file written from `layers` (a JSON list) as a new map record.
  void loadOwnMap(const std::string& layers, int kind, engine::Vec3 at) {
    std::filesystem::create_directories(folder.path() / "content" / "maps");
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before LoadMap asks for it.
    std::ofstream(folder.path() / "content" / "maps" / "own.tmj")
        << R"({"width":40,"height":12,"tilewidth":16,"tileheight":16,"orientation":"orthogonal","layers":)" << layers
        << "}";
    auto own = std::make_shared<MapObject>();
    own->sceneName = "own";
    own->mapName = "willowtown";
    // Taken before the push, so the new record's index equals its place in the list.
    own->index = static_cast<int>(maps->map.size());
    own->respawnPoint = {7.0f, 2.0f, 0.0f};
    maps->map.push_back(own);
    // The folder is switched for the LoadMap call alone, so the map file has to be read before
    // that call returns. Other content is found in the real folder again while the load goes on.
    engine::ContentFolder::set(folder.path() / "content");
    maps->LoadMap(own, -1, kind, at, false);
    engine::ContentFolder::set(real);
  }
  static std::string ground() {
    std::string data;
    // 40 by 12 makes 480 cells, row by row from the top. Cells from 400 on are solid, which is the
    // two lowest rows, so the ground's top lies at height 2, where the respawn point is.
    for (int n = 0; n < 40 * 12; ++n) data += (n ? "," : "") + std::string(n >= 40 * 10 ? "1" : "0");
    return R"({"type":"tilelayer","name":"Ground","width":40,"height":12,"data":[)" + data +
           R"(],"properties":[{"name":"physicsLayer","value":"Ground"}]})";
  }
  std::filesystem::path real = engine::ContentFolder::path();
};

TEST_F(FaultyMapTest, AMapWithoutItsNamedObjectsStillLoadsWithFallbacks) {
  enterWorld();
  engine::LogCapture log;
  // The given x is 3 and the record's respawn x is 7, so the landing place shows which fallback
  // was used.
  loadOwnMap("[" + ground() + "]", 1, {3.0f, 2.0f, 0.0f});
  // Three lookups give up after 5 s each: the load ends, it does not hang.
  ASSERT_TRUE(untilLoaded(1400));
  EXPECT_EQ(sceneName(), "own");
  const auto errors = log.lines(engine::LogLevel::error);
  // The names are searched for with their quotation marks, so a longer name that contains one of
  // them does not count.
  auto told = [&](const std::string& what) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(told("\"PORT\""));
  EXPECT_TRUE(told("\"CAMRESTRAINS\""));
  EXPECT_TRUE(told("\"ALLYSPAWNPOINTS\""));
  EXPECT_TRUE(told("\"INSPANEL\""));
  // Bounds from the tiles; no spawn points: the map's respawn point.
  EXPECT_FLOAT_EQ(db->minMaxX.x, 0.0f);
  EXPECT_FLOAT_EQ(db->minMaxX.y, 40.0f);
  EXPECT_FLOAT_EQ(db->minMaxY.y, 12.0f);
  EXPECT_NEAR(feet().x, 7.0f, 1e-3f);
  EXPECT_TRUE(db->mapLoaded);
}

TEST_F(FaultyMapTest, KindOneWithNoSpawnChildrenUsesTheGivenPointAndASignForNoExitStaysEmpty) {
  enterWorld();
  const std::string exits =
      R"({"type":"objectgroup","name":"PORT","objects":[{"id":1,"name":"0","x":600,"y":160,"polyline":[{"x":0,"y":0},{"x":0,"y":-64}],)"
      R"("properties":[{"name":"index","value":0},{"name":"linkMap","value":15},{"name":"layer","value":"Port"},{"name":"trigger","value":true}]}]})";
  // Sign "a" belongs to exit 0 of the layer above; sign "b" asks for exit 7, which this map does
  // not have.
  const std::string signs =
      R"({"type":"objectgroup","name":"INSPANEL","objects":[{"id":2,"name":"a","x":560,"y":160,"point":true,"properties":[{"name":"portIndex","value":0}]},)"
      R"({"id":3,"name":"b","x":100,"y":160,"point":true,"properties":[{"name":"portIndex","value":7}]}]})";
  // The layer is there but has no children. That leads to the given point, x 5, whereas the
  // missing layer in the test before led to the respawn point, x 7.
  const std::string spawns = R"({"type":"objectgroup","name":"ALLYSPAWNPOINTS","objects":[]})";
  // The corners are relative to (320, 96) and reach 320 across and 96 up and down, so they span
  // 640 by 192 pixels, the whole map of 40 by 12 tiles.
  const std::string bounds =
      R"({"type":"objectgroup","name":"CAMERA","objects":[{"id":4,"name":"CAMRESTRAINS","x":320,"y":96,"polygon":[{"x":320,"y":-96},{"x":320,"y":96},{"x":-320,"y":96},{"x":-320,"y":-96}]}]})";
  loadOwnMap("[" + ground() + "," + exits + "," + signs + "," + spawns + "," + bounds + "]", 1, {5.0f, 2.0f, 0.0f});
  ASSERT_TRUE(untilLoaded(600));
  EXPECT_NEAR(feet().x, 5.0f, 1e-3f);
  engine::GameObject* a = scene().find("a");
  engine::GameObject* b = scene().find("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->child(1)->get<engine::WorldText>()->text(), "LV 0 Willow Town");
  EXPECT_EQ(b->child(1)->get<engine::WorldText>()->text(), "");
}

}  // namespace
