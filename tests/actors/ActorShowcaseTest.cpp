/*
 * Runs a whole engine in a small software window, loads the showcase scene and steps it frame by
 * frame with no input from the test. Each frame adds the actors' current states to per-name sets,
 * while a late draw pass copies the picture into a shared pixel buffer. The checks after the loop
 * read what those sets and the last frame have gathered, so the order of states does not matter,
 * only that each one occurred.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "actors/ActorShowcase.h"
#include "actors/Controller2D.h"
#include "art/ArtPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawing.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// The two cultivators of the test map go through the basic states on their
// own bodies; set CULTIVATION_ART_DIR to keep a screenshot.
TEST(ActorShowcaseTest, TwoCultivatorsLiveThroughTheBasicStatesOnTheTestMap) {
  // Declared before the engine so that it is destroyed after it.
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 640, 360);
  engine::Engine engine(options);
  ActorShowcase::registerScene(engine.scene());
  ASSERT_TRUE(engine.scene().loadNow(ActorShowcase::kSceneName));
  std::vector<std::uint32_t> pixels;
  // Overwritten on every drawn frame, so the buffer holds the latest picture only.
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  std::map<std::string, std::set<controlState>> seen;
  std::map<std::string, bool> landedCrouching;
  bool keptShot = false;
  // 1440 steps of 1/60 s, which is 24 seconds of game time.
  for (int n = 0; n < 60 * 24; ++n) {
    engine.step(1.0f / 60.0f);
    for (const char* name : {"Lin Feng", "Su Yue"}) {
      engine::GameObject* object = engine.scene().find(name);
      // Fatal, because the lines below dereference the object.
      ASSERT_NE(object, nullptr) << name;
      const auto* c = object->get<Controller2D>();
      seen[name].insert(c->currentState);
      if (c->landingcrouch) landedCrouching[name] = true;
      // Stays on the map: never below its lowest floor.
      EXPECT_GT(c->getFeet()->position().y, 0.9f) << name << " at " << c->getFeet()->position().x << " frame " << n;
    }
    const char* keep = std::getenv("CULTIVATION_ART_DIR");
    // The set keeps past states, so a first hit at frame 100 gives the shot at frame 105, the next
    // multiple of 7.
    if (keep && *keep && !keptShot && seen["Lin Feng"].count(controlState::takedmg) && n % 7 == 0) {
      art::Image shot(640, 360);
      shot.rgba = pixels;
      art::ArtPreview::savePng(shot, std::filesystem::path(keep) / "testmap.png");
      keptShot = true;
    }
  }
  for (const char* name : {"Lin Feng", "Su Yue"}) {
    SCOPED_TRACE(name);
    for (controlState s : {controlState::idle, controlState::move, controlState::jump, controlState::fall,
                           controlState::crouch, controlState::takedmg})
      EXPECT_TRUE(seen[name].count(s)) << static_cast<int>(s);
  }
  // A name never recorded reads as false here, since the map inserts a default.
  EXPECT_TRUE(landedCrouching["Lin Feng"]);
  // One 32-bit value per pixel of the window.
  ASSERT_EQ(pixels.size(), 640u * 360u);
  EXPECT_GT(engine.facility<engine::WorldDrawing>().drawnLastFrame(), 10);
}

}  // namespace
