// The player's targets and life as the player sees them, in a window under
// the dummy driver: on the training court the marker hangs over the nearest
// dummy, the target button moves it, the flying swords fly at the target,
// the bars and the level label move, and a fall brings the death note, whose
// return puts the player back at the respawn point. Set CULTIVATION_ART_DIR
// to keep the pictures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "panels/playerDieManager.h"
#include "support/Screenshots.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

class PlayerViewScreenshotTest : public testing_support::GameWindowTest {
 protected:
  bool loaded() const { return db() && db()->mapLoaded && !db()->map->isLoading(); }
  void untilLoaded() {
    for (int n = 0; n < 400 && !loaded(); ++n) step(1);
  }
  static everythingDatabase* db() { return everythingDatabase::i; }
};

TEST_F(PlayerViewScreenshotTest, OnTheTrainingCourtTheMarkerTheSwordsTheBarsAndADeath) {
  step(3);
  // A key pressed in a frame: scripted after the frame's events are polled.
  bool pressEnter = true;
  bool pressF = false;
  engine.addInputHook(0, [&] {
    if (pressEnter) engine.input().press(engine::Key::enter);
    if (pressF) engine.input().press(engine::Key::f);
    pressEnter = pressF = false;
  });
  step(1);
  engine.input().release(engine::Key::enter);
  untilLoaded();
  ASSERT_TRUE(loaded());
  PlayerControllerv4* player = db()->getPlayer();
  ASSERT_NE(player, nullptr);

  // Through the door left of the start into the court.
  engine.input().press(engine::Key::a);
  for (int n = 0; n < 400 && engine.scene().name() == "map15"; ++n) step(1);
  engine.input().release(engine::Key::a);
  untilLoaded();
  ASSERT_EQ(engine.scene().name(), "map1");
  step(60);
  ASSERT_NE(engine.scene().find("trainingdummy"), nullptr);
  EXPECT_EQ(engine.scene().findObjectsOfType<trainingCourtDummy>().size(), 2u) << "two dummies, once";
  ASSERT_TRUE(player->canRemote()) << "the court teaches the flying swords";
  keep("court.png");

  // Walk up to the quiet dummy: in melee reach it becomes the target.
  engine.input().press(engine::Key::d);
  for (int n = 0; n < 200 && !player->target; ++n) step(1);
  engine.input().release(engine::Key::d);
  step(5);
  engine::GameObject* quiet = engine.scene().find("trainingdummy");
  EXPECT_EQ(player->target.get(), quiet) << "the marker hangs over the nearest dummy";
  EXPECT_TRUE(player->arrow->activeSelf());
  keep("marker.png");

  // The swords raised, F moves the marker to the other dummy, the swords fly at it.
  player->changeAtkType();
  step(30);
  pressF = true;
  step(1);
  engine.input().release(engine::Key::f);
  step(2);
  EXPECT_EQ(player->target.get(), engine.scene().find("sparringdummy"))
      << "F moves the marker on to the next dummy";
  const std::string before = player->expHolder->text();
  engine.input().press(engine::Key::space);
  step(12);
  keep("swords.png");
  step(40);
  engine.input().release(engine::Key::space);
  step(30);
  EXPECT_NE(player->expHolder->text(), before) << "the blows taught something: " << before;
  keep("label.png");

  // Standing by the sparring dummy until the fall: the death note.
  player->changeAtkType();
  engine::GameObject* sparring = engine.scene().find("sparringdummy");
  const auto gap = [&] { return sparring->transform().position().x - player->transform().position().x; };
  engine.input().press(gap() > 0.0f ? engine::Key::d : engine::Key::a);
  for (int n = 0; n < 300 && std::abs(gap()) > 1.2f; ++n) step(1);
  engine.input().releaseAll();
  for (int n = 0; n < 3000 && !player->isDied; ++n) step(1);
  ASSERT_TRUE(player->isDied) << "the sparring dummy fells a player who stays close";
  engine::GameObject* note = nullptr;
  for (int n = 0; n < 400 && !note; ++n) {
    step(1);
    note = db()->canvas->gameObject().findChild(playerDieManager::kName);
  }
  ASSERT_NE(note, nullptr);
  step(10);
  keep("deathnote.png");
  note->get<playerDieManager>()->normalRevive();
  step(2);
  untilLoaded();
  step(60);
  EXPECT_EQ(db()->map->getCurrentMap()->index, player->stats->currentInn);
  EXPECT_FALSE(player->isDied);
  keep("respawn.png");
}

}  // namespace
