#pragma once
// The game in a window under the dummy driver at 640×360, on its first
// scene; every frame's picture is kept in `pixels`. Set CULTIVATION_ART_DIR
// to keep the pictures `keep` names. GameWindowTest keeps the NPC population
// out of the world; InterfaceWindowTest keeps the whole population and adds
// the interface's UI system (canvases drawn, the pointer routed).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "support/EmptyWorld.h"
#include "world/MapManager.h"
#include "world/Spawner.h"
#include "support/EnterWorld.h"

namespace testing_support {

class GameWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 640;
  static constexpr int kWindowHeight = 360;

  enum class Population { keptOut, whole };
  explicit GameWindowTest(Population people = Population::keptOut) : population(people) {}

  void SetUp() override {
    registerScenes(engine.scene());
    ASSERT_TRUE(engine.scene().loadNow(kBeginScene));
    if (population == Population::keptOut) keepThePopulationOut();
    // The window tests play from Willow Town; the road from the title has its own.
    if (everythingDatabase::i) startInWillowTown(*everythingDatabase::i);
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
  // A key pressed for one frame (scripted after the frame's events are
  // polled), then let go for a frame.
  void tap(engine::Key key) {
    bool pending = true;
    const int hook = engine.addInputHook(0, [&] {
      if (pending) engine.input().press(key);
      pending = false;
    });
    step(1);
    engine.input().release(key);
    engine.removeHook(hook);
    step(1);
  }

  static everythingDatabase* db() { return everythingDatabase::i; }
  // The current map has loaded.
  bool loaded() const { return db() && db()->mapLoaded && !db()->map->isLoading(); }
  void untilLoaded(int limit = 400) {
    for (int n = 0; n < limit && !loaded(); ++n) step(1);
  }
  // Frames until the current map has loaded and its monsters are placed;
  // false when that takes more than 900.
  bool untilStanding() {
    for (int n = 0; n < 900; ++n) {
      step(1);
      const everythingDatabase* central = db();
      if (central && central->mapLoaded && !central->map->isLoading() && central->spw && !central->spw->isPopulating())
        return true;
    }
    return false;
  }
  void keep(const char* name) const {
    if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir)
      savePng(pixels, kWindowWidth, kWindowHeight, std::filesystem::path(dir) / name);
  }

  TempFolder folder;
  engine::Engine engine{softwareWindowOptions(folder.path(), kWindowWidth, kWindowHeight)};
  std::vector<std::uint32_t> pixels;

 private:
  Population population;
};

class InterfaceWindowTest : public GameWindowTest {
 protected:
  InterfaceWindowTest() : GameWindowTest(Population::whole) {}

  // A new character entered straight into the world of the started game:
  // false when its map has not loaded after 400 frames.
  bool enterTheWorld() {
    if (!db()) return false;
    db()->enterScene();
    untilLoaded(400);
    return db()->mapLoaded;
  }

  engine::ui::UiSystem ui{engine};
};

}  // namespace testing_support
