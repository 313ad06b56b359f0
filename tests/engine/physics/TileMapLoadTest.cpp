/*
 * Steps a tile map load frame by frame and checks what the scene holds at each stage. A load
 * starts at zero progress, builds while frames run, and waits at 0.9 until allowActivation; the
 * next frame swaps the maps. The failure and cancel cases check that the old map, or the earlier
 * set of roots, survives.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapLoad.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::TileMapLoad;

class TileMapLoadTest : public testing_support::EngineTest {};

TEST_F(TileMapLoadTest, BuildsOverFramesHoldsAtNinetyAndReplacesTheOldMapButNotTheKeptObjects) {
  GameObject* old = GameObject::create("old map");
  GameObject* kept = GameObject::create("kept");
  kept->dontDestroyOnLoad();
  // The callback captures this by reference, so it is declared before the load and outlives it.
  int decorated = 0;
  auto load = TileMapLoad::start("testmap", engine::TileMap::pathOf("testmap"),
                                 [&](GameObject& root, const engine::TileMap& map) {
                                   ++decorated;
                                   EXPECT_FALSE(root.activeSelf()) << "dressed while still inactive";
                                   EXPECT_EQ(map.name, "testmap");
                                 });
  float last = load->progress();
  EXPECT_EQ(last, 0.0f);
  for (int n = 0; n < 10; ++n) {
    frames(1);
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "held until activation is allowed";
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(decorated, 1);
  EXPECT_NE(scene().find("old map"), nullptr);
  EXPECT_EQ(scene().find("PORT"), nullptr) << "nothing of the new map is live yet";
  load->allowActivation();
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scene().name(), "testmap");
  EXPECT_NE(scene().find("PORT"), nullptr);
  EXPECT_EQ(scene().find("old map"), nullptr);
  EXPECT_NE(scene().find("kept"), nullptr);
  frames(1);
  EXPECT_EQ(scene().roots().size(), 2u) << "the kept object and the new map";
  (void)old;
}

TEST_F(TileMapLoadTest, AMissingOrBrokenFileFailsAndTheOldMapStays) {
  GameObject::create("old map");
  // The temporary stream closes at the end of the statement, so the truncated JSON is on disk
  // before a load opens it.
  std::ofstream(folder.path() / "broken.tmj") << "{\"width\": 3";
  for (const std::filesystem::path& file : {folder.path() / "nothing.tmj", folder.path() / "broken.tmj"}) {
    engine::LogCapture log;
    auto load = TileMapLoad::start("bad", file);
    // Activation is allowed up front, so a load that is done here has ended by failing, not by
    // waiting at the hold.
    load->allowActivation();
    frames(4);
    EXPECT_TRUE(load->isDone()) << file;
    EXPECT_TRUE(load->failed()) << file;
    EXPECT_NE(load->error().find(file.string()), std::string::npos) << load->error();
    EXPECT_FALSE(log.lines(engine::LogLevel::error).empty());
    EXPECT_NE(scene().find("old map"), nullptr);
  }
}

TEST_F(TileMapLoadTest, DroppingTheLoadCancelsItAndLeavesNothingBehind) {
  auto load = TileMapLoad::start("testmap", engine::TileMap::pathOf("testmap"));
  frames(5);
  // By the fifth frame the inactive new root is already counted, which is why dropping the load
  // must lower the count by exactly one.
  const size_t roots = scene().roots().size();
  load.reset();
  frames(2);
  EXPECT_EQ(scene().roots().size(), roots - 1) << "the half-built map is gone";
}

}  // namespace
