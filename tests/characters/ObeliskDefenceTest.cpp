// The rune-stone's defence rounds: the wave's pace and kinds, and rounds in
// Jade City with the real world, won, lost and broken off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "characters/DestroyStart.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "characters/obeliskStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/TileMap.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/propertiesData.h"
#include "npc/NpcManager.h"
#include "skills/atk.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/ObeliskScene.h"
#include "world/Spawner.h"
#include "world/WorldFixture.h"
#include "world/reward.h"
#include "world/taskv2.h"

namespace {

// ---- the round's numbers ---------------------------------------------------------------

TEST(ObeliskPaceTest, TheSpawnIntervalFollowsTheWaveSize) {
  // The expected value is (max + (min - max) * share^0.6) / n, where share is n / base, at most 1.
  // For n = 35 the share is 0.35, its power about 0.533, the sum about 145.5 and the interval
  // about 4.16. A count of zero or less gives 0 and never reaches the division.
  struct Case {
    int n;
    float min, max, base, expected;
  };
  const Case cases[] = {
      {0, 10, 300, 100, 0.0f},
      {-3, 10, 300, 100, 0.0f},
      {1, 10, 300, 100, (300.0f + (10.0f - 300.0f) * std::pow(0.01f, 0.6f)) / 1.0f},
      {35, 10, 300, 100, (300.0f + (10.0f - 300.0f) * std::pow(0.35f, 0.6f)) / 35.0f},
      {100, 10, 300, 100, 10.0f / 100.0f},
      {400, 10, 300, 100, 10.0f / 400.0f},  // past the base the share stays 1
  };
  for (const Case& c : cases)
    EXPECT_NEAR(obeliskController::CalculateSpawnInterval(c.n, c.min, c.max, c.base), c.expected, 1e-4f) << c.n;
}

TEST(ObeliskPaceTest, AttackersComeAtTheirShareOfTheRoundsLevelWithinTheLevelRange) {
  struct Case {
    float share;
    int lv, expected;
  };
  const Case cases[] = {{0.6f, 5, 3}, {0.8f, 5, 4}, {0.7f, 5, 4}, {0.6f, 45, 27}, {0.8f, 185, 139}, {0.6f, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(obeliskController::attackerLevel(c.share, c.lv), c.expected) << c.share << " " << c.lv;
}

TEST(ObeliskPaceTest, TheLastAttackerIsTheLastBossAndOthersAreBossesOneTimeInTwenty) {
  engine::Random::shared().seed(88);
  // The arguments are the number of candidates, how many of them at the end are bosses, and how
  // many attackers are still to come. With one to come the choice is fixed at the last index, 15 -
  // 1 = 14.
  EXPECT_EQ(obeliskController::chooseKind(15, 3, 1).index, 14);
  EXPECT_TRUE(obeliskController::chooseKind(15, 3, 1).bookedBoss);
  int bosses = 0;
  constexpr int kDraws = 20000;
  for (int k = 0; k < kDraws; ++k) {
    // The number still to come runs from 2 to 51, so the special case of the last attacker never
    // enters the count.
    const obeliskController::spawnChoice c = obeliskController::chooseKind(15, 3, 2 + k % 50);
    EXPECT_FALSE(c.bookedBoss) << "only the last is booked as a boss";
    if (c.randomBoss) {
      ++bosses;
      EXPECT_GE(c.index, 12);
      EXPECT_LE(c.index, 14);
    } else {
      EXPECT_GE(c.index, 0);
      EXPECT_LT(c.index, 12);
    }
  }
  // For 20000 draws at 0.05 the standard deviation of the share is about 0.0015, so the tolerance
  // is nearly four of them. A changed order of random draws should still pass, a changed chance
  // should not.
  EXPECT_NEAR(static_cast<double>(bosses) / kDraws, 0.05, 0.006);
}

class DestroyStartTest : public testing_support::EngineTest {};

TEST_F(DestroyStartTest, AnObjectGoesItsSecondsAfterItFirstBecomesActive) {
  engine::GameObject* waiting = engine::GameObject::create("waiting");
  waiting->setActive(false);
  waiting->add<DestroyStart>()->timeds = 1.0f;
  engine::GameObject* never = engine::GameObject::create("never");
  never->setActive(false);
  never->add<DestroyStart>()->timeds = 0.2f;
  // Handles are used because the objects may be gone when they are looked at; `get` then gives
  // null where a raw pointer would dangle.
  const engine::Handle<engine::GameObject> w(waiting);
  const engine::Handle<engine::GameObject> n(never);
  // This wait is longer than either object's time, so a countdown that ran while inactive would
  // show here.
  frames(100);
  EXPECT_NE(w.get(), nullptr) << "not active yet: it waits";
  waiting->setActive(true);
  // At 50 frames a second this is 0.9 s after activation; the ten frames that follow carry it to
  // 1.1 s, past the one second.
  frames(45);
  EXPECT_NE(w.get(), nullptr);
  frames(10);
  EXPECT_EQ(w.get(), nullptr) << "gone a second after it showed";
  EXPECT_NE(n.get(), nullptr);
}

// ---- in Jade City -------------------------------------------------------------------------

class ObeliskDefenceTest : public world_test::WorldTest {
 protected:
  // Loads the map and waits until the stone exists. The asserts here keep a test body from running
  // with a null `stone` or without the parent that `attackers` reads.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    maps->LoadMap(maps->getMap(8), -1, 0, {56.0f, 3.0f, 0.0f}, false);
    ASSERT_TRUE(untilLoaded());
    frames(3);
    stone = obeliskController::ishared;
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(stone->enemyParent.get(), nullptr);
  }

  // Frames until the test holds (at most `limit`).
  bool until(const std::function<bool()>& test, int limit = 3000) {
    // The test is asked before each frame and once more after the last one, so a condition that
    // already holds costs no frame. Several callers pass a test that also acts, such as landing a
    // hit, and rely on it running once per frame.
    for (int n = 0; n < limit; ++n) {
      if (test()) return true;
      frames(1);
    }
    return test();
  }
  // Lists the wave afresh from the children of `enemyParent`. Children without an enemy controller
  // and those already being destroyed are left out, but fallen or hidden attackers are still
  // included. The pointers are good for the current frame; a test that keeps them longer needs
  // handles or its own check.
  std::vector<EnemyControllerv3*> attackers() const {
    std::vector<EnemyControllerv3*> out;
    engine::GameObject* parent = stone->enemyParent.get();
    for (int k = 0; parent && k < parent->childCount(); ++k)
      if (auto* e = parent->child(k)->get<EnemyControllerv3>(); e && !parent->child(k)->isDestroying()) out.push_back(e);
    return out;
  }
  engine::GameObject* sampleParent() { return scene().find(obeliskController::kSampleParent); }
  engine::GameObject* formation() {
    engine::GameObject* grid = scene().find("Grid");
    return grid ? grid->findChild("formation") : nullptr;
  }
  bool blocked() { return db->canvas.get()->getUIOn(); }
  DialogManagerv2& dialogs() { return *DialogManagerv2::ins; }
  // Taps through the open talk to its end.
  bool finishTalk() {
    // One line is skipped per frame, the first one even before the dialog's state is read. The
    // result is false if the talk is still open when the default limit runs out.
    return until([&] {
      dialogs().SkipLine();
      return !dialogs().isOnDialog;
    });
  }

  obeliskController* stone = nullptr;
};

TEST_F(ObeliskDefenceTest, TheStoneStandsDressedWithItsBarAndTalksAndItsStatsFollowItsLevel) {
  engine::GameObject& self = stone->gameObject();
  // The check returns a list of problems, so the comparison prints what is missing when it fails.
  EXPECT_EQ(obeliskScene::checkDressed(self), std::vector<std::string>{});
  // The order of the children matters: the tests reach the hurtbox as child 1 and the label with
  // the level as child 4.
  EXPECT_EQ(self.child(0)->name, "feet");
  EXPECT_EQ(self.child(1)->name, "hurtbox");
  EXPECT_TRUE(self.child(1)->activeSelf()) << "the stone stands";
  ASSERT_NE(stone->hpBar.get(), nullptr);
  EXPECT_FALSE(stone->hpBar.get()->parent()->activeSelf()) << "no bar while no round runs";
  EXPECT_FALSE(stone->active);
  ASSERT_NE(formation(), nullptr);
  EXPECT_FALSE(formation()->activeSelf()) << "the wards stand hidden";
  EXPECT_GT(formation()->childCount(), 0);
  ASSERT_NE(stone->skill, nullptr);
  ASSERT_NE(stone->win, nullptr);
  EXPECT_EQ(stone->win->interactiontype, interactionType::reward);
  ASSERT_NE(stone->lost, nullptr);

  // The player's record: the stone of level 1 at round 0; a new level rebuilds the stats at full health.
  auto* own = dynamic_cast<obeliskStats*>(stone->getStats()->getStats());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->lv, 1);
  const float hp1 = own->gethp();
  EXPECT_GT(hp1, 0.0f);
  stone->setObelisk(2, 10);
  // Fetched again because the rebuild replaces the stats object; `hp1` was copied out beforehand
  // for the comparison below.
  own = dynamic_cast<obeliskStats*>(stone->getStats()->getStats());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->lv, 10);
  EXPECT_GT(own->gethp(), hp1);
  EXPECT_FLOAT_EQ(own->getcurrenthp(), own->gethp());
  EXPECT_EQ(stone->round, 2);
  EXPECT_EQ(stone->hptxt.get()->text(), "HP " + StaticTool::numBeautify(own->gethp(), 4));
  // The health text is right at once, but the label over the stone is read only after frames have
  // passed.
  frames(2);
  EXPECT_NE(self.child(4)->get<engine::WorldText>()->text().find("Lv10"), std::string::npos);

  // The stone fights only enemies and refuses the people of the map as targets.
  const struct {
    // Among these pairs the answer is true just where at least one side is 2, including both sides
    // 2.
    int a, b;
    bool hostile;
  } sides[] = {{0, 2, true}, {2, 0, true}, {0, 0, false}, {0, 1, false}, {0, 3, false}, {2, 2, true}};
  for (const auto& s : sides) EXPECT_EQ(stone->isTargetableControllerType(s.a, s.b), s.hostile) << s.a << "," << s.b;
  EXPECT_FALSE(stone->predicateCheckTarget(&player()->transform())) << "a character of the map is never its target";
  EXPECT_EQ(stone->isTargetable(&stone->transform(), 2), nullptr) << "never itself";
}

TEST_F(ObeliskDefenceTest, ARoundSendsItsWaveAndIsWonWhenTheLastIsGonePayingThePrize) {
  engine::Random::shared().seed(7);
  // A stone of level 60 outlasts a wave of level 5 on its own.
  stone->setObelisk(0, 60);
  // A value other than 0 is chosen so that both the reset at the start of the round and the
  // restoring at its end can be seen.
  player()->setSeekType(2);
  const std::int64_t goldBefore = player()->stats->getGold();
  stone->startObelisk();
  EXPECT_TRUE(stone->active);
  // This is the level of the round, not of the stone, whose own level of 60 is kept in its stats.
  EXPECT_EQ(stone->lv, 5);
  EXPECT_EQ(stone->enemyCount, 35);
  EXPECT_EQ(player()->getSeekType(), 0);
  EXPECT_TRUE(stone->hpBar.get()->parent()->activeSelf()) << "the bar shows while the round runs";
  frames(1);
  EXPECT_TRUE(NpcManager::current()->inObelisk);
  EXPECT_TRUE(formation()->activeSelf());
  EXPECT_TRUE(blocked()) << "the blocker is up for the camera's visit";

  // The templates: inactive, one per candidate under "OBELISKSampleParent", mapIndex = position.
  Spawner* spawn = db->spw.get();
  ASSERT_NE(spawn, nullptr);
  const size_t kinds = spawn->enemyDataL.size();
  EXPECT_GE(kinds, 4u);
  EXPECT_LE(kinds, 15u);
  ASSERT_NE(sampleParent(), nullptr);
  ASSERT_EQ(static_cast<size_t>(sampleParent()->childCount()), kinds);
  for (int k = 0; k < sampleParent()->childCount(); ++k) {
    engine::GameObject* t = sampleParent()->child(k);
    EXPECT_FALSE(t->activeSelf());
    ASSERT_NE(t->get<EnemyControllerv3>(), nullptr);
    // `mapIndex` has to match the position, since it ties a template to its entry in `enemyDataL`,
    // whose order is checked next.
    EXPECT_EQ(t->get<EnemyControllerv3>()->mapIndex, k);
  }
  for (size_t k = 0; k < kinds; ++k) {
    const enemyData& e = spawn->enemyDataL[k];
    EXPECT_TRUE(e.eType == enemyType::walk || e.eType == enemyType::fly) << e.enemyName;
    // With 15 kinds this is true for 12, 13 and 14. The 3 is added on the left because the sizes
    // are unsigned and `kinds - 3` would wrap around for a short list.
    EXPECT_EQ(e.isBoss, k + 3 >= kinds) << "ordinary kinds first, then the three bosses";
  }

  // The camera visits the stone's preview point, then the view and the screen come back.
  frames(110);
  ASSERT_NE(db->camOnLoad.get(), nullptr);
  EXPECT_TRUE(until([&] { return !blocked(); }, 400));

  // One attacker a second, each at 0.6 to 0.8 of level 5, drawn from 15 up.
  const int sent = 35 - stone->enemyCount;
  EXPECT_GE(sent, 2);
  EXPECT_LE(sent, 7);
  std::vector<EnemyControllerv3*> now = attackers();
  ASSERT_FALSE(now.empty());
  for (EnemyControllerv3* a : now) {
    EXPECT_EQ(a->eMode, enemyMode::obelisk);
    // The bounds are the two ends of the share: 0.6 of 5 is 3 and 0.8 of 5 is 4.
    EXPECT_GE(a->enemyDa.lv, 3);
    EXPECT_LE(a->enemyDa.lv, 4);
    EXPECT_EQ(a->obelisk.get(), &stone->gameObject());
  }
  // The wave is cut short here so that the test stays short: the last three come, the last a boss.
  stone->enemyCount = 3;
  ASSERT_TRUE(until([&] { return stone->enemyCount == 0; }, 400));
  ASSERT_FALSE(spawn->bossL.empty()) << "the last attacker is booked as a boss";
  EXPECT_TRUE(spawn->bossL.back().get()->get<EnemyControllerv3>()->enemyDa.isBoss);
  // Nothing is left to send now, yet the round must go on: it is won when the wave is gone, not
  // when it has been sent.
  frames(5);
  EXPECT_TRUE(stone->active) << "attackers still stand";

  // Every attacker falls: the round is won.
  for (EnemyControllerv3* a : attackers()) engine::GameObject::destroy(&a->gameObject());
  ASSERT_TRUE(until([&] { return !stone->active; }, 50));
  EXPECT_TRUE(dialogs().isOnDialog) << "the win talk";
  ASSERT_NE(dialogs().currentTask, nullptr);
  EXPECT_EQ(dialogs().currentTask->assetName, "obeliskwin");
  EXPECT_EQ(stone->round, 1);
  // The new round is checked in the player's record as well as on the stone, because the two must
  // agree.
  EXPECT_EQ(player()->getCurrentObelisk()->round, 1);
  // A destroyed template may still hang under its parent for the rest of the frame, so one marked
  // as being destroyed counts as gone.
  EXPECT_EQ(sampleParent()->childCount() == 0 || sampleParent()->child(0)->isDestroying(), true) << "templates gone";
  EXPECT_EQ(player()->getSeekType(), 2);
  EXPECT_FALSE(NpcManager::current()->inObelisk);
  EXPECT_FALSE(formation()->activeSelf());
  EXPECT_TRUE(spawn->enemyDataL.empty());
  EXPECT_TRUE(spawn->enemyL.empty());
  EXPECT_TRUE(spawn->bossL.empty());
  EXPECT_FALSE(stone->isDied);
  EXPECT_EQ(stone->currentState, controlState::idle);

  // The talk's end pays round 1's prize (35 of level 5).
  auto* shown = dynamic_cast<TaskNpcStart*>(dialogs().currentTask.get());
  // The task is taken while the talk is still open, because its reward has to be read before the
  // talk ends.
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->reward, nullptr);
  // 35 attackers at a fifth of the gold each come to seven times the gold for level 5. The
  // multiplication stands first so that no share is rounded away before it.
  EXPECT_EQ(shown->reward->gold, 35 * StaticTool::getEnemyRewardGold(5, false) / 5);
  ASSERT_TRUE(finishTalk());
  EXPECT_EQ(player()->stats->getGold() - goldBefore, 35 * StaticTool::getEnemyRewardGold(5, false) / 5);
  // The next offer is the next round.
  auto* offer = dynamic_cast<obeliskTask*>(stone->obeliskMission->linkedTasks[1].get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getDict(-1).at("round"), StaticTool::coloring("2", StaticTool::atkColor));
  EXPECT_EQ(offer->getDict(-1).at("num"), StaticTool::coloring("45", StaticTool::atkColor));
}

TEST_F(ObeliskDefenceTest, ARoundIsLostWhenTheStoneFallsAndItsRoundIsKept) {
  engine::Random::shared().seed(11);
  stone->startObelisk();
  ASSERT_TRUE(until([&] { return !attackers().empty(); }, 200));
  EnemyControllerv3* first = attackers().front();
  // The attackers strike the stone down, through their own hits.
  ASSERT_TRUE(until(
      [&] {
        // The stone's fall is looked at before the next blow, so nothing strikes it after it is
        // down. The attacker is kept over many frames and is therefore checked for destruction
        // each time.
        if (stone->isDied) return true;
        if (!first->gameObject().isDestroying()) first->hitSomeOneFromController(stone, 0.0f, {}, "", {}, false);
        return false;
      },
      2000));
  EXPECT_FALSE(stone->gameObject().child(1)->activeSelf()) << "the fallen stone is no target";
  EXPECT_EQ(stone->currentState, controlState::died);
  frames(1);
  EXPECT_TRUE(blocked());
  frames(110);  // 2.2 s: the attackers are hidden, the blocker down
  EXPECT_FALSE(blocked());
  // Asked of the whole hierarchy, because an attacker is also hidden when only its parent is
  // switched off.
  EXPECT_FALSE(first->gameObject().activeInHierarchy());
  EXPECT_TRUE(stone->active) << "the talk comes a second later";
  frames(60);
  EXPECT_FALSE(stone->active);
  EXPECT_TRUE(dialogs().isOnDialog);
  EXPECT_EQ(dialogs().currentTask->assetName, "obelisklost");
  // This holds just when `enemyCount` is 0: a loss drops those still to come instead of leaving
  // them for later.
  EXPECT_EQ(35 - stone->enemyCount, 35) << "no more are sent";
  EXPECT_EQ(stone->round, 0);
  EXPECT_EQ(player()->getCurrentObelisk()->round, 0) << "a lost round is played again";
  EXPECT_FALSE(stone->isDied);
  EXPECT_TRUE(stone->gameObject().child(1)->activeSelf()) << "the stone stands again";
  EXPECT_FALSE(NpcManager::current()->inObelisk);
  ASSERT_TRUE(finishTalk());
  // 520 frames are 10.4 s, a little more than the delay. The parent must be active again
  // afterwards, or the next wave would be created hidden.
  frames(520);  // 10 s later the fallen wave is cleared
  EXPECT_TRUE(attackers().empty());
  EXPECT_TRUE(stone->enemyParent.get()->activeSelf());
}

TEST_F(ObeliskDefenceTest, ThePlayersDeathBreaksTheRoundOffAsLostWithoutATalk) {
  engine::Random::shared().seed(3);
  stone->startObelisk();
  // Waiting for the blocker to come down as well puts the break in the middle of the fight, after
  // the camera's visit.
  ASSERT_TRUE(until([&] { return !attackers().empty() && !blocked(); }, 400));
  // The event is raised directly, so the test covers what the stone does on the player's death and
  // not how the player dies.
  player()->playerDiedEnd.raise();
  frames(2);
  EXPECT_FALSE(stone->active);
  EXPECT_TRUE(attackers().empty()) << "the attackers go";
  EXPECT_FALSE(NpcManager::current()->inObelisk) << "the NPCs are free again";
  EXPECT_FALSE(blocked());
  EXPECT_FALSE(dialogs().isOnDialog) << "no talk";
  EXPECT_TRUE(db->spw.get()->enemyDataL.empty());
  const int left = stone->enemyCount;
  // Three seconds are enough for about three more attackers at one a second, so a spawner still
  // running would change the count.
  frames(150);
  EXPECT_EQ(stone->enemyCount, left) << "spawning stopped";
  EXPECT_TRUE(attackers().empty());
  EXPECT_EQ(stone->round, 0);
}

TEST_F(ObeliskDefenceTest, TheStoneFiresWhenItsAttackEndsThenWaitsAndAHitOnItEarnsNothing) {
  engine::Random::shared().seed(5);
  stone->setObelisk(0, 60);
  stone->startObelisk();
  ASSERT_TRUE(until([&] { return stone->enemyInRange; }, 600)) << "an attacker walks into the firing box";
  ASSERT_TRUE(until([&] { return stone->currentState == controlState::atk; }, 100));
  EXPECT_EQ(stone->atkCoolDown, nullptr) << "it fires when its attack ends";
  // The cooldown is created when the attack ends, so it is the sign that the blast has been fired.
  ASSERT_TRUE(until([&] { return stone->atkCoolDown != nullptr; }, 100));
  // The tolerance of 0.1 s is five frames, which allows for the timer having run a little before
  // it is read.
  EXPECT_NEAR(stone->atkCoolDown->timer, 10.0f, 0.1f);
  // The blast strikes the whole firing box: attackers stop at their own reach, well away from the stone.
  std::vector<engine::Handle<EnemyControllerv3>> struck;
  // Only attackers more than 5 units away to the side are kept, since a blast that reached just
  // the stone's surroundings would miss these. They are held by handle because some may be gone
  // when their health is read.
  for (EnemyControllerv3* a : attackers())
    if (std::abs(a->transform().position().x - stone->transform().position().x) > 5.0f) struck.emplace_back(a);
  ASSERT_FALSE(struck.empty());
  frames(5);
  EXPECT_EQ(stone->currentState, controlState::idle);
  // With the five frames before it this is 5.1 s, about half of the 10 s cooldown, so a second
  // attack here would be too early.
  frames(250);
  EXPECT_NE(stone->atkCoolDown, nullptr) << "still waiting after 5 s";
  EXPECT_NE(stone->currentState, controlState::atk);

  for (const auto& h : struck)
    if (EnemyControllerv3* e = h.get(); e && !e->isDied) {
      EXPECT_LT(e->getStats()->getcurrenthp(), e->getStats()->gethp()) << e->enemyDa.enemyName << " was out of the blast";
    }
  ASSERT_TRUE(until([&] { return !attackers().empty(); }, 200));
  EnemyControllerv3* a = attackers().front();
  const float before = stone->getStats()->getcurrenthp();
  // The result is what the striker would earn from the hit. It stays at zero although the stone
  // does lose health.
  const parentController2D::dmgResult r = stone->takeDmgCombat(50.0f, a->getStats(), {}, "", {}, false);
  EXPECT_EQ(r, (parentController2D::dmgResult{0, 0.0f}));
  EXPECT_LT(stone->getStats()->getcurrenthp(), before);
  EXPECT_TRUE(stone->isHit);
  EXPECT_EQ(stone->hptxt.get()->text(), "HP " + StaticTool::numBeautify(stone->getStats()->getcurrenthp(), 4));
}

TEST_F(ObeliskDefenceTest, TheWaveComesFromTheSpawnPointInDrawOrderAfterTheCameraVisitAndPausesPastSixty) {
  engine::Random::shared().seed(21);
  stone->setObelisk(0, 60);
  stone->startObelisk();
  // 2 s in, the camera follows the preview point.
  frames(105);
  CameraOnload* cam = db->camOnLoad.get();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->vcamNpc.get(), nullptr);
  EXPECT_EQ(cam->vcamNpc.get()->followTarget(), stone->cameraPreview.get());
  EXPECT_TRUE(blocked());

  // Each new attacker stands at the spawn point: a walker's feet on it, a flyer 6 to 14 above it.
  // (Those sent during the camera's visit have moved on already.)
  std::vector<engine::GameObject*> seen;
  // Those already out are entered without a check of their position, because they still count for
  // the draw order below.
  for (EnemyControllerv3* a : attackers()) seen.push_back(&a->gameObject());
  int flyers = 0;
  int walkers = 0;
  ASSERT_TRUE(until(
      [&] {
        for (EnemyControllerv3* a : attackers()) {
          engine::GameObject* o = &a->gameObject();
          // An attacker is examined once, in the frame in which it is first found, before it has
          // walked far from the spawn point.
          if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
          seen.push_back(o);
          const engine::Vec3 at = stone->spawnPosition;
          if (a->enemyDa.eType == enemyType::fly) {
            ++flyers;
            EXPECT_NEAR(o->transform().position().x, at.x, 0.5f);
            // The bounds are the hover range of 6 to 14 with half a unit of slack at each end.
            const float up = o->transform().position().y - at.y;
            EXPECT_GE(up, 5.5f);
            EXPECT_LE(up, 14.5f);
          } else {
            ++walkers;
            const engine::Vec3 foot = a->feet.get()->transform().position();
            // Placed with its feet on the point, then turned to face the stone.
            EXPECT_NEAR(foot.x, at.x, 2.0f * std::abs(o->child(0)->transform().localPosition().x) + 0.3f);
            EXPECT_NEAR(foot.y, at.y, 0.5f);
          }
          EXPECT_NE(a->sprite.get(), nullptr);
          if (a->sprite.get()) {
            // `seen` already includes this attacker, so the first has `kFirstDrawOrder` itself and
            // the eighth seven more. This needs every attacker sent so far to have been entered in
            // `seen`.
            EXPECT_EQ(a->sprite.get()->sortingOrder, obeliskController::kFirstDrawOrder + static_cast<int>(seen.size()) - 1);
          }
        }
        return seen.size() >= 8;
      },
      700));
  EXPECT_GT(walkers + flyers, 0);

  // With more than 60 standing, no more are sent.
  for (int k = 0; k < 61; ++k) engine::GameObject::create("crowd", stone->enemyParent.get());
  const int left = stone->enemyCount;
  frames(60);
  EXPECT_GE(stone->enemyCount, left - 1) << "at most the one already on its way";
  // Taken after a pause of 60 frames, so an attacker that was already on its way is not mistaken
  // for a new one.
  const int held = stone->enemyCount;
  frames(150);
  EXPECT_EQ(stone->enemyCount, held);
}

// A level-1 stone left alone in round 1: it holds out a while (it falls in the
// end), and its blast reaches the flyers hovering above it.
TEST_F(ObeliskDefenceTest, AStoneLeftAloneHoldsOutAWhileAndItsBlastReachesTheFlyers) {
  engine::Random::shared().seed(3);
  player()->transform().setPosition({20.0f, 3.0f, 0.0f});  // far from the wave: the stone stands alone
  stone->startObelisk();
  ASSERT_EQ(dynamic_cast<obeliskStats*>(stone->getStats()->getStats())->lv, 1);
  bool flyerStruck = false;
  bool flyerSeen = false;
  int frame = 0;
  // The loop ends when the stone falls or the round is over; 6000 frames, two minutes, are the
  // limit if neither happens.
  for (; frame < 50 * 120 && !stone->isDied && stone->active; ++frame) {
    for (EnemyControllerv3* a : attackers()) {
      if (a->enemyDa.eType != enemyType::fly || !a->getStats()) continue;
      flyerSeen = true;
      // The player has been placed far off, so a flyer below full health was hurt by the stone.
      if (a->getStats()->getcurrenthp() < a->getStats()->gethp()) flyerStruck = true;
    }
    frames(1);
  }
  std::printf("the stone alone stood %.1f s (fallen %d), flyers seen %d struck %d\n", frame / 50.0f, stone->isDied,
              flyerSeen, flyerStruck);
  // 1500 frames are 30 s at 50 frames a second.
  EXPECT_GT(frame, 50 * 30) << "a stone of round 1's own level holds out well beyond the first attackers";
  EXPECT_TRUE(stone->isDied) << "left alone it falls in the end";
  EXPECT_TRUE(flyerSeen);
  EXPECT_TRUE(flyerStruck) << "the blast reaches the flyers' hover height";
}

// The same round with a defender of the stone's level who fights: striking the
// nearest attacker with a plain blow a little more than twice a second, the
// player wears the wave down and the stone outlasts it; the round takes a while.
TEST_F(ObeliskDefenceTest, AStoneWhoseDefenderFightsOutlastsRoundOne) {
  engine::Random::shared().seed(3);
  ASSERT_EQ(dynamic_cast<obeliskStats*>(stone->getStats()->getStats())->lv, 1);
  stone->startObelisk();
  int frame = 0;
  bool fell = false;
  float lowest = stone->getStats()->gethp();
  for (; frame < 50 * 180 && stone->active; ++frame) {
    // Remembered frame by frame, because the end of a lost round sets the stone up again and
    // clears `isDied`.
    fell = fell || stone->isDied;
    lowest = std::min(lowest, stone->getStats()->getcurrenthp());
    // Every 20th frame is a blow each 0.4 s, 2.5 a second, for as long as the player lives.
    if (frame % 20 == 0 && !player()->isDied) {
      EnemyControllerv3* nearest = nullptr;
      float best = 1e9f;
      for (EnemyControllerv3* a : attackers()) {
        const float d = std::abs(a->transform().position().x - stone->transform().position().x);
        // Distance is measured sideways from the stone, not from the player, so the attacker that
        // threatens the stone most is struck first. Fallen and hidden ones are still in the list
        // and have to be passed over.
        if (!a->isDied && a->gameObject().activeInHierarchy() && d < best) {
          best = d;
          nearest = a;
        }
      }
      if (nearest) player()->hitSomeOneFromController(nearest, player()->realDmgCalculate(1.0f), {}, "", {}, false);
    }
    frames(1);
  }
  std::printf("with a defender the round took %.1f s; stone %s, lowest health %.0f of %.0f, player died %d\n",
              frame / 50.0f, fell ? "fell" : "stood", lowest, stone->getStats()->gethp(), player()->isDied);
  EXPECT_FALSE(fell);
  EXPECT_FALSE(stone->active) << "the round ended";
  ASSERT_NE(dialogs().currentTask, nullptr);
  EXPECT_EQ(dialogs().currentTask->assetName, "obeliskwin");
  EXPECT_EQ(stone->round, 1);
  EXPECT_GT(frame, 50 * 40) << "a round lasts a while";
}

TEST(ObeliskCandidatesTest, TwelveOrdinaryKindsThenThreeBossesInUseThatWalkOrFly) {
  std::vector<enemyData> table;
  // Each entry gets its own position in the table as its index, so it must be set before the push.
  auto add = [&table](const std::string& name, enemyType t, bool boss, bool inUse) {
    enemyData e;
    e.enemyName = name;
    e.eType = t;
    e.isBoss = boss;
    e.inUse = inUse;
    e.index = static_cast<int>(table.size());
    table.push_back(e);
  };
  // Twenty usable ordinary kinds, walkers and flyers in turn, are more than the twelve wanted, so
  // the draw has to leave some out. The entries after them each break one rule: a wrong way of
  // moving, or not in use.
  for (int k = 0; k < 20; ++k) add("walker" + std::to_string(k), k % 2 ? enemyType::fly : enemyType::walk, false, true);
  add("swimmer", enemyType::swim, false, true);
  add("stander", enemyType::stand, false, true);
  add("resting", enemyType::walk, false, false);
  for (int k = 0; k < 5; ++k) add("boss" + std::to_string(k), enemyType::walk, true, true);
  add("swimboss", enemyType::swim, true, true);
  add("oldboss", enemyType::fly, true, false);
  engine::Random::shared().seed(4);
  const std::vector<enemyData> drawn = obeliskController::drawCandidates(table);
  ASSERT_EQ(drawn.size(), 15u);
  std::vector<std::string> names;
  for (size_t k = 0; k < drawn.size(); ++k) {
    // The twelve ordinary kinds fill 0 to 11 and the bosses 12 to 14, the order that `chooseKind`
    // counts on when it takes bosses from the end.
    EXPECT_EQ(drawn[k].isBoss, k >= 12) << k;
    EXPECT_TRUE(drawn[k].eType == enemyType::walk || drawn[k].eType == enemyType::fly);
    EXPECT_EQ(drawn[k].enemyName.find("swim"), std::string::npos);
    EXPECT_NE(drawn[k].enemyName, "resting");
    EXPECT_NE(drawn[k].enemyName, "oldboss");
    EXPECT_NE(drawn[k].enemyName, "stander");
    names.push_back(drawn[k].enemyName);
  }
  // Sorted because `std::unique` finds only neighbouring duplicates. `names` is a separate copy,
  // so `drawn` keeps its order for the comparison further down.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "each kind once";
  engine::Random::shared().seed(5);
  const std::vector<enemyData> again = obeliskController::drawCandidates(table);
  bool differs = false;
  for (size_t k = 0; k < again.size(); ++k) differs = differs || again[k].enemyName != drawn[k].enemyName;
  EXPECT_TRUE(differs) << "the draw is shuffled";
  // A small table gives what it has.
  const std::vector<enemyData> few(table.end() - 7, table.end());
  EXPECT_EQ(obeliskController::drawCandidates(few).size(), 3u);
}

// ---- the content ----------------------------------------------------------------------------

TEST_F(ObeliskDefenceTest, AStoneMissingItsPartsIsReportedWithFileAndEntry) {
  std::string problem;
  // A small map made to go wrong in several ways at once: a flying kind where a walker belongs, an
  // unknown kind, a task that doesn't exist and one of the wrong type. The talk task and
  // `spawnPosition` are in order and must not be reported.
  const auto tiles = engine::TileMap::parse(
      R"({"width":4,"height":4,"tilewidth":16,"tileheight":16,"layers":[{"type":"objectgroup","name":"MISSIONBOARD","objects":[
          {"id":1,"name":"OBELISK","type":"obelisk","x":16,"y":16,"point":true,"properties":[
            {"name":"task","type":"string","value":"obelisktalk"},
            {"name":"lost","type":"string","value":"nosuchloss"},
            {"name":"win","type":"string","value":"obelisklost"},
            {"name":"walk","type":"string","value":"FlyingEnemyController"},
            {"name":"fly","type":"string","value":"SomethingElse"}]},
          {"id":2,"name":"spawnPosition","type":"point","x":32,"y":16,"point":true}]},
          {"type":"objectgroup","name":"ENEMY","objects":[]}]})",
      "jade.tmj", &problem);
  ASSERT_TRUE(tiles) << problem;
  // Comparing the whole list fixes the order of the messages as well as their wording, and shows
  // that the check goes on after its first finding. The tasks come from the loaded world, which is
  // why this test needs the full fixture.
  EXPECT_EQ(obeliskScene::check(*tiles, "jade.tmj", db->tasks.get()),
            (std::vector<std::string>{
                "jade.tmj: rune-stone \"OBELISK\": \"FlyingEnemyController\" is no walking kind of monster (\"walk\")",
                "jade.tmj: rune-stone \"OBELISK\": \"SomethingElse\" is no flying kind of monster (\"fly\")",
                "jade.tmj: rune-stone \"OBELISK\": the map has no \"cameraPreview\"",
                "jade.tmj: rune-stone \"OBELISK\": the map has no \"gatherPoint\"",
                "jade.tmj: rune-stone \"OBELISK\": the map has no \"OBELISKSampleParent\"",
                "jade.tmj: rune-stone \"OBELISK\": the map has no object layer \"formation\"",
                "jade.tmj: rune-stone \"OBELISK\": no task \"nosuchloss\" in data/tasks (\"lost\")",
                "jade.tmj: rune-stone \"OBELISK\": \"obelisklost\" (\"win\") is no TaskNpcStart that ends in its reward"}));
}

}  // namespace
