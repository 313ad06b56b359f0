/*
 * Starts the game through its title screen, waits for the first map, keeps a picture of the
 * display figures and checks that they are dressed.
 */
#include <gtest/gtest.h>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "npc/NpcForShow.h"
#include "support/GameWindowTest.h"
#include "support/StartupSupport.h"

namespace {

class DisplayFiguresScreenshotTest : public testing_support::GameWindowTest {};

// Willow Town's two display figures stand dressed on their points. The
// picture (with CULTIVATION_ART_DIR): figures.png.
TEST_F(DisplayFiguresScreenshotTest, WillowTownsTwoFiguresStandDressed) {
  ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
  enterThroughTitle();
  everythingDatabase* central = everythingDatabase::i;
  ASSERT_NE(central, nullptr);
  untilLoaded(300);
  ASSERT_EQ(engine.scene().name(), "map15");
  PlayerControllerv4* player = central->getPlayer();
  ASSERT_NE(player, nullptr);
  // Moves the player to the figures before the 60 frames, so that they are in view for the
  // picture.
  player->enterMapInit({34.0f, 3.0f, 0.0f});
  step(60);
  keep("figures.png");
  engine::GameObject* layer = engine.scene().find(NpcForShow::kLayer);
  ASSERT_NE(layer, nullptr);
  int dressed = 0;
  for (int n = 0; n < layer->childCount(); ++n) {
    const NpcForShow* figure = layer->child(n)->getInChildren<NpcForShow>();
    // Children without a figure, or with one not yet set up, are passed over; the count at the end
    // catches a figure that is missing.
    if (!figure || !figure->allSet) continue;
    const engine::SpriteRenderer* body = figure->body.get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->sprite, nullptr);
    // The sprite must match the body sheet at the frame being played.
    EXPECT_EQ(body->sprite, figure->Body.at(static_cast<size_t>(body->frameNumber())));
    ++dressed;
  }
  EXPECT_EQ(dressed, 2);
}

}  // namespace
