#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/EnterWorld.h"
#include "support/Screenshots.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

class WorldScreenshotTest : public testing_support::GameWindowTest {};

// The game as a player meets it, in a window under the dummy driver: Enter
// on the title shows the loading bar, then town 15; walking right leads
// through its exit into map 0. Set CULTIVATION_ART_DIR to keep the pictures.
TEST_F(WorldScreenshotTest, EnterShowsTheLoadingBarThenTheTownAndItsExitLeadsOn) {
  untilTitle();
  step(1);
  enterThroughTitle();
  step(1);
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  ASSERT_NE(db->canvas.get(), nullptr);
  EXPECT_TRUE(db->canvas->transitionShown()) << "the loading bar";
  keep("loading.png");
  untilLoaded(300);
  ASSERT_TRUE(db->mapLoaded);
  EXPECT_EQ(engine.scene().name(), "map15");
  step(30);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 20u) << "the town is drawn";
  keep("town.png");

  // Walk up to the town's east exit: its sign shows where it leads.
  PlayerControllerv4* player = db->getPlayer();
  player->enterMapInit({78.0f, 3.0f, 0.0f});
  engine.input().press(engine::Key::d);
  step(25);
  engine.input().release(engine::Key::d);
  step(10);
  keep("sign.png");
  engine.input().press(engine::Key::d);
  for (int n = 0; n < 200 && engine.scene().name() == "map15"; ++n) step(1);
  engine.input().release(engine::Key::d);
  untilLoaded(300);
  EXPECT_EQ(engine.scene().name(), "map0");
  step(30);
  keep("valley.png");
}

// At the inner sect's flight gate the player says why it cannot pass, typed
// into the bubble over its head; Space ends the talk. The picture is
// "selftalk.png".
TEST_F(WorldScreenshotTest, TheFlightGateIsSaidInTheBubbleOverThePlayersHead) {
  step(2);
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  db->enterScene();
  untilLoaded(300);
  db->map->LoadMap(db->map->getMap(5), -1, 0, {66.0f, 3.0f, 0.0f}, false);
  step(2);
  untilLoaded(300);
  ASSERT_EQ(engine.scene().name(), "map5");
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  ASSERT_NE(dialogs, nullptr);
  engine.input().press(engine::Key::d);
  for (int n = 0; n < 200 && !dialogs->isOnDialog; ++n) step(1);
  engine.input().release(engine::Key::d);
  ASSERT_TRUE(dialogs->isOnDialog);
  step(150);
  PlayerControllerv4* player = db->getPlayer();
  ASSERT_NE(player->talkLabel.get(), nullptr);
  EXPECT_EQ(player->talkLabel->text(), player->lastSelfLine);
  keep("selftalk.png");
  bool pressSpace = true;
  engine.addInputHook(0, [&] {
    if (pressSpace) engine.input().press(engine::Key::space);
    pressSpace = false;
  });
  step(1);
  engine.input().release(engine::Key::space);
  step(2);
  EXPECT_FALSE(dialogs->isOnDialog);
}

}  // namespace
