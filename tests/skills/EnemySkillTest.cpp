// The monsters' skills against real physics and the real pools: ground
// blasts below the owner, mirrored homing shots, the straight shots'
// pacing and damage, one laser, a lost owner and overlapping activations.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "skills/SkillArenaFixture.h"
#include "support/PoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/eSkill.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace {

using testing_support::outOfPool;

// Decides who may be hit purely by comparing sides with hostileSides, so the tests set up a fight
// through controllerType alone: 0 for owners and 2 for targets.
class Monster : public testing_support::RecordingActor {
 public:
  bool isTargetableControllerType(int a, int b) override { return hostileSides(a, b); }
};

class EnemySkillTest : public testing_support::SkillArenaTest {
 protected:
  EnemySkillTest() : SkillArenaTest(engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec2{50.0f, 10.0f}) {}
  Monster* monster(engine::Vec2 at, int controllerType, const std::string& name) {
    Monster* m = actor<Monster>(at, {{attributeCate::atk, 10.0f}}, name);
    m->controllerType = controllerType;
    return m;
  }
  // Lists the projectiles that are out of the pool and already exploding. The same blast shows up
  // again on later steps for as long as it lasts, so callers must sort out repeats.
  std::vector<projectilev2*> blasts() {
    std::vector<projectilev2*> list;
    for (projectilev2* p : outOfPool(pools->pro2Pool->pool))
      if (p->currentState == projectileType::explode) list.push_back(p);
    return list;
  }
};

TEST_F(EnemySkillTest, ThreeBlastsHalfASecondApartGoOffOnTheGroundBelowWhereverTheOwnerStands) {
  // The three grounds have their top edges at 0, 3 and -3 (centre plus half the height of 1), and
  // these are the heights at which the blasts must appear.
  ground("Ground", {0.0f, -0.5f}, {8.0f, 1.0f});
  ground("PlatformGround", {20.0f, 2.5f}, {8.0f, 1.0f}, "ledge");
  ground("BridgeGround", {40.0f, -3.5f}, {8.0f, 1.0f}, "bridge");
  Monster* boar = monster({0.0f, 4.0f}, 0, "boar");
  Monster* target = monster({3.0f, 1.45f}, 2, "target");
  eForward skill;
  skill.obCount = 3;
  skill.projectileAnim = "stonequake";
  skill.explodeAnim = "stonequakehit";
  skill.atkSfx = "earthsurge";
  skill.init(boar);
  EXPECT_TRUE(skill.activate(&target->transform()).running());

  std::vector<engine::Vec3> seen;
  // Notes a blast's place once: it is skipped when it lies within 0.01 of the last noted place or
  // equals an earlier one. The size of seen is thus the number of different places.
  const auto record = [&] {
    for (projectilev2* p : blasts())
      if (seen.empty() || engine::Vec3::distance(seen.back(), p->transform().position()) > 0.01f)
        if (std::find(seen.begin(), seen.end(), p->transform().position()) == seen.end())
          seen.push_back(p->transform().position());
  };
  record();
  ASSERT_EQ(seen.size(), 1u) << "the first at once";
  EXPECT_EQ(blasts().front()->eventSfx, "earthsurge");
  std::vector<int> appeared;  // step of each new blast
  for (int n = 1; n <= 80; ++n) {
    // The owner moves at 0.3 s and again at 0.8 s, between the blasts due at 0 s, 0.5 s and 1.0 s.
    // Each blast must therefore read the owner's position when it goes off, not when the skill
    // starts.
    if (n == 15) boar->transform().setPosition({20.0f, 6.0f, 0.0f});
    if (n == 40) boar->transform().setPosition({40.0f, 1.0f, 0.0f});
    steps(1);
    const size_t before = seen.size();
    record();
    if (seen.size() > before) appeared.push_back(n);
  }
  // A wait ends on the first frame at or past its time.
  ASSERT_EQ(appeared.size(), 2u);
  // The tolerance is one step of 0.02 s plus a little for rounding.
  EXPECT_NEAR(appeared[0] * 0.02f, 0.5f, 0.021f);
  EXPECT_NEAR((appeared[1] - appeared[0]) * 0.02f, 0.5f, 0.021f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(seen[1].x, 20.0f, 1e-3f);
  EXPECT_NEAR(seen[1].y, 3.0f, 1e-3f);
  EXPECT_NEAR(seen[2].x, 40.0f, 1e-3f);
  EXPECT_NEAR(seen[2].y, -3.0f, 1e-3f);
}

TEST_F(EnemySkillTest, ABlastWithNoGroundBelowGoesOffAtTheOwnersFeet) {
  // This test builds no ground, so the search below the owner finds nothing and the point falls
  // back to the feet.
  Monster* bat = monster({5.0f, 7.0f}, 0, "bat");
  const engine::Vec3 at = eForward::blastPoint(*bat);
  EXPECT_FLOAT_EQ(at.x, 5.0f);
  EXPECT_FLOAT_EQ(at.y, bat->getFeet()->position().y);
}

TEST_F(EnemySkillTest, HomingShotsOfAnOwnerFacingLeftMirrorEveryComponentOfTheirPoints) {
  Monster* ghost = monster({2.0f, 3.0f}, 0, "ghost");
  for (const float facing : {1.0f, -1.0f}) {
    ghost->transform().setLocalScale({facing, 1.0f, 1.0f});
    for (int n = 0; n < eSkill::kMaxShots; ++n) {
      // The facing multiplies the whole vector, not just x. A point at (1, 2, 0) would become (-1,
      // -2, 0) for an owner facing left.
      const engine::Vec3 want = engine::Vec3{2.0f, 3.0f, 0.0f} + StaticTool::accompanyPos[static_cast<size_t>(n)] * facing;
      EXPECT_EQ(eOnlySprite::shotStart(*ghost, n), want) << "shot " << n << " facing " << facing;
    }
  }
  // Through the skill: the first shot starts at the first mirrored point.
  Monster* target = monster({-6.0f, 3.0f}, 2, "target");
  eOnlySprite skill;
  skill.obCount = 2;
  skill.init(ghost);
  skill.activate(&target->transform());
  const auto shots = outOfPool(pools->onlySpritePool->pool);
  ASSERT_EQ(shots.size(), 1u);
  // The loop above left the ghost facing left, so the mirrored offset is subtracted. Only one of
  // the two shots is out yet, because no step has run since the activation.
  EXPECT_EQ(shots[0]->transform().position(), engine::Vec3(2.0f, 3.0f, 0.0f) - StaticTool::accompanyPos[0]);
  steps(100);
  EXPECT_LT(statsOf(target).getcurrenthp(), 100.0f) << "the shots home in and hit";
}

TEST_F(EnemySkillTest, StraightShotsLeaveAFifthOfASecondApartWithTheDamageAtRatioOne) {
  Monster* fox = monster({0.0f, 1.45f}, 0, "fox");
  // The shots are counted as different pointers, so one that hit, went back to the pool and was
  // sent again would be missed. The long way keeps them in flight during the count.
  Monster* target = monster({30.0f, 1.45f}, 2, "target");
  eToTarget skill;
  skill.obCount = 3;
  skill.explodeAnim = "hit1";
  skill.init(fox);
  skill.activate(&target->transform());
  std::vector<int> counts;  // shots sent by step n
  std::set<onlySpriteProjectile*> sent;
  // The count is taken before the step, so counts[0] shows what activate sent by itself and
  // counts[n] the state after n steps.
  for (int n = 0; n < 30; ++n) {
    for (onlySpriteProjectile* p : outOfPool(pools->onlySpritePool->pool)) {
      sent.insert(p);
      EXPECT_FLOAT_EQ(p->dmg, fox->realDmgCalculate(1.0f));
    }
    counts.push_back(static_cast<int>(sent.size()));
    steps(1);
  }
  EXPECT_EQ(counts[0], 1);
  std::vector<int> sentAt;
  for (size_t n = 1; n < counts.size(); ++n)
    if (counts[n] > counts[n - 1]) sentAt.push_back(static_cast<int>(n));
  ASSERT_EQ(sentAt.size(), 2u);
  // A wait ends on the first frame at or past its time.
  EXPECT_NEAR(sentAt[0] * 0.02f, 0.2f, 0.021f);
  EXPECT_NEAR((sentAt[1] - sentAt[0]) * 0.02f, 0.2f, 0.021f);
  steps(60);
  EXPECT_TRUE(outOfPool(pools->onlySpritePool->pool).empty());
  EXPECT_FLOAT_EQ(statsOf(target).getcurrenthp(), 100.0f - 3 * fox->realDmgCalculate(1.0f));
}

TEST_F(EnemySkillTest, ALineSkillSendsOneLaser) {
  Monster* vine = monster({0.0f, 1.45f}, 0, "vine");
  Monster* target = monster({6.0f, 1.45f}, 2, "target");
  eLineTarget skill;
  skill.explodeAnim = "lineicehit";
  skill.init(vine);
  skill.activate(&target->transform());
  ASSERT_EQ(outOfPool(pools->linePool->pool).size(), 1u);
  EXPECT_FLOAT_EQ(outOfPool(pools->linePool->pool)[0]->dmg, vine->realDmgCalculate(1.0f));
  steps(20);
  EXPECT_TRUE(outOfPool(pools->linePool->pool).empty());
  // The exact loss of one hit shows that the laser hurts its target once, however many steps it
  // stays out.
  EXPECT_FLOAT_EQ(statsOf(target).getcurrenthp(), 100.0f - vine->realDmgCalculate(1.0f));
}

TEST_F(EnemySkillTest, AnOwnerThatIsGoneStartsNothing) {
  Monster* target = monster({6.0f, 1.45f}, 2, "target");
  // The first way destroys the owner and lets a step pass; the second only switches it off. In
  // both cases the skill must refuse to start and must take no shot from the pool.
  for (int way = 0; way < 2; ++way) {
    Monster* fox = monster({0.0f, 1.45f}, 0, "fox");
    eToTarget skill;
    skill.obCount = 3;
    skill.init(fox);
    if (way == 0) {
      engine::GameObject::destroy(&fox->gameObject());
      steps(1);
    } else {
      fox->gameObject().setActive(false);
    }
    EXPECT_FALSE(skill.activate(&target->transform()).running());
    EXPECT_TRUE(outOfPool(pools->onlySpritePool->pool).empty());
  }
  // Without init there is no owner at all, which has to end the same way.
  eToTarget unowned;
  EXPECT_FALSE(unowned.activate(&target->transform()).running());
}

TEST_F(EnemySkillTest, TwoActivationsOverlap) {
  Monster* fox = monster({0.0f, 1.45f}, 0, "fox");
  Monster* target = monster({12.0f, 1.45f}, 2, "target");
  eToTarget skill;
  skill.obCount = 2;
  skill.init(fox);
  const engine::RoutineHandle first = skill.activate(&target->transform());
  const engine::RoutineHandle second = skill.activate(&target->transform());
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(second.running());
  // Each activation sends its first shot at once. Two activations of two shots each then make the
  // four hits checked below, so neither run stops or replaces the other.
  EXPECT_EQ(outOfPool(pools->onlySpritePool->pool).size(), 2u);
  steps(60);
  EXPECT_FLOAT_EQ(statsOf(target).getcurrenthp(), 100.0f - 4 * fox->realDmgCalculate(1.0f));
}

TEST_F(EnemySkillTest, ACopyIsWholeAndTheBaseSkillWaitsAFrame) {
  Monster* fox = monster({0.0f, 1.45f}, 0, "fox");
  eOnlySprite skill;
  skill.obCount = 7;
  skill.c = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
  skill.actionAnim = "cast";
  skill.init(fox);
  const std::shared_ptr<eSkill> copy = skill.clone();
  // The copy comes back as a pointer to the base type, so the cast shows that the derived skill
  // was copied and not just its base part.
  const auto* same = dynamic_cast<const eOnlySprite*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->obCount, 7);
  EXPECT_EQ(same->actionAnim, "cast");
  EXPECT_EQ(same->owner.get(), fox);
  eSkill base;
  base.init(fox);
  // The base skill accepts a null target, since it does nothing but wait. Its routine is running
  // after the call and over two steps later.
  engine::RoutineHandle h = base.activate(nullptr);
  EXPECT_TRUE(h.running());
  steps(2);
  EXPECT_FALSE(h.running());
}

}  // namespace
