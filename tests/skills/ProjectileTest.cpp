// The pooled animated projectile against real actors and real physics: the
// shot through enemies, the falling sword, queued hits, the tribulation
// sweep, hit effects and the loudness of world sounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "skills/SkillArenaFixture.h"
#include "support/PoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "skills/projectile.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"

namespace {

using testing_support::ActorPhysicsTest;

// An actor with the game's rule of sides (hostile when either is 2, or both
// are set and differ) that records the hits it hands out and the strokes of
// lightning it takes.
class SideActor : public testing_support::RecordingActor {
 public:
  // One logged hit. The path names which of the two hit methods was called, and the victim is
  // stored by name so the entry outlives the actor.
  struct Hit {
    std::string path;
    std::string victim;
    float dmg;
    std::string sfx;
    // Means dodgeAble on the "other" path and playHitEffect on the "controller" path.
    bool flag;
  };
  std::vector<Hit> hits;
  std::vector<float> strokes;

  bool isTargetableControllerType(int a, int b) override { return hostileSides(a, b); }
  // A null transform or an object without a controller yields no target. The check for a
  // controller comes first because the later terms read its side.
  bool predicateCheckTarget(engine::Transform* t) override {
    auto* other = t ? t->gameObject().get<parentController2D>() : nullptr;
    return other && IsValidTarget(t) && isTargetableControllerType(other->controllerType, controllerType);
  }
  // Logs the hit and then lets the base deal it, so health changes on this path.
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffs, bool dodgeAble) override {
    hits.push_back({"other", victim->gameObject().name, dmg, sfx, dodgeAble});
    return parentController2D::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffs, dodgeAble);
  }
  // Only logs and reports success. The base is not called, so a hit on this path leaves the
  // victim's health as it was.
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3, const std::string& sfx,
                                const std::vector<buffElement>&, bool playHitEffect) override {
    hits.push_back({"controller", victim->gameObject().name, dmg, sfx, playHitEffect});
    return true;
  }
  // Keeps the raw damage of each stroke and then lets the base lower the health.
  void takeDmgLoiKiep(float dmg) override {
    strokes.push_back(dmg);
    parentController2D::takeDmgLoiKiep(dmg);
  }
};

// The map is centred on the origin with a vertical extent of 5, so its top edge is at y 5, the
// height to which falling swords are clamped.
class ProjectileTest : public testing_support::SkillArenaTest {
 protected:
  ProjectileTest() : SkillArenaTest(engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec2{50.0f, 5.0f}) {}

  // Sets no attributes, so tests compare health with an untouched 100. Side 2 is hostile to
  // everyone, while two actors of side 0 leave each other alone.
  SideActor* side(engine::Vec2 at, int controllerType, const std::string& name) {
    SideActor* a = actor<SideActor>(at, {}, name);
    a->controllerType = controllerType;
    return a;
  }
  float hp(parentController2D* a) { return statsOf(a).getcurrenthp(); }
  projectilev2* shot() {
    projectilev2* p = pools->getProjectileInPool();
    EXPECT_NE(p, nullptr);
    return p;
  }
  std::vector<decoration*> shownDecorations() { return testing_support::outOfPool(pools->decoPool->pool); }

};

// Enemies stand at x 2, 4, 6 and 8. At 0.3 a step, 60 steps cover 18 units, less than the range of
// 20, so it must be the third contact that ends the shot and not its destination.
TEST_F(ProjectileTest, AShotThroughFourEnemiesInFourStepsHitsThreeAndEndsTheStepAfterTheThird) {
  SideActor* caster = side({0.0f, 0.0f}, 0, "caster");
  std::vector<SideActor*> enemies;
  for (int n = 0; n < 4; ++n) enemies.push_back(side({2.0f + 2.0f * n, 0.0f}, 2, "enemy" + std::to_string(n)));
  projectilev2* p = shot();
  p->setShootDirection(caster, nullptr, 20.0f, {1.0f, 0.0f}, "windblade", "windbladehit", {}, "");
  ASSERT_EQ(p->currentState, projectileType::shootDirection);
  int thirdAt = -1;
  for (int n = 0; n < 60 && !p->isInPool(); ++n) {
    steps(1);
    // Notes only the first step in which the flag is seen. The shot must still be out of the pool
    // then, and the check after the loop confirms that it ends later.
    if (thirdAt < 0 && p->onetimehit) {
      thirdAt = n;
      EXPECT_FALSE(p->isInPool()) << "it moves one more step after the third contact";
    }
  }
  EXPECT_TRUE(p->isInPool());
  EXPECT_GE(thirdAt, 0);
  // Hits run from the launcher's queue and not from the shot, so they get a few steps to finish
  // after the shot is back in the pool.
  steps(3);
  for (int n = 0; n < 3; ++n) EXPECT_LT(hp(enemies[n]), 100.0f) << "enemy " << n;
  EXPECT_FLOAT_EQ(hp(enemies[3]), 100.0f) << "the fourth is never reached";
  EXPECT_FLOAT_EQ(hp(caster), 100.0f) << "never its own launcher";
  EXPECT_EQ(caster->hits.size(), 3u);
  EXPECT_TRUE(engine::Physics2D::getIgnoreLayerCollision(p->gameObject().layer, p->gameObject().layer))
      << "projectiles never touch one another";
}

// All five stand at x 3 and are touched in the same step. The limit of three ends the shot but
// must not drop the other contacts of that step.
TEST_F(ProjectileTest, ContactsInTheStepOfTheThirdStillDealDamage) {
  SideActor* caster = side({0.0f, 0.0f}, 0, "caster");
  std::vector<SideActor*> crowd;
  for (int n = 0; n < 5; ++n) crowd.push_back(side({3.0f, 0.0f}, 2, "crowd" + std::to_string(n)));
  projectilev2* p = shot();
  p->setShootDirection(caster, nullptr, 20.0f, {1.0f, 0.0f}, "windblade", "", {}, "");
  steps(20);
  EXPECT_TRUE(p->isInPool());
  for (SideActor* a : crowd) EXPECT_LT(hp(a), 100.0f) << a->gameObject().name;
}

TEST_F(ProjectileTest, AStraightShotStepsByItsDirectionAndEndsPastItsDestination) {
  struct Case {
    engine::Vec2 direction;
    float range;
  };
  for (const Case& c : {Case{{-1.0f, 0.0f}, 3.0f}, Case{{1.0f, 0.0f}, 3.0f}, Case{{1.0f, 0.5f}, 2.0f}}) {
    SideActor* caster = side({0.0f, 0.0f}, 0, "caster");
    projectilev2* p = shot();
    p->setShootDirection(caster, nullptr, c.range, c.direction, "windblade", "", {}, "");
    EXPECT_FLOAT_EQ(p->des.x, c.direction.x * c.range);
    // The horizontal scale takes the sign of the direction, which mirrors a shot that flies left.
    EXPECT_FLOAT_EQ(p->transform().localScale().x, c.direction.x);
    steps(1);
    EXPECT_NEAR(p->transform().position().x, c.direction.x * 0.3f, 1e-4f);
    EXPECT_NEAR(p->transform().position().y, c.direction.y * 0.3f, 1e-4f);
    for (int n = 0; n < 40 && !p->isInPool(); ++n) steps(1);
    ASSERT_TRUE(p->isInPool());
    // The shot ends in the first step that carries it past its destination, so it overshoots by at
    // most one step of 0.3, with 0.01 left for rounding. With a range of 2 it stops near 2.1 after
    // seven steps.
    const float x = p->transform().position().x;
    if (c.direction.x < 0.0f) {
      EXPECT_LT(x, p->des.x);
      EXPECT_GT(x, p->des.x - 0.31f);
    } else {
      EXPECT_GT(x, p->des.x);
      EXPECT_LT(x, p->des.x + 0.31f);
    }
    EXPECT_EQ(p->transform().localScale(), engine::Vec3(1.0f, 1.0f, 1.0f)) << "parked unscaled";
    // Removes the launcher and lets a step pass, so the next case does not begin with an old actor
    // at the same spot.
    engine::GameObject::destroy(&caster->gameObject());
    steps(1);
  }
}

TEST_F(ProjectileTest, AFallingSwordStartsTenAboveClampedIntoTheMapFallsAndLandsOnGround) {
  // The box is 1 high and centred at -0.5, so its surface lies at y 0.
  ground("Ground", {0.0f, -0.5f}, {40.0f, 1.0f});
  SideActor* caster = side({0.0f, 1.45f}, 0, "caster");
  projectilev2* p = shot();
  p->setFallingSword(caster, nullptr, {3.0f, -3.0f, 0.0f}, "swordrain", "swordrainhit", "swordground", {}, "");
  EXPECT_EQ(p->transform().position(), engine::Vec3(3.0f, 5.0f, 1.0f)) << "-3 + 10 is clamped to the top at 5";
  EXPECT_EQ(p->currentState, projectileType::fallingSwd);
  steps(1);
  EXPECT_NEAR(p->transform().position().y, 5.0f - 20.0f * 0.02f, 1e-4f);
  // Ground lies at 0, above the target: it stops only once below -3 and
  // with ground within a unit above it, which never comes; it keeps falling.
  steps(20);
  // After 21 steps of 0.4 the sword is near 5 - 8.4 = -3.4, below its target height and still
  // falling.
  EXPECT_LT(p->transform().position().y, -3.0f);
  // Nothing stops this sword by itself, so it is sent back by hand before the second one is tried.
  p->triggerDisable();

  projectilev2* q = shot();
  // The start of 0.2 + 10 is clamped to 5 as well. Thirteen steps of 0.4 bring the sword to about
  // -0.2, below its target and with ground close above, so it lands there.
  q->setFallingSword(caster, nullptr, {-2.0f, 0.2f, 0.0f}, "swordrain", "", "swordground", {}, "");
  EXPECT_FLOAT_EQ(q->transform().position().y, 5.0f);
  // Starts far above any valid landing height, so a sword that never enters its ground clip fails
  // the check below.
  float landed = 100.0f;
  for (int n = 0; n < 40; ++n) {
    steps(1);
    if (q->animator->isInState("swordground", 0)) {
      landed = q->transform().position().y;
      break;
    }
  }
  EXPECT_LE(landed, 0.0f) << "a unit above it is ground";
  EXPECT_GT(landed, -0.41f);
  steps(3);
  EXPECT_FLOAT_EQ(q->transform().position().y, landed) << "it stays where it struck";
  EXPECT_FALSE(q->isInPool());
  steps(40);
  EXPECT_TRUE(q->isInPool()) << "the ground-hit clip ends it";
}

// A queued hit runs later than the contact, so either side may be gone by then. The actions are
// copied out and run by hand to test both cases: target destroyed first, then launcher destroyed
// first.
TEST_F(ProjectileTest, QueuedHitsGoOnlyToHostileActorsAndSkipWhatWentBeforeTheyRun) {
  SideActor* caster = side({0.0f, 0.0f}, 0, "caster");
  SideActor* buddy = side({1.0f, 0.0f}, 0, "buddy");
  SideActor* foe = side({2.0f, 0.0f}, 2, "foe");
  engine::GameObject* rock = engine::GameObject::create("rock");
  projectilev2* p = shot();
  // Placed 20 units away from the actors, so its own contacts add nothing and only the direct
  // calls below queue hits.
  p->setExplode(caster, nullptr, {-20.0f, 0.0f, 0.0f}, "flameseal", "", {}, "", explodePosType::center);
  EXPECT_FLOAT_EQ(p->dmg, 0.0f) << "no skill: damage 0";
  // Three refusals for different reasons: an actor of the launcher's own side, an object without a
  // controller, and a null transform.
  EXPECT_FALSE(p->dealDmgToTarget(&buddy->transform()));
  EXPECT_FALSE(p->dealDmgToTarget(&rock->transform()));
  EXPECT_FALSE(p->dealDmgToTarget(nullptr));

  // The launcher is switched off so the hits wait in its queue.
  caster->gameObject().setActive(false);
  EXPECT_TRUE(p->dealDmgToTarget(&foe->transform()));
  ASSERT_EQ(caster->ApplyHitQueue.size(), 1u);
  EXPECT_EQ(caster->ApplyHitQueue.front().size(), 2u) << "an effect and a damage action";
  // Copied before the queue is cleared, because the actions have to be run after the target is
  // destroyed.
  const auto waiting = caster->ApplyHitQueue.front();
  caster->ApplyHitQueue.clear();
  engine::GameObject::destroy(&foe->gameObject());
  steps(1);
  for (const auto& action : waiting) action();
  EXPECT_TRUE(caster->hits.empty()) << "the target went first";

  // The launcher is switched on for the new set-up and off again afterwards, so that the next hit
  // also waits in the queue.
  caster->gameObject().setActive(true);
  SideActor* other = side({2.0f, 0.0f}, 2, "other");
  p->setExplode(caster, nullptr, {-20.0f, 0.0f, 0.0f}, "flameseal", "", {}, "", explodePosType::center);
  caster->gameObject().setActive(false);
  ASSERT_TRUE(p->dealDmgToTarget(&other->transform()));
  // The copy must be taken now, since the queue belongs to the launcher that is about to be
  // destroyed.
  const auto orphaned = caster->ApplyHitQueue.back();
  engine::GameObject::destroy(&caster->gameObject());
  steps(1);
  for (const auto& action : orphaned) action();
  EXPECT_FLOAT_EQ(hp(other), 100.0f) << "the launcher went first";
  EXPECT_FALSE(p->dealDmgToTarget(&other->transform())) << "no launcher, nothing queued";
}

// The sound name reaches the victim only on the "other" path with the hurt type. With the self
// type the name is empty there, and the controller path passes an empty name and turns its hit
// effect off.
TEST_F(ProjectileTest, TheHitPathFollowsDealDmgTypeAndTheSoundItsSoundType) {
  struct Case {
    dealDmgType path;
    soundType who;
    const char* expectedPath;
    const char* expectedSfx;
    bool flag;
  };
  for (const Case& c : {Case{dealDmgType::other, soundType::hurt, "other", "boom", true},
                        Case{dealDmgType::other, soundType::self, "other", "", true},
                        Case{dealDmgType::controller, soundType::hurt, "controller", "", false}}) {
    SideActor* caster = side({0.0f, 0.0f}, 0, "caster");
    SideActor* foe = side({2.0f, 0.0f}, 2, "foe");
    projectilev2* p = shot();
    p->setExplode(caster, nullptr, {20.0f, 0.0f, 0.0f}, "flameseal", "", {}, "boom", explodePosType::center);
    // Set after the set-up call and before the hit, so the values of the case are the ones in
    // force when the hit is queued.
    p->dType = c.path;
    p->sType = c.who;
    ASSERT_TRUE(p->dealDmgToTarget(&foe->transform()));
    // The launcher is active here, so one step is enough for it to run its queue.
    steps(1);
    ASSERT_EQ(caster->hits.size(), 1u);
    EXPECT_EQ(caster->hits[0].path, c.expectedPath);
    EXPECT_EQ(caster->hits[0].sfx, c.expectedSfx);
    EXPECT_EQ(caster->hits[0].flag, c.flag);
    EXPECT_FLOAT_EQ(caster->hits[0].dmg, 0.0f);
    p->triggerDisable();
    engine::GameObject::destroy(&caster->gameObject());
    engine::GameObject::destroy(&foe->gameObject());
    steps(1);
  }
}

// Each set-up has to give the projectile back itself when there is no launcher. setExplode still
// returns the projectile, so a caller gets a usable pointer, and the count at the end shows that
// none of the three stays out.
TEST_F(ProjectileTest, ASetUpWithoutALauncherReturnsToThePoolAtOnce) {
  projectilev2* p = shot();
  p->setShootDirection(nullptr, nullptr, 5.0f, {1.0f, 0.0f}, "windblade", "", {}, "");
  EXPECT_TRUE(p->isInPool());
  projectilev2* q = shot();
  EXPECT_EQ(q->setExplode(nullptr, nullptr, {}, "flameseal", "", {}, "", explodePosType::self), q);
  EXPECT_TRUE(q->isInPool());
  projectilev2* r = shot();
  r->setloikiep(nullptr, 10.0f, {}, 1.0f);
  EXPECT_TRUE(r->isInPool());
  EXPECT_EQ(pools->pro2Pool->OutForDuty, 0);
}

// The column stands on the origin. The foe at x 0.5 is inside it even at height 8, the one at x 6
// is outside, and the friendly actor at x -0.5 is inside but spared because of its side.
TEST_F(ProjectileTest, TheTribulationSweepHurtsTheOwnerAsLightningAndFoesThroughTheQueue) {
  SideActor* caster = side({0.0f, 1.45f}, 0, "caster");
  SideActor* above = side({0.5f, 8.0f}, 2, "above");
  SideActor* aside = side({6.0f, 1.45f}, 2, "aside");
  SideActor* friendly = side({-0.5f, 4.0f}, 0, "friendly");
  steps(1);
  projectilev2* p = shot();
  p->setloikiep(caster, 30.0f, {0.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(p->currentState, projectileType::loikiep);
  // Sweeps once by hand, so the effects can be checked before the clip makes its own sweep.
  p->dealDmgLoiKiep();
  steps(1);
  // The owner takes the full 30 through the lightning method, which brings it from 100 to 70.
  EXPECT_EQ(caster->strokes, std::vector<float>{30.0f});
  EXPECT_FLOAT_EQ(hp(caster), 70.0f);
  EXPECT_LT(hp(above), 100.0f);
  EXPECT_FLOAT_EQ(hp(aside), 100.0f) << "outside the column";
  EXPECT_FLOAT_EQ(hp(friendly), 100.0f) << "not hostile to the owner";

  // Moved away on purpose: the next step must put the strike back at the point given at set-up.
  p->transform().setPosition({9.0f, 9.0f, 0.0f});
  steps(1);
  EXPECT_EQ(p->transform().position(), engine::Vec3(0.0f, 0.0f, 0.0f)) << "pinned to its strike point";
  steps(60);
  EXPECT_EQ(caster->strokes.size(), 2u) << "the strike's clip sweeps once more";
  EXPECT_TRUE(p->isInPool()) << "and ends it";
}

// The shot's position differs from the target's, so the center and self placements cannot be
// mistaken for each other.
TEST_F(ProjectileTest, HitEffectsShowWhereTheirPlacementSaysAndSoundOnlyForSelf) {
  SideActor* target = side({4.0f, 2.0f}, 2, "target");
  const engine::Vec3 feet = target->getFeet()->position();
  const engine::Vec3 shotAt{1.0f, 1.0f, 0.0f};
  struct Case {
    explodePosType where;
    soundType who;
  };
  for (const Case& c : {Case{explodePosType::center, soundType::self}, Case{explodePosType::feet, soundType::hurt},
                        Case{explodePosType::self, soundType::self}}) {
    // Taken anew for each case, because a sound from an earlier case may still be out of its pool.
    const int soundsBefore = pools->auPool->OutForDuty;
    projectile::playExplodeAnim(&target->transform(), "swordhit", nullptr, c.where, shotAt, c.who, "sword", 1.0f);
    const auto shown = shownDecorations();
    ASSERT_EQ(shown.size(), 1u);
    const engine::Vec3 at = shown[0]->transform().position();
    if (c.where == explodePosType::center) {
      EXPECT_EQ(at, target->transform().position());
    }
    if (c.where == explodePosType::self) {
      EXPECT_EQ(at, shotAt);
    }
    if (c.where == explodePosType::feet) {
      EXPECT_FLOAT_EQ(at.y, feet.y);
      // Only the height is exact for the feet placement. Sideways the effect may lie up to 1 from
      // the feet.
      EXPECT_LE(std::abs(at.x - feet.x), 1.0f);
    }
    EXPECT_EQ(pools->auPool->OutForDuty - soundsBefore, c.who == soundType::self ? 1 : 0);
    // Sends the decoration back, since the next case expects to find exactly one.
    shown[0]->disableOb();
    steps(2);
  }
  int ran = 0;
  // The comparison adds 1 only if the action receives the target's own transform, so the count
  // checks the argument as well as the call.
  projectile::playExplodeAnim(&target->transform(), "-1", [&](engine::Transform* t) { ran += t == &target->transform(); },
                              explodePosType::center, shotAt, soundType::hurt, "", 1.0f);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(shownDecorations().empty()) << "-1 runs the action instead";
  projectile::playExplodeAnim(nullptr, "-1", [&](engine::Transform*) { ++ran; }, explodePosType::center, shotAt,
                              soundType::self, "x", 1.0f);
  EXPECT_EQ(ran, 1) << "no target, nothing";
}

// The volume is 1 - distance / 10, held at 0 from 10 onwards: 5 units give 0.5, and 25 units give
// 0 instead of -1.5.
TEST_F(ProjectileTest, WorldSoundVolumeFallsFromOneAtThePlayerToZeroAtTheLongestRangeAndStaysThere) {
  projectilev2* p = shot();
  // No set-up method is called in this test, so the projectile is switched on by hand.
  p->gameObject().setActive(true);
  EXPECT_FLOAT_EQ(p->getCurrentVolume(), 1.0f) << "no player yet";
  engine::GameObject* central = engine::GameObject::create("central");
  // Adding the component also sets the shared instance, which the player is assigned through
  // below. Until then there is no listener, and the volume stays at full.
  central->add<everythingDatabase>();
  SideActor* player = side({0.0f, 0.0f}, 0, "player");
  everythingDatabase::i->player = player;
  for (const auto& [x, expected] : std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {5.0f, 0.5f}, {10.0f, 0.0f}, {25.0f, 0.0f}}) {
    p->transform().setPosition({x, 0.0f, 0.0f});
    EXPECT_NEAR(p->getCurrentVolume(), expected, 1e-5f) << "at " << x;
  }
}

}  // namespace
