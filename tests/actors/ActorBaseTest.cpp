/*
 * Tests what actors share: states, damage, health and Ki, target search, status effects, the hit
 * queue, death and sound. The base fixture adds object pools, the central object and a fixed
 * random seed to a physics scene, and further fixtures build on it with helpers for their own
 * topic. Tests act on actors directly and then read their call log, stats, flags or the pools'
 * counts. Time moves on through `frames` and `steps` at 0.02 s each, while the hit queue's budget
 * is measured on a fake clock that the hits themselves advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "characters/PetController.h"
#include "characters/PlayerControllerv4.h"
#include "actors/parentController2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/buffv2.h"
#include "npc/NpcControllerv4.h"
#include "panels/dmgPopUp.h"
#include "skills/decoration.h"
#include "game/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "game/objectPool.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::FixedStats;
using testing_support::RecordingActor;
using C = attributeCate;

namespace {

class ActorBaseTest : public testing_support::ActorPhysicsTest {
 protected:
  // The parent's set-up comes first, since the pools are built into its scene. The fixed seed
  // repeats the same draws on every run, which keeps the counted dodges stable.
  void SetUp() override {
    ActorPhysicsTest::SetUp();
    buildPools(scene());
    central = GameObject::create("everythingDatabase")->add<everythingDatabase>();
    engine::Random::shared().seed(99);
  }

  // The texts of the floating digits out now.
  std::vector<std::string> digits() const {
    std::vector<std::string> out;
    // The pool's map also holds digits that have gone back, so those are skipped along with empty
    // entries.
    for (const auto& [index, digit] : objectPool::sharedI->dpPool->pool)
      if (digit && !digit->isInPool() && digit->txt) out.push_back(digit->txt->text());
    return out;
  }
  // A running total of decorations in use; the tests compare it with a value taken beforehand
  // instead of expecting zero.
  int decorationsOut() const { return objectPool::sharedI->decoPool->OutForDuty; }

  everythingDatabase* central = nullptr;
};

// ---- State machine -------------------------------------------------------------

TEST_F(ActorBaseTest, ChangingToTheCurrentStateEndsAndRestartsItAndKeepsThePreviousOne) {
  RecordingActor* a = actor({0, 0});
  a->changeState(controlState::atk);
  ASSERT_EQ(a->previousState, controlState::idle);
  // Drops the log of the first change, so that the comparison below sees the second one alone.
  a->calls.clear();
  a->changeState(controlState::atk);
  EXPECT_EQ(a->calls, (std::vector<std::string>{"end atk", "start atk"}));
  EXPECT_EQ(a->currentState, controlState::atk);
  // Entering the same state again must not record `atk` as its own predecessor.
  EXPECT_EQ(a->previousState, controlState::idle);
}

TEST_F(ActorBaseTest, TheBaseRunsIdleAttackHurtDiedAndDialogAndLeavingDiedClearsTheFlag) {
  RecordingActor* a = actor({0, 0});
  const std::vector<std::pair<controlState, std::string>> handled = {
      {controlState::idle, "idle"}, {controlState::atk, "atk"}, {controlState::takedmg, "takedmg"},
      {controlState::dialog, "dialog"}};
  for (const auto& [state, name] : handled) {
    a->calls.clear();
    a->changeState(state);
    EXPECT_TRUE(a->DoingCurrentState(state));
    // A change logs its start, and the direct call to `DoingCurrentState` logs the last entry, so
    // the two are read from the back.
    EXPECT_EQ(a->calls.back(), "doing " + name);
    EXPECT_EQ(a->calls[a->calls.size() - 2], "start " + name);
  }
  // `died` belongs here although the base enters and leaves it below: it has no work of its own to
  // do at each step.
  for (controlState other : {controlState::move, controlState::jump, controlState::cultivate, controlState::died}) {
    EXPECT_FALSE(a->DoingCurrentState(other));
  }
  EXPECT_FALSE(a->StartNewState(controlState::move));
  EXPECT_FALSE(a->EndOldState(controlState::crouch));

  a->changeState(controlState::died);
  EXPECT_TRUE(a->isDied);
  // `dialog` was the last state of the loop above.
  EXPECT_EQ(a->previousState, controlState::dialog);
  a->changeState(controlState::idle);
  EXPECT_FALSE(a->isDied);
  EXPECT_EQ(a->previousState, controlState::died);
}

TEST_F(ActorBaseTest, ThePhysicsStepRunsTheCurrentState) {
  RecordingActor* a = actor({0, 0});
  a->changeState(controlState::dialog);
  a->calls.clear();
  // Nothing calls `DoingCurrentState` by hand here; three physics steps must produce exactly three
  // entries.
  steps(3);
  EXPECT_EQ(std::count(a->calls.begin(), a->calls.end(), "doing dialog"), 3);
}

// ---- Damage ----------------------------------------------------------------------

struct DamageCase {
  float defence;
  float health;
  float dmg;
  // Health really lost, after defence, the minimum of 1 and the cap at the health left.
  float taken;
  bool dies;
};

TEST_F(ActorBaseTest, DamageGoesThroughDefenceAtLeastOneAtMostTheHealthLeft) {
  // Damage of 0.2 and of 0 both take 1, the minimum. Damage of 50 against 5 health takes only 5,
  // the cap. In the last row defence 100 turns 100 into 91, which is exactly the health left, and
  // that already kills.
  const std::vector<DamageCase> cases = {
      {0, 100, 10, 10, false},   {2, 100, 50, 50, false},  {100, 200, 100, 91, false}, {100, 100, 10, 10, false},
      {1000, 100, 7, 6, false},  {0, 100, 0.2f, 1, false}, {0, 100, 0, 1, false},      {0, 5, 50, 5, true},
      {100, 91, 100, 91, true},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "def " << c.defence << " hp " << c.health << " dmg " << c.dmg);
    // Clearing removes the previous row's actors and the pools with them, so the pools are built
    // again before the next hit.
    scene().clear();
    buildPools(scene());
    // A crit would multiply the damage, so its rate is zero and each row stays exact.
    RecordingActor* attacker = actor({5, 0}, {{C::critrate, 0}}, "attacker");
    RecordingActor* victim = actor({0, 0}, {{C::def, c.defence}, {C::hp, c.health}}, "victim");
    const auto result = victim->takeDmgCombat(c.dmg, attacker->getStats(), {}, "", {}, true);
    EXPECT_EQ(result, (parentController2D::dmgResult{0, 0.0f}));
    EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), c.health - c.taken);
    EXPECT_EQ(victim->isDied, c.dies);
  }
}

TEST_F(ActorBaseTest, HitsFromOtherSourcesDealTheDamageTheyAreGiven) {
  RecordingActor* attacker = actor({5, 0}, {{C::atk, 40}, {C::critrate, 0}}, "attacker");
  RecordingActor* victim = actor({0, 0}, {{C::def, 0}}, "victim");
  EXPECT_TRUE(attacker->hitSomeOneFromOtherSources(victim, 7, {}, "", {}, true));
  // 100 health less the 7 handed in: the attacker's attack of 40 plays no part in this hit.
  EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), 93);
  EXPECT_FALSE(attacker->hitSomeOneFromOtherSources(nullptr, 7, {}, "", {}, true));
  // The calculated damage does use the attack: 40 with a factor of 1 gives 80.
  EXPECT_FLOAT_EQ(attacker->realDmgCalculate(1), 80);
}

TEST_F(ActorBaseTest, DodgeFollowsHitMinusDodgeAgainstADrawFrom0To100) {
  struct Case {
    float hit, dodge;
    int expectedDodges;  // of 300
  };
  // 100 - 0 and 150 - 20 reach at least 100, so no draw dodges. 0 - 1 and 10 - 60 are negative,
  // below every draw, so all 300 dodge.
  for (const Case& c : std::vector<Case>{{100, 0, 0}, {150, 20, 0}, {0, 1, 300}, {10, 60, 300}}) {
    scene().clear();
    RecordingActor* attacker = actor({5, 0}, {{C::hitrate, c.hit}}, "attacker");
    RecordingActor* victim = actor({0, 0}, {{C::dodgerate, c.dodge}}, "victim");
    int dodged = 0;
    for (int n = 0; n < 300; ++n) dodged += victim->checkDodge(attacker->getStats(), true);
    EXPECT_EQ(dodged, c.expectedDodges) << c.hit << " vs " << c.dodge;
    // With the second argument false nothing is dodged, even in the rows where a dodge is
    // otherwise certain.
    EXPECT_FALSE(victim->checkDodge(attacker->getStats(), false));
  }
  // Half way: some of each.
  RecordingActor* attacker = actor({5, 0}, {{C::hitrate, 50}}, "attacker2");
  RecordingActor* victim = actor({0, 0}, {{C::dodgerate, 0}}, "victim2");
  int dodged = 0;
  for (int n = 0; n < 400; ++n) dodged += victim->checkDodge(attacker->getStats(), true);
  // 50 - 0 puts the chance at one half, so about 200 of 400 are expected; the bounds allow 80
  // either way.
  EXPECT_GT(dodged, 120);
  EXPECT_LT(dodged, 280);
}

TEST_F(ActorBaseTest, CritsFollowRateMinusResistanceAndScaleByCritDamage) {
  struct Case {
    float rate, resist;
    bool always;
  };
  // 10 - 10 and 5 - 50 leave no chance above zero, while 100 - 0 and 150 - 20 reach at least 100,
  // so each row is certain and every one of the 50 hits can be checked.
  for (const Case& c : std::vector<Case>{{10, 10, false}, {5, 50, false}, {100, 0, true}, {150, 20, true}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " resist " << c.resist);
    scene().clear();
    buildPools(scene());
    RecordingActor* attacker = actor({5, 0}, {{C::critrate, c.rate}, {C::critdmg, 250}}, "attacker");
    // Fifty hits of at most 25 take 1250, so with this much health the victim cannot die and no
    // hit is cut short by the health left.
    RecordingActor* victim = actor({0, 0}, {{C::critresist, c.resist}, {C::hp, 100000}}, "victim");
    for (int n = 0; n < 50; ++n) {
      const float before = statsOf(victim).getcurrenthp();
      victim->takeDmgCombat(10, attacker->getStats(), {}, "", {}, true);
      // Crit damage is a percentage: 10 at 250 gives 25.
      EXPECT_FLOAT_EQ(before - statsOf(victim).getcurrenthp(), c.always ? 25.0f : 10.0f);
    }
  }
}

TEST_F(ActorBaseTest, DigitsShowTheCritWordOrTheDamageAtTheHeadForThreeTenthsOfASecond) {
  RecordingActor* critter = actor({5, 0}, {{C::critrate, 100}, {C::critdmg, 200}}, "critter");
  RecordingActor* plain = actor({8, 0}, {{C::critrate, 0}}, "plain");
  RecordingActor* victim = actor({0, 0}, {}, "victim");
  victim->takeDmgCombat(10, plain->getStats(), {}, "", {}, true);
  EXPECT_EQ(digits(), std::vector<std::string>{StaticTool::coloring("-10", StaticTool::dmgColor)});
  // It rises from the head for 0.3 s, then fades.
  const dmgPopUp* shown = nullptr;
  for (const auto& [index, digit] : objectPool::sharedI->dpPool->pool)
    if (digit && !digit->isInPool()) shown = digit.get();
  ASSERT_NE(shown, nullptr);
  const float headY = victim->onHead->transform().position().y;
  EXPECT_NEAR(shown->transform().position().y, headY, 1e-4f);
  // Fifteen frames are the 0.3 s of the rise.
  frames(15);
  EXPECT_NEAR(shown->transform().position().y - headY, dmgPopUp::kRiseSpeed * 0.3f, 0.11f);
  frames(15);
  EXPECT_TRUE(digits().empty());

  victim->takeDmgCombat(10, critter->getStats(), {}, "", {}, true);
  frames(1);
  // 10 at a crit damage of 200 shows as 20. The size is applied first and the colour wraps it, and
  // the comparison depends on that nesting.
  EXPECT_EQ(digits(), std::vector<std::string>{StaticTool::coloring(
                          StaticTool::sizing("Crit-20", StaticTool::combatSize), StaticTool::critColor)});
  // Another 0.6 s sends the crit digit back to its pool, so the empty check below can only fail
  // because of the later hits.
  frames(30);

  // Without a head there is no place for a digit. The next two hits show none but still take 20
  // and 10, which leaves 40 health.
  GameObject::destroy(victim->onHead.get());
  frames(1);
  victim->takeDmgCombat(10, critter->getStats(), {}, "", {}, true);
  victim->takeDmgCombat(10, plain->getStats(), {}, "", {}, true);
  frames(1);
  EXPECT_TRUE(digits().empty());
  EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), 100 - 10 - 20 - 20 - 10);
}

// ---- Health and Ki -----------------------------------------------------------------

TEST_F(ActorBaseTest, HealthAndKiChangesAsATable) {
  struct HpCase {
    float start;
    bool dead;
    float change;
    bool result;
    float after;
  };
  // The result is false where health stays as it was: a change of 0, healing at full health, and a
  // dead actor given -5 or 5. A change of exactly 1 is the exception that lifts a dead actor from
  // 0 to 1. Larger changes are clamped, so 50 - 80 ends at 0 and 50 + 80 at 100, both true.
  const std::vector<HpCase> hp = {
      {50, false, 0, false, 50},   {50, false, -20, true, 30},  {50, false, -80, true, 0},
      {50, false, 30, true, 80},   {50, false, 80, true, 100},  {100, false, 5, false, 100},
      {0, true, -5, false, 0},     {0, true, 5, false, 0},      {0, true, 1, true, 1},
  };
  for (const HpCase& c : hp) {
    RecordingActor* a = actor({0, 0});
    statsOf(a).setcurrenthp(c.start);
    // The flag is set by hand, so a row tests `TakeHp` alone and does not depend on how the actor
    // came to die.
    a->isDied = c.dead;
    EXPECT_EQ(a->TakeHp(c.change, true, false), c.result) << c.start << " " << c.change;
    EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), c.after) << c.start << " " << c.change;
  }
  struct KiCase {
    float start;
    float change;
    int result;
    float after;
  };
  // The result is 1 when Ki changes, 0 when it does not and -1 when it cannot be paid. Paying 15
  // out of 10 takes nothing at all, while paying 50 out of 50 is allowed and ends at 0; 90 + 20 is
  // capped at 100.
  const std::vector<KiCase> ki = {
      {50, 0, 0, 50}, {50, -20, 1, 30}, {50, -50, 1, 0}, {10, -15, -1, 10}, {100, 5, 0, 100}, {90, 20, 1, 100},
  };
  for (const KiCase& c : ki) {
    RecordingActor* a = actor({0, 0});
    statsOf(a).setcurrentki(c.start);
    EXPECT_EQ(a->TakeKi(c.change, false, false, false), c.result) << c.start << " " << c.change;
    EXPECT_FLOAT_EQ(statsOf(a).getcurrentki(), c.after) << c.start << " " << c.change;
  }
}

// ---- Targets -----------------------------------------------------------------------

class TargetSearchTest : public ActorBaseTest {
 protected:
  // Turns the found transforms into object names and keeps their order, so a failed comparison is
  // readable.
  std::vector<std::string> names(const std::vector<engine::Transform*>& found) {
    std::vector<std::string> out;
    for (engine::Transform* t : found) out.push_back(t->gameObject().name);
    return out;
  }
};

TEST_F(TargetSearchTest, NearestFirstNeverTheCentreWithExclusionsAndALimit) {
  RecordingActor* centre = actor({0, 0}, {}, "centre");
  actor({3, 0}, {}, "three");
  actor({-1, 0}, {}, "one");
  RecordingActor* two = actor({0, 2}, {}, "two");
  actor({-2, 0}, {}, "twoToo");
  actor({9, 0}, {}, "far");
  steps(1);
  // Within 5 lie distances 1, 2, 2 and 3; the one at 9 is out, and the centre is left out of its
  // own search.
  const auto all = names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 10, 2));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], "one");
  // Both stand at distance 2, so either may come first; the next check only asks that a repeated
  // search agrees with this one.
  EXPECT_TRUE((all[1] == "two" && all[2] == "twoToo") || (all[1] == "twoToo" && all[2] == "two"));
  EXPECT_EQ(all[3], "three");
  // The same search gives the same order for the tie.
  EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 10, 2)), all);

  const std::vector<engine::Transform*> excluded = {&two->transform()};
  const auto without = names(centre->findAllTargetInRangeOf(&centre->transform(), 5, &excluded, 10, 2));
  EXPECT_EQ(std::count(without.begin(), without.end(), "two"), 0);
  EXPECT_EQ(without.size(), 3u);

  // A limit below 1 acts as a limit of 1, so even 0 and -3 find the nearest.
  for (int limit : {0, 1, -3}) {
    EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, limit, 2)),
              std::vector<std::string>{"one"});
  }
  EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 2, 2)).size(), 2u);
  ASSERT_NE(centre->findTargetInRangeOf(&centre->transform(), 5, 2), nullptr);
  EXPECT_EQ(centre->findTargetInRangeOf(&centre->transform(), 5, 2)->gameObject().name, "one");
  // The nearest actor is 1 away, so a radius of 0.5 gives null and not the centre itself.
  EXPECT_EQ(centre->findTargetInRangeOf(&centre->transform(), 0.5f, 2), nullptr);
}

TEST_F(TargetSearchTest, MissionPanelsOnlyWhenAskedAndTheOwnTestOutsideValidTargetMode) {
  RecordingActor* centre = actor({0, 0}, {}, "centre");
  actor({1, 0}, {}, "friend");
  actor({2, 0}, {}, "foe");
  // Its centre is about 1.8 from the origin, between the friend at 1 and the foe at 2, and the
  // expected orders below follow from that.
  GameObject* panel = ground("missionpanel", {1.5f, 1.0f}, {0.5f, 0.5f}, "panel");
  // The centre's own test turns down the names in this list.
  centre->refused = {"friend"};
  steps(1);
  // The last argument chooses the search: 0 leaves out the panel and the refused friend, 1 lets
  // the panel in but still refuses the friend, and 2 takes both.
  EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 10, 0)),
            std::vector<std::string>{"foe"});
  EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 10, 1)),
            (std::vector<std::string>{"panel", "foe"}));
  EXPECT_EQ(names(centre->findAllTargetInRangeOf(&centre->transform(), 5, nullptr, 10, 2)),
            (std::vector<std::string>{"friend", "panel", "foe"}));
  (void)panel;
}

TEST_F(TargetSearchTest, AValidTargetHasItsHurtBoxActiveAndAHitRetargetsOnlyFromAnInvalidOne) {
  RecordingActor* a = actor({0, 0}, {}, "a");
  RecordingActor* b = actor({3, 0}, {}, "b");
  EXPECT_TRUE(a->IsValidTarget(&b->transform()));
  EXPECT_FALSE(a->IsValidTarget(nullptr));
  // The actor itself stays active; switching off its hurt box is enough to make it an invalid
  // target.
  b->hurtBox()->setActive(false);
  EXPECT_TRUE(a->IsInvalidTarget(&b->transform()));
  // The base keeps no target; its subclasses do.
  EXPECT_EQ(a->setTarget(&b->transform()), nullptr);
  a->takeDmgSetTarget(&b->transform());
  EXPECT_EQ(a->getTarget(), nullptr);
}

// ---- Buffs and status effects --------------------------------------------------

class StatusEffectTest : public ActorBaseTest {
 protected:
  static std::shared_ptr<buffv2> effect(buffEffectType kind, int seconds, bool everySecond = false,
                                        minorBuff gains = {}) {
    // The modifier list is empty, so what the tests see comes from the kind, the duration in
    // seconds and the gains.
    return std::make_shared<buffv2>(modifierList{}, gains, kind, seconds, nullptr, everySecond);
  }
  // Gives the actor a gravity scale and an animator, the two things a freeze switches off and has
  // to put back.
  RecordingActor* frozenOne() {
    RecordingActor* a = actor({0, 0}, {}, "frozen", true);
    a->rb->setGravityScale(parentController2D::defaultGravityScale);
    GameObject* object = &a->gameObject();
    a->animator = object->add<engine::Animator>();
    return a;
  }
};

TEST_F(StatusEffectTest, FreezeStopsTheActorWithItsMarkUntilItsTimeIsUp) {
  RecordingActor* a = frozenOne();
  const int before = decorationsOut();
  a->AddBuff(effect(buffEffectType::freeze, 2));
  EXPECT_TRUE(a->freezing);
  EXPECT_EQ(a->rb->gravityScale(), 0.0f);
  EXPECT_FALSE(a->animator->enabled());
  // The mark comes from the decoration pool, so it shows up as one more decoration out.
  EXPECT_EQ(decorationsOut(), before + 1);
  frames(90);  // 1.8 s
  EXPECT_TRUE(a->freezing);
  // Brings the total to 110 frames, or 2.2 s, past the freeze's 2 s.
  frames(20);
  EXPECT_FALSE(a->freezing);
  EXPECT_EQ(a->rb->gravityScale(), parentController2D::defaultGravityScale);
  EXPECT_TRUE(a->animator->enabled());
  EXPECT_TRUE(statsOf(a).buffList.empty());
}

TEST_F(StatusEffectTest, ASecondFreezeShowsItsMarkAndTheFirstToEndUnfreezes) {
  RecordingActor* a = frozenOne();
  const int before = decorationsOut();
  a->AddBuff(effect(buffEffectType::freeze, 1));
  a->AddBuff(effect(buffEffectType::freeze, 3));
  EXPECT_EQ(decorationsOut(), before + 2);
  frames(60);  // 1.2 s: the first is over
  // Freezes are not counted. The end of the first releases the actor although the second is still
  // listed with about 1.8 s to run.
  EXPECT_FALSE(a->freezing);
  EXPECT_EQ(statsOf(a).buffList.size(), 1u);
}

TEST_F(StatusEffectTest, ImprisonHoldsWithoutAMark) {
  RecordingActor* a = frozenOne();
  const int before = decorationsOut();
  // The pointer is kept because `removeBuff` is given this same buff; the 5 s would not run out by
  // themselves here, as no frame passes.
  auto b = effect(buffEffectType::imprison, 5);
  a->AddBuff(b);
  EXPECT_TRUE(a->freezing);
  EXPECT_EQ(decorationsOut(), before);
  a->removeBuff(b);
  EXPECT_FALSE(a->freezing);
}

TEST_F(StatusEffectTest, ABurnWhoseDealerIsGoneStillTicksItsGainsButDealsNoHit) {
  RecordingActor* dealer = actor({4, 0}, {{C::critrate, 0}}, "dealer");
  RecordingActor* a = actor({0, 0}, {{C::def, 0}, {C::critrate, 0}}, "burning");
  minorBuff gains;
  gains.hp = -2;
  auto burn = effect(buffEffectType::burn, 3, true, gains);
  burn->currentDmg = 10;
  burn->setOrigin(dealer);
  a->AddBuff(burn);  // the first tick at once: 2 from the gain, 10 from the dealer
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 88);
  GameObject::destroy(&dealer->gameObject());
  // 55 frames are 1.1 s, room for the tick at 1 s but not for one at 2 s. Only the gain's 2 is
  // taken now, so 88 becomes 86.
  frames(55);  // the next tick, 1 s later
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 86);
}

TEST_F(StatusEffectTest, AHitWaitingForAGoneVictimIsDropped) {
  RecordingActor* dealer = actor({4, 0}, {{C::critrate, 0}}, "dealer");
  RecordingActor* a = actor({0, 0}, {{C::def, 0}}, "burning");
  dealer->gameObject().setActive(false);  // the dealer cannot work its queue now
  minorBuff none;
  auto burn = effect(buffEffectType::burn, 3, true, none);
  burn->currentDmg = 10;
  burn->setOrigin(dealer);
  a->AddBuff(burn);
  // A burn's hit waits in the queue of its dealer, not of its victim, which is how it can outlive
  // the victim.
  ASSERT_EQ(dealer->ApplyHitQueue.size(), 1u);
  GameObject::destroy(&a->gameObject());
  frames(1);
  dealer->gameObject().setActive(true);
  // Becoming active does not start the queue by itself, so a new hit is needed. This one carries
  // no action, and it too has to be passed over without a call.
  dealer->addHitFromOtherSources({});  // starts the flush; the waiting hit finds no victim
  frames(2);
  EXPECT_TRUE(dealer->ApplyHitQueue.empty());
}

TEST_F(StatusEffectTest, HitBuffsComeByChanceOnceEachWithTheBurnShareOfTheDamage) {
  RecordingActor* a = actor({0, 0}, {}, "target");
  // Builds a skill effect with the given chance and a duration of 4; the share of the damage
  // travels as a flat modifier on health.
  auto element = [](buffEffectType kind, float chance, float share) {
    buffElement e(kind, buffType::everysec, attribute(chance, "F2", attributeType::normalAttribute, -1),
                  attribute(4, "F0", attributeType::normalAttribute, -1), modifierSource::text("skill"));
    e.modifier.push_back(std::make_shared<attributeModifier>(share, C::hp, modifierType::flat, e.source));
    return e;
  };
  // A chance of 0 must not succeed even once in 40 tries.
  for (int n = 0; n < 40; ++n) a->takeSkillAtk({element(buffEffectType::freeze, 0.0f, 0)}, 100);
  EXPECT_TRUE(statsOf(a).buffList.empty());

  a->takeSkillAtk({element(buffEffectType::burn, 1.0f, 0.3f)}, 50);
  ASSERT_EQ(statsOf(a).buffList.size(), 1u);
  const auto burn = statsOf(a).buffList.front();
  EXPECT_EQ(burn->bEffect, buffEffectType::burn);
  EXPECT_TRUE(burn->isEverySec);
  EXPECT_EQ(burn->duration, 4);
  // 0.3 of the 50 damage.
  EXPECT_FLOAT_EQ(burn->currentDmg, 15.0f);
  // `takeSkillAtk` is given no attacker, so the burn's origin is the struck actor itself.
  EXPECT_EQ(burn->getOrigin(), a);
  // A second burn of the same kind does not stack.
  a->takeSkillAtk({element(buffEffectType::burn, 1.0f, 0.3f)}, 50);
  EXPECT_EQ(statsOf(a).buffList.size(), 1u);
}

TEST_F(StatusEffectTest, PurifyRemovesOnlyHarmfulBuffs) {
  RecordingActor* a = frozenOne();
  a->AddBuff(effect(buffEffectType::buff, 30));
  a->AddBuff(effect(buffEffectType::freeze, 30));
  a->AddBuff(effect(buffEffectType::burn, 30));
  a->AddBuff(effect(buffEffectType::buff, 30));
  // The effects last 30 s and no frame runs, so a missing one can only have been removed by this
  // call.
  a->buffPurify();
  ASSERT_EQ(statsOf(a).buffList.size(), 2u);
  for (const auto& b : statsOf(a).buffList) EXPECT_EQ(b->bEffect, buffEffectType::buff);
  // Removing the freeze also has to release the actor, not just shorten the list.
  EXPECT_FALSE(a->freezing);
}

// ---- The hit queue -------------------------------------------------------------

class HitQueueTest : public ActorBaseTest {
 protected:
  void SetUp() override {
    ActorBaseTest::SetUp();
    a = actor({0, 0});
    // The actor reads this member as its time, so only the hits applied use up the budget and the
    // speed of the machine does not matter.
    a->useClock([this] { return clock; });
  }
  // A hit that takes `ms` of the fake clock to apply.
  parentController2D::hitActions hit(double ms) {
    // Moving the clock inside the action makes the hit seem to last `ms`, since the budget is
    // compared with time passed on that clock.
    return {[this, ms] {
      ++applied;
      clock += ms / 1000.0;
    }};
  }
  int appliedInOneFrame() {
    const int before = applied;
    frames(1);
    return applied - before;
  }

  RecordingActor* a = nullptr;
  double clock = 0;
  int applied = 0;
};

// A real controller of the game on the test's fake clock; its budget is its
// class's own.
template <class Controller>
class clocked : public Controller {
 public:
  // `this->` is needed because the base class depends on the template parameter, so a plain
  // `realClock` would not be looked up there.
  void useClock(std::function<double()> clock) { this->realClock = std::move(clock); }
};

// Returns the common base, so the builders of all the controller classes share one signature and
// fit the table's function pointer.
template <class Controller>
parentController2D* buildClocked(GameObject& object, std::function<double()> clock) {
  auto* built = object.add<clocked<Controller>>();
  built->useClock(std::move(clock));
  return built;
}

TEST_F(HitQueueTest, BudgetsByActorClass) {
  struct Case {
    const char* name;
    parentController2D* (*build)(GameObject&, std::function<double()>);
    double budget;
    int firstShare;  // hits of 0.9 ms applied as the first one arrives
  };
  // Hits are applied until the budget is used up, and the one that crosses it still counts. At 0.9
  // ms each, 16 hits take 14.4 ms of 15, so a 17th goes through; 5 take 4.5 ms of 5, so a 6th
  // does; and the first already exceeds 0.5 ms.
  const std::vector<Case> cases = {
      {"the player", &buildClocked<PlayerControllerv4>, 0.015, 17},
      {"an NPC", &buildClocked<NpcControllerv4>, 0.005, 6},
      {"a walking pet", &buildClocked<WalkPetController>, 0.005, 6},
      {"a flying pet", &buildClocked<FlyPetController>, 0.005, 6},
      {"a monster", &buildClocked<EnemyControllerv3>, 0.0005, 1},
      {"a plain character", &buildClocked<CharacterControllerv1>, 0.0005, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double fake = 0;
    int done = 0;
    GameObject* object = GameObject::create(c.name);
    parentController2D* built = c.build(*object, [&fake] { return fake; });
    ASSERT_NE(built, nullptr);
    EXPECT_DOUBLE_EQ(built->hitQueueBudget(), c.budget);
    const auto hit = [&] {
      return parentController2D::hitActions{[&] {
        ++done;
        fake += 0.0009;
      }};
    };
    // Hits pushed straight into the queue start nothing. The 30th, added through the method, sets
    // the flush going with a full queue, so one call shows the whole first share.
    for (int n = 0; n < 29; ++n) built->ApplyHitQueue.push_back(hit());
    built->addHitFromOtherSources(hit());
    EXPECT_EQ(done, c.firstShare);
    // At least 13 hits are still queued, and they refer to `done` and `fake`. The object has to be
    // gone before those locals end with this pass of the loop.
    GameObject::destroy(object);
    frames(1);
  }
}

TEST_F(HitQueueTest, EachFrameWorksOffHitsWithinTheBudgetAndAtLeastOne) {
  struct Case {
    double budgetMs;
    double hitMs;
    int perFrame;
  };
  // The largest share is the first count of hits that reaches the budget: 3 × 0.2 passes 0.5, 4 ×
  // 4 passes 15 and 3 × 2 passes 5. A hit of 3 ms exceeds 0.5 alone but is still applied, so a
  // frame makes progress.
  for (const Case& c : std::vector<Case>{{0.5, 0.2, 3}, {15, 4, 4}, {5, 2, 3}, {0.5, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << c.budgetMs << " ms for hits of " << c.hitMs << " ms");
    a->budget = c.budgetMs / 1000.0;
    applied = 0;
    // The first frame's share is applied as the first hit arrives.
    a->addHitFromOtherSources(hit(c.hitMs));
    for (int n = 0; n < 19; ++n) a->addHitFromOtherSources(hit(c.hitMs));
    // The first hit started the routine and was applied at once; the other 19 only join the queue
    // until the next frame.
    EXPECT_EQ(applied, 1);
    int total = applied;
    while (total < 20) {
      const int now = appliedInOneFrame();
      // Also ends the loop, which would otherwise run forever if the queue stopped moving.
      ASSERT_GT(now, 0);
      EXPECT_LE(now, c.perFrame);
      total += now;
    }
    // The routine needs one more frame to find the queue empty and finish.
    frames(1);
    EXPECT_FALSE(a->ApplyHitRoutine.running());
  }
}

TEST_F(HitQueueTest, ABudgetOfAFrameAppliesTheExpectedCountEveryFrame) {
  a->budget = 0.015;
  for (int n = 0; n < 12; ++n) a->ApplyHitQueue.push_back(hit(4));
  a->addHitFromOtherSources(hit(4));
  // Three hits take 12 ms of the 15 and a fourth brings it to 16, so the 13 hits go as 4, 4, 4 and
  // 1.
  EXPECT_EQ(applied, 4);
  EXPECT_EQ(appliedInOneFrame(), 4);
  EXPECT_EQ(appliedInOneFrame(), 4);
  EXPECT_EQ(appliedInOneFrame(), 1);
  EXPECT_EQ(appliedInOneFrame(), 0);
}

TEST_F(HitQueueTest, HitsQueuedWhileInactiveWaitForALaterHitAndDisablingDropsThem) {
  a->gameObject().setActive(false);
  a->addHitFromOtherSources(hit(0.1));
  a->addHitFromOtherSources(hit(0.1));
  frames(3);
  EXPECT_EQ(applied, 0);
  a->gameObject().setActive(true);
  // Activating the object again does not resume the queue; the two hits stay until another one
  // arrives.
  frames(3);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(a->ApplyHitQueue.size(), 2u);
  a->addHitFromOtherSources(hit(0.1));
  frames(3);
  // The new hit starts the flush, which works off the two older ones as well.
  EXPECT_EQ(applied, 3);

  // At 1 ms a hit against 0.5 ms of budget a frame applies just one, so hits are sure to be left
  // when the component is disabled.
  a->budget = 0.0005;
  for (int n = 0; n < 10; ++n) a->addHitFromOtherSources(hit(1));
  ASSERT_FALSE(a->ApplyHitQueue.empty());
  // Disabling the component stops the routine and empties the queue, so enabling it again has
  // nothing to bring back.
  a->setEnabled(false);
  EXPECT_TRUE(a->ApplyHitQueue.empty());
  EXPECT_FALSE(a->ApplyHitRoutine.running());
  const int before = applied;
  a->setEnabled(true);
  frames(3);
  EXPECT_EQ(applied, before);
}

TEST_F(HitQueueTest, NewStatsStartWithAnEmptyQueue) {
  // Queued while inactive, the hit is not applied, so the queue is known to hold it when the new
  // stats come.
  a->gameObject().setActive(false);
  a->addHitFromOtherSources(hit(1));
  a->gameObject().setActive(true);
  a->SetStats(std::make_shared<FixedStats>());
  EXPECT_TRUE(a->ApplyHitQueue.empty());
}

// ---- Death and sound -----------------------------------------------------------

class DeathTest : public ActorBaseTest {
 protected:
  // The smallest animator the death needs: one layer with an idle and a hit state, each playing
  // the clip of its own name. Idle is the default, so finding `hit` later proves that the death
  // changed it.
  static engine::AnimatorControllerPtr machine() {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer body;
    body.name = "Body";
    for (const char* name : {"idle", "hit"}) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->length = 0.5f;
      controller->addClip(clip);
      body.states.push_back({name, name});
    }
    body.defaultState = "idle";
    controller->layers = {body};
    return controller;
  }
};

TEST_F(DeathTest, TheDyingActorBouncesSlidesBackAndGoesAfterAboutOneAndAHalfSeconds) {
  // Centred at -0.5 and 1 high, so its upper edge lies at height 0.
  ground("Ground", {0, -0.5f}, {40, 1});
  RecordingActor* a = actor({0, 1.45f}, {}, "dying", true);
  a->rb->setGravityScale(parentController2D::defaultGravityScale);
  a->animator = a->gameObject().add<engine::Animator>();
  a->animator->setController(machine());
  steps(30);  // at rest on the ground
  const float restX = a->transform().position().x;

  a->changeState(controlState::died);
  EXPECT_TRUE(a->isDied);
  // The hurt box goes at once, while the body's collider stays on for the slide checked further
  // down.
  EXPECT_FALSE(a->hurtBox()->activeSelf());
  EXPECT_EQ(a->animator->currentStateName(0), "hit");
  ASSERT_TRUE(a->rb->sharedMaterial());
  EXPECT_EQ(*a->rb->sharedMaterial(), (engine::PhysicsMaterial2D{0.0f, 0.6f}));
  steps(1);
  EXPECT_GT(a->rb->velocity().y, 0.0f);  // pushed up
  EXPECT_LT(a->rb->velocity().x, 0.0f);  // sliding back, away from its facing

  steps(33);  // 0.68 s in: still sliding, still solid
  EXPECT_TRUE(a->bodyCollider()->enabled());
  steps(2);  // past 0.7 s
  EXPECT_FALSE(a->bodyCollider()->enabled());
  EXPECT_LT(a->transform().position().x, restX);

  // The rest of the 1.5 s, then one more frame: about 76 frames in all.
  int frame = 36;
  // The limit of 200 ends the loop if the actor never goes, and the range check below then fails.
  while (a->gameObject().activeSelf() && frame < 200) {
    steps(1);
    ++frame;
  }
  // 75 frames are 1.5 s; the range allows for the extra frame and a little rounding.
  EXPECT_GE(frame, 75);
  EXPECT_LE(frame, 78);
  EXPECT_FALSE(a->gameObject().activeSelf());
  // The actor is inactive by now, yet its collider is on again and the bouncing material is gone,
  // as before the death.
  EXPECT_TRUE(a->bodyCollider()->enabled());
  EXPECT_FALSE(a->rb->sharedMaterial());
}

TEST_F(DeathTest, AFarActorPlaysNoneOfItsOwnSoundsButItsHitSoundsStillPlay) {
  GameObject::create("SoundManager")->add<SoundManager>();
  StaticTool::camBounds = {20, 10};
  RecordingActor* player = actor({0, 0}, {}, "player");
  // The volumes below are measured from this player, 13.6 away at first.
  central->player = player;
  RecordingActor* npc = actor({13.6f, 0}, {{C::critrate, 0}}, "npc");
  auto* source = npc->gameObject().add<engine::AudioSource>();

  npc->calCulateCurrentVolume();
  // About 0.093, too faint for the actor's own sound to play; the effects volume is even negative,
  // at -0.36.
  EXPECT_NEAR(npc->currentVolume, 1 - 13.6f / 15, 1e-5f);
  EXPECT_NEAR(npc->currentSfxVolume, 1 - 13.6f / 10, 1e-5f);
  npc->playSound(source, "jump1", 1, false, "move");
  EXPECT_FALSE(source->isPlaying());
  const int emitters = objectPool::sharedI->auPool->OutForDuty;
  // The hit sound plays through a pooled emitter instead of the NPC's own source, so it is counted
  // in the pool.
  npc->takeDmgCombat(5, player->getStats(), {}, "hit0", {}, true);
  EXPECT_EQ(objectPool::sharedI->auPool->OutForDuty, emitters + 1);

  // Only 0.2 nearer, the volume is about 0.107 and the same sound plays, so the limit lies between
  // the two places.
  npc->transform().setPosition({13.4f, 0});
  npc->calCulateCurrentVolume();
  npc->playSound(source, "jump1", 1, false, "move");
  EXPECT_TRUE(source->isPlaying());
  // This setting is static and would carry over into later tests.
  StaticTool::camBounds = {};
}

TEST_F(DeathTest, ALanguageChangeRenamesEachActorOnce) {
  struct Named : RecordingActor {
    int renames = 0;
    void updateName(const std::string& colour) override {
      EXPECT_EQ(colour, "");
      ++renames;
    }
  };
  Named* a = actor<Named>({0, 0});
  // Enabling again must not subscribe the actor a second time, or the one language change would
  // rename it twice.
  a->setEnabled(false);
  a->setEnabled(true);
  everythingDatabase::languageChanged.raise();
  EXPECT_EQ(a->renames, 1);
  GameObject::destroy(&a->gameObject());
  // Lets the destruction finish, so that the next raise would reach a dead actor if its
  // subscription were still there.
  frames(1);
  everythingDatabase::languageChanged.raise();  // nobody left to call
}

}  // namespace
