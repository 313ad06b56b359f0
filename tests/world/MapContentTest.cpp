/*
 * Checks the world's map data from two sides: the content as it stands must load and pass its
 * checks, and a copy damaged in one place must give a fault that names that place. The fixture
 * loads the real maps before each test, and the tests on counts, facilities, monsters and routes
 * read that list. The fault tests write an altered copy into a temporary folder, then give that
 * same folder to the load and to the check. The content folder itself is read and never written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "world/MapContent.h"
#include "world/MapObject.h"
#include "support/FaultLines.h"

namespace {

namespace fs = std::filesystem;

class MapContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = engine::ContentFolder::path();
    maps = mapContent::load(content);
  }
  // A copy of the content's map files and name table, with world.json as given.
  fs::path mutatedCopy(const nlohmann::json& world) {
    // The root is the same folder on every call within a test, so a loop over cases writes over
    // the files of the case before.
    const fs::path root = folder.path();
    fs::create_directories(root / "maps");
    fs::create_directories(root / "loc" / "en");
    // Overwriting also puts back a map file that an earlier pass of the same test has changed.
    for (const auto& entry : fs::directory_iterator(content / "maps"))
      fs::copy_file(entry.path(), root / "maps" / entry.path().filename(), fs::copy_options::overwrite_existing);
    fs::copy_file(content / "loc" / "en" / "map.json", root / "loc" / "en" / "map.json", fs::copy_options::overwrite_existing);
    // This must follow the loop, which has just copied the original world.json here. The unnamed
    // stream closes at the end of the statement, so the file is complete before a caller loads it.
    std::ofstream(root / "maps" / "world.json") << world.dump();
    return root;
  }
  // Parses the file anew on each call, so one case's damage does not carry over into the next.
  nlohmann::json world() const {
    std::ifstream in(content / "maps" / "world.json");
    return nlohmann::json::parse(in);
  }
  static bool mentions(const std::vector<std::string>& faults, const std::string& what) {
    return testing_support::mentions(faults, what);
  }

  testing_support::TempFolder folder;
  fs::path content;
  // A map's place in this list is its index: the tests write maps[15] for town 15 and use a
  // route's answer as the next place.
  std::vector<std::shared_ptr<MapObject>> maps;
};

TEST_F(MapContentTest, TheWorldHasSixteenSoundMaps) {
  ASSERT_EQ(maps.size(), 16u);
  const auto faults = mapContent::check(maps, content);
  // The message is built only when the expectation fails, and then the list has a first fault to
  // show.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(maps[1]->mapName, "atrainingcourt");
  EXPECT_EQ(maps[5]->mapName, "ainnersect");
  for (int respawn : {15, 8, 9}) EXPECT_TRUE(maps[static_cast<size_t>(respawn)]->hasFacility(playerRespawn)) << respawn;
  EXPECT_TRUE(maps[12]->hasFacility(enemyTour));
  EXPECT_TRUE(maps[13]->hasFacility(pvpTour));
  EXPECT_TRUE(maps[14]->hasFacility(teamTour));
  EXPECT_TRUE(maps[8]->hasFacility(auction) && maps[8]->hasFacility(tower) && maps[8]->hasFacility(submimssionpanel));
  EXPECT_EQ(maps[11]->level, 100);
}

TEST_F(MapContentTest, WildMapsHoldThreeToFiveKindsWithOneBoss) {
  for (const auto& m : maps) {
    if (m->enemy.empty()) continue;
    if (m->mapName == "atrainingcourt") {
      // The court trains: a few kinds, no boss.
      EXPECT_GE(m->enemy.size(), 2u);
      EXPECT_TRUE(std::none_of(m->enemy.begin(), m->enemy.end(), [](const enemyData& e) { return e.isBoss; }));
      continue;
    }
    EXPECT_GE(m->enemy.size(), 3u) << m->mapName;
    EXPECT_LE(m->enemy.size(), 5u) << m->mapName;
    EXPECT_EQ(std::count_if(m->enemy.begin(), m->enemy.end(), [](const enemyData& e) { return e.isBoss; }), 1)
        << m->mapName;
  }
  // Map 0 must hold monsters, so the loop above cannot pass by skipping every map.
  EXPECT_TRUE(maps[15]->enemy.empty());
  EXPECT_FALSE(maps[0]->enemy.empty());
}

// findPathTo gives the next map on the way, not the whole way, so the loop asks again from each
// map it reaches. The limit of 20 entries ends the loop if the routes ever run in a circle; the
// comparison then fails instead of the test hanging.
TEST_F(MapContentTest, RoutesLeadAlongShortestWays) {
  // From town 15 to heaven's gate (11): 15, 0, 2, 3, 8, 4, 5, 6, 9, 7, 10, 11.
  std::vector<int> way{15};
  while (way.back() != 11 && way.size() < 20) way.push_back(maps[static_cast<size_t>(way.back())]->findPathTo(11));
  EXPECT_EQ(way, (std::vector<int>{15, 0, 2, 3, 8, 4, 5, 6, 9, 7, 10, 11}));
  // The answer 8 is the first step from 13 towards 14, not a distance.
  EXPECT_EQ(maps[13]->findPathTo(14), 8);
  // On the way above, map 8 is four steps from town 15 and map 9 is eight, so 8 is the nearer.
  EXPECT_EQ(maps[15]->nearestMap({8, 9}), 8);
}

TEST_F(MapContentTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*mutate)(nlohmann::json&);
    const char* fault;
  };
  // Each case breaks one thing. Erasing a row leaves 15 of the 16 that are needed; the detour
  // sends town 15 to map 12 on its way to 11, where the right first step is 0.
  const Case cases[] = {
      {"index", [](nlohmann::json& w) { w[3]["index"] = 7; }, "entry 3, field \"index\""},
      {"name", [](nlohmann::json& w) { w[2]["mapName"] = "nowhere"; }, "entry 2, field \"mapName\""},
      {"file", [](nlohmann::json& w) { w[4]["sceneName"] = "missing"; }, "maps/missing.tmj"},
      {"rows", [](nlohmann::json& w) { w[6]["routeTable"].erase(2); }, "entry 6, field \"routeTable\": holds 15 rows"},
      {"detour", [](nlohmann::json& w) { w[15]["routeTable"][11]["forwardToMap"] = 12; },
       "routeTable\"[11].forwardToMap: 12 is not a neighbour on a shortest way"},
  };
  for (const Case& c : cases) {
    nlohmann::json w = world();
    c.mutate(w);
    const fs::path root = mutatedCopy(w);
    engine::LogCapture quiet;
    const auto loaded = mapContent::load(root);
    // Even a damaged world loads all its maps. The faults looked for here come from the check, not
    // from a map being dropped.
    ASSERT_EQ(loaded.size(), 16u) << c.what;
    const auto faults = mapContent::check(loaded, root);
    EXPECT_TRUE(mentions(faults, c.fault)) << c.what << ": " << (faults.empty() ? "no fault" : faults.front());
  }
}

// One changed number breaks three rules: exit 5 finds no partner in map 15, map 15's exit 1 loses
// the partner it had, and the object's name no longer equals its index.
TEST_F(MapContentTest, AnExitWithoutItsPartnerIsAFault) {
  nlohmann::json w = world();
  const fs::path root = mutatedCopy(w);
  // Map 1's only exit now says it is exit 5, which town 15 does not have.
  std::ifstream in(root / "maps" / "map1.tmj");
  nlohmann::json tmj = nlohmann::json::parse(in);
  in.close();
  // The loops go by reference; with copies the change would never reach the text written back
  // below.
  for (auto& layer : tmj["layers"])
    if (layer["name"] == "PORT")
      for (auto& p : layer["objects"][0]["properties"])
        if (p["name"] == "index") p["value"] = 5;
  std::ofstream(root / "maps" / "map1.tmj") << tmj.dump();
  engine::LogCapture quiet;
  const auto faults = mapContent::check(mapContent::load(root), root);
  EXPECT_TRUE(mentions(faults, "maps/map1.tmj: exit 5: map 15 has no exit 5 leading back"));
  EXPECT_TRUE(mentions(faults, "maps/map15.tmj: exit 1: map 1 has no exit 1 leading back"));
  EXPECT_TRUE(mentions(faults, "maps/map1.tmj: PORT.objects[0].name: must be its index, 5"));
}

TEST_F(MapContentTest, AVillageWithoutItsPeopleOrItsMonstersIsAFault) {
  for (const char* side : {"NPC", "ENEMY"}) {
    // A fresh copy for each side, so the people emptied in the first pass are back when the
    // monsters are emptied in the second.
    const fs::path root = mutatedCopy(world());
    std::ifstream in(root / "maps" / "map2.tmj");
    nlohmann::json tmj = nlohmann::json::parse(in);
    in.close();
    for (auto& layer : tmj["layers"])
      if (layer["name"] == side) layer["objects"] = nlohmann::json::array();
    std::ofstream(root / "maps" / "map2.tmj") << tmj.dump();
    engine::LogCapture quiet;
    const auto faults = mapContent::check(mapContent::load(root), root);
    EXPECT_TRUE(mentions(faults, std::string("map2.tmj: MapBasis object \"village\": a village needs its people under \"NPC\" "
                                             "and its monsters under \"ENEMY\"; \"") +
                                     side + "\" holds none"))
        << side << ": " << (faults.empty() ? "no fault" : faults.front());
  }
}

TEST_F(MapContentTest, AnUnreadableWorldFileGivesNoMapsAndOneFault) {
  std::ofstream(folder.path() / "broken.json") << "[";
  fs::create_directories(folder.path() / "maps");
  std::ofstream(folder.path() / "maps" / "world.json") << "{ not json";
  engine::LogCapture quiet;
  std::vector<std::string> faults;
  // Broken JSON must come back as an empty list with its fault in the second argument, not as an
  // exception.
  EXPECT_TRUE(mapContent::load(folder.path(), &faults).empty());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("maps/world.json"), std::string::npos) << faults[0];
}

}  // namespace
