#pragma once
// The game in a window under the dummy driver at 640×360, on its first
// scene; every frame's picture is kept in `pixels`. Set CULTIVATION_ART_DIR
// to keep the pictures `keep` names.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/BeginScene.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "support/EmptyWorld.h"

namespace testing_support {

class GameWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 640;
  static constexpr int kWindowHeight = 360;

  void SetUp() override {
    registerScenes(engine.scene());
    ASSERT_TRUE(engine.scene().loadNow(kBeginScene));
    keepThePopulationOut();
    engine.addDrawPass(9000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
  }
  // Frames until start-up has opened the title.
  void untilTitle() { ASSERT_TRUE(untilStartedUp([this] { step(1); })); }
  // From the title into the world at the keyboard: a new character in slot 0
  // (or the slot's stored game).
  void enterThroughTitle() { ASSERT_TRUE(enterThroughTitleMenu(engine, [this] { step(1); })); }
  void step(int frames) {
    for (int k = 0; k < frames; ++k) engine.step(1.0f / 50.0f);
  }
  void keep(const char* name) const {
    if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir)
      savePng(pixels, kWindowWidth, kWindowHeight, std::filesystem::path(dir) / name);
  }

  TempFolder folder;
  engine::Engine engine{softwareWindowOptions(folder.path(), kWindowWidth, kWindowHeight)};
  std::vector<std::uint32_t> pixels;
};

}  // namespace testing_support
