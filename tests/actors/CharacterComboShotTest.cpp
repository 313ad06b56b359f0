/*
 * Plays a whole sword combo against a partner on the test map with real software drawing, to show
 * that the attack, its blows and the sprites work together. The loop advances one physics step at
 * a time and collects the combo steps and sword frames it sees, while a draw pass copies the
 * finished picture. A picture is written to disk only if an environment variable names a folder;
 * the checks run either way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "art/ArtPreview.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawing.h"
#include "support/Screenshots.h"

namespace {

using testing_support::TestCharacter;

// The humanoid tests on a real window drawn in software, on the test map.
class CharacterComboShotTest : public testing_support::HumanoidTest {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;
  // This does not call the base SetUp, because the engine needs a window here. The pools, the
  // central object and the camera are therefore made in this method.
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(testing_support::softwareWindowOptions(folder.path(), kWidth, kHeight));
    ActorShowcase::useEffectDecorations();
    buildPools(scene());
    central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
    auto* camera = engine::GameObject::create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().setPosition({21.0f, 4.5f, -10.0f});
    camera->add<engine::Camera>()->orthographicSize = 4.0f;
    loadTestMap();
  }
  // Draws the figure at the size the maps show characters.
  static void enlarge(CharacterControllerv1* c) {
    // Not every figure has every part, so a name that is not found is skipped.
    for (const char* part : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"})
      if (engine::GameObject* p = c->gameObject().findChild(part)) p->transform().setLocalScale({1.75f, 1.75f, 1.0f});
  }
};

// A swordsman swings its whole combo at a sparring partner on the test map;
// set CULTIVATION_ART_DIR to keep the picture of the third swing.
TEST_F(CharacterComboShotTest, AHumanoidSwingsItsComboOnTheTestMap) {
  TestCharacter* swordsman = humanoid({19.0f, 2.1f}, "swordsman", true, {{attributeCate::atk, 10.0f}}, 4);
  swordsman->controllerType = 3;
  // The large health keeps the partner alive through the whole chain, and the differing
  // controllerType values make the two opponents.
  TestCharacter* partner = humanoid({20.6f, 2.1f}, "partner", false, {{attributeCate::hp, 100000.0f}}, 0, "EHurtBox");
  partner->controllerType = 4;
  if (partner->control) partner->control->Flip();
  enlarge(swordsman);
  enlarge(partner);
  std::vector<std::uint32_t> pixels;
  // Each drawn frame overwrites the copy, so pixels holds the latest one. It is captured by
  // reference and must outlive the drawing.
  engine->addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  settle(swordsman);
  swordsman->atkPressed = true;
  swordsman->changeState(controlState::atk);
  std::set<int> stepsSeen;
  std::set<int> swordFrames;
  bool kept = false;
  const char* keep = std::getenv("CULTIVATION_ART_DIR");
  // The limit of 300 steps, 6 s, ends the test if the attack state is never left.
  for (int n = 0; n < 300 && swordsman->currentState == controlState::atk; ++n) {
    steps(1);
    stepsSeen.insert(swordsman->equipedMeleeAtk->currentAtkFrame);
    if (swordsman->sword->sprite) swordFrames.insert(swordsman->sword->frameNumber());
    // Index 2 is the third swing. Two landed blows are also required, so that the picture shows a
    // fight under way.
    if (keep && *keep && !kept && swordsman->equipedMeleeAtk->currentAtkFrame == 2 && swordsman->inCriticalAtk &&
        swordsman->sword->sprite && swordsman->sword->frameNumber() >= 0 && partner->hurt >= 2) {
      frames(1);  // the pose of this step drawn
      art::Image shot(kWidth, kHeight);
      shot.rgba = pixels;
      ASSERT_TRUE(art::ArtPreview::savePng(shot, std::filesystem::path(keep) / "combo.png"));
      kept = true;
    }
  }
  // Indices 0 to 3 are the four swings, and 4 is the value shown once the chain has run out.
  EXPECT_EQ(stepsSeen, (std::set<int>{0, 1, 2, 3, 4})) << "every step of the chain, and its end";
  EXPECT_EQ(partner->hurt, 4) << "each swing landed once";
  EXPECT_GT(swordFrames.size(), 4u) << "the sword moved through its poses";
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
  EXPECT_GT(engine->facility<engine::WorldDrawing>().drawnLastFrame(), 10);
}

}  // namespace
