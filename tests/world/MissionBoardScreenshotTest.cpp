#include <gtest/gtest.h>

#include <set>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "panels/subMissionPanel.h"
#include "support/GameWindowTest.h"
#include "support/StartupSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/TaskMission.h"
#include "support/HeldMissions.h"

namespace {

using testing_support::sideMissionsOf;


class MissionBoardScreenshotTest : public testing_support::GameWindowTest {};

// The player walks up to Willow Town's board, picks it with F and opens it
// with Space, as a player would; 1 takes the first mission. The pictures
// (with CULTIVATION_ART_DIR): board.png, boardpanel.png.
TEST_F(MissionBoardScreenshotTest, SpaceAtTheTownBoardOpensItsListAndOneTakesTheFirstMission) {
  ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
  enterThroughTitle();
  everythingDatabase* db = everythingDatabase::i;
  ASSERT_NE(db, nullptr);
  untilLoaded(300);
  ASSERT_EQ(engine.scene().name(), "map15");
  PlayerControllerv4* player = db->getPlayer();
  ASSERT_NE(player, nullptr);
  player->enterMapInit({47.5f, 3.0f, 0.0f});
  step(60);
  keep("board.png");
  engine::GameObject* board = engine.scene().find("MissionPanel");
  ASSERT_NE(board, nullptr);
  // F walks the targets in reach, nearest first: the board is among them.
  for (int n = 0; n < 6 && player->target.get() != board; ++n) tap(engine::Key::f);
  ASSERT_EQ(player->target.get(), board) << "the board is in reach";
  tap(engine::Key::space);
  step(10);
  engine::GameObject* shown = db->canvas->gameObject().findInTree(
      [](engine::GameObject& o) { return o.name == subMissionPanel::kName && !o.isDestroying(); });
  ASSERT_NE(shown, nullptr) << "Space at the board opens its panel";
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 20u);
  keep("boardpanel.png");
  tap(engine::Key::alpha1);
  ASSERT_EQ(sideMissionsOf(*player->stats).size(), 1u);
  EXPECT_EQ(sideMissionsOf(*player->stats)[0]->assetName, "boardslimes");
  step(10);
  keep("boardtaken.png");
  // Escape closes the board (Enter would take or hand in the lit row).
  tap(engine::Key::escape);
  step(2);
  EXPECT_FALSE(db->canvas->onUIBool);
}

}  // namespace
