// The monsters' controller on real physics and the real pools: set-up from
// a record, the hits it takes and deals, its monster states, the attack
// check, death with its drop, rebirth, the platform set-up, the obelisk fit
// and visibility.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/EnemyFixture.h"
#include "characters/obeliskController.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/eSkill.h"
#include "skills/projectile.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/Spawner.h"
#include "world/spawnEnemy.h"

namespace {

using testing_support::outOfPool;
using testing_support::Striker;

// Counts the control state's doing steps.
class countingWalker : public WalkingEnemyController {
 public:
  int idleSteps = 0;
  // Counts first and then runs the base step, so the monster behaves as it would without the
  // counter.
  void doingIdle() override {
    ++idleSteps;
    WalkingEnemyController::doingIdle();
  }
};

class EnemyControllerTest : public testing_support::EnemyTest {
 protected:
  // Fetches a localized text as the game does, through a callback. Two frames run before the
  // result is read, giving a late callback time to arrive; an empty result means no text came. The
  // callback writes to a local by reference, so it must not run after the return.
  std::string text(const char* tableName, const std::string& key) {
    std::string out;
    StaticTool::setLocalOnText(tableName, key, [&out](const std::string& t) { out = t; });
    frames(2);
    return out;
  }
};

// ---- Set-up ------------------------------------------------------------------

TEST_F(EnemyControllerTest, AKindWithoutSkillsGetsOneCopyOfTheDefaultSkill) {
  enemyData wolf = kind("wolf");
  // A precondition on the shipped data: with a skill of its own, the wolf would not show the
  // default being filled in.
  ASSERT_TRUE(wolf.eskill.empty()) << "the shipped wolf names no skill";
  EnemyControllerv3* e = monster(wolf, {0.0f, 0.0f});
  ASSERT_EQ(e->enemySkill.size(), 1u);
  ASSERT_NE(e->enemySkill[0], nullptr);
  const std::shared_ptr<eSkill> standard = table->getDefaultSkill();
  // The monster holds a copy, so the class name and sound are compared rather than the pointers.
  EXPECT_STREQ(e->enemySkill[0]->className(), standard->className());
  EXPECT_EQ(e->enemySkill[0]->sfx, standard->sfx);
  EXPECT_EQ(e->enemySkill[0]->owner.get(), e);
}

TEST_F(EnemyControllerTest, TwoMonstersOfOneRecordOwnSeparateCopiesAndLeaveTheRecordAsItWas) {
  enemyData boss = kind("kingslime");
  ASSERT_EQ(boss.eskill.size(), 2u);
  // Copies the pointers, not the skills, so the later comparison shows whether set-up swapped an
  // entry of the record; the owner check then shows whether it wrote into one.
  const std::vector<std::shared_ptr<eSkill>> before = boss.eskill;
  EnemyControllerv3* a = monster(boss, {0.0f, 0.0f}, "a", "WalkingEnemyController");
  EnemyControllerv3* b = monster(boss, {30.0f, 0.0f}, "b", "WalkingEnemyController");
  EXPECT_EQ(boss.eskill, before);
  for (const auto& s : boss.eskill) EXPECT_EQ(s->owner.get(), nullptr) << "the record's templates stay unowned";
  ASSERT_EQ(a->enemySkill.size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    EXPECT_NE(a->enemySkill[n], b->enemySkill[n]);
    EXPECT_NE(a->enemySkill[n], before[n]);
    EXPECT_EQ(a->enemySkill[n]->owner.get(), a);
    EXPECT_EQ(b->enemySkill[n]->owner.get(), b);
  }
  // One of them attacks: every shot that starts is its own.
  Striker* target = foe({5.0f, 0.0f});
  a->activateAtk(&target->transform());
  // Looks after each of 60 steps, 1.2 seconds in all, because a shot may start late or be back in
  // its pool before the end. Only monster a was told to attack, so a shot owned by b would mean a
  // shared skill.
  for (int n = 0; n < 60; ++n) {
    steps(1);
    for (onlySpriteProjectile* p : outOfPool(objectPool::sharedI->onlySpritePool->pool))
      ASSERT_NE(p->owner.get(), b) << "a shot started from the other monster";
  }
}

TEST_F(EnemyControllerTest, TheLabelIsTheRealmAndSubLevelSizedSixThenTheLevelAndTheNameInTheCritColour) {
  EnemyControllerv3* e = monster(kind("fox", 23), {0.0f, 0.0f});
  frames(3);
  const std::string name = text("enemy", "fox");
  const std::string realm = text("stat", StaticTool::getLvString(23));
  const std::string sub = text("stat", StaticTool::getSubLvString(23));
  ASSERT_FALSE(name.empty());
  // The realm and sub-level are coloured separately and sized together. The name follows the level
  // with no space between, so the second line reads LV23 and then the colour markup.
  const std::string want =
      StaticTool::sizing(StaticTool::coloring(realm, StaticTool::getStringLvColor(23)) + "-" +
                             StaticTool::coloring(sub, StaticTool::getSubLvColorString(23)),
                         6) +
      "\nLV23" + StaticTool::coloring(name, StaticTool::critColor);
  ASSERT_NE(e->nameDisplay.get(), nullptr);
  EXPECT_EQ(e->nameDisplay->text(), want);
}

// ---- Taking a hit ----------------------------------------------------------------

TEST_F(EnemyControllerTest, ADodgeStillSoundsShowsDodgeAndTakesNothing) {
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f});
  // The hit rate is pushed far enough down for the blow to miss; the last argument of
  // takeDmgCombat, true here, is what allows a dodge.
  Striker* blind = foe({-2.0f, 0.0f}, {{attributeCate::hitrate, -200.0f}});
  const float before = hp(e);
  // The sound pool's count of objects in use is taken beforehand, so one more afterwards means one
  // sound was started.
  const int sounds = objectPool::sharedI->auPool->OutForDuty;
  const auto [exp, drain] = e->takeDmgCombat(30.0f, blind->getStats(), {1, 1, 0}, "hit0", {}, true);
  EXPECT_EQ(exp, 0);
  EXPECT_EQ(drain, 0.0f);
  EXPECT_EQ(hp(e), before);
  EXPECT_EQ(objectPool::sharedI->auPool->OutForDuty, sounds + 1) << "the hit sound plays all the same";
  frames(2);
  const std::string dodge = text("combat", "dodge");
  const auto shown = digits();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(dodge), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find(StaticTool::goldColor), std::string::npos);
}

TEST_F(EnemyControllerTest, HitsAsATable) {
  struct row {
    const char* what;
    float hit, crit, critResist, dmg;
    bool dodgeable;
    int trials;
    bool dodges, crits;
  };
  // The last row may crit: only the first rows' outcome is fixed.
  const std::vector<row> rows = {
      {"not dodgeable never dodges", -200, 0, 0, 10, false, 20, false, false},
      {"crit rate equal to resistance never crits", 1000, 0, 0, 10, true, 40, false, false},
      {"a difference of 150 always crits", 1000, 150, 0, 10, true, 40, false, true},
      {"a difference of 50 crits now and then", 1000, 50, 0, 10, true, 40, false, false},
  };
  // The row with a difference of 50 depends on chance, so the seed keeps its outcomes the same in
  // each run. Adding or moving rows shifts the draws that later rows get.
  engine::Random::shared().seed(7);
  for (const row& r : rows) {
    EnemyControllerv3* e = monster(kind("wolf", 30), {0.0f, 0.0f}, r.what);
    // Crit rates measured from the monster's own resistance.
    const float resist = e->getStats()->getStats()->getcritresist() + r.critResist;
    Striker* s = foe({-2.0f, 0.0f}, {{attributeCate::hitrate, r.hit}, {attributeCate::critrate, resist + r.crit},
                                     {attributeCate::critdmg, 200.0f}});
    for (int n = 0; n < r.trials; ++n) {
      e->updateEnergyBar();
      const float before = hp(e);
      e->takeDmgCombat(r.dmg, s->getStats(), {1, 1, 0}, "", {}, r.dodgeable);
      const float taken = before - hp(e);
      // Both reference figures are worked out after the loss is measured, so asking the stats
      // cannot disturb it. The critical one doubles the raw damage before defence, which is what a
      // critical damage of 200 percent means.
      const float plain = e->getStats()->takeDmgCombat(r.dmg);
      const float critical = e->getStats()->takeDmgCombat(r.dmg * 2.0f);
      if (r.dodges) {
        EXPECT_EQ(taken, 0.0f) << r.what;
      } else {
        EXPECT_GT(taken, 0.0f) << r.what;
        if (r.crit == 50.0f) {
          EXPECT_TRUE(taken == std::max(1.0f, plain) || taken == std::max(1.0f, critical)) << r.what;
        } else {
          // The floor of 1 is applied to the expected figure too, since a hit that lands takes at
          // least that much however strong the defence.
          EXPECT_FLOAT_EQ(taken, std::max(1.0f, r.crits ? critical : plain)) << r.what << " trial " << n;
        }
      }
    }
  }
}

TEST_F(EnemyControllerTest, TheDamageIsAtLeastOneAndAtMostTheHealthLeftAndTheResultIsExperienceAndDrain) {
  EnemyControllerv3* e = monster(kind("wolf", 20), {0.0f, 0.0f});
  Striker* s = foe({-2.0f, 0.0f}, {{attributeCate::drain, 50.0f}});
  const float full = hp(e);
  auto [exp, drain] = e->takeDmgCombat(0.01f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_FLOAT_EQ(full - hp(e), 1.0f) << "a scratch still takes 1";
  EXPECT_EQ(exp, e->getStats()->getExp(1.0f));
  // Drain is half of the damage really taken, rounded up: a loss of 1 gives 0.5 and so 1.
  EXPECT_FLOAT_EQ(drain, std::ceil(1.0f * 0.5f));
  const float left = hp(e);
  // The blow is cut to the health left before experience and drain are worked out. With 90 left,
  // the drain is 45, not half of a thousand million.
  std::tie(exp, drain) = e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_EQ(hp(e), 0.0f);
  EXPECT_EQ(exp, e->getStats()->getExp(left)) << "what was left, not what was thrown";
  EXPECT_FLOAT_EQ(drain, std::ceil(left * 0.5f));
}

TEST_F(EnemyControllerTest, AKillingHitMovesToDiedOnceAndASecondDoesNotCountAnotherKill) {
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f});
  Striker* s = foe({-2.0f, 0.0f});
  e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_EQ(e->currentState, controlState::died);
  EXPECT_EQ(s->kills, 1);
  // The monster is already dead here, so the second blow must neither raise the hitter's count nor
  // move the state on.
  e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_EQ(s->kills, 1);
  EXPECT_EQ(e->currentState, controlState::died);
}

TEST_F(EnemyControllerTest, TheKnockBackFollowsTheHittersFacing) {
  for (const float facing : {1.0f, -1.0f}) {
    EnemyControllerv3* e = monster(kind("wolf", 60), {facing * 20.0f, 0.0f}, "knocked");
    steps(10);
    // The hitter stands two units behind the push, at 18 for a monster at 20 and at -18 for one at
    // -20, and so faces its victim in both cases.
    Striker* s = foe({facing * 20.0f - facing * 2.0f, 0.0f});
    // Facing is the sign of the hitter's x scale. It multiplies the sideways force and leaves the
    // upward one alone, so a hitter facing left turns 0.5 into -0.5.
    s->transform().setLocalScale({facing, 1.0f, 1.0f});
    e->takeDmgCombat(1.0f, s->getStats(), {0.5f, 1.0f, 0.0f}, "", {}, false);
    EXPECT_FLOAT_EQ(e->dmgForce.x, 0.5f * facing);
    EXPECT_FLOAT_EQ(e->dmgForce.y, 1.0f);
    // The force is stored at the hit; the state and the body's velocity are looked at after a
    // physics step has applied it.
    steps(1);
    ASSERT_EQ(e->currentState, controlState::takedmg);
    EXPECT_GT(e->rb->velocity().x * facing, 0.0f) << "pushed the way the hitter faces";
    EXPECT_GT(e->rb->velocity().y, 0.0f);
  }
}

TEST_F(EnemyControllerTest, AHitTurnsTheMonsterToFaceTheHitterAndOnTheHitter) {
  EnemyControllerv3* e = monster(kind("wolf", 60), {0.0f, 0.0f});
  ASSERT_TRUE(e->m_FacingRight);
  // The hitter stands on the left of a monster that faces right, so the turn has to happen for the
  // checks to pass.
  Striker* s = foe({-3.0f, 0.0f});
  e->takeDmgCombat(1.0f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_FALSE(e->m_FacingRight);
  EXPECT_LT(e->transform().localScale().x, 0.0f);
  EXPECT_EQ(e->target.get(), &s->gameObject());
}

// ---- Dealing a hit -----------------------------------------------------------------

TEST_F(EnemyControllerTest, AHurtBoxContactDealsItsOwnRollWithTheFirstSkillsSoundAndShowsHit2) {
  enemyData record = kind("wolf", 10);
  record.eskill = {logged("bite"), logged("howl")};
  EnemyControllerv3* e = monster(record, {0.0f, 0.0f});
  const float atk = e->getStats()->getatk();
  // With this much health the victim outlives the hits, and 20 units away it touches nothing until
  // it is moved.
  Striker* victim = foe({20.0f, 0.0f}, {{attributeCate::hp, 100000.0f}});
  steps(2);
  const float before = hp(victim);
  victim->transform().setPosition({0.0f, 1.45f, 0.0f});  // into the monster's body
  steps(3);
  const float taken = before - hp(victim);
  // The roll lies within five percent of the attack value, so an attack of 100 deals 95 to 105;
  // floor and ceil leave room for rounding.
  EXPECT_GE(taken, std::floor(atk * 0.95f));
  EXPECT_LE(taken, std::ceil(atk * 1.05f));
  EXPECT_TRUE(showing("hit2"));
  EXPECT_EQ(victim->lastSound, "bitesound");

  // Handed a huge hit with buffs, it still deals its own roll.
  const float again = hp(victim);
  std::vector<buffElement> buffs(1);
  // The damage, sound and buffs passed in are all set aside: the loss stays within the monster's
  // own roll, the sound is the first skill's and no buff reaches the victim. The result says
  // whether there was somebody to hit, so null gives false.
  EXPECT_TRUE(e->hitSomeOneFromController(victim, 1e6f, {1, 1, 1}, "other", buffs, false));
  EXPECT_LE(again - hp(victim), std::ceil(atk * 1.05f));
  EXPECT_EQ(victim->lastSound, "bitesound");
  EXPECT_EQ(victim->lastBuffs, 0u);
  EXPECT_FALSE(e->hitSomeOneFromController(nullptr, 1.0f, {}, "", {}, true));
}

// ---- Monster states -----------------------------------------------------------------

TEST_F(EnemyControllerTest, APursuerStopsHalfAUnitFromItsBoundAndDropsATargetBeyondTwiceItsRange) {
  EnemyControllerv3* e = monster(kind("wolf", 60), {0.0f, 0.0f});
  steps(5);
  // The bound is set by hand once the monster has settled, and the target stands well beyond it at
  // 15, so the bound and not the target has to stop the chase.
  e->rightbound = {4.0f, 0.0f, 0.0f};
  Striker* s = foe({15.0f, 0.0f});
  ASSERT_EQ(e->setTarget(&s->transform()), &s->transform());
  for (int n = 0; n < 300; ++n) steps(1);
  const float feetX = e->getFeet()->position().x;
  EXPECT_LT(feetX, 4.0f);
  // The stop is due at 3.5, half a unit short of 4. With 0.6 of slack the feet may rest anywhere
  // above 2.9 and below the bound.
  EXPECT_GT(feetX, 4.0f - 0.5f - 0.6f) << "it comes up to its bound";
  EXPECT_EQ(e->target.get(), &s->gameObject()) << "within twice its range it keeps the target";
  // The feet are left of 4, so this place is more than twice the range away wherever the monster
  // stopped.
  s->transform().setPosition({4.0f + 2.0f * e->meleeAtkRange + 1.0f, 1.45f, 0.0f});
  steps(2);
  EXPECT_EQ(e->target.get(), nullptr);
}

TEST_F(EnemyControllerTest, TheFlipHasADeadZoneOfOneUnit) {
  struct row {
    bool facingRight;
    float dx;
    bool flips;
  };
  // A negative distance means a target on the left. The monster turns when the target is behind it
  // by more than one unit: facing right, -0.9 leaves it as it is and -1.1 turns it, while 5 ahead
  // does nothing.
  for (const row& r : std::vector<row>{{true, -0.9f, false}, {true, -1.1f, true}, {true, 5.0f, false},
                                       {false, 0.9f, false}, {false, 1.1f, true}, {false, -5.0f, false}}) {
    EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f}, "flipper");
    if (!r.facingRight) e->Flip();
    // The distance is written directly, so the turn is checked without a target or a physics step.
    e->distanceToTarget = {r.dx, 0.0f, 0.0f};
    e->checkFlip();
    // Unequal booleans act as an exclusive or: a monster facing right that flips must end up
    // facing left, and one that does not flip keeps its side.
    EXPECT_EQ(e->m_FacingRight, r.facingRight != r.flips) << r.facingRight << " " << r.dx;
  }
}

TEST_F(EnemyControllerTest, InObeliskModeAHitOnTheWayTurnsTheAttackerButNotOnceInRange) {
  engine::GameObject* stoneObject = engine::GameObject::create("OBELISK");
  stoneObject->transform().setPosition({30.0f, 2.0f, 0.0f});
  // Two below a stone at height 2 puts its feet on the ground line, level with the attackers.
  engine::GameObject::create("feet", stoneObject)->transform().setLocalPosition({0, -2, 0});
  engine::GameObject::create("alive", stoneObject);
  auto* stone = stoneObject->add<obeliskController>();
  // The stone is at 30, so the starts lie 30 and 5 units from it. The wolf's attack range must
  // stay between those two numbers for both outcomes to be covered.
  for (const float startX : {0.0f, 25.0f}) {
    EnemyControllerv3* e = monster(kind("wolf", 60), {startX, 0.0f}, "attacker");
    e->setObeliskEnemy(kind("wolf", 60), *stone, 300);
    EXPECT_TRUE(e->isVisible);
    EXPECT_EQ(e->moveSpd, EnemyControllerv3::kObeliskMoveSpd);
    steps(2);
    EXPECT_EQ(e->target.get(), stoneObject);
    Striker* s = foe({startX - 2.0f, 0.0f});
    e->takeDmgCombat(1.0f, s->getStats(), {1, 1, 0}, "", {}, false);
    const bool onTheWay = std::abs(30.0f - startX) > e->meleeAtkRange;
    EXPECT_EQ(e->target.get(), onTheWay ? &s->gameObject() : stoneObject) << startX;
  }
}

TEST_F(EnemyControllerTest, TheControlDoingStepRunsTwicePerPhysicsStep) {
  engine::GameObject* object = engine::GameObject::create("counted");
  object->transform().setPosition({0.0f, 0.0f});
  enemyData record = kind("wolf");
  record.eType = enemyType::stand;  // a plain controller from the template; ours replaces it
  EnemyControllerv3* plain = enemyTemplate::build(*object, record);
  // The frame after destroySelf lets the template's controller go before ours is added, so the two
  // do not drive one object together.
  plain->setEnabled(false);
  plain->destroySelf();
  frames(1);
  auto* e = object->add<countingWalker>();
  // This controller was not made by the template, so it is handed its feet, the first child,
  // before normalSetup.
  e->feet = object->child(0);
  e->normalSetup(record);
  steps(3);
  e->changeMonsterState(EnemyControllerv3::monsterState::idle);
  e->changeState(controlState::idle);
  // Counted after both states are switched to idle, so a step run by the switch itself is left
  // out.
  const int before = e->idleSteps;
  steps(1);
  // Two calls for each physics step is the rule: a counter or timer advanced inside a doing step
  // runs at double pace.
  EXPECT_EQ(e->idleSteps - before, 2);
}

// ---- The attack --------------------------------------------------------------------

TEST_F(EnemyControllerTest, OneAttackFiresTheFirstSkillTwiceAndTheSecondOnceAndEmptyEntriesArePassedOver) {
  enemyData record = kind("wolf", 60);
  // The empty entry sits between two real skills to show that it neither fires nor ends the round,
  // and that the skill after it still counts as the second.
  record.eskill = {logged("first"), nullptr, logged("second")};
  EnemyControllerv3* e = monster(record, {0.0f, 0.0f});
  Striker* s = foe({3.0f, 0.0f});
  e->activateAtk(&s->transform());
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "second"}));

  // Only empty entries: the default skill fires instead.
  record.eskill = {nullptr};
  EnemyControllerv3* hollow = monster(record, {-30.0f, 0.0f}, "hollow");
  ASSERT_EQ(hollow->enemySkill.size(), 1u);
  // Set-up does not fill a list holding an empty entry, unlike a list with no entries at all. The
  // default skill is chosen later, at the moment of the attack.
  EXPECT_EQ(hollow->enemySkill[0], nullptr) << "an empty entry stays empty";
  const int shots = objectPool::sharedI->onlySpritePool->OutForDuty;
  hollow->activateAtk(&s->transform());
  steps(1);
  EXPECT_GT(objectPool::sharedI->onlySpritePool->OutForDuty, shots);

  log.clear();
  // First a valid target with the monster inactive, then an active monster without a target, so
  // each condition is tried by itself.
  e->gameObject().setActive(false);
  e->activateAtk(&s->transform());
  e->gameObject().setActive(true);
  e->activateAtk(nullptr);
  EXPECT_TRUE(log.empty()) << "nothing fires while inactive or without a target";
}

TEST_F(EnemyControllerTest, TheAttackCheckWaitsForTheAnimationOrHalfASecondOffScreenThenCoolsDownTwoSeconds) {
  for (const bool visible : {true, false}) {
    log.clear();
    enemyData record = kind("wolf", 60);
    record.eskill = {logged("shot")};
    EnemyControllerv3* e = monster(record, {visible ? 0.0f : 60.0f, 0.0f}, "striker");
    steps(3);
    // Visibility is set by hand after the first steps, so the case does not depend on what a
    // camera shows.
    e->isVisible = visible;
    Striker* s = foe({e->getFeet()->position().x + 3.0f, 0.0f});
    e->setTarget(&s->transform());
    e->changeState(controlState::atk);
    ASSERT_EQ(e->currentAnim, "atk");
    int frame = 0;
    float before = 0.0f;
    for (; frame < 200 && log.empty(); ++frame) {
      // Taken before each step, so when the loop ends it holds the animation time just ahead of
      // the step that fired. The clip must pass 1, one full play, within that step.
      before = e->animator->normalizedTime(0);
      steps(1);
    }
    ASSERT_FALSE(log.empty());
    if (visible) {
      // Fired in the frame the attack clip had played once.
      EXPECT_LT(before, 1.0f);
      EXPECT_GE(e->animator->normalizedTime(0), 1.0f);
    } else {
      // Half a second is 25 steps of 0.02; the tolerance allows about three steps either way.
      EXPECT_NEAR(frame * 0.02f, 0.5f, 0.07f);
    }
    ASSERT_NE(e->atkCoolDown, nullptr);
    EXPECT_NEAR(e->atkCoolDown->timer, 2.0f, 0.05f);
    EXPECT_TRUE(e->endAtkFrame);
    int cooled = 0;
    // The cool-down pointer is set while the wait runs and cleared at its end, so it doubles as
    // the loop's condition. Two seconds are 100 steps.
    for (; cooled < 200 && e->atkCoolDown; ++cooled) steps(1);
    EXPECT_NEAR(cooled * 0.02f, 2.0f, 0.05f);
    // Put to sleep so that a later attack of this monster cannot write into the log the next case
    // reads.
    e->gameObject().setActive(false);
  }
}

TEST_F(EnemyControllerTest, ThePlayersDeathStopsAnAttackBeforeItFires) {
  enemyData record = kind("wolf", 60);
  record.eskill = {logged("shot")};
  EnemyControllerv3* e = monster(record, {0.0f, 0.0f});
  // Off screen the shot is due after half a second. The death comes after 5 steps, or 0.1 seconds,
  // and the 60 steps that follow go well past the moment it would have fired.
  e->isVisible = false;
  steps(3);
  Striker* s = foe({3.0f, 0.0f});
  e->setTarget(&s->transform());
  e->changeState(controlState::atk);
  steps(5);
  e->triggerPlayerDied();
  steps(60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e->atkCoolDown, nullptr);
}

// ---- Death and rebirth ---------------------------------------------------------------

TEST_F(EnemyControllerTest, TheDropAppearsAtTheFeetThrownTheWayOfTheKnockBack) {
  for (const float facing : {1.0f, -1.0f}) {
    // A boss's record as a plain walker: its roll always gives something.
    EnemyControllerv3* e = monster(kind("kingslime", 20), {facing * 20.0f, 0.0f}, "boss", "WalkingEnemyController");
    steps(5);
    // Taken before the killing blow, so a movement the blow causes cannot shift the place the drop
    // is measured against.
    const engine::Vec3 feetAt = e->getFeet()->position();
    Striker* s = foe({facing * 18.0f, 0.0f});
    s->transform().setLocalScale({facing, 1.0f, 1.0f});
    e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
    const auto drops = outOfPool(objectPool::sharedI->dropPool->pool);
    ASSERT_EQ(drops.size(), 1u) << "a boss's roll always gives something";
    // Comparing two booleans checks the direction for both facings with one line.
    EXPECT_EQ(drops[0]->horizontalSpeed > 0.0f, facing > 0.0f) << "thrown the way of the knock-back";
    EXPECT_NEAR(drops[0]->transform().position().x, feetAt.x, 1e-4f);
    EXPECT_NEAR(drops[0]->transform().position().y, feetAt.y, 1e-4f);
    EXPECT_NE(drops[0]->item, nullptr);
    // Returned to the pool so that the second turn of the loop again finds exactly one drop out.
    drops[0]->setDisable();
  }
}

TEST_F(EnemyControllerTest, NoDropInAnEventMapOrFromAnEmptyPool) {
  central->inEventMap = true;
  central->currentGameEvent = 1;
  EnemyControllerv3* e = monster(kind("kingslime", 20), {0.0f, 0.0f}, "boss", "WalkingEnemyController");
  Striker* s = foe({-2.0f, 0.0f});
  e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_TRUE(outOfPool(objectPool::sharedI->dropPool->pool).empty());
  // The event is switched off again, so that in the second half the empty pool is the one reason
  // left for no drop.
  central->inEventMap = false;
  central->currentGameEvent = 0;
  // Each call takes one more item out until the pool gives null. The count read afterwards must
  // not move when the next monster dies.
  while (objectPool::sharedI->getDropItemInPool()) {
  }
  const int out = objectPool::sharedI->dropPool->OutForDuty;
  EnemyControllerv3* other = monster(kind("kingslime", 20), {20.0f, 0.0f}, "other", "WalkingEnemyController");
  other->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  EXPECT_EQ(objectPool::sharedI->dropPool->OutForDuty, out);
  EXPECT_EQ(other->currentState, controlState::died) << "it dies all the same";
}

TEST_F(EnemyControllerTest, AMapMonsterLiesInactiveAfterItsFallAnObeliskAttackerIsGone) {
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f});
  Striker* s = foe({-2.0f, 0.0f});
  steps(3);
  e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  // The hurt box goes off with the blow itself, before any step, so a dying monster deals no
  // contact damage during its fall.
  EXPECT_FALSE(e->hurtBox()->activeSelf());
  int n = 0;
  for (; n < 200 && e->gameObject().activeSelf(); ++n) steps(1);
  // The fall lasts a second and a half, about 75 steps, and the object stays active for all of it.
  EXPECT_NEAR(n * 0.02f, 1.5f, 0.1f);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_TRUE(e->bodyCollider()->enabled()) << "the collider is on again for its rebirth";

  engine::GameObject* stoneObject = engine::GameObject::create("OBELISK");
  engine::GameObject::create("feet", stoneObject);
  engine::GameObject::create("alive", stoneObject);
  auto* stone = stoneObject->add<obeliskController>();
  EnemyControllerv3* attacker = monster(kind("wolf"), {20.0f, 0.0f}, "attacker");
  attacker->setObeliskEnemy(kind("wolf"), *stone, 300);
  // A handle turns false when its object is destroyed, where a plain pointer would be left
  // dangling. The 120 steps below are 2.4 seconds, longer than the fall.
  const engine::Handle<EnemyControllerv3> handle(attacker);
  steps(3);
  attacker->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  steps(120);
  EXPECT_FALSE(handle) << "destroyed at the end of its fall";
}

TEST_F(EnemyControllerTest, ARebirthGivesFullHealthAtTheStartInWanderAndIdleAndAFlyerKeepsItsBodyColliderOff) {
  for (const char* name : {"wolf", "bat"}) {
    EnemyControllerv3* e = monster(kind(name), {0.0f, 3.0f}, name);
    // Different from the place it was built at, so the position check shows that rebirth goes to
    // originalPos and not to where it stood or died.
    e->originalPos = {5.0f, 4.0f, 0.0f};
    Striker* s = foe({-2.0f, 0.0f});
    steps(3);
    e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
    for (int n = 0; n < 200 && e->gameObject().activeSelf(); ++n) steps(1);
    ASSERT_FALSE(e->gameObject().activeSelf());
    // Called directly once the fall is over, so no spawner or waiting time is involved.
    e->reborn();
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_EQ(hp(e), maxHp(e));
    EXPECT_FALSE(e->isDied);
    EXPECT_TRUE(e->hurtBox()->activeSelf());
    EXPECT_EQ(e->transform().position(), e->originalPos);
    EXPECT_EQ(e->currentState, controlState::idle);
    EXPECT_EQ(e->currentMonsterState, EnemyControllerv3::monsterState::wander);
    const bool flyer = std::string(name) == "bat";
    // The body collider is expected on for the wolf and off for the bat, although death turns it
    // back on for walkers at the end of the fall.
    EXPECT_EQ(!e->gameObject().get<engine::BoxCollider2D>()->enabled(), flyer) << name;
    if (flyer) {
      EXPECT_EQ(e->rb->gravityScale(), 0.0f);
    }
    steps(5);
    // The hit had made the striker its target, and the striker is still in the scene, so a target
    // here would mean the old one was kept.
    EXPECT_EQ(e->target.get(), nullptr);
  }
}

TEST_F(EnemyControllerTest, AKillIsBookedForARebirthFiveSecondsLater) {
  central->gameObject().add<MapManager>();
  Spawner* spawner = central->gameObject().add<Spawner>();
  central->spw = spawner;
  spawner->enemyDataL = {kind("wolf", 4)};
  EnemyControllerv3* e = monster(spawner->enemyDataL[0], {0.0f, 0.0f});
  // Matches the record it was built from, entry 0 of the spawner's list.
  e->mapIndex = 0;
  Striker* s = foe({-2.0f, 0.0f});
  steps(3);
  e->takeDmgCombat(1e9f, s->getStats(), {1, 1, 0}, "", {}, false);
  int n = 0;
  // Being active is not enough to end the wait, because the monster is still active while it
  // falls; it must also no longer be dead.
  for (; n < 400 && !(e->gameObject().activeSelf() && !e->isDied); ++n) steps(1);
  // The five seconds run from the blow, not from the end of the fall, and come to about 250 steps.
  EXPECT_NEAR(n * 0.02f, StaticTool::enemyRespawnCooldown, 0.05f);
  EXPECT_EQ(hp(e), maxHp(e));
  steps(1);
  EXPECT_EQ(spawner->spawn->doneTasktimes, 0) << "the queue is empty again";
  EXPECT_FALSE(spawner->spawn->enabled());
}

// ---- Platforms, the obelisk fit and visibility -----------------------------------------

TEST_F(EnemyControllerTest, PlatformsMoreThanATenthAboveTheFeetAreIgnoredOneAFrame) {
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f});
  steps(5);
  const float feetY = e->getFeet()->position().y;
  engine::GameObject* platforms = engine::GameObject::create(EnemyControllerv3::kPlatformParent);
  std::vector<engine::Collider2D*> pieces;
  // Heights are relative to the feet: 2, 3 and 0.2 lie above the limit of a tenth, while 0.05 and
  // -1 do not. At x 20 the pieces are too far off for the monster to touch.
  for (const float dy : {2.0f, 0.05f, 3.0f, -1.0f, 0.2f}) {
    engine::GameObject* piece = engine::GameObject::create("platform", platforms);
    piece->transform().setPosition({20.0f, feetY + dy, 0.0f});
    pieces.push_back(piece->add<engine::BoxCollider2D>());
  }
  engine::Collider2D* own = e->bodyCollider();
  // Started by hand because the platforms were made after the monster's own set-up.
  e->startRoutine(e->EnemyColliderSetup(), "EnemyColliderSetup");
  std::vector<int> ignoredAfter;
  for (int frame = 0; frame < 8; ++frame) {
    frames(1);
    int count = 0;
    for (engine::Collider2D* p : pieces) count += engine::Physics2D::getIgnoreCollision(*own, *p) ? 1 : 0;
    ignoredAfter.push_back(count);
  }
  // The first frame ignores nothing, then one platform is added in each frame until the three high
  // ones are done. Pieces 1 and 3 are the low ones and must go on colliding.
  EXPECT_EQ(ignoredAfter, (std::vector<int>{0, 1, 2, 3, 3, 3, 3, 3}));
  for (size_t n : {1u, 3u}) EXPECT_FALSE(engine::Physics2D::getIgnoreCollision(*own, *pieces[n]));
}

TEST(EnemyColliderFit, FromPictureMetrics) {
  struct row {
    engine::Vec2 c, e;
    float l, b, r, t, ppu;
    engine::Vec2 offset, half;
  };
  const std::vector<row> rows = {
      {{0, 0}, {1, 1}, 0, 0, 0, 0, 32, {0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, 8, 4, 0, 0, 32, {0.125f, 0.0625f}, {0.875f, 0.9375f}},
      {{0, 0}, {2, 1}, 10, 6, 20, 2, 10, {-0.5f, 0.2f}, {0.5f, 0.6f}},
      // A picture whose pivot is off its centre: the box moves with the bounds.
      {{0, 0.4f}, {1, 1}, 4, 8, 4, 8, 32, {0, 0.4f}, {0.875f, 0.75f}},
  };
  for (const row& w : rows) {
    // Borders are pixels, turned into units and cut from the box, whose centre moves by half the
    // difference between opposite sides. In the third row, 10 and 20 pixels at 10 per unit are 1
    // and 2 units: a width of 4 shrinks to 1, a half of 0.5, and the centre moves by -0.5.
    const enemyColliderFit fit = fitEnemyCollider(w.c, w.e, w.l, w.b, w.r, w.t, w.ppu);
    EXPECT_NEAR(fit.offset.x, w.offset.x, 1e-5f);
    EXPECT_NEAR(fit.offset.y, w.offset.y, 1e-5f);
    EXPECT_NEAR(fit.half.x, w.half.x, 1e-5f);
    EXPECT_NEAR(fit.half.y, w.half.y, 1e-5f);
  }
}

TEST_F(EnemyControllerTest, AnObeliskTemplateFitsItsBoxesToThePictureAndSleeps) {
  enemyData record = kind("boar");
  ASSERT_NE(record.avatar, nullptr);
  // Built as a wolf and then set up from the boar's record, so sizes that match the boar must come
  // from the second call.
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f}, "template");
  e->setUpObeliskSampleEnmey(record);
  const engine::Sprite& p = *record.avatar;
  const enemyColliderFit fit = fitEnemyCollider(p.boundsCenter(), p.boundsExtents(), p.borderLeft, p.borderBottom,
                                                p.borderRight, p.borderTop, p.pixelsPerUnit);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_EQ(e->meleeAtkRange, EnemyControllerv3::kObeliskTemplateRange);
  EXPECT_EQ(e->gameObject().get<engine::SpriteRenderer>()->sprite, record.avatar);
  auto* body = e->gameObject().get<engine::BoxCollider2D>();
  // The fit gives half sizes and the colliders take full ones, hence the factor of two.
  EXPECT_NEAR(body->size().x, fit.half.x * 2.0f, 1e-5f);
  EXPECT_NEAR(body->offset().y, fit.offset.y, 1e-5f);
  auto* hurt = e->hurtBox()->get<engine::BoxCollider2D>();
  EXPECT_NEAR(hurt->size().y, fit.half.y * 2.0f, 1e-5f);
  // The feet go to the bottom of the whole picture, not of the trimmed box. This child and the two
  // below are found by position, so the template's order of children must hold.
  EXPECT_NEAR(e->gameObject().child(0)->transform().localPosition().y, p.boundsCenter().y - p.boundsExtents().y, 1e-5f);
  // Half height plus offset is the top edge of the fitted box; the two children sit 2 and 0.3
  // units above it.
  EXPECT_NEAR(e->gameObject().child(3)->transform().localPosition().y, fit.half.y + fit.offset.y + 2.0f, 1e-5f);
  EXPECT_NEAR(e->gameObject().child(4)->transform().localPosition().y, fit.half.y + fit.offset.y + 0.3f, 1e-5f);
}

TEST_F(EnemyControllerTest, VisibilitySwitchesTheAnimatorAndIsVisibleExceptInObeliskMode) {
  EnemyControllerv3* e = monster(kind("wolf"), {0.0f, 0.0f});
  steps(2);
  auto* picture = e->gameObject().get<engine::SpriteRenderer>();
  // The renderer's events are raised by hand, so no camera has to move for the monster to go out
  // of view.
  picture->becameInvisible.raise();
  EXPECT_FALSE(e->isVisible);
  EXPECT_FALSE(e->animator->enabled());
  picture->becameVisible.raise();
  EXPECT_TRUE(e->isVisible);
  EXPECT_TRUE(e->animator->enabled());
  // Switching the animator back on has to pick up the animation the controller believes is
  // playing, or the picture and the state would part.
  EXPECT_EQ(e->animator->currentStateName(0), e->currentAnim);
  // From here on the same event changes nothing, so an attacker on its way to the stone keeps
  // animating and counts as visible out of view.
  e->setMode(enemyMode::obelisk);
  picture->becameInvisible.raise();
  EXPECT_TRUE(e->isVisible);
  EXPECT_TRUE(e->animator->enabled());
}

}  // namespace
