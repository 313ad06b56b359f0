/*
 * Checks the drawn humanoid figure from its sheets up to its rig: frame counts and numbering, the
 * parts that make up a picture, and the states an animator plays on a built character. The fixture
 * registers the art before each test, and the tests then fetch sheets and clips from the shared
 * libraries by path. The pose table links the two halves, since a pose's first frame number is
 * also an index into a sheet. The last test writes pictures to disk for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Animator.h"
#include "art/ArtPreview.h"
#include "engine/core/GameObject.h"
#include "art/HumanoidArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestSupport.h"

namespace {

using art::HumanoidArt::Part;

class HumanoidArtTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The tests look things up in these same shared libraries, so the art has to be registered
    // before a test body runs.
    art::HumanoidArt::registerAll(engine::SpriteLibrary::shared(), engine::AnimationLibrary::shared());
  }
};

// Counts the pixels whose low byte, the alpha, is above 128. A half-clear pixel of exactly 128 is
// left out, so soft edges add little to the count.
int opaque(const art::Image& image) {
  int n = 0;
  for (std::uint32_t p : image.rgba) n += (p & 0xFF) > 128;
  return n;
}

TEST_F(HumanoidArtTest, EverySheetHasAFrameForEveryPoseNamedByItsNumber) {
  auto& library = engine::SpriteLibrary::shared();
  for (const bool male : {true, false}) {
    for (const Part part : {Part::body, Part::leg, Part::sword}) {
      const engine::SpriteSheet sheet = library.loadAll(art::HumanoidArt::sheetPath(male, part, 4));
      // A wrong size ends the test here, before sheet[7] is read.
      ASSERT_EQ(static_cast<int>(sheet.size()), art::HumanoidArt::frameCount());
      // Position and frame number must agree, because a pose's first frame number is used directly
      // as an index into a sheet, as with the sword below.
      EXPECT_EQ(sheet[7]->frameNumber(), 7);
      EXPECT_EQ(sheet[7]->pixelsPerUnit, art::HumanoidArt::kPixelsPerUnit);
    }
    // The grade is written straight before "cloth"; the separated form works too.
    const std::string root = std::string("MAINSPRITESHEET/Official/") + (male ? "Male" : "Female");
    EXPECT_EQ(library.loadAll(root + "/3cloth/body").size(), library.loadAll(root + "/3/cloth/body").size());
    // Face sheets must have as many frames as the body sheets, so that one pose number fits every
    // part.
    for (int n = 0; n < art::HumanoidArt::kFaceVariants; ++n)
      for (const char* face : {"/Head/Eyes/e", "/Head/Hair/h", "/Head/Aces/a"})
        EXPECT_EQ(static_cast<int>(library.loadAll(root + face + std::to_string(n)).size()), art::HumanoidArt::frameCount())
            << face << n;
  }
}

TEST_F(HumanoidArtTest, PartsShowWhereThePoseSaysAndTheLooksDiffer) {
  const auto idle = art::HumanoidArt::poses().at("idle").first;
  // Both figures have the same first flag and the same pose, and differ only in the four numbers
  // after it, so a difference in pixels comes from the looks alone.
  const art::Image plain = art::ArtPreview::humanoidFrame({true, 0, 0, 0, 0}, idle);
  const art::Image rich = art::ArtPreview::humanoidFrame({true, 4, 2, 3, 3}, idle);
  EXPECT_GT(opaque(plain), 500) << "a figure, not a speck";
  EXPECT_NE(plain.rgba, rich.rgba);
  // The sword shows only in attacks and under the feet.
  auto& library = engine::SpriteLibrary::shared();
  const auto sword = library.loadAll(art::HumanoidArt::sheetPath(true, Part::sword, 0));
  art::Image idleSword(64, 64), slash(64, 64);
  // Each sword frame goes onto an image of its own with no body under it, so the counts below are
  // of sword pixels only.
  idleSword.blit(*sword[static_cast<size_t>(idle)], 0, 0);
  slash.blit(*sword[static_cast<size_t>(art::HumanoidArt::poses().at("atk0").first + 1)], 0, 0);
  EXPECT_EQ(opaque(idleSword), 0);
  EXPECT_GT(opaque(slash), 20);
}

TEST_F(HumanoidArtTest, TheControllerPlaysEveryStateTheCharactersUse) {
  auto* character = engine::GameObject::create("character");
  art::HumanoidArt::buildRig(*character, false, 2, 1, 1, 1);
  auto* animator = character->get<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  for (const char* state : {"idle", "move", "jump", "jump2", "fall", "crouch", "land", "hit", "cultivate", "fly",
                            "scroll", "atk", "die", "soulIdle"}) {
    // The state must still be the current one after 0.05 s, so a state that handed over to another
    // sooner than that would fail here.
    animator->play(state, 0);
    animator->advance(0.05f);
    EXPECT_EQ(animator->currentStateName(0), state);
    EXPECT_GE(character->findChild("body")->get<engine::SpriteRenderer>()->frameNumber(), 0) << state;
  }
  // Mount states play on layer 3, apart from the body states on layer 0. The loop ends on
  // mountstand, so the advance after it shows that state, and the mount child must then carry the
  // first mount frame.
  for (const char* state : {"mounton", "mountofff", "mountstand"}) {
    animator->play(state, 3);
    EXPECT_EQ(animator->currentStateName(3), state);
  }
  animator->advance(0.05f);
  EXPECT_EQ(character->findChild("mount")->get<engine::SpriteRenderer>()->frameNumber(),
            art::HumanoidArt::poses().at("mount").first);
  // The clips the combo and skills load by path are there.
  auto& clips = engine::AnimationLibrary::shared();
  for (const char* path : {"/LegClips/legatk", "/LegClips/legatkfly", "/BodyClips/atk/atk10", "/BodyClips/atk/sword/sworddisable"})
    EXPECT_NE(clips.clip(std::string("MAINANIMATION/OfficialANIM/Animator/Female") + path), nullptr) << path;
  // The override controller is built on the rig's own controller. Each setOverride call must
  // accept the name of the clip to replace, such as atk0, together with a replacement fetched by
  // path.
  auto overrides = std::make_shared<engine::AnimatorOverrideController>(animator->controller(), "female-combo");
  EXPECT_TRUE(overrides->setOverride("atk0", clips.clip("MAINANIMATION/OfficialANIM/Animator/Female/BodyClips/atk/atk2")));
  EXPECT_TRUE(overrides->setOverride("dsword", clips.clip("MAINANIMATION/OfficialANIM/Animator/Female/BodyClips/atk/sword/satk2")));
  EXPECT_TRUE(overrides->setOverride("legatk", clips.clip("MAINANIMATION/OfficialANIM/Animator/Female/LegClips/legatkfly")));
}

// Writes a picture of both figures in every state; set CULTIVATION_ART_DIR
// to keep it.
TEST_F(HumanoidArtTest, WritesAPictureOfEveryState) {
  const char* keep = std::getenv("CULTIVATION_ART_DIR");
  // An unset or empty variable sends the pictures to the fixture's temporary folder, so saving is
  // tested either way. The "this->" is needed because the new local hides the member of the same
  // name, even inside its own initializer.
  const std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : this->folder.path();
  const art::Image male = art::ArtPreview::humanoidStates({true, 1, 1, 0, 1}, 2);
  const art::Image female = art::ArtPreview::humanoidStates({false, 2, 2, 1, 2}, 2);
  ASSERT_TRUE(art::ArtPreview::savePng(male, folder / "humanoid-male.png"));
  ASSERT_TRUE(art::ArtPreview::savePng(female, folder / "humanoid-female.png"));
  EXPECT_GT(std::filesystem::file_size(folder / "humanoid-male.png"), 2000u);
  if (keep && *keep) {
    // A close look at one frame of each, for the eye.
    art::Image close(64 * 8 * 2, 64 * 8);
    // A 64 pixel frame at a scale of 8 is 512 pixels a side, so the two side by side fill the 1024
    // by 512 picture.
    const art::Image a = art::ArtPreview::humanoidFrame({true, 1, 1, 0, 1}, art::HumanoidArt::poses().at("fly").first, true, 8);
    const art::Image b = art::ArtPreview::humanoidFrame({false, 2, 2, 1, 2}, 0, false, 8);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        // Setting the low byte to 0xFF makes every pixel solid, so clear background does not stay
        // transparent in the saved file.
        close.rgba[static_cast<size_t>(y * close.width + x)] = a.rgba[static_cast<size_t>(y * a.width + x)] | 0x000000FFu;
        // Adding a.width puts the second figure in the right half: its first pixel lands at index
        // 512. The loops run over a's size, so b must be as large as a.
        close.rgba[static_cast<size_t>(y * close.width + x + a.width)] = b.rgba[static_cast<size_t>(y * b.width + x)] | 0x000000FFu;
      }
    art::ArtPreview::savePng(close, folder / "humanoid-close.png");
  }
}

}  // namespace
