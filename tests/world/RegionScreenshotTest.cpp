/*
 * Runs the game at two window sizes and judges its pictures by counting distinct colours in bands
 * of rows, which tells a painted scene from a few flat fills. The fixture brings the game to the
 * title, and a draw pass copies the frame into a buffer that the colour counts and the optional
 * PNG files both read. A test therefore steps first and looks afterwards, since it sees the last
 * frame drawn. Map changes take several frames, so the region tests wait for the load to end,
 * while the loading screen test looks in the middle of one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/EmptyWorld.h"
#include "support/EnterWorld.h"
#include "support/Screenshots.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// The game in a window of the size given under the dummy driver, drawn in
// software with its interface, on the title after start-up. Set
// CULTIVATION_ART_DIR to keep the pictures.
template <int Width, int Height>
class WindowAt : public ::testing::Test {
 public:
  // The template arguments are repeated as constants so that the shared title check can read the
  // size through the fixture it is given.
  static constexpr int kWidth = Width;
  static constexpr int kHeight = Height;

  void SetUp() override {
    registerScenes(engine.scene());
    ASSERT_TRUE(engine.scene().loadNow(kBeginScene));
    testing_support::keepThePopulationOut();
    // Registered before the first step, so the frames of the start-up already fill the buffer that
    // the colour counts index into.
    engine.addDrawPass(9000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
    ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
    testing_support::startInWillowTown(*db());
  }
  void enterTheWorld() {
    db()->enterScene();
    untilLoaded();
  }
  void step(int frames) {
    // A fixed step of 0.02 s ties waits to game time, not to the speed of the machine: 20 frames
    // are 0.4 s.
    for (int k = 0; k < frames; ++k) engine.step(1.0f / 50.0f);
  }
  static everythingDatabase* db() { return everythingDatabase::i; }
  bool loaded() const { return db() && db()->mapLoaded && !db()->map->isLoading(); }
  void untilLoaded() {
    // Gives up after 400 frames, 8 s of game time, without failing by itself, so callers assert
    // loaded() where they depend on it.
    for (int n = 0; n < 400 && !loaded(); ++n) step(1);
  }
  void keep(const std::string& name) const {
    // With the variable unset or empty no file is written, and the colour checks run all the same.
    if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir)
      testing_support::savePng(pixels, kWidth, kHeight, std::filesystem::path(dir) / name);
  }
  // Distinct colours in a band of rows of the last frame.
  size_t coloursIn(int top, int bottom) const {
    // Rows run from top up to but not including bottom. For the lowest quarter of a 1280 by 720
    // frame these are rows 540 to 719, 230400 pixels reduced to their distinct values.
    std::set<std::uint32_t> colours;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x) colours.insert(pixels[static_cast<size_t>(y * kWidth + x)]);
    return colours.size();
  }

  testing_support::TempFolder folder;
  // Declared after the folder because its options take the folder's path, and before the
  // interface, which is built on the engine. Destruction runs the other way round.
  engine::Engine engine{testing_support::softwareWindowOptions(folder.path(), kWidth, kHeight)};
  engine::ui::UiSystem ui{engine};
  std::vector<std::uint32_t> pixels;
};

class RegionScreenshotTest : public WindowAt<1280, 720> {};
class SmallWindowScreenshotTest : public WindowAt<960, 540> {};

// The title menu stands over the town street of the loading screen.
template <class Fixture>
void expectTheTitleOverTheStreet(Fixture& t, const std::string& picture) {
  t.step(20);
  t.keep(picture);
  EXPECT_GT(t.coloursIn(t.kHeight * 3 / 4, t.kHeight), 40u) << "the street behind the buttons";
}

TEST_F(RegionScreenshotTest, TheTitleMenuStandsOverTheTownStreet) { expectTheTitleOverTheStreet(*this, "title_1280.png"); }
TEST_F(SmallWindowScreenshotTest, TheTitleMenuStandsOverTheTownStreet) { expectTheTitleOverTheStreet(*this, "title_960.png"); }

TEST_F(SmallWindowScreenshotTest, WillowTownIsDrawnAt960By540) {
  enterTheWorld();
  ASSERT_TRUE(loaded());
  step(60);
  keep("region_town_960.png");
  EXPECT_GT(coloursIn(kHeight * 3 / 4, kHeight), 40u);
}

// A region's look: a map of it, where the player stands to see it.
struct RegionView {
  // The map index may repeat, as 15 does for the town and its east gates, but the region text
  // names both the picture and the test case and so has to be unique.
  int map;
  const char* region;
  float x;
};

// The base is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class RegionViewTest : public WindowAt<1280, 720>, public ::testing::WithParamInterface<RegionView> {};

TEST_P(RegionViewTest, TheRegionIsDrawnWithItsOwnGroundAndProps) {
  const RegionView& c = GetParam();
  enterTheWorld();
  ASSERT_TRUE(loaded());
  db()->map->LoadMap(db()->map->getMap(c.map), -1, 0, {c.x, 12.0f, 0.0f}, false);
  // Lets the change get under way first, so that the wait below does not end on the loaded state
  // of the map before.
  step(2);
  untilLoaded();
  ASSERT_TRUE(loaded());
  step(40);
  keep(std::string("region_") + c.region + ".png");
  // The ground band and the scenery band are pictures, not a few flat colours.
  EXPECT_GT(coloursIn(kHeight * 3 / 4, kHeight), 60u) << "the ground is drawn";
  EXPECT_GT(coloursIn(kHeight / 3, kHeight * 3 / 4), 100u) << "the props and hills are drawn";
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionViewTest,
                         ::testing::Values(RegionView{15, "town", 30.0f}, RegionView{0, "bamboo", 20.0f},
                                           RegionView{3, "forest", 50.0f}, RegionView{6, "mountain", 54.0f},
                                           RegionView{10, "snow", 36.0f}, RegionView{2, "swamp", 24.0f},
                                           RegionView{13, "arena", 12.0f}, RegionView{7, "ash", 58.0f},
                                           RegionView{15, "town_east_gates", 80.0f}, RegionView{4, "mountain_pass", 24.0f}),
                         [](const ::testing::TestParamInfo<RegionView>& info) { return std::string(info.param.region); });

TEST_F(RegionScreenshotTest, TheLoadingScreenShowsTheTownStreetPicture) {
  enterTheWorld();
  db()->map->LoadMap(db()->map->getMap(0), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  // Stops a few frames into the change, while the transition still covers the screen; waiting for
  // the load here would photograph the map instead.
  step(3);
  ASSERT_NE(db()->canvas.get(), nullptr);
  ASSERT_TRUE(db()->canvas->transitionShown());
  keep("loading_1280.png");
  EXPECT_GT(coloursIn(0, kHeight), 200u) << "a painted picture behind the bar";
  untilLoaded();
}

}  // namespace
