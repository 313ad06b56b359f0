// The toggled skills against real actors, the actor's real Ki registry and
// the real pools: switching on and off, the Ki drawn every second, per
// swing and per hit, the sword-energy volley, the elemental lines, the sword
// storm, the flame and the chain of thunder on each hit, the giant form.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/Controller2D.h"
#include "actors/kiConsumeSource.h"
#include "engine/core/GameObject.h"
#include "model/Stats.h"
#include "model/buffv2.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "skills/SkillArenaFixture.h"
#include "support/PoolFixture.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "game/objectPool.h"

namespace {

using testing_support::ActorPhysicsTest;
using testing_support::outOfPool;

// Notes each hit on its way to the real controller, so a test can count hits and name victims
// without reading anyone's health.
class Wielder : public Controller2D {
 public:
  struct Hit {
    std::string victim;
    float dmg;
  };
  std::vector<Hit> queuedHits;
  StatsObject* getStats() override { return gameObject().get<testing_support::FixedStatsObject>(); }
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffs, bool dodgeAble) override {
    // Pushed before the base call, so the entry is there whatever the base returns; dmg is the
    // amount asked for, not what the victim lost.
    queuedHits.push_back({victim->gameObject().name, dmg});
    return Controller2D::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffs, dodgeAble);
  }
};

class SequenceFoe : public testing_support::RecordingActor {};

// The arena is centred on the origin and the wielder stands there, so a foe's x is also its
// distance from the wielder.
class SequenceSkillTest : public testing_support::SkillArenaTest {
 protected:
  SequenceSkillTest() : SkillArenaTest(engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec2{60.0f, 10.0f}) {}
  void SetUp() override {
    SkillArenaTest::SetUp();
    // An ASSERT in the base SetUp ends only that function, so its failure has to be checked here
    // before anything is built on the pools.
    if (HasFatalFailure()) return;
    wielder = actor<Wielder>({0.0f, 0.0f}, {{attributeCate::atk, 10.0f}}, "wielder");
    wielder->InitComponent();
  }
  SequenceFoe* foe(engine::Vec2 at, const std::string& name = "foe") {
    SequenceFoe* f = actor<SequenceFoe>(at, {}, name);
    f->controllerType = 2;
    return f;
  }
  // The push order counts: damage lands at position 0, the count at 1 and the duration at 2, from
  // which swordKi takes its range, hence the "12" in the text test. A cost of 0 keeps Ki out of
  // tests about something else.
  template <class T>
  std::shared_ptr<T> skill(int ki = 10, float count = 3.0f) {
    auto s = std::make_shared<T>();
    s->skillAttributes.push_back(attribute(0.5f, attributeCate::sdmg, "F2", attributeType::normalAttribute));
    s->skillAttributes.push_back(attribute(count, attributeCate::shooter, "F0", attributeType::normalAttribute));
    s->skillAttributes.push_back(attribute(12.0f, attributeCate::duration, "F2", attributeType::normalAttribute));
    s->sStats.modifier.push_back(makeModifier(0.1f, attributeCate::def, modifierType::per));
    s->kiConsume = ki;
    s->sfx = "fireball";
    return s;
  }
  float ki() { return statsOf(wielder).getcurrentki(); }
  void setKi(float k) { statsOf(wielder).setcurrentki(k); }
  // Both counters take a missing list as zero, so they can be asked before the first buff or Ki
  // source exists.
  size_t buffs() { return wielder->getBuffL() ? wielder->getBuffL()->size() : 0; }
  size_t kiEntries() { return wielder->kiConsume ? wielder->kiConsume->allKi.size() : 0; }
  // Adding 0.5 rounds to the nearest frame: 1.05 s gives 21 frames even if the float division
  // lands just under 21.
  void seconds(float s) { frames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }

  Wielder* wielder = nullptr;
};

// ---- switching --------------------------------------------------------------------------------

TEST_F(SequenceSkillTest, APressSwitchesOnWithBuffAndKiSourceAndTheNextOffWithoutTheRequirements) {
  struct Case {
    const char* name;
    std::shared_ptr<sequenceSkill> s;
    kiConsumeType kind;
  };
  const Case cases[] = {{"every second", skill<sequenceBuff>(), kiConsumeType::evs},
                        {"per hit", skill<sequenceOnhit>(), kiConsumeType::onhit},
                        {"per swing", skill<swordKi>(), kiConsumeType::onatk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.s->usereq = useRequirement::needTarget;
    SequenceFoe* f = foe({3.0f, 0.0f});
    EXPECT_TRUE(c.s->isUseableOnTarget(&f->transform()));
    EXPECT_EQ(wielder->checkSkillPressed(*c.s), "none");
    EXPECT_TRUE(c.s->activating);
    EXPECT_TRUE(c.s->isUsing());
    EXPECT_FALSE(c.s->isUseableOnTarget(&f->transform())) << "an automatic user leaves a running skill alone";
    ASSERT_EQ(buffs(), 1u);
    EXPECT_FALSE(wielder->getBuffL()->front()->timeCount) << "an untimed buff";
    ASSERT_EQ(kiEntries(), 1u);
    EXPECT_EQ(wielder->kiConsume->allKi[0]->kType, c.kind);
    EXPECT_EQ(wielder->kiConsume->allKi[0]->sType, sourceType::external);
    // Its requirement fails now, and the press still switches it off.
    engine::GameObject::destroy(&f->gameObject());
    frames(1);
    // Without a target needTarget fails, so this press succeeds only if switching off skips that
    // check. The third press, with the skill off again, meets the check and is refused.
    wielder->setTargetNull();
    EXPECT_EQ(wielder->checkSkillPressed(*c.s), "none");
    EXPECT_FALSE(c.s->activating);
    EXPECT_EQ(buffs(), 0u);
    EXPECT_EQ(kiEntries(), 0u);
    EXPECT_TRUE(wielder->onAtkSkillL.empty());
    EXPECT_TRUE(wielder->onHitTriggerSkills.empty());
    EXPECT_EQ(wielder->checkSkillPressed(*c.s), "needtarget") << "switching on tests the requirements";
    // The three cases share one wielder, so the Ki this one drew is refilled for the next.
    setKi(100);
  }
}

TEST_F(SequenceSkillTest, WithKiForOneOfTwoEverySecondSkillsTheOneAddedLastPaysAndTheOtherEnds) {
  // The first press takes 10 and leaves 15; the second takes nothing yet, so the next tick has to
  // serve both skills from 15.
  setKi(25);
  auto first = skill<sequenceBuff>();
  auto last = skill<sequenceBuff>();
  ASSERT_EQ(wielder->checkSkillPressed(*first), "none");
  EXPECT_FLOAT_EQ(ki(), 15.0f) << "the first per-second skill pays at once";
  ASSERT_EQ(wielder->checkSkillPressed(*last), "none");
  EXPECT_FLOAT_EQ(ki(), 15.0f);
  // 21 frames reach just past that tick: the later skill pays 10 and leaves 5, less than the 10
  // the earlier one needs, so the earlier one ends and its buff goes too.
  seconds(1.05f);
  EXPECT_TRUE(last->activating);
  EXPECT_FALSE(first->activating) << "the earlier one could not pay and ended";
  EXPECT_FLOAT_EQ(ki(), 5.0f);
  EXPECT_EQ(buffs(), 1u);
}

TEST_F(SequenceSkillTest, AnOnHitSkillFiresOnlyAfterAPaidHitAndTheOwnersEndSwitchesItOff) {
  SequenceFoe* f = foe({2.0f, 0.0f}, "struck");
  auto fire = skill<onhitFire>(30);
  fire->explodeAnim = "firehit";
  fire->explodeP = 1;
  ASSERT_EQ(wielder->checkSkillPressed(*fire), "none");
  // 20 is below the cost of 30, so nothing is drawn, not even the part that is there; from 100 the
  // same hit leaves 70.
  setKi(20);
  wielder->triggerOnHit(&f->transform());
  frames(2);
  EXPECT_TRUE(wielder->queuedHits.empty()) << "an unpaid hit fires nothing";
  EXPECT_FLOAT_EQ(ki(), 20.0f);
  setKi(100);
  wielder->triggerOnHit(&f->transform());
  frames(2);
  ASSERT_EQ(wielder->queuedHits.size(), 1u);
  EXPECT_EQ(wielder->queuedHits[0].victim, "struck");
  EXPECT_FLOAT_EQ(ki(), 70.0f);
  const auto flames = outOfPool(pools->decoPool->pool);
  ASSERT_EQ(flames.size(), 1u);
  // The flame may sit up to half a unit off the struck object on each axis; the extra 0.0001
  // absorbs float rounding.
  EXPECT_NEAR(flames[0]->transform().position().x, f->transform().position().x, 0.5001f);
  EXPECT_NEAR(flames[0]->transform().position().y, f->transform().position().y, 0.5001f);
  wielder->turnOffAllSequence();
  EXPECT_FALSE(fire->activating);
  EXPECT_EQ(kiEntries(), 0u);
}

TEST_F(SequenceSkillTest, AFlameAtTheFirstChildIsNotShownOnAnObjectWithoutOneButTheHitLands) {
  // Built by hand instead of through foe() so that the object has no child for explodeP 0 to find.
  engine::GameObject* bare = engine::GameObject::create("bare");
  bare->transform().setPosition({2.0f, 0.0f, 0.0f});
  bare->add<testing_support::FixedStatsObject>();
  auto* target = bare->add<SequenceFoe>();
  target->SetStats(std::make_shared<testing_support::FixedStats>());
  target->controllerType = 2;
  auto fire = skill<onhitFire>(0);
  fire->explodeAnim = "firehit";
  fire->explodeP = 0;
  // Setting the owner and calling the trigger directly goes round the press and the payment, so
  // the result rests on the missing child alone.
  fire->setOwner(*wielder);
  fire->onhitTrigger(&bare->transform());
  frames(2);
  EXPECT_TRUE(outOfPool(pools->decoPool->pool).empty());
  ASSERT_EQ(wielder->queuedHits.size(), 1u);
  EXPECT_EQ(wielder->queuedHits[0].victim, "bare");
}

TEST_F(SequenceSkillTest, TheSpreadingThunderChainsTheStruckObjectThenTheNearestOthers) {
  // The places tell two meanings of "nearest" apart: "near" is 2 from the wielder but 4 from the
  // struck foe, "far" is 4 from the wielder but 2 from the struck foe. Expecting "near" second
  // means the distance is not taken from the struck foe.
  SequenceFoe* struck = foe({6.0f, 0.0f}, "struck");
  SequenceFoe* near = foe({2.0f, 0.0f}, "near");
  SequenceFoe* far = foe({4.0f, 0.0f}, "far");
  auto chain = skill<spreadThunder>(0, 4.0f);
  chain->explodeAnim = "thunderhit";
  chain->setOwner(*wielder);
  chain->onhitTrigger(&struck->transform());
  const auto lines = outOfPool(pools->linePool->pool);
  ASSERT_FALSE(lines.empty());
  // The chain's first beam runs from the struck object to the nearest other.
  const lineProjectile* head = nullptr;
  // The head is recognised by its first target, so the order in which the pool hands out lines
  // does not matter.
  for (const lineProjectile* l : lines)
    if (!l->targetList.empty() && l->targetList[0].get() == &struck->gameObject()) head = l;
  ASSERT_NE(head, nullptr);
  ASSERT_GE(head->targetList.size(), 2u);
  EXPECT_EQ(head->targetList[1].get(), &near->gameObject());
  (void)far;
}

// ---- the sword energy ------------------------------------------------------------------------------

TEST_F(SequenceSkillTest, AVolleyOfSevenSpreadsOneInThreeStraightAndFlipsUpFourTimes) {
  swordKi s;
  s.up = true;
  const std::vector<engine::Vec2> right = s.volley(7, 1.0f);
  // Shots 0, 3 and 6 fly straight; the other four alternate up and down by 0.3. Four flips are an
  // even number, so the flag ends as it began.
  const float expected[] = {0, 0.3f, -0.3f, 0, 0.3f, -0.3f, 0};
  ASSERT_EQ(right.size(), 7u);
  for (size_t n = 0; n < 7; ++n) {
    EXPECT_FLOAT_EQ(right[n].x, 1.0f);
    EXPECT_FLOAT_EQ(right[n].y, expected[n]) << n;
  }
  EXPECT_TRUE(s.up) << "four flips leave it set for the next volley";
  // Starting from the same flag, a volley to the left negates y as well as x, so its first slanted
  // shot goes down.
  const std::vector<engine::Vec2> left = s.volley(7, -1.0f);
  for (size_t n = 0; n < 7; ++n) {
    EXPECT_FLOAT_EQ(left[n].x, -1.0f);
    EXPECT_FLOAT_EQ(left[n].y, -expected[n]) << n;
  }
}

TEST_F(SequenceSkillTest, ASwingSendsTheShotsATenthApartWithTheRangeOfPositionTwo) {
  // This local hides the fixture's ki() for the rest of the test.
  auto ki = skill<swordKi>(5, 3.0f);
  ki->anim = "swordki";
  ki->explodeAnim = "swordkihit";
  ASSERT_EQ(wielder->checkSkillPressed(*ki), "none");
  ASSERT_EQ(wielder->onAtkSkillL.size(), 1u);
  ki->startOnAtk();
  EXPECT_EQ(outOfPool(pools->pro2Pool->pool).size(), 1u) << "the first at once";
  // Six frames make 0.12 s, just past one gap of 0.1 s, so one more shot is out; after 0.24 s the
  // third has followed and the count of 3 is used up.
  frames(6, 0.02f);
  EXPECT_EQ(outOfPool(pools->pro2Pool->pool).size(), 2u);
  frames(6, 0.02f);
  const auto shots = outOfPool(pools->pro2Pool->pool);
  ASSERT_EQ(shots.size(), 3u);
  for (projectilev2* p : shots) EXPECT_EQ(p->currentState, projectileType::shootDirection);
  wielder->checkSkillPressed(*ki);
  EXPECT_TRUE(wielder->onAtkSkillL.empty()) << "off, it leaves the on-swing list";
}

// ---- the periodic attacks ---------------------------------------------------------------------------

TEST_F(SequenceSkillTest, IceLinesRunEverySecondAllToTheOneTargetFromOnePointAtTheFirstLevel) {
  // With a single foe all three lines have to share it as their last target.
  foe({5.0f, 0.0f}, "only");
  auto lines = skill<LineIce>(0, 3.0f);
  lines->anim = "circlelineice";
  lines->explodeAnim = "lineicehit";
  ASSERT_EQ(wielder->checkSkillPressed(*lines), "none");
  EXPECT_EQ(outOfPool(pools->decoPool->pool).size(), 1u) << "the circle follows the owner";
  seconds(0.55f);
  auto out = outOfPool(pools->linePool->pool);
  ASSERT_EQ(out.size(), 3u);
  for (lineProjectile* l : out) {
    EXPECT_FLOAT_EQ(l->offset.x, 0.0f);
    EXPECT_FLOAT_EQ(l->offset.y, 2.0f) << "ice starts 2 above";
    ASSERT_GE(l->targetList.size(), 2u);
    EXPECT_EQ(l->targetList.back()->name, "only");
  }
  // This carries the skill past its one-second period; costing no Ki, it must still be running.
  seconds(1.2f);
  EXPECT_GE(lines->activating, true);
  wielder->checkSkillPressed(*lines);
  EXPECT_FALSE(lines->activating);
  frames(2);
  bool circleLeft = false;
  // Only decorations that follow someone count, so others still out of the pool cannot fail the
  // check.
  for (decoration* d : outOfPool(pools->decoPool->pool)) circleLeft = circleLeft || d->isfollow;
  EXPECT_FALSE(circleLeft) << "the circle ends with the skill";
}

TEST_F(SequenceSkillTest, ThunderLinesStartAtTheOffsetsScaledByTheLevelWithoutTheLift) {
  foe({5.0f, 0.0f});
  auto lines = skill<LineThunder>(0, 2.0f);
  lines->proficient = 2;
  lines->anim = "circlelinethunder";
  lines->explodeAnim = "linethunderhit";
  ASSERT_EQ(wielder->checkSkillPressed(*lines), "none");
  seconds(0.55f);
  std::vector<engine::Vec3> starts;
  for (lineProjectile* l : outOfPool(pools->linePool->pool)) starts.push_back(l->offset);
  ASSERT_EQ(starts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // At proficient 2 an offset (x, y) becomes (2x, 2y), with no 2 added to y as for ice. Each
    // expected start may match any line, so their order is free.
    const engine::Vec3 p = StaticTool::accompanyPos[static_cast<size_t>(i)];
    bool found = false;
    for (const engine::Vec3& s : starts)
      found = found || (std::fabs(s.x - p.x * 2) < 1e-4f && std::fabs(s.y - p.y * 2) < 1e-4f);
    EXPECT_TRUE(found) << "line " << i;
  }
}

TEST_F(SequenceSkillTest, TheSwordStormSendsItsSwordsEveryThreeTenthsAtFoesWithinTwenty) {
  foe({15.0f, 0.0f});
  foe({25.0f, 0.0f}, "beyond");
  auto storm = skill<ThoudsandSword>(0, 2.0f);
  storm->anim = "swordcircle";
  ASSERT_EQ(wielder->checkSkillPressed(*storm), "none");
  // 26 frames make 0.52 s, enough for one pass of two swords; the 16 below bring it to 0.84 s,
  // past the second pass at 0.8 s.
  frames(26, 0.02f);  // the first pass after 0.5 s
  const size_t first = outOfPool(pools->onlySpritePool->pool).size();
  EXPECT_EQ(first, 2u);
  frames(16, 0.02f);
  // At least 3 rather than exactly 4 leaves room for a sword of the first pass to be back in the
  // pool.
  EXPECT_GE(outOfPool(pools->onlySpritePool->pool).size(), 3u) << "another pass 0.3 s later";
  wielder->checkSkillPressed(*storm);
}

TEST_F(SequenceSkillTest, TheGiantFormScalesTheBodyAndSwitchingOffRestoresScaleOne) {
  auto giant = skill<GiantTransform>(0);
  giant->bodyScale = 1.3f;
  ASSERT_EQ(wielder->checkSkillPressed(*giant), "none");
  // Only the size of x is compared, so its sign is free to differ.
  EXPECT_FLOAT_EQ(std::fabs(wielder->transform().localScale().x), 1.3f);
  EXPECT_FLOAT_EQ(wielder->transform().localScale().y, 1.3f);
  wielder->checkSkillPressed(*giant);
  EXPECT_FLOAT_EQ(std::fabs(wielder->transform().localScale().x), 1.0f);
  EXPECT_EQ(buffs(), 0u);
}

// ---- texts ----------------------------------------------------------------------------------------

TEST_F(SequenceSkillTest, TheDescriptionsNameTheValuesOfEachKind) {
  GiantTransform giant;
  giant.kiConsume = 105;
  giant.bodyScale = 1.3f;
  // All four modifiers are of the category hp, yet the text calls them hp, def and atk: the names
  // go by position, so 0.2 prints as "20", 0.25 as "25" and the fourth, 0.1, as "10".
  for (float v : {0.2f, 0.25f, -0.1f, 0.1f}) giant.sStats.modifier.push_back(makeModifier(v, attributeCate::hp, modifierType::per));
  engine::TextArguments g = giant.getPrintSingleDict();
  EXPECT_EQ(g["size"], "2.6");
  EXPECT_EQ(g["hp"], "20");
  EXPECT_EQ(g["def"], "25");
  EXPECT_EQ(g["atk"], "10") << "the fourth modifier";
  // Building the expected text with the same helper keeps the colour markup itself out of the
  // test.
  EXPECT_EQ(g["ki"], StaticTool::setSkillStatsColor(105));

  auto lines = skill<LineIce>();
  EXPECT_EQ(lines->getPrintSingleDict()["atkspd"], StaticTool::setSkillStatsColor("1"));
  auto storm = skill<ThoudsandSword>();
  EXPECT_EQ(storm->getPrintSingleDict()["atkspd"], StaticTool::setSkillStatsColor("0.3"));
  // Comparing the skill with itself shows that the headers are listed even when no value changes.
  EXPECT_EQ(storm->getUpgradeHeader(storm.get()).size(), 2u) << "sdmg and swdc";
  auto energy = skill<swordKi>();
  EXPECT_EQ(energy->getPrintSingleDict()["range"], StaticTool::setSkillStatsColor("12"));
  EXPECT_EQ(energy->getUpgradeHeader(energy.get()).size(), 2u) << "sdmg and swdki";

  onhitFire fire;
  fire.buffE.push_back(buffElement(buffEffectType::burn, buffType::everysec,
                                   attribute(0.2f, attributeCate::bratio, "F2", attributeType::normalAttribute),
                                   attribute(3.0f, attributeCate::bduration, "F2", attributeType::normalAttribute), {}));
  // The buff's own value 0.2 prints as the percentage "20", its duration 3 unchanged, and this
  // modifier's 0.05 as "5".
  fire.buffE[0].modifier.push_back(makeModifier(0.05f, attributeCate::hp, modifierType::per));
  engine::TextArguments f = fire.getPrintSingleDict();
  EXPECT_EQ(f["buf0"], "20") << "written with the G format, uncoloured";
  EXPECT_EQ(f["buft0"], "3");
  EXPECT_EQ(f["bufdmg0"], "5");
}

}  // namespace
