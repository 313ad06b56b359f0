/*
 * Runs the showcase scene in a 640 by 360 software window and checks the picture, the number of
 * world drawings and the music after 150 fixed steps.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <set>

#include "art/ArtPreview.h"
#include "art/ArtShowcase.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawing.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// The showcase runs in a window under the dummy driver and draws a full
// picture; set CULTIVATION_ART_DIR to keep a screenshot of it.
TEST(ArtShowcaseTest, DrawsTheSceneThroughTheMainCamera) {
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 640, 360);
  engine::Engine engine(options);
  art::ArtShowcase::registerScene(engine.scene());
  ASSERT_TRUE(engine.scene().loadNow(art::ArtShowcase::kSceneName));
  std::vector<std::uint32_t> pixels;
  // The pass replaces the vector each time it runs, so after the loop it holds the latest frame.
  // Were it left empty, the size check would end the test before colours are counted.
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  // 150 steps of 1/60 s make 2.5 seconds of game time.
  for (int n = 0; n < 150; ++n) engine.step(1.0f / 60.0f);
  ASSERT_EQ(pixels.size(), 640u * 360u);
  EXPECT_GT(engine.facility<engine::WorldDrawing>().drawnLastFrame(), 30);
  EXPECT_NE(engine::Audio::current().music(), nullptr);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 200u) << "a picture, not a flat fill";
  if (const char* keep = std::getenv("CULTIVATION_ART_DIR"); keep && *keep) {
    art::Image shot(640, 360);
    shot.rgba = pixels;
    art::ArtPreview::savePng(shot, std::filesystem::path(keep) / "showcase.png");
  }
}

}  // namespace
