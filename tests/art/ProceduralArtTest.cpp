/*
 * Checks the generated sprites, effects, monsters and sound folders against the lists of names the
 * art code gives for them. The fixture registers all art before each of its tests, which then walk
 * those lists and fetch sprites or controllers from the shared libraries by path, so a newly
 * listed name is checked without a change here. The animation tests play a state, advance the
 * animator by hand and then inspect the sprite left on the object's SpriteRenderer. The saving
 * tests come last, and the one that makes pictures for a person runs only when an output folder is
 * set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Animator.h"
#include "art/ArtPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "art/ProceduralArt.h"
#include "art/ProceduralSounds.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestSupport.h"
#include "toolbox/SoundManager.h"

namespace {

class ProceduralArtTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    art::ProceduralArt::registerEverything();
  }
  // Counts the pixels with an alpha above 100 inside the sprite's own rectangle. The texture may
  // hold other frames beside it, and those must not add to the count.
  static int opaque(const engine::Sprite& sprite) {
    int n = 0;
    const auto& pixels = sprite.texture->pixels();
    // The index goes through the full texture width, not the sprite's. In a texture 256 wide with
    // the rectangle at (64, 32), sprite pixel (1, 2) is at (32 + 2) * 256 + 64 + 1 = 8769.
    for (int y = 0; y < sprite.rect.h; ++y)
      for (int x = 0; x < sprite.rect.w; ++x)
        n += (pixels[static_cast<size_t>((sprite.rect.y + y) * sprite.texture->width() + sprite.rect.x + x)] & 0xFF) > 100;
    return n;
  }
};

// The sound manager loads its folders by name: the sounds must be made in
// exactly those.
TEST(ProceduralSoundsTest, SoundsAreMadeInTheFoldersTheSoundManagerLoads) {
  EXPECT_EQ(art::ProceduralSounds::effectFolders(), SoundManager::effectFolders());
}

TEST_F(ProceduralArtTest, EveryNamedSpriteIsDrawn) {
  auto& library = engine::SpriteLibrary::shared();
  struct Folder {
    const char* path;
    // A reference, so the list a Folder is built from has to outlive the loop over the folders.
    const std::vector<std::string>& names;
  };
  for (const Folder& folder : {Folder{"UI", art::ProceduralArt::uiSpriteNames()}, Folder{"Icons", art::ProceduralArt::iconNames()},
                               Folder{"Buff", art::ProceduralArt::buffIconNames()}}) {
    for (const std::string& name : folder.names) {
      const engine::SpritePtr sprite = library.sprite(std::string("MAINSPRITESHEET/Official/") + folder.path + "/" + name);
      // A missing sprite ends the test here, before the next line dereferences it.
      ASSERT_NE(sprite, nullptr) << folder.path << "/" << name;
      EXPECT_GT(opaque(*sprite), 30) << name;
    }
  }
  // These two are asked for by full path, whether or not the list of names holds them.
  EXPECT_NE(library.sprite("MAINSPRITESHEET/Official/UI/gold"), nullptr);
  EXPECT_NE(library.sprite("MAINSPRITESHEET/Official/UI/gold1"), nullptr);
  EXPECT_GT(library.sprite("MAINSPRITESHEET/Official/UI/panel")->borderLeft, 0.0f) << "panels stretch by nine slices";
}

TEST_F(ProceduralArtTest, DecorationsPlayEachEffectOnceAndSayWhenDone) {
  auto* object = engine::GameObject::create("decoration");
  object->add<engine::SpriteRenderer>()->sortingOrder = 1000;
  auto* animator = object->add<engine::Animator>();
  animator->setController(engine::AnimationLibrary::shared().controller(art::ProceduralArt::decorationControllerPath()));
  // From here on the test moves time itself through advance. Both play and advance have to work on
  // a disabled animator, as the sprite checks below rely on it.
  animator->setEnabled(false);
  int done = 0;
  animator->setEventHandler("disableOb", [&](const engine::AnimationEvent&) { ++done; });
  for (const std::string& effect : art::ProceduralArt::effectNames()) {
    animator->play(effect, 0);
    // Zero seconds is enough to put the first frame on the renderer. No effect may report its end
    // here, since done is never reset and must be exactly 1 after landsmoke.
    animator->advance(0.0f);
    ASSERT_NE(object->get<engine::SpriteRenderer>()->sprite, nullptr) << effect;
    EXPECT_GT(opaque(*object->get<engine::SpriteRenderer>()->sprite), 0) << effect;
  }
  animator->play("landsmoke", 0);
  // 30 steps of 0.05 s make 1.5 seconds, time enough for landsmoke to end. The steps after its end
  // must not fire the event again.
  for (int n = 0; n < 30; ++n) animator->advance(0.05f);
  EXPECT_EQ(done, 1);
  animator->play("onfire", 0);
  for (int n = 0; n < 30; ++n) animator->advance(0.05f);
  EXPECT_EQ(done, 1) << "follow effects loop until put away";
}

TEST_F(ProceduralArtTest, MonstersHaveTheirStates) {
  for (const std::string& monster : art::ProceduralArt::monsterNames()) {
    auto* object = engine::GameObject::create(monster);
    object->add<engine::SpriteRenderer>();
    auto* animator = object->add<engine::Animator>();
    animator->setController(engine::AnimationLibrary::shared().controller(art::ProceduralArt::monsterControllerPath(monster)));
    for (const char* state : {"idle", "move", "atk", "cast", "hit", "die"}) {
      animator->play(state, 0);
      // The step is kept to 0.01 s so that the state just played is still current when its name
      // and picture are checked.
      animator->advance(0.01f);
      EXPECT_EQ(animator->currentStateName(0), state) << monster;
      EXPECT_GT(opaque(*object->get<engine::SpriteRenderer>()->sprite), 40) << monster << " " << state;
    }
  }
}

// A monster's picture knows the clear margins around its figure, so a body
// box can be fitted to it; boss forms are drawn larger.
TEST_F(ProceduralArtTest, MonsterPicturesKnowTheMarginsAroundTheFigure) {
  for (const std::string& monster : art::ProceduralArt::monsterNames()) {
    SCOPED_TRACE(monster);
    const engine::SpritePtr avatar = engine::SpriteLibrary::shared().sprite(art::ProceduralArt::monsterAvatarPath(monster));
    ASSERT_NE(avatar, nullptr);
    const auto& pixels = avatar->texture->pixels();
    const int width = avatar->texture->width();
    // Any alpha above zero counts here, unlike the limit of 100 in opaque, because a margin has to
    // be free of even the faintest pixel.
    const auto opaqueAt = [&](int x, int y) { return (pixels[static_cast<size_t>((avatar->rect.y + y) * width + avatar->rect.x + x)] & 0xffu) != 0; };
    // The borders become inclusive edges of the figure. With a rectangle 32 wide, a left border of
    // 5 and a right border of 3, the figure spans columns 5 to 28.
    const int left = static_cast<int>(avatar->borderLeft), right = avatar->rect.w - 1 - static_cast<int>(avatar->borderRight);
    const int top = static_cast<int>(avatar->borderTop), bottom = avatar->rect.h - 1 - static_cast<int>(avatar->borderBottom);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    // A margin that is too wide leaves a pixel outside, and one that is too narrow leaves its edge
    // untouched. The two checks together pin each margin to the exact pixel.
    bool atLeft = false, atRight = false, atTop = false, atBottom = false, outside = false;
    for (int y = 0; y < avatar->rect.h; ++y)
      for (int x = 0; x < avatar->rect.w; ++x) {
        if (!opaqueAt(x, y)) continue;
        outside = outside || x < left || x > right || y < top || y > bottom;
        atLeft = atLeft || x == left;
        atRight = atRight || x == right;
        atTop = atTop || y == top;
        atBottom = atBottom || y == bottom;
      }
    EXPECT_FALSE(outside);
    EXPECT_TRUE(atLeft && atRight && atTop && atBottom) << "the margins touch the figure";
    // Fewer pixels per unit make a sprite larger in the world: 64 pixels span 2 units at 32 per
    // unit and 4 at 16. Boss forms must be below 32 and all others at 32 or above.
    EXPECT_EQ(avatar->pixelsPerUnit < 32.0f, art::ProceduralArt::isBossForm(monster));
  }
}

// CULTIVATION_ART_DIR may name a folder that is not there yet.
TEST_F(ProceduralArtTest, SavingAPictureMakesItsFolder) {
  // Two levels of folders are missing here, so a single call has to make both.
  const std::filesystem::path file = folder.path() / "art" / "sheets" / "one.png";
  art::Image image(4, 4);
  EXPECT_TRUE(art::ArtPreview::savePng(image, file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  // The temporary stream closes at the end of this statement, so a plain file already stands where
  // savePng needs a folder. The call must then return false and log the path once.
  std::ofstream(folder.path() / "taken") << "a file";
  engine::LogCapture log;
  EXPECT_FALSE(art::ArtPreview::savePng(image, folder.path() / "taken" / "two.png"));
  EXPECT_EQ(log.count("taken"), 1);
}

// Set CULTIVATION_ART_DIR to keep pictures of the effects, monsters and icons.
TEST_F(ProceduralArtTest, WritesPicturesForAPerson) {
  const char* keep = std::getenv("CULTIVATION_ART_DIR");
  // Unset and empty are treated alike. The skip also returns from the test, so keep is a usable
  // path in the lines below.
  if (!keep || !*keep) GTEST_SKIP() << "CULTIVATION_ART_DIR not set";
  auto& library = engine::SpriteLibrary::shared();
  engine::SpriteSheet icons;
  for (const std::string& name : art::ProceduralArt::uiSpriteNames()) icons.push_back(library.sprite("MAINSPRITESHEET/Official/UI/" + name));
  for (const std::string& name : art::ProceduralArt::iconNames()) icons.push_back(library.sprite("MAINSPRITESHEET/Official/Icons/" + name));
  for (const std::string& name : art::ProceduralArt::buffIconNames()) icons.push_back(library.sprite("MAINSPRITESHEET/Official/Buff/" + name));
  EXPECT_TRUE(art::ArtPreview::savePng(art::ArtPreview::sheetGrid(icons, 12, 3), std::filesystem::path(keep) / "icons.png"));
  engine::SpriteSheet effects;
  for (const std::string& name : art::ProceduralArt::effectNames()) {
    const engine::SpriteSheet sheet = library.loadAll("MAINSPRITESHEET/Official/Effect/" + name);
    // Each effect takes exactly 8 cells, matching the 8 given to sheetGrid. A sheet of 5 frames is
    // followed by 3 null entries, and frames past the eighth are left out.
    for (size_t n = 0; n < 8; ++n) effects.push_back(n < sheet.size() ? sheet[n] : nullptr);
  }
  EXPECT_TRUE(art::ArtPreview::savePng(art::ArtPreview::sheetGrid(effects, 8, 2), std::filesystem::path(keep) / "effects.png"));
  engine::SpriteSheet monsters;
  // Monster frames follow one another without padding, unlike the effects, so a monster need not
  // start on a new row.
  for (const std::string& name : art::ProceduralArt::monsterNames())
    for (const engine::SpritePtr& s : library.loadAll("MAINSPRITESHEET/Official/Monster/" + name)) monsters.push_back(s);
  EXPECT_TRUE(art::ArtPreview::savePng(art::ArtPreview::sheetGrid(monsters, 12, 2), std::filesystem::path(keep) / "monsters.png"));
}

}  // namespace
