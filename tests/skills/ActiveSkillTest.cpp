// The one-shot active skills against real actors, real physics and the real
// pools: the press (cooldown, Ki, requirements), the cooldown itself, each
// skill's blast, rain, prison, shot or buff, and the named values of the
// descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/Controller2D.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "model/Stats.h"
#include "model/buffv2.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "skills/SkillArenaFixture.h"
#include "support/PoolFixture.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "game/objectPool.h"

namespace {

using testing_support::ActorPhysicsTest;
using testing_support::outOfPool;

// The skill user: a walking-actor controller that records the hits it deals
// from other sources (the queued hits of skills).
class Caster : public Controller2D {
 public:
  // Keeps copies, and the victim by name instead of by pointer, so a record can still be read
  // after the victim has been destroyed.
  struct Hit {
    std::string victim;
    float dmg;
    engine::Vec3 force;
    std::vector<buffElement> buffs;
    bool dodgeAble;
  };
  std::vector<Hit> queuedHits;
  // A clock that jumps a second at each look: one queued hit list a frame.
  void slowClock() {
    // The lambda is mutable so that it keeps t between calls: successive looks read 1.0, 2.0, 3.0
    // and so on, however little time has really passed.
    realClock = [t = 0.0]() mutable { return t += 1.0; };
  }
  StatsObject* getStats() override { return gameObject().get<testing_support::FixedStatsObject>(); }
  // The hit is recorded before the base class handles it, so it is listed even if the base turns
  // it down. The base's answer is passed on unchanged.
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffs, bool dodgeAble) override {
    queuedHits.push_back({victim->gameObject().name, dmg, force, buffs, dodgeAble});
    return Controller2D::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffs, dodgeAble);
  }
};

// A foe of the hostile side 2 that anyone else may target.
class Foe : public testing_support::RecordingActor {};

// Places one caster with 10 attack at the origin on side 0, and offers helpers for adding foes,
// building skills and reading back the projectiles in use. Tests either set the owner and call
// activate() directly, or go through checkSkillPressed(), which also makes the caster the owner
// and handles Ki and cooldown.
class ActiveSkillTest : public testing_support::SkillArenaTest {
 protected:
  ActiveSkillTest() : SkillArenaTest(engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec2{60.0f, 10.0f}) {}
  void SetUp() override {
    SkillArenaTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // caster would be built in a half-prepared arena.
    if (HasFatalFailure()) return;
    caster = actor<Caster>({0.0f, 0.0f}, {{attributeCate::atk, 10.0f}}, "caster");
    caster->InitComponent();
    caster->controllerType = 0;
  }

  Foe* foe(engine::Vec2 at, const std::string& name = "foe") {
    Foe* f = actor<Foe>(at, {}, name);
    f->controllerType = 2;
    return f;
  }
  // Builds a skill with a damage ratio, a Ki price, a cooldown and its animation and sound names,
  // but leaves it without an owner. A test that calls activate() or endSkill() itself has to call
  // setOwner() first.
  template <class T>
  std::shared_ptr<T> skill(float ratio = 0.5f, int ki = 10, float cooldown = 5.0f) {
    auto s = std::make_shared<T>();
    s->skillAttributes.push_back(attribute(ratio, attributeCate::sdmg, "F2", attributeType::normalAttribute));
    s->kiConsume = ki;
    s->coolDown = cooldown;
    s->anim = "flameseal";
    s->explodeAnim = "flamesealhit";
    s->sfx = "fireball";
    return s;
  }
  float ki() { return statsOf(caster).getcurrentki(); }
  // Lists just the projectiles currently out of the pool, so one that has finished and gone back
  // no longer counts.
  std::vector<projectilev2*> shots() { return outOfPool(pools->pro2Pool->pool); }
  // Frames of 0.05 s.
  void seconds(float s) { frames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }

  Caster* caster = nullptr;
};

// ---- the cooldown ------------------------------------------------------------------------

TEST_F(ActiveSkillTest, TheOwnersCooldownReductionIsClampedFromZeroToNinety) {
  struct Case {
    float reduction;
    float expected;
  };
  // With a base of 5 s, a reduction of 20 leaves 5 × 0.8 = 4 s. 150 is held at 90 and leaves 0.5
  // s, and -10 is held at 0, so a negative value cannot lengthen the cooldown.
  for (const Case c : {Case{20, 4.0f}, Case{150, 0.5f}, Case{-10, 5.0f}, Case{0, 5.0f}}) {
    static_cast<fixedStats&>(statsOf(caster)).set(attributeCate::atkcooldown, c.reduction);
    auto s = skill<iceMatrix>();
    // Read before setOwner(), because the reduction comes from the owner's stats.
    EXPECT_FLOAT_EQ(s->getCooldown(), 5.0f) << "without an owner nothing reduces it";
    s->setOwner(*caster);
    EXPECT_NEAR(s->getCooldown(), c.expected, 1e-5f) << "atkcooldown " << c.reduction;
  }
}

TEST_F(ActiveSkillTest, AFourSecondCooldownCountsDownToZeroAndFreesTheSkillAfterFourSeconds) {
  // A reduction of 20 turns the 5 s base into the 4 s counted here. The checks fall at 1.0 s, at
  // 3.85 s when the skill is still locked, and at 4.15 s when it is free again.
  static_cast<fixedStats&>(statsOf(caster)).set(attributeCate::atkcooldown, 20);
  foe({3.0f, 0.0f});
  auto s = skill<iceMatrix>();
  ASSERT_EQ(caster->checkSkillPressed(*s), "none");
  EXPECT_TRUE(s->getInCoolDown());
  EXPECT_FLOAT_EQ(s->getCurrentCoolDown(), 4.0f);
  seconds(1.0f);
  // The tolerance covers two frames of 0.05 s, since the countdown moves in whole frames.
  EXPECT_NEAR(s->getCurrentCoolDown(), 3.0f, 0.11f) << "the skill bar reads it counting down";
  seconds(2.85f);
  EXPECT_TRUE(s->getInCoolDown()) << "not freed with a second left";
  EXPECT_EQ(caster->checkSkillPressed(*s), "noteless");
  seconds(0.3f);
  EXPECT_FALSE(s->getInCoolDown());
  EXPECT_FLOAT_EQ(s->getCurrentCoolDown(), 0.0f);
  EXPECT_EQ(caster->checkSkillPressed(*s), "none");
}

TEST_F(ActiveSkillTest, ACooldownOfASecondOrLessStillRuns) {
  auto s = skill<iceMatrix>(0.5f, 0, 0.5f);
  s->setOwner(*caster);
  // endSkill() starts the cooldown by itself, so no target or activation is needed here.
  s->endSkill();
  EXPECT_TRUE(s->getInCoolDown());
  seconds(0.6f);
  EXPECT_FALSE(s->getInCoolDown());
}

TEST_F(ActiveSkillTest, AnOwnerThatIsSwitchedOffGetsNoCooldown) {
  auto s = skill<iceMatrix>();
  s->setOwner(*caster);
  // Switched off only after becoming the owner, so the skill has an owner that is inactive. The
  // cooldown must then not start at all: a skill marked as cooling with nothing to count it down
  // would stay locked.
  caster->gameObject().setActive(false);
  s->endSkill();
  EXPECT_FALSE(s->getInCoolDown());
  EXPECT_FLOAT_EQ(s->getCurrentCoolDown(), 0.0f);
}

TEST_F(ActiveSkillTest, ACopyOfASkillInCooldownHasNoOwnerAndItsOwnCooldown) {
  auto s = skill<iceMatrix>();
  s->setOwner(*caster);
  auto copy = std::static_pointer_cast<iceMatrix>(s->clone());
  EXPECT_EQ(copy->getOwner(), nullptr);
  copy->setOwner(*caster);
  s->endSkill();
  copy->endSkill();
  s.reset();  // the dropped skill's cooldown stops touching it
  seconds(5.2f);
  EXPECT_FALSE(copy->getInCoolDown());
}

// ---- the press ------------------------------------------------------------------------------

TEST_F(ActiveSkillTest, ThePressAnswersByCooldownKiAndTheFirstRequirementThatApplies) {
  using namespace useRequirement;
  // One press and its expected outcome. The rows show the order of the tests: target, then range,
  // then ground, with only the first flag that is set being looked at. A target 3 away with range
  // 1 therefore passes when needTarget is set as well.
  struct Case {
    const char* name;
    int usereq;
    int range;
    engine::Vec2 foeAt;  // none when x > 100
    bool inCoolDown;
    float kiBefore;
    const char* answer;
    float kiAfter;
  };
  const Case cases[] = {
      {"in cooldown costs nothing", 0, 0, {3, 0}, true, 100, "noteless", 100},
      {"too little Ki", 0, 0, {3, 0}, false, 5, "noteless", 5},
      {"no requirement", 0, 0, {3, 0}, false, 100, "none", 90},
      {"a target in reach", needTarget, 0, {3, 0}, false, 100, "none", 90},
      {"no target keeps the Ki paid", needTarget, 0, {200, 0}, false, 100, "needtarget", 90},
      {"a target tests only the target", needTarget | needInRange, 1, {3, 0}, false, 100, "none", 90},
      {"out of range", needInRange, 2, {3, 0}, false, 100, "notinrange", 90},
      {"in range", needInRange, 4, {3, 0}, false, 100, "none", 90},
      {"range tests only the range", needInRange | needSameGround, 10, {3, 5}, false, 100, "none", 90},
      {"not on the same ground", needSameGround, 0, {3, 2.5f}, false, 100, "notsameground", 90},
      {"same ground within 2", needSameGround, 0, {3, 1.9f}, false, 100, "none", 90},
      {"ground and flag 4 are never tested", needGround | 4, 0, {200, 0}, false, 100, "none", 90},
  };
  // Cases share one caster, so each sets the target and Ki anew and destroys its foe at the end.
  // Otherwise an earlier case's target or spent Ki would leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Foe* f = foe(c.foeAt, std::string("foe ") + c.name);
    caster->setTargetNull();
    // A foe placed at x = 200 still exists but is never made the target, which is how a row asks
    // for no target.
    if (c.foeAt.x < 100) caster->setTargetAlly(&f->transform());
    // A press costs 10, so 100 becomes 90. That price stays paid even when a requirement then
    // refuses the press; only cooldown or too little Ki refuses it before paying.
    statsOf(caster).setcurrentki(c.kiBefore);
    auto s = skill<iceMatrix>();
    s->usereq = c.usereq;
    s->range = c.range;
    s->inCoolDown = c.inCoolDown;
    EXPECT_EQ(caster->checkSkillPressed(*s), c.answer);
    EXPECT_FLOAT_EQ(ki(), c.kiAfter);
    EXPECT_EQ(s->getOwner(), caster);
    engine::GameObject::destroy(&f->gameObject());
    frames(1);
  }
}

TEST_F(ActiveSkillTest, AFireHandWithNothingWithinTwentyGivesItsKiBackAndDoesNotCoolDown) {
  foe({25.0f, 0.0f});
  auto s = skill<fireHand>();
  EXPECT_EQ(caster->checkSkillPressed(*s), "needtarget");
  // Unlike an unmet requirement, which leaves the Ki at 90, a skill that finds nobody to hit hands
  // the price back.
  EXPECT_FLOAT_EQ(ki(), 100.0f);
  EXPECT_FALSE(s->getInCoolDown());
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(caster->skillPressed(s), nullptr) << "a refused press puts the actor into no skill state";
  EXPECT_NE(caster->currentState, controlState::useskill);
}

TEST_F(ActiveSkillTest, AFireHandBlastsAtTheFeetOfTheNearestFoeWithinTwenty) {
  // The farther foe is created first, so simply taking the first one found would pick the wrong
  // target and fail.
  foe({15.0f, 0.0f}, "far");
  Foe* near = foe({12.0f, 0.0f}, "near");
  auto s = skill<fireHand>();
  EXPECT_EQ(caster->checkSkillPressed(*s), "none");
  EXPECT_FLOAT_EQ(ki(), 90.0f);
  EXPECT_TRUE(s->getInCoolDown());
  const auto out = shots();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->currentState, projectileType::explode);
  EXPECT_EQ(out[0]->exT, explodePosType::feet);
  EXPECT_NEAR(out[0]->transform().position().x, near->getFeet()->position().x, 1e-4f);
  EXPECT_NEAR(out[0]->transform().position().y, near->getFeet()->position().y, 1e-4f);
  // Compares shared pointers: the projectile refers to this very skill, not to a copy.
  EXPECT_EQ(out[0]->currentSkill, s);
}

// ---- the blasts --------------------------------------------------------------------------------

TEST_F(ActiveSkillTest, FallingIceBlastsEveryFoeWithinTwentyInTheSameFrame) {
  std::vector<Foe*> foes;
  // The foes stand 3, 6, 11 and 19 away on both sides, so distance must be measured without its
  // sign. The one at 24 lies outside and must get no blast.
  for (float x : {3.0f, -6.0f, 11.0f, 19.0f}) foes.push_back(foe({x, 0.0f}, "foe" + std::to_string(x)));
  foe({24.0f, 0.0f}, "beyond");
  auto s = skill<fallingIce>();
  s->setOwner(*caster);
  EXPECT_TRUE(s->activate());
  const auto out = shots();
  ASSERT_EQ(out.size(), 4u);
  for (projectilev2* p : out) {
    EXPECT_EQ(p->exT, explodePosType::feet);
    EXPECT_LT(std::fabs(p->transform().position().x), 20.0f);
  }
  EXPECT_TRUE(s->getInCoolDown());
  auto none = skill<fallingIce>();
  // From x = 200 the nearest foe is 176 away. Activation then fails and, as with a refused press,
  // starts no cooldown.
  caster->transform().setPosition({200.0f, 0.0f, 0.0f});
  none->setOwner(*caster);
  EXPECT_FALSE(none->activate());
  EXPECT_FALSE(none->getInCoolDown());
}

TEST_F(ActiveSkillTest, TheQuakesGoOffAtTheFeetWithTheirSoundsAndTheIceMatrixOnTheOwner) {
  // The skills are held through their common base so one loop can run all three. A null sound
  // means the sound is not checked for that row.
  struct Case {
    std::shared_ptr<activeAtk> s;
    bool atFeet;
    const char* sound;
  };
  const Case cases[] = {{skill<Earthquake>(), true, "earthsurge"}, {skill<earthWave>(), true, "earthwall"},
                        {skill<iceMatrix>(), false, nullptr}};
  for (const Case& c : cases) {
    c.s->setOwner(*caster);
    EXPECT_TRUE(c.s->activate());
    const auto out = shots();
    ASSERT_EQ(out.size(), 1u);
    // The explosion type is center for all three skills, so it is the position that tells a blast
    // at the feet from one at the owner's middle.
    const engine::Vec3 expected = c.atFeet ? caster->getFeet()->position() : caster->transform().position();
    EXPECT_NEAR(out[0]->transform().position().y, expected.y, 1e-4f);
    EXPECT_EQ(out[0]->exT, explodePosType::center);
    EXPECT_FLOAT_EQ(out[0]->currentForce.x, 1.0f);
    EXPECT_FLOAT_EQ(out[0]->currentForce.y, 1.0f);
    if (c.sound) {
      EXPECT_EQ(out[0]->eventSfx, c.sound);
    }
    EXPECT_TRUE(c.s->getInCoolDown());
    // Sends the projectile back to the pool, so the next case again finds exactly one out.
    out[0]->triggerDisable();
  }
}

// ---- the sword rain ------------------------------------------------------------------------------

class SwordRainTest : public ActiveSkillTest {
 protected:
  // The shooter value of 4 is the number of swords that fall. The owner is set here already, but
  // the target is read from the caster, so a test must choose it before calling activate().
  std::shared_ptr<fallingSwd> rain() {
    auto s = skill<fallingSwd>();
    s->skillAttributes.push_back(attribute(4.0f, attributeCate::shooter, "F0", attributeType::normalAttribute));
    s->anim = "swordrain";
    s->explodeAnim = "swordrainhit";
    s->hitGroundAnim = "swordground";
    s->setOwner(*caster);
    return s;
  }
  // The falling swords out now, with where each started to fall.
  std::vector<projectilev2*> falling() {
    // Keeps only projectiles still in the falling state, leaving out those that have moved on to
    // another state but are not yet back in the pool.
    std::vector<projectilev2*> list;
    for (projectilev2* p : shots())
      if (p->currentState == projectileType::fallingSwd) list.push_back(p);
    return list;
  }
};

TEST_F(SwordRainTest, FourSwordsFallHalfASecondApartAroundTheTarget) {
  ground("Ground", {0.0f, -0.5f}, {80.0f, 1.0f});
  Foe* f = foe({6.0f, 1.45f});
  caster->setTargetAlly(&f->transform());
  auto s = rain();
  EXPECT_TRUE(s->activate());
  EXPECT_TRUE(s->getInCoolDown());
  int dropped = 1;
  // Swords are told apart by the x they aim at, so one that is still falling at the next look is
  // not counted again.
  std::vector<float> xs;
  for (projectilev2* p : falling()) xs.push_back(p->targetF.x);
  EXPECT_EQ(falling().size(), 1u);
  // Activation drops the first sword and each step of 0.5 s adds one more: 1 + 3 = 4.
  for (int n = 0; n < 3; ++n) {
    seconds(0.5f);
    for (projectilev2* p : falling())
      if (std::find(xs.begin(), xs.end(), p->targetF.x) == xs.end()) xs.push_back(p->targetF.x);
    ++dropped;
  }
  seconds(1.0f);
  EXPECT_EQ(xs.size(), 4u) << "four drops";
  // Each sword may land up to half a unit to either side of the target, here from 5.5 to 6.5. The
  // small excess in the tolerance allows for float rounding.
  for (float x : xs) EXPECT_NEAR(x, 6.0f, 0.5001f);
  for (projectilev2* p : shots()) {
    EXPECT_FLOAT_EQ(p->currentForce.x, 1.0f);
    EXPECT_FLOAT_EQ(p->currentForce.y, 0.0f);
  }
}

TEST_F(SwordRainTest, TheRainKeepsItsLastAimWhenTheTargetGoesAndFallsAroundAnOwnerWithoutOne) {
  ground("Ground", {0.0f, -0.5f}, {80.0f, 1.0f});
  Foe* f = foe({8.0f, 1.45f});
  caster->setTargetAlly(&f->transform());
  auto s = rain();
  ASSERT_TRUE(s->activate());
  // The target goes after the first sword. The 0.55 s that follow take in the second drop at 0.5
  // s, which has to be aimed without a living target.
  engine::GameObject::destroy(&f->gameObject());
  seconds(0.55f);
  const auto afterLoss = falling();
  ASSERT_FALSE(afterLoss.empty());
  for (projectilev2* p : afterLoss) EXPECT_NEAR(p->targetF.x, 8.0f, 0.5001f) << "the last aim stays";

  // Long enough for the first rain to end, as its last sword starts 1.5 s after activation. A
  // sword of its still falling would spoil the count of one below.
  seconds(3.0f);
  caster->setTargetNull();
  caster->transform().setPosition({-20.0f, 1.45f, 0.0f});
  // A fresh skill has no remembered aim, so the fallback to the owner is what gets tested. The
  // owner is moved to x = -20 first, because at the origin the two possible centres would look the
  // same.
  auto alone = rain();
  ASSERT_TRUE(alone->activate());
  const auto around = falling();
  ASSERT_EQ(around.size(), 1u);
  EXPECT_NEAR(around[0]->targetF.x, -20.0f, 0.5001f) << "around the owner, not the world's origin";
}

// ---- the thunder prison -----------------------------------------------------------------------------

class ThunderPrisonTest : public ActiveSkillTest {
 protected:
  // The prison's own queued hits (the cage's blast hits what it touches too).
  std::vector<Caster::Hit> prisonHits() {
    // Returns copies of the matching hits, picked out by their single imprison buff, so the cage's
    // blast does not disturb the count.
    std::vector<Caster::Hit> list;
    for (const Caster::Hit& h : caster->queuedHits)
      if (h.buffs.size() == 1 && h.buffs[0].eType == buffEffectType::imprison) list.push_back(h);
    return list;
  }
  // Two lengths are kept apart here: the duration attribute of 1.5 is how long the prisoner is
  // held, while time = 1 governs the cage itself. No owner is set, since the tests go through
  // checkSkillPressed().
  std::shared_ptr<thunderMatrix> prison() {
    auto s = skill<thunderMatrix>(1.0f);
    s->skillAttributes.push_back(attribute(1.5f, attributeCate::duration, "F2", attributeType::normalAttribute));
    s->anim = "thunderprison";
    s->explodeAnim = "thunderprisonhit";
    s->endAnim = "thunderprisonend";
    s->time = 1;
    return s;
  }
};

TEST_F(ThunderPrisonTest, OneUndodgeableImprisoningHitWithoutPushAndTheCageEndsAfterItsTime) {
  Foe* f = foe({4.0f, 0.0f}, "prisoner");
  auto s = prison();
  ASSERT_EQ(caster->checkSkillPressed(*s), "none");
  EXPECT_TRUE(s->getInCoolDown());
  const auto out = shots();
  ASSERT_EQ(out.size(), 1u);
  projectilev2* cage = out[0];
  EXPECT_EQ(cage->exT, explodePosType::center);
  EXPECT_FLOAT_EQ(cage->currentForce.x, 0.0f);
  // The hit is queued instead of being dealt during the press, so some frames must pass before it
  // can be recorded.
  frames(3);
  const auto hits = prisonHits();
  ASSERT_EQ(hits.size(), 1u);
  const Caster::Hit& hit = hits.front();
  EXPECT_EQ(hit.victim, "prisoner");
  EXPECT_FLOAT_EQ(hit.dmg, caster->realDmgCalculate(1.0f));
  EXPECT_FALSE(hit.dodgeAble);
  EXPECT_FLOAT_EQ(hit.force.x, 0.0f);
  EXPECT_FLOAT_EQ(hit.force.y, 0.0f);
  ASSERT_EQ(hit.buffs.size(), 1u);
  EXPECT_EQ(hit.buffs[0].eType, buffEffectType::imprison);
  EXPECT_EQ(hit.buffs[0].bType, buffType::instant);
  // The buff carries a plain ratio of 1 and takes its length from the skill's duration attribute.
  EXPECT_FLOAT_EQ(hit.buffs[0].ratio.getBaseValue(), 1.0f);
  EXPECT_FLOAT_EQ(hit.buffs[0].duration.getBaseValue(), 1.5f);
  // The cage follows its own time of 1, so after another 1.4 s it must be back in the pool.
  seconds(1.4f);
  EXPECT_TRUE(cage->isInPool()) << "disabled once its time is up";
  (void)f;
}

TEST_F(ThunderPrisonTest, TheHitIsSkippedWhenThePrisonersControllerIsGone) {
  Foe* f = foe({4.0f, 0.0f}, "prisoner");
  auto s = prison();
  // With each look at the clock a second later, the queue's time for a frame is used up after one
  // entry. That opens a gap between queuing the prison's hit and running it.
  caster->slowClock();
  // Has to be queued before the press. This empty entry uses up the first frame, so the foe
  // destroyed below is already gone when the prison's own hit gets its turn.
  caster->addHitFromOtherSources({[] {}});  // the queue is busy: the prison's hit waits a frame
  ASSERT_EQ(caster->checkSkillPressed(*s), "none");
  engine::GameObject::destroy(&f->gameObject());
  frames(3);
  EXPECT_TRUE(prisonHits().empty());
}

// ---- buff, rune-stone and pet ----------------------------------------------------------------------

TEST_F(ActiveSkillTest, ABuffSkillGrantsItsModifiersAndGainsForItsDurationThenCoolsDown) {
  // Built by hand because a buff skill needs a duration and stat changes, not the damage ratio and
  // blast animations that skill() fills in.
  auto s = std::make_shared<activeBuff>();
  s->coolDown = 30;
  s->buffduration = 10;
  s->sStats.modifier.push_back(makeModifier(0.2f, attributeCate::def, modifierType::per));
  s->sStats.minor.hp = 30;
  s->setOwner(*caster);
  ASSERT_TRUE(s->activate());
  // The list may be null, so it is checked before its size is read.
  auto* held = caster->getBuffL();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->size(), 1u);
  buffv2& b = *held->front();
  EXPECT_EQ(b.bEffect, buffEffectType::buff);
  EXPECT_EQ(b.duration, 10);
  EXPECT_FALSE(b.isEverySec);
  ASSERT_EQ(b.statsModifiers.size(), 1u);
  // The pointers must differ while the value stays 0.2: a modifier shared between the two would
  // let a change to the running buff alter the skill itself.
  EXPECT_NE(b.statsModifiers[0], s->sStats.modifier[0]) << "the buff's own modifier";
  EXPECT_FLOAT_EQ(b.statsModifiers[0]->value, 0.2f);
  ASSERT_TRUE(b.minorStats.has_value());
  EXPECT_FLOAT_EQ(b.minorStats->hp, 30.0f);
  EXPECT_TRUE(s->getInCoolDown());
}

TEST_F(ActiveSkillTest, TheRuneStonesSkillNeverCoolsDownAndThePetsSendsOneSpriteShot) {
  auto stone = skill<obeliskSkill>();
  stone->setOwner(*caster);
  // The owner alone is not enough for this skill; it also needs setObelisk(), and until then
  // activation is refused.
  EXPECT_FALSE(stone->activate()) << "without its stone";
  engine::GameObject* obelisk = engine::GameObject::create("OBELISK");
  engine::GameObject::create("base", obelisk);
  // The top sits 3 units above the stone's root, and the check on the shot's height below shows
  // that it starts from there and not from the base or the caster.
  engine::GameObject::create("top", obelisk)->transform().setLocalPosition({0.0f, 3.0f, 0.0f});
  stone->setObelisk(*obelisk->add<obeliskController>());
  EXPECT_TRUE(stone->activate());
  EXPECT_FALSE(stone->getInCoolDown());
  const auto out = shots();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0]->transform().position().y, 3.0f, 1e-4f);

  foe({5.0f, 0.0f});
  auto bite = skill<petDefaultSkill>();
  bite->projectileSprite = "MAINSPRITESHEET/Official/Icons/sword0";
  bite->setOwner(*caster);
  EXPECT_TRUE(bite->activate());
  // This shot comes from the sprite-only pool, not from the one shots() reads, so the stone's
  // projectile does not affect the count.
  EXPECT_EQ(outOfPool(pools->onlySpritePool->pool).size(), 1u);
  EXPECT_TRUE(bite->getInCoolDown());
}

TEST_F(ActiveSkillTest, AnAutomaticUserConsidersOnlyATargetWithinTheLongestAttackRange) {
  auto s = skill<fireHand>();
  s->setOwner(*caster);
  // The foes at 9 and 11 lie on either side of the limit. Both are well within the 20 that a fire
  // hand reaches when it is pressed, so the automatic choice is the stricter of the two.
  Foe* near = foe({9.0f, 0.0f}, "near");
  Foe* far = foe({11.0f, 0.0f}, "far");
  EXPECT_FALSE(s->isUseableOnTarget(nullptr));
  EXPECT_TRUE(s->isUseableOnTarget(&near->transform()));
  EXPECT_FALSE(s->isUseableOnTarget(&far->transform()));
}

// ---- texts ---------------------------------------------------------------------------------------

TEST_F(ActiveSkillTest, TheDescriptionShowsKiTheReducedCooldownAndTheDamage) {
  auto s = skill<fallingSwd>(0.5f, 12, 5.0f);
  s->skillAttributes.push_back(attribute(3.0f, attributeCate::shooter, "F0", attributeType::normalAttribute));
  // Read before an owner is set, so the cooldown appears at its full 5.0.
  engine::TextArguments plain = s->getPrintSingleDict();
  EXPECT_EQ(plain["ki"], StaticTool::setSkillStatsColor(12));
  EXPECT_EQ(plain["cooldown"], StaticTool::setSkillStatsColor("5.0"));
  // Searched for instead of compared whole, since the value may carry colour markup. The ratio of
  // 0.5 gives (0.5 + 1) × 100 = 150.
  EXPECT_NE(plain["dmg"].find("150"), std::string::npos) << "(ratio + 1) x 100";
  EXPECT_NE(plain.find("count"), plain.end());
  static_cast<fixedStats&>(statsOf(caster)).set(attributeCate::atkcooldown, 20);
  s->setOwner(*caster);
  // With a reduction of 20 the text shows the resulting 4.0 followed by the second saved, (-1.0),
  // in its own colour inside the usual one.
  engine::TextArguments reduced = s->getPrintSingleDict();
  EXPECT_EQ(reduced["cooldown"],
            StaticTool::setSkillStatsColor("4.0" + StaticTool::coloring("(-1.0)", StaticTool::hpcolor)));
}

}  // namespace
