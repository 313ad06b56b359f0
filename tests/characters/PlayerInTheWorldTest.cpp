/*
 * Runs the game in a test window and drives it from a queue of input steps: SetUp starts the game,
 * enters the world and registers a hook that takes one queued step at a time. The tests push steps
 * and advance frames with step(), or write to the stick and the stats directly, then read the
 * player, the HUD and the map back through db(). Steps and frames have to match, because a queued
 * press has no effect until a frame has run the hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>

#include "characters/FloatingJoystick.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "support/GameWindowTest.h"
#include "support/StartupSupport.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"
#include "panels/notification.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "world/DialogManagerv2.h"

namespace {

// The game in a window under the dummy driver, with its interface: the
// player entered into the world as a new character.
class PlayerInTheWorldTest : public testing_support::InterfaceWindowTest {
 protected:
  void SetUp() override {
    InterfaceWindowTest::SetUp();
    // A fatal assertion in the base only returns from the base's own SetUp, so without this check
    // the code below would go on with an engine that may not be ready.
    if (HasFatalFailure()) return;
    // Escape goes where the game sends it: the talk on screen, a panel, else the question to leave.
    quitQuestion::install(engine);
    // The step is moved out and popped before it is called, so a step may push further steps
    // without disturbing the one that runs. An empty function uses up its turn and does nothing,
    // which makes it a pause.
    engine.addInputHook(0, [this] {
      if (script.empty()) return;
      auto next = std::move(script.front());
      script.pop_front();
      if (next) next(engine.input());
    });
    ASSERT_TRUE(testing_support::untilStartedUp([this] { step(1); }));
    ASSERT_TRUE(enterTheWorld());
    step(5);
  }
  // Dereferences without a check, so it may be called only once the player is in the world with
  // stats bound; the first test asserts that before using it.
  PlayerStats& stats() { return *db()->getPlayer()->stats; }

  // Input steps in the order they are played, consumed from the front. Steps left over at a check
  // have not reached the game yet, so step at least as many frames as steps were pushed.
  std::deque<std::function<void(engine::Input&)>> script;
};

TEST_F(PlayerInTheWorldTest, ANewPlayerStandsInTownFifteenWithFreshStats) {
  EXPECT_EQ(engine.scene().name(), "map15");
  ASSERT_NE(db()->getPlayer()->stats, nullptr);
  const PlayerStats& p = stats();
  EXPECT_EQ(p.lv, 1);
  EXPECT_EQ(p.age, 6);
  EXPECT_EQ(p.currentInn, 15);
  EXPECT_EQ(p.currentMapIndex(), 15);
  EXPECT_EQ(p.index, 0);
  EXPECT_FALSE(p.isNpc);
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(p.playerControlData.jcout, 1);
  // Asserted rather than expected, because the next line indexes the first property.
  ASSERT_EQ(p.properties.size(), 1u);
  EXPECT_EQ(p.properties[0].mapindex, 8);
  EXPECT_GT(p.getcurrenthp(), 0.0f);
  // p is a const reference, and the cast lets gethp be called through it.
  EXPECT_FLOAT_EQ(p.getcurrenthp(), const_cast<PlayerStats&>(p).gethp()) << "health filled when bound";
  // The controller, the component on its game object and the database's weak pointer must lead to
  // one and the same PlayerStats. Addresses are compared, so an equal copy would fail.
  auto* bound = db()->getPlayer()->gameObject().get<PlayerStatsObject>();
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->getPlayerStats(), &p);
  EXPECT_EQ(db()->playerStats.lock().get(), &p);
}

TEST_F(PlayerInTheWorldTest, TheStickShowsAtHalfAlphaWherethePointerGoesDown) {
  FloatingJoystick* stick = db()->canvas->floatingJoystick();
  ASSERT_NE(stick, nullptr);
  engine::ui::RectTransform& back = *stick->backgroundRect();
  EXPECT_FALSE(back.gameObject().activeSelf());
  keep("hud-idle.png");

  const engine::Vec2 down{110, 260};
  // The pointer is moved before the button goes down, so the press lands at `down` and the stick's
  // background is centred there.
  script.push_back([down](engine::Input& in) { in.setMousePosition(down); in.pressMouse(0); });
  step(1);
  // A drag of 60 to the right with the button still held, which must push the stick more than half
  // way.
  script.push_back([down](engine::Input& in) { in.setMousePosition({down.x + 60, down.y}); });
  step(2);
  EXPECT_TRUE(back.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(back.gameObject().get<engine::ui::Image>()->color.a, 0.5f);
  EXPECT_NEAR(back.screenRect().center().x, down.x, 0.5f);
  EXPECT_NEAR(back.screenRect().center().y, down.y, 0.5f);
  EXPECT_GT(stick->horizontal(), 0.5f);
  EXPECT_FALSE(engine.input().getMouseButton(0)) << "the press belongs to the stick";
  keep("hud-stick.png");

  script.push_back([](engine::Input& in) { in.releaseMouse(0); });
  step(1);
  EXPECT_FALSE(back.gameObject().activeSelf());
  EXPECT_EQ(stick->input(), (engine::Vec2{0, 0}));
}

TEST_F(PlayerInTheWorldTest, AMainHuntThatAdvancesPointsTheGuideAtTheNextHuntingGround) {
  // Takes the first map outside the town that has monsters, only to get a monster index that
  // exists in the world data.
  const MapObject* ground = nullptr;
  for (const auto& m : db()->map->map)
    if (m && m->index != 15 && !m->enemy.empty()) {
      ground = m.get();
      break;
    }
  ASSERT_NE(ground, nullptr);
  const int next = ground->enemy.front().index;
  // The guide is expected to choose the first map in list order that holds the monster. That need
  // not be `ground`, since this search takes in map 15 too.
  int firstHome = -1;
  for (const auto& m : db()->map->map)
    for (const enemyData& e : m->enemy)
      if (firstHome == -1 && e.index == next) firstHome = m->index;

  // Two hunts: one kill of monster `done` finishes the first, `next` is left.
  const int done = next + 1000;
  auto hunt = std::make_shared<TaskMission>();
  hunt->index = 3;
  hunt->missionMAINTYPE = 1;
  hunt->mType = MissionType::killpick;
  for (auto [target, amount] : {std::pair{done, 1}, std::pair{next, 5}}) {
    killpickSubMission kill;
    kill.subMType = killpickSubType::killEnemy;
    kill.targetIndex = target;
    kill.targetAmount = amount;
    hunt->kpSetting.subMission.push_back(kill);
  }
  stats().addTask(hunt);

  // Entering the world leaves the guide without a target (map -1).
  const auto noTarget = [] { return !db()->map->pathFindTarget || db()->map->pathFindTarget->mapIndex == -1; };
  EXPECT_TRUE(noTarget());
  // The kill brings this part to one of five, so checkMisson gives false and the guide stays
  // without a target.
  EXPECT_FALSE(stats().checkMisson({killpickSubType::killEnemy, next, 1, ThingType::material}))
      << "one of five is no news";
  EXPECT_TRUE(noTarget());
  // One kill of one completes the first part. The mission advances, checkMisson gives true, and
  // the guide is set to the part that is left.
  EXPECT_TRUE(stats().checkMisson({killpickSubType::killEnemy, done, 1, ThingType::material}));
  ASSERT_TRUE(db()->map->pathFindTarget.has_value());
  EXPECT_EQ(db()->map->pathFindTarget->mapIndex, firstHome);
  EXPECT_EQ(db()->map->pathFindTarget->targetType, MyObjectType::enemy);
  EXPECT_EQ(db()->map->pathFindTarget->targetIndex, next);
}

TEST_F(PlayerInTheWorldTest, TheTownHoldsNoObeliskOfThePlayers) {
  EXPECT_EQ(stats().getCurrentObeliskData(-1), nullptr);
  // In town there is no obelisk to upgrade, so the call must leave the player's own property at
  // tower level 1 and round 0.
  stats().upgradeObelisk();
  EXPECT_EQ(stats().nextObeliskRound(), 0);
  EXPECT_EQ(stats().properties[0].towerLv, 1);
  EXPECT_EQ(stats().properties[0].round, 0);
}

TEST_F(PlayerInTheWorldTest, TheCultivatorWalksByTheStickAndFliesOnceUnlocked) {
  PlayerControllerv4* p = db()->getPlayer();
  const float startX = p->getFeet()->position().x;
  FloatingJoystick* stick = db()->canvas->floatingJoystick();
  ASSERT_NE(stick, nullptr);
  // Sets the stick's value directly, without a pointer. It holds until it is set back to zero
  // below, after which ten frames let the walk come to rest.
  stick->setInput({0.6f, 0.0f});
  step(20);
  stick->setInput({0.0f, 0.0f});
  step(10);
  EXPECT_GT(p->getFeet()->position().x, startX + 3.0f) << "the stick walks";
  keep("player-walked.png");

  // Willow Town's elder comes to a new cultivator with the story's first
  // mission; Escape skips the talk and then turns it down for now, without
  // the question whether to leave the game.
  for (int n = 0; n < 100 && !DialogManagerv2::ins->getDialogOn(); ++n) step(1);
  // Each round is one press and one release of Escape, then frames for the talk to react. The loop
  // stops as soon as the talk is gone, so no further Escape can open the question to leave.
  for (int n = 0; n < 10 && DialogManagerv2::ins->getDialogOn(); ++n) {
    script.push_back([](engine::Input& in) { in.press(engine::Key::escape); });
    script.push_back([](engine::Input& in) { in.release(engine::Key::escape); });
    step(25);
  }
  ASSERT_FALSE(DialogManagerv2::ins->getDialogOn());
  EXPECT_FALSE(std::any_of(stats().taskinv.begin(), stats().taskinv.end(), [](const auto& m) { return m && m->getIsmain(); }))
      << "turned down for now";
  step(5);
  EXPECT_EQ(db()->canvas->noteHolder->getInChildren<notification>(), nullptr) << "Escape went to the talk alone";

  // Measured after the talk and at rest, as the base line for the height gained in flight.
  const float ground = p->getFeet()->position().y;
  script.push_back([](engine::Input& in) { in.press(engine::Key::p); });
  script.push_back([](engine::Input& in) { in.release(engine::Key::p); });
  step(30);
  EXPECT_FALSE(p->flyPressed) << "not yet unlocked";
  // The unlock is written into the stats, and resetControllerData then brings the controller in
  // line with them before P is tried again.
  stats().playerControlData.canfly = true;
  p->resetControllerData();
  step(2);
  script.push_back([](engine::Input& in) { in.press(engine::Key::p); });
  script.push_back([](engine::Input& in) { in.release(engine::Key::p); });
  step(40);  // the take-off
  // W stays down for the six frames of the next step, as its release is queued only afterwards.
  script.push_back([](engine::Input& in) { in.press(engine::Key::w); });
  step(6);
  script.push_back([](engine::Input& in) { in.release(engine::Key::w); });
  step(30);
  EXPECT_TRUE(p->flyPressed);
  EXPECT_GT(p->getFeet()->position().y, ground + 2.0f) << "W rises in flight";
  keep("player-flying.png");
  // Taken once the climb has ended, so a drift of more than 0.3 in the next 25 frames means the
  // player does not hover.
  const float high = p->getFeet()->position().y;
  step(25);
  EXPECT_NEAR(p->getFeet()->position().y, high, 0.3f) << "and it hovers";
}

}  // namespace
