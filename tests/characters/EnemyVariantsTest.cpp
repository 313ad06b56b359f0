// The kinds of monster on real physics: walkers, the flying chaser, the two
// swimmers, the shooting and charging walkers, the standing family and the
// bosses, each built as a map's enemy point is and driven step by step.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/EnemyBosses.h"
#include "characters/EnemyFixture.h"
#include "characters/EnemyVariants.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldText.h"
#include "skills/eSkill.h"
#include "toolbox/StaticToolText.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/Spawner.h"
#include "world/spawnEnemy.h"

namespace {

using testing_support::Striker;

// Base of the tests below: it builds a monster as its concrete class, so that a test can set
// fields and call steps of its behaviour directly. One call of steps(1) stands for 0.02 s, which
// is how the step counts below turn into seconds.
class EnemyVariantsTest : public testing_support::EnemyTest {
 protected:
  // Fails the test and returns null when the class name yields another type. It uses EXPECT
  // because ASSERT macros cannot be used in a function that returns a value.
  template <class T>
  T* variant(const char* className, const enemyData& record, engine::Vec2 feetAt, const std::string& name = "monster") {
    auto* typed = dynamic_cast<T*>(monster(record, feetAt, name, className));
    EXPECT_NE(typed, nullptr) << className;
    return typed;
  }
  // A body on the layer "Player" with its feet at the point.
  engine::GameObject* playerBody(engine::Vec2 feetAt) {
    // Without gravity the body stays where it was put while the test steps the physics.
    engine::GameObject* b = body(feetAt, "playerbody");
    b->get<engine::Rigidbody2D>()->setGravityScale(0.0f);
    return b;
  }
  // Deals a blow far above any health from a striker two units to the left. It only starts the
  // death; the caller runs the steps in which the body falls.
  void killAndFall(EnemyControllerv3* e) {
    Striker* s = foe({e->transform().position().x - 2.0f, 0.0f}, {}, "killer");
    e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  }
};

// ---- Walkers ---------------------------------------------------------------------

TEST_F(EnemyVariantsTest, AWalkerWalksAtItsSpeedInViewStandsOffScreenAndIsKeptInItsStretchWhenHurt) {
  auto* w = variant<WalkingEnemyController>("WalkingEnemyController", kind("wolf"), {0.0f, 0.0f});
  steps(5);
  ASSERT_EQ(w->currentState, controlState::move);
  steps(1);
  // The velocity is the direction times 0.2 times moveSpd, so a moveSpd of 5 gives 1 unit per
  // second.
  EXPECT_NEAR(w->rb->velocity().x, w->inputX * 10.0f * 0.02f * w->moveSpd, 1e-3f);
  w->isVisible = false;
  steps(1);
  EXPECT_EQ(w->rb->velocity().x, 0.0f);
  EXPECT_EQ(w->rb->velocity().y, 0.0f);
  // Thrown past its bound by a blow, it stands at the bound.
  w->isVisible = true;
  // Transform and body are moved together so that they agree on the position when the next step
  // runs.
  w->transform().setPosition({12.0f, w->transform().position().y, 0.0f});
  w->rb->setPosition({12.0f, w->transform().position().y});
  w->isHit = true;
  w->changeState(controlState::takedmg);
  steps(1);
  EXPECT_LE(w->transform().position().x, w->rightbound.x + 0.05f);
}

// ---- The flying chaser -------------------------------------------------------------

TEST_F(EnemyVariantsTest, AFlyingChaserFeelsThePlayerChasesBitesAndFliesStraightHome) {
  // The speed is drawn at random, so a fixed seed keeps the run repeatable. The checks below still
  // accept any whole number from 8 to 13.
  engine::Random::shared().seed(3);
  enemyData bat = kind("bat", 10);
  bat.eskill = {logged("screech")};
  auto* c = variant<FlyingEnemyChaseController>("FlyingEnemyChaseController", bat, {0.0f, 4.0f});
  steps(2);
  EXPECT_GE(c->moveSpd, 8.0f);
  EXPECT_LE(c->moveSpd, 13.0f);
  EXPECT_EQ(c->moveSpd, std::floor(c->moveSpd));
  EXPECT_EQ(c->rb->gravityScale(), 0.0f);
  // A player body comes into its sense: the target; a foe with a hurt box to bite.
  Striker* prey = foe({4.0f, 2.0f}, {{attributeCate::hp, 100000.0f}}, "prey");
  // The sense goes by layer and needs a collider to touch, so the prey gets both before the next
  // steps.
  prey->gameObject().layer = engine::LayerMask::nameToLayer("Player");
  auto* box = prey->gameObject().add<engine::BoxCollider2D>();
  box->setSize({0.8f, 2.9f});
  steps(2);
  ASSERT_EQ(c->target.get(), &prey->gameObject()) << "a Player contact sets the target";
  const float full = hp(prey);
  // Stops at the first loss of health, with 300 steps, or 6 s, as the limit.
  for (int n = 0; n < 300 && hp(prey) >= full; ++n) steps(1);
  EXPECT_LT(hp(prey), full) << "it bites";
  EXPECT_EQ(prey->lastSound, "screechsound") << "with its first skill's sound";
  EXPECT_TRUE(log.empty()) << "the bite fires no skill";
  // The prey leaves: it drops the target and flies home.
  prey->transform().setPosition({60.0f, 3.45f, 0.0f});
  steps(2);
  EXPECT_EQ(c->target.get(), nullptr) << "the exit drops it";
  bool home = false;
  // Starts huge so that the first sample cannot count as moving away. The distance is stored on
  // every step but judged only in the pathfind state, since the chaser may move otherwise before
  // it heads home.
  float lastDistance = 1e9f;
  bool straight = true;
  for (int n = 0; n < 600 && !home; ++n) {
    steps(1);
    const float d = engine::Vec3::distance(c->transform().position(), c->originalPos);
    if (c->currentMonsterState == EnemyControllerv3::monsterState::pathfind && d > lastDistance + 1e-3f) straight = false;
    lastDistance = d;
    home = c->isBackToOrigin;
  }
  ASSERT_TRUE(home);
  EXPECT_TRUE(straight) << "never farther from home on the way";
  // Exact equality is meant here: arriving near the post would not be enough.
  EXPECT_EQ(c->transform().position(), c->originalPos) << "it snaps onto its post";
  steps(2);
  EXPECT_EQ(c->currentMonsterState, EnemyControllerv3::monsterState::wander);
}

// ---- Swimmers -----------------------------------------------------------------------

class SwimmerTest : public EnemyVariantsTest {
 protected:
  // The slab is 1 high and centred on 9.5, so it spans 9 to 10 and lies above the swimmers, which
  // start with their feet at 2.
  void SetUp() override {
    EnemyVariantsTest::SetUp();
    // Water whose surface is at 10.
    ground("WaterGround", {0.0f, 9.5f}, {80.0f, 1.0f}, "water");
  }
};

TEST_F(SwimmerTest, TheReachIsTheWaterAboveAndSixAndTheFirstRestIsUpToSixSeconds) {
  auto* s = variant<swimingFowardEnemy>("swimingFowardEnemy", kind("carp"), {0.0f, 2.0f});
  steps(1);
  // The ray from below meets the water's underside, at 9.
  EXPECT_NEAR(s->meleeAtkRange, 9.0f - s->transform().position().y + 6.0f, 1e-3f);
  ASSERT_NE(s->atkCoolDown, nullptr);
  // The lower limit allows for a step that has already run down a rest drawn close to zero.
  EXPECT_GE(s->atkCoolDown->timer, 0.0f - 0.05f);
  EXPECT_LE(s->atkCoolDown->timer, 6.0f);
  EXPECT_EQ(s->currentMonsterState, EnemyControllerv3::monsterState::wander);
}

TEST_F(SwimmerTest, TheDetectionTableRowByRow) {
  // One case of the decision taken in wandering(): where prey stands, whether a cooldown runs and
  // the value of randCheck before, then whether it attacks and what is left of both afterwards.
  struct row {
    const char* what;
    bool preyAbove, preyAhead, cooling;
    int k;
    bool attacks;
    int kAfter;
    bool coolingAfter;
  };
  // Prey above is attacked unless a cooldown runs and k is not 2; prey ahead follows the same
  // rule. With no prey, only k 1 without a cooldown attacks, while k 0 without one becomes 2 and
  // starts a cooldown. In each row that attacks, k ends at 0 with no cooldown.
  const std::vector<row> rows = {
      {"up hits, no cooldown", true, false, false, 0, true, 0, false},
      {"up hits, cooldown but k 2", true, false, true, 2, true, 0, false},
      {"ahead misses with a cooldown", false, false, true, 0, false, 0, true},
      {"ahead misses, k 1", false, false, false, 1, true, 0, false},
      {"ahead misses, k 0", false, false, false, 0, false, 2, true},
      {"ahead misses, k 2", false, false, false, 2, false, 2, false},
      {"ahead hits with a cooldown, k not 2", false, true, true, 0, false, 0, true},
      {"ahead hits, otherwise", false, true, false, 0, true, 0, false},
  };
  float x = 0.0f;
  for (const row& r : rows) {
    auto* s = variant<swimingFowardEnemy>("swimingFowardEnemy", kind("carp"), {x, 2.0f}, r.what);
    steps(1);
    const engine::Vec3 at = s->getFeet()->position();
    engine::GameObject* prey = nullptr;
    if (r.preyAbove) prey = playerBody({at.x, at.y + 3.0f});
    // The prey's feet go 1.45 below the swimmer's, so that its body reaches across the height of
    // the swimmer's feet and is not standing above it.
    if (r.preyAhead) prey = playerBody({at.x + 4.0f, at.y - 1.45f});
    // This step brings the prey into the physics world, but the swimmer may act during it as well.
    // State, cooldown and randCheck are therefore set after it, right before wandering() is called
    // by hand.
    steps(1);
    s->changeMonsterState(EnemyControllerv3::monsterState::wander);
    s->atkCoolDown.reset();
    if (r.cooling) s->atkCoolDown = std::make_unique<Timer>([] {}, 100.0f);
    s->randCheck = r.k;
    s->wandering();
    EXPECT_EQ(s->currentMonsterState == EnemyControllerv3::monsterState::monsteratk, r.attacks) << r.what;
    EXPECT_EQ(s->randCheck, r.kAfter) << r.what;
    EXPECT_EQ(s->atkCoolDown != nullptr, r.coolingAfter) << r.what;
    if (prey) engine::GameObject::destroy(prey);
    // The finished swimmer is switched off and the next one starts 30 further on, so that one
    // row's bodies do not disturb the next.
    s->gameObject().setActive(false);
    x += 30.0f;
  }
}

TEST_F(SwimmerTest, TheForwardDashIsFastThenCruisesABiteEndsItAndABoundTurnsIt) {
  auto* s = variant<swimingFowardEnemy>("swimingFowardEnemy", kind("carp", 10), {0.0f, 2.0f});
  steps(2);
  // The first rest may still be running, so it is cleared before the attack is forced.
  s->atkCoolDown.reset();
  s->atkPressed = true;
  s->changeState(controlState::atk);
  EXPECT_EQ(s->moveSpd, swimingFowardEnemy::kDashSpd);
  steps(1);
  // 10 * 0.02 * 80 gives 16 units per second; the absolute value leaves the direction open.
  EXPECT_NEAR(std::abs(s->rb->velocity().x), 10.0f * 0.02f * 80.0f, 1e-2f);
  // A bite ends the dash at once.
  Striker* prey = foe({s->transform().position().x, 0.5f}, {{attributeCate::hp, 100000.0f}}, "prey");
  (void)prey;
  // The bite must come within five steps, 0.1 s. It puts the speed back to cruising and starts a
  // cooldown.
  for (int n = 0; n < 5 && s->currentState == controlState::atk; ++n) steps(1);
  EXPECT_NE(s->currentState, controlState::atk);
  EXPECT_EQ(s->moveSpd, swimingFowardEnemy::kCruiseSpd);
  EXPECT_NE(s->atkCoolDown, nullptr);
  // At its bound it turns and patrols.
  s->changeMonsterState(EnemyControllerv3::monsterState::monsteratk);
  const bool facing = s->m_FacingRight;
  // Placed 0.3 inside the right bound and made to face right, so that the turn is certain to show
  // as facing left. Calling monsteratking() directly decides this without a physics step moving
  // the swimmer first.
  s->transform().setPosition({s->rightbound.x - 0.3f, s->transform().position().y, 0.0f});
  if (!facing) s->Flip();
  s->atkPressed = true;
  s->monsteratking();
  EXPECT_FALSE(s->m_FacingRight);
  EXPECT_EQ(s->currentMonsterState, EnemyControllerv3::monsterState::wander);
}

TEST_F(SwimmerTest, TheLeapRisesAndFallsBySmoothstepAndAHitSlowsItsClock) {
  auto* s = variant<SwimmingUpEnemy>("SwimmingUpEnemy", kind("carp", 10), {0.0f, 2.0f});
  steps(2);
  s->atkCoolDown.reset();
  s->atkPressed = true;
  // Start and goal are taken around the state change with no step between, so they match the path
  // the leap follows.
  const engine::Vec3 from = s->transform().position();
  s->changeState(controlState::atk);
  const engine::Vec3 to = from + engine::Vec3{0.0f, s->meleeAtkRange, 0.0f};
  // Up: 10 per second of doing step, twice a physics step, over 3.
  steps(3);
  // Three steps add 1.2 to the clock. With a duration of 4, for example, t is 0.3 and the
  // smoothstep 0.27 - 0.054 = 0.216, so the swimmer has covered about a fifth of the height.
  const float t = 3.0f * 2.0f * 0.02f * 10.0f / s->duration;
  const float smooth = 3.0f * t * t - 2.0f * t * t * t;
  EXPECT_NEAR(s->transform().position().y, from.y + (to.y - from.y) * smooth, 1e-3f);
  // Counts from 3 because three steps have already run. Each step adds 0.4, so a duration of 4
  // would take 10 steps to the top.
  int up = 3;
  for (; up < 40 && !s->done; ++up) steps(1);
  EXPECT_EQ(up, static_cast<int>(std::ceil(s->duration / (2.0f * 0.02f * 10.0f))));
  // A hit on the way down: 0.7 s at 0.5 a second.
  s->isHit = true;
  steps(1);
  ASSERT_NE(s->hitCoolDownTimer, nullptr);
  // Read after the step that created the hit timer, so the ten steps that follow all run at the
  // slowed rate: 10 * 0.04 * 0.5 = 0.2.
  const float clock = s->timeslice;
  steps(10);
  EXPECT_NEAR(s->timeslice - clock, 10.0f * 2.0f * 0.02f * 0.5f, 1e-3f);
  // The 0.7 s of the hit are 35 steps, of which eleven have passed, so 40 more are enough to see
  // it end.
  for (int n = 0; n < 40 && s->isHit; ++n) steps(1);
  int down = 0;
  for (; down < 200 && s->currentState == controlState::atk; ++down) steps(1);
  EXPECT_NEAR(s->transform().position().y, from.y, 1e-3f);
  // Falling adds 3 * 0.04 = 0.12 per step, so a duration of 4 needs at most 34 steps, plus one to
  // leave the state. Part of the way was already covered during the hit, hence an upper limit and
  // not an exact count.
  EXPECT_LE(down, static_cast<int>(std::ceil(s->duration / (2.0f * 0.02f * 3.0f))) + 1);
}

// ---- Shooting and charging walkers ----------------------------------------------------

TEST_F(EnemyVariantsTest, AShooterTurnsLeftForASmallLeadNeverAdvancesAndShootsWithinReachAndHeight) {
  enemyData record = kind("fox", 10);
  record.eskill = {logged("foxfire")};
  auto* s = variant<WalkingShootEnemyController>("WalkingShootEnemyController", record, {0.0f, 0.0f});
  steps(2);
  Striker* prey = foe({0.5f, 0.0f}, {}, "prey");
  s->setTarget(&prey->transform());
  s->changeMonsterState(EnemyControllerv3::monsterState::monsteratk);
  // Set by hand because monsteratking() is called directly, with no step in between to work out
  // the distance.
  s->distanceToTarget = {0.5f, 0.0f, 0.0f};
  ASSERT_TRUE(s->m_FacingRight);
  s->monsteratking();
  EXPECT_FALSE(s->m_FacingRight) << "0 < dx <= 1 turns it left";
  const float x = s->transform().position().x;
  // From here the prey stands 6 ahead at the same height, and x was stored beforehand to show that
  // the shooter holds its ground.
  prey->transform().setPosition({6.0f, 1.45f, 0.0f});
  for (int n = 0; n < 100 && log.empty(); ++n) steps(1);
  EXPECT_FALSE(log.empty()) << "within reach it shoots";
  EXPECT_NEAR(s->transform().position().x, x, 0.1f) << "it never advances";
  // Only the height changes, so the distance along the ground cannot be what makes it drop the
  // target.
  prey->transform().setPosition({6.0f, 1.45f + 3.0f, 0.0f});
  steps(2);
  EXPECT_EQ(s->target.get(), nullptr) << "too high: dropped";
}

TEST_F(EnemyVariantsTest, AChargerDropsATargetFarAboveWalksHomeAndKeepsItsSpeed) {
  auto* c = variant<WalkingActiveAtkController>("WalkingActiveAtkController", kind("boar", 10), {0.0f, 0.0f});
  steps(2);
  // Kept for the end of the test: a chase may use another speed, but the patrol has to get this
  // one back.
  const float speed = c->moveSpd;
  EXPECT_FLOAT_EQ(speed, 5.0f) << "the start-up leaves the patrol speed alone";
  Striker* prey = foe({12.0f, 0.0f}, {{attributeCate::hp, 100000.0f}}, "prey");
  c->setTarget(&prey->transform());
  for (int n = 0; n < 200 && c->currentMonsterState != EnemyControllerv3::monsterState::monsteratk; ++n) steps(1);
  ASSERT_EQ(c->currentMonsterState, EnemyControllerv3::monsterState::monsteratk);
  EXPECT_GT(c->transform().position().x, c->originalPos.x + 0.5f) << "it charged";
  // The prey keeps its x and rises by 12, past the limit of 10, so height alone decides.
  prey->transform().setPosition({prey->transform().position().x, 1.45f + 12.0f, 0.0f});
  for (int n = 0; n < 5; ++n) steps(1);
  EXPECT_EQ(c->target.get(), nullptr) << "more than 10 above: dropped";
  // Walking home is slower than the drop, so it gets up to 600 steps, or 12 s.
  for (int n = 0; n < 600 && !c->isBackOrigin; ++n) {
    steps(1);
  }
  EXPECT_TRUE(c->isBackOrigin) << "it walks home";
  // Put on its post, it patrols on from there.
  EXPECT_NEAR(c->transform().position().x, c->originalPos.x, 0.5f);
  steps(5);
  EXPECT_FLOAT_EQ(c->moveSpd, speed) << "the chase leaves the speed as it was";
}

// ---- The standing family --------------------------------------------------------------

TEST_F(EnemyVariantsTest, AStanderWaitsForATargetBetweenReachAndTwiceItThenStrikesAndDropsOneBeyond) {
  enemyData record = kind("thornvine", 10);
  record.eskill = {logged("thorns")};
  auto* s = variant<StandingEnemyController>("StandingEnemyController", record, {0.0f, 0.0f});
  steps(2);
  // The distances are multiples of the monster's own reach. With a reach of 4 the prey would wait
  // at 6, be struck at 2 and be dropped at 10.
  const float r = s->meleeAtkRange;
  const float x = s->transform().position().x;
  Striker* prey = foe({r * 1.5f, 0.0f}, {}, "prey");
  s->setTarget(&prey->transform());
  // Two seconds with no skill in the log show that it is waiting and not merely resting between
  // strikes.
  for (int n = 0; n < 100; ++n) steps(1);
  EXPECT_TRUE(log.empty()) << "between R and 2R it waits";
  EXPECT_EQ(s->target.get(), &prey->gameObject());
  EXPECT_NEAR(s->transform().position().x, x, 1e-3f) << "it never moves";
  prey->transform().setPosition({r * 0.5f, 1.45f, 0.0f});
  for (int n = 0; n < 100 && log.empty(); ++n) steps(1);
  EXPECT_FALSE(log.empty()) << "within R it strikes";
  prey->transform().setPosition({r * 2.0f + 2.0f, 1.45f, 0.0f});
  // The drop may take a moment, as the stander can still be busy with a strike, so it has 3 s.
  for (int n = 0; n < 150 && s->target; ++n) steps(1);
  EXPECT_EQ(s->target.get(), nullptr);
}

TEST_F(EnemyVariantsTest, AStanderTurnsEveryFourSecondsAndFallsWithoutSliding) {
  auto* s = variant<StandingEnemyController>("StandingEnemyController", kind("thornvine"), {0.0f, 0.0f});
  steps(1);
  std::vector<int> turns;
  bool facing = s->m_FacingRight;
  // 450 steps are 9 s, room for two turns 4 s apart but not for a third. The gap between them is
  // checked, 200 steps give or take two, and not the moment of the first.
  for (int n = 1; n <= 450; ++n) {
    steps(1);
    if (s->m_FacingRight != facing) turns.push_back(n);
    facing = s->m_FacingRight;
  }
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR(turns[1] - turns[0], 200, 2);
  killAndFall(s);
  int n = 0;
  bool colliderOffAt = false;
  for (; n < 200 && s->gameObject().activeSelf(); ++n) {
    steps(1);
    EXPECT_NEAR(s->rb->velocity().x, 0.0f, 1e-3f) << "no slide";
    // Takes only the first step at which the collider is off. The step has just run while n still
    // counts from zero, so n + 1 steps have passed; 0.7 s is 35 of them.
    if (!colliderOffAt && !s->gameObject().get<engine::BoxCollider2D>()->enabled()) {
      colliderOffAt = true;
      EXPECT_NEAR((n + 1) * 0.02f, 0.7f, 0.05f);
    }
  }
  EXPECT_TRUE(colliderOffAt);
  // The loop adds the step that switched the object off before it ends, so n is the number of
  // steps run, about 75 for 1.5 s.
  EXPECT_NEAR(n * 0.02f, 1.5f, 0.06f);
}

TEST_F(EnemyVariantsTest, AStandingStillOneFacesATargetWithinFiveAndDropsItBeyond) {
  auto* s = variant<StandingStillEnemy>("StandingStillEnemy", kind("thornvine"), {0.0f, 0.0f});
  steps(2);
  ASSERT_TRUE(s->m_FacingRight);
  // Prey 3 to the left is inside the limit of five and makes it turn while it stays idle; at 7 it
  // is dropped, each within a single step.
  Striker* prey = foe({-3.0f, 0.0f}, {}, "prey");
  s->setTarget(&prey->transform());
  steps(1);
  EXPECT_FALSE(s->m_FacingRight);
  EXPECT_EQ(s->currentState, controlState::idle);
  prey->transform().setPosition({-7.0f, 1.45f, 0.0f});
  steps(1);
  EXPECT_EQ(s->target.get(), nullptr);
}

// ---- Bosses ---------------------------------------------------------------------------

TEST_F(EnemyVariantsTest, AWalkingBossTalksOnTimeFiresItsSkillsInTurnAndRisesAfterItsDeathLine) {
  // The boss's death is checked against the spawner's bookings, so a map manager and a spawner
  // that knows this record are wired up before the boss is built.
  central->gameObject().add<MapManager>();
  Spawner* spawner = central->gameObject().add<Spawner>();
  central->spw = spawner;
  enemyData record = kind("kingslime", 10);
  // The null entry in the middle checks that the turn skips an empty slot and does not stop there
  // or call it.
  record.eskill = {logged("first"), nullptr, logged("second")};
  spawner->enemyDataL = {record};
  auto* b = variant<bosswalkEnemy>("bosswalkEnemy", record, {0.0f, 0.0f}, "KingBoss");
  ASSERT_EQ(b->idleComment.size(), 3u);
  steps(1);
  EXPECT_EQ(b->meleeAtkRange, bosswalkEnemy::kBossRange);
  // The first line 13 s after the set-up, 3 s long, then every 10 s.
  std::vector<std::pair<int, int>> shown;  // first and last step of each line
  // 1600 steps are 32 s, enough for the lines due at 13 s and 23 s.
  for (int n = 1; n <= 1600; ++n) {
    steps(1);
    const bool on = !b->shownLine().empty();
    // A line seen after a step without one opens a new pair; otherwise the last pair is extended.
    // A line up from step 650 to 799 is stored as those two numbers, and 150 steps make 3 s.
    if (on && (shown.empty() || shown.back().second != n - 1)) shown.push_back({n, n});
    if (on) shown.back().second = n;
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NEAR(shown[0].first * 0.02f, 13.0f, 0.15f);
  EXPECT_NEAR((shown[0].second - shown[0].first + 1) * 0.02f, 3.0f, 0.15f);
  EXPECT_NEAR((shown[1].first - shown[0].first) * 0.02f, 10.0f, 0.15f);
  // Skills in turn, passing over the empty entry.
  Striker* prey = foe({3.0f, 0.0f}, {}, "prey");
  for (int n = 0; n < 3; ++n) {
    b->startAtk();
    b->activateAtk(&prey->transform());
  }
  // The turn moves on before it fires: from slot 0 it passes the empty slot 1 to "second", wraps
  // round to "first", then reaches "second" again.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "second"}));
  // Its death: the line for 20 s, then up again; no drop, no rebirth booked.
  killAndFall(b);
  steps(2);
  EXPECT_TRUE(b->isDied);
  EXPECT_EQ(spawner->spawn->doneTasktimes, 0) << "no rebirth booked";
  EXPECT_TRUE(testing_support::outOfPool(objectPool::sharedI->dropPool->pool).empty());
  std::string said;
  // The expected text comes through a callback, so two more steps run before it is compared with
  // the line on show.
  StaticTool::setLocalOnText("boss", "kingslimedied", [&said](const std::string& t) { said = t; });
  steps(2);
  EXPECT_EQ(b->shownLine(), said);
  int n = 0;
  for (; n < 1200 && b->isDied; ++n) {
    steps(1);
  }
  // Four steps ran between the death and this loop, two before the first checks and two after the
  // text was asked for, so they are added to reach the full 20 s.
  EXPECT_NEAR((n + 4) * 0.02f, 20.0f, 0.2f);
  EXPECT_EQ(hp(b), maxHp(b));
  EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(EnemyVariantsTest, AStandingBossTurnsEveryFiveSecondsAndRestsThree) {
  auto* b = variant<bossstandingEnemy>("bossstandingEnemy", kind("elderroot", 10), {0.0f, 0.0f});
  steps(1);
  EXPECT_EQ(b->enemyCoolDown, bossstandingEnemy::kStandingCoolDown);
  std::vector<int> turns;
  bool facing = b->m_FacingRight;
  // 560 steps are 11.2 s, which leaves room for two turns 5 s, or 250 steps, apart.
  for (int n = 1; n <= 560; ++n) {
    steps(1);
    if (b->m_FacingRight != facing) turns.push_back(n);
    facing = b->m_FacingRight;
  }
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR((turns[1] - turns[0]) * 0.02f, 5.0f, 0.05f);
}

// ---- Flyers and swimmers through death and rebirth -------------------------------------

TEST_F(EnemyVariantsTest, FlyersAndSwimmersFreezeRotationAtDeathYAfterTheFallAndFloatAfterRebirth) {
  for (const char* className : {"FlyingEnemyController", "swimingFowardEnemy"}) {
    // The class is picked by name at run time, so the monster is held by its base type, and each
    // name is paired with a record of a fitting kind.
    auto* e = variant<EnemyControllerv3>(className, kind(std::string(className) == "swimingFowardEnemy" ? "carp" : "bat"),
                                         {0.0f, 3.0f}, className);
    steps(2);
    killAndFall(e);
    // At the moment of death only rotation is frozen, so the body is free to fall. Once the fall
    // is over and the object is off, its height is frozen too.
    EXPECT_EQ(e->rb->constraints(), static_cast<unsigned>(engine::freezeRotation)) << className;
    for (int n = 0; n < 200 && e->gameObject().activeSelf(); ++n) steps(1);
    EXPECT_EQ(e->rb->constraints(), static_cast<unsigned>(engine::freezePositionY | engine::freezeRotation)) << className;
    e->reborn();
    // Rebirth must leave gravity at zero, or the flyer or swimmer would sink from its post.
    EXPECT_EQ(e->rb->gravityScale(), 0.0f) << className;
  }
}

TEST(EnemyClasses, EveryNamedClassIsKnownAndKindsHaveADefault) {
  for (const char* name : {"EnemyControllerv3", "WalkingEnemyController", "FlyingEnemyController",
                           "FlyingEnemyChaseController", "swimingFowardEnemy", "SwimmingUpEnemy",
                           "WalkingShootEnemyController", "WalkingActiveAtkController", "StandingEnemyController",
                           "standingShootEnemy", "StandingStillEnemy", "bosswalkEnemy", "bossstandingEnemy"})
    EXPECT_TRUE(enemyTemplate::knownClass(name)) << name;
  // An unknown name has to be refused, otherwise the checks above would pass for a function that
  // accepts everything.
  EXPECT_FALSE(enemyTemplate::knownClass("DancingEnemy"));
  enemyData boss;
  boss.isBoss = true;
  // With the boss flag set, the stand type must lead to the standing boss and not to the ordinary
  // standing monster.
  boss.eType = enemyType::stand;
  EXPECT_EQ(enemyTemplate::defaultClass(boss), "bossstandingEnemy");
}

}  // namespace
