/*
 * Runs timed buffs against a character's stats and checks what they do on each second, when they
 * leave and who handles them. Stats::addBuff lists a buff and starts its countdown on the owning
 * actor, and frames of a quarter second then move game time forward. Each tick changes currentHp
 * or, if the actor's object carries a controller that is a buffOwner, is handed to that
 * controller, which then also receives removals. A countdown depends on its actor being active and
 * alive, so several tests switch the actor off or destroy it midway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "support/TestSupport.h"

namespace {

using C = attributeCate;

// Holds a share in the stats and hands out a plain pointer to them, which is good only as long as
// some share remains.
class BuffHeldStats : public StatsObject {
 public:
  Stats* getStats() override { return stats.get(); }
  void setStats(std::shared_ptr<Stats> s) override { stats = std::move(s); }
  std::shared_ptr<Stats> stats;
};

// An actor controller that takes over the buff operations.
class FakeController : public engine::Component, public buffOwner {
 public:
  // Records the effect and then passes the removal on to the stats. Without a wired stats holder
  // it stops at the record, and the buff would stay listed.
  void removeBuff(const std::shared_ptr<buffv2>& b) override {
    removed.push_back(b->bEffect);
    if (stats) stats->getStats()->removeBuff(b, stats);
  }
  // Notes the remaining duration and applies nothing, so the recorded numbers show exactly when
  // ticks arrive.
  void BuffApply(buffv2& b) override { ticks.push_back(b.duration); }
  BuffHeldStats* stats = nullptr;
  std::vector<buffEffectType> removed;
  std::vector<int> ticks;
};

minorBuff heal(float hp) {
  minorBuff m;
  m.hp = hp;
  return m;
}

class BuffTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto s = std::make_shared<Stats>();
    // The maximum of 1000 lies far above the starting 100, so no heal in these tests is cut off by
    // a full bar.
    s->allStats.add(C::hp, attribute(1000, "F0", attributeType::normalAttribute, -1));
    s->allStats.add(C::ki, attribute(100, "F0", attributeType::normalAttribute, -1));
    s->allStats.add(C::atk, attribute(50, "F0", attributeType::normalAttribute, -1));
    s->currentHp = 100;
    // Taken before the shared pointer is moved into the actor below, since s is empty after that.
    stats = s.get();
    actor = engine::GameObject::create("actor")->add<BuffHeldStats>();
    actor->setStats(std::move(s));
  }
  // Whole seconds of game time, in frames of a quarter second.
  void secondsPass(float s) { frames(static_cast<int>(s * 4), 0.25f); }
  // Looks for this very buff object, not for one with the same content.
  bool listed(const std::shared_ptr<buffv2>& b) const {
    return std::find(stats->buffList.begin(), stats->buffList.end(), b) != stats->buffList.end();
  }

  Stats* stats = nullptr;
  BuffHeldStats* actor = nullptr;
};

// A duration of 3 gives three ticks, at 0, 1 and 2 seconds: 110, 120, 130. The third second ends
// the buff without another heal.
TEST_F(BuffTest, FoodBuffHealsEachSecondThenGoes) {
  auto food = stats->addBuff(std::make_shared<buffv2>(nullptr, heal(10), 3, nullptr), actor);
  ASSERT_TRUE(food);
  EXPECT_FLOAT_EQ(stats->currentHp, 110);  // the first tick runs at once
  secondsPass(1);
  EXPECT_FLOAT_EQ(stats->currentHp, 120);
  secondsPass(1);
  EXPECT_FLOAT_EQ(stats->currentHp, 130);
  EXPECT_TRUE(listed(food));
  EXPECT_FLOAT_EQ(food->getTimer(), 1);
  secondsPass(1);
  EXPECT_FLOAT_EQ(stats->currentHp, 130);
  EXPECT_FALSE(listed(food));
  EXPECT_FALSE(food->countingDown());
}

TEST_F(BuffTest, ModifiersHoldForTheWholeDuration) {
  // Half of the base 50 on top gives 75.
  modifierList mods = {makeModifier(0.5f, C::atk, modifierType::per)};
  auto b = stats->addBuff(std::make_shared<buffv2>(mods, minorBuff(), buffEffectType::buff, 2, nullptr, false), actor);
  EXPECT_FLOAT_EQ(stats->getatk(), 75);
  // Seven quarter-second frames; the eighth completes the two seconds and takes the modifier away.
  secondsPass(1.75f);
  EXPECT_FLOAT_EQ(stats->getatk(), 75);
  secondsPass(0.25f);
  EXPECT_FLOAT_EQ(stats->getatk(), 50);
  EXPECT_TRUE(stats->buffList.empty());
}

// addBuff still returns the buff, but it is already gone from the list, its modifier is undone and
// its heal of 5 never ran.
TEST_F(BuffTest, ZeroDurationBuffIsRemovedAtOnce) {
  modifierList mods = {makeModifier(10, C::atk, modifierType::flat)};
  auto b = stats->addBuff(std::make_shared<buffv2>(mods, heal(5), buffEffectType::buff, 0, nullptr, true), actor);
  EXPECT_FALSE(listed(b));
  EXPECT_FLOAT_EQ(stats->getatk(), 50);
  EXPECT_FLOAT_EQ(stats->currentHp, 100);
  EXPECT_FALSE(b->countingDown());
}

// A real restart would tick at once and bring hp to 130; the unforced call leaves both hp and
// timer as they were.
TEST_F(BuffTest, RestartWithoutForceChangesNothing) {
  auto food = stats->addBuff(std::make_shared<buffv2>(nullptr, heal(10), 5, nullptr), actor);
  secondsPass(1);
  food->startCountDownEffect(actor, false);
  EXPECT_FLOAT_EQ(stats->currentHp, 120);
  EXPECT_FLOAT_EQ(food->getTimer(), 4);
  EXPECT_TRUE(food->countingDown());
}

// A buff built without a duration has no countdown and reads 0 on its timer, yet it stays until
// removeBuff is called.
TEST_F(BuffTest, SequenceBuffNeverCountsDown) {
  modifierList mods = {makeModifier(5, C::atk, modifierType::flat)};
  auto b = stats->addBuff(std::make_shared<buffv2>(mods, nullptr, buffEffectType::buff), actor);
  secondsPass(10);
  EXPECT_TRUE(listed(b));
  EXPECT_FALSE(b->hasCountdown());
  EXPECT_FLOAT_EQ(b->getTimer(), 0);
  EXPECT_FLOAT_EQ(stats->getatk(), 55);
  stats->removeBuff(b, actor);
  EXPECT_FLOAT_EQ(stats->getatk(), 50);
}

TEST_F(BuffTest, SecondPerSecondBurnIsRefused) {
  auto burn = std::make_shared<buffv2>(modifierList{}, minorBuff(), buffEffectType::burn, 5, nullptr, true);
  EXPECT_TRUE(burn->isNegative);
  // The check weighs effect and type together: once a per-second burn is listed, another is
  // refused, while an instant burn or a per-second freeze still qualifies.
  EXPECT_TRUE(stats->checkBuffQulify(buffEffectType::burn, buffType::everysec));
  stats->addBuff(burn, actor);
  EXPECT_FALSE(stats->checkBuffQulify(buffEffectType::burn, buffType::everysec));
  EXPECT_TRUE(stats->checkBuffQulify(buffEffectType::burn, buffType::instant));
  EXPECT_TRUE(stats->checkBuffQulify(buffEffectType::freeze, buffType::everysec));
}

TEST_F(BuffTest, CountdownStopsWhileInactiveAndResumesOnForcedRestart) {
  auto food = stats->addBuff(std::make_shared<buffv2>(nullptr, heal(10), 4, nullptr), actor);
  secondsPass(1);
  actor->gameObject().setActive(false);
  secondsPass(3);
  // Switching the actor on again does not revive the countdown, so the timer stays at 3 and hp at
  // 120.
  actor->gameObject().setActive(true);
  secondsPass(3);
  EXPECT_TRUE(listed(food));
  EXPECT_FLOAT_EQ(food->getTimer(), 3);
  EXPECT_FLOAT_EQ(stats->currentHp, 120);
  food->startCountDownEffect(actor, false);  // had a countdown: nothing
  EXPECT_FALSE(food->countingDown());
  // Forcing goes on from the remaining 3 seconds, not the full 4. It ticks at once to 130, then to
  // 140 and 150, and the buff leaves at the end of the third second.
  food->startCountDownEffect(actor, true);
  EXPECT_FLOAT_EQ(stats->currentHp, 130);
  secondsPass(3);
  EXPECT_FALSE(listed(food));
  EXPECT_FLOAT_EQ(stats->currentHp, 150);
}

// An inactive actor cannot run a countdown, so the buff is listed but not started. Because none
// ever ran, a later unforced start is enough.
TEST_F(BuffTest, InactiveOwnerAddsWithoutCountdown) {
  actor->gameObject().setActive(false);
  auto food = stats->addBuff(std::make_shared<buffv2>(nullptr, heal(10), 2, nullptr), actor);
  EXPECT_TRUE(listed(food));
  EXPECT_FALSE(food->hasCountdown());
  actor->gameObject().setActive(true);
  food->startCountDownEffect(actor, false);  // never started: starts now
  EXPECT_TRUE(food->countingDown());
  // A missing buff or a missing owner makes addBuff return null.
  EXPECT_EQ(stats->addBuff(nullptr, actor), nullptr);
  EXPECT_EQ(stats->addBuff(food, nullptr), nullptr);
}

TEST_F(BuffTest, ControllerOnTheSameObjectTakesOverAndDestroyedOwnerEndsTheCountdown) {
  auto* controller = actor->gameObject().add<FakeController>();
  // Needed before any buff ends, because the controller passes removals back to the stats through
  // this pointer.
  controller->stats = actor;
  auto freeze = std::make_shared<buffv2>(modifierList{}, minorBuff(), buffEffectType::freeze, 1, nullptr, true);
  auto burn = std::make_shared<buffv2>(modifierList{}, minorBuff(), buffEffectType::burn, 3, nullptr, true);
  stats->addBuff(freeze, actor);
  stats->addBuff(burn, actor);
  EXPECT_EQ(controller->ticks, std::vector<int>{3});  // freeze never ticks
  secondsPass(1);
  EXPECT_EQ(controller->removed, std::vector<buffEffectType>{buffEffectType::freeze});
  // After one second the burn ticks again with 2 left, while the freeze has run out and gone
  // through the controller.
  EXPECT_EQ(controller->ticks, (std::vector<int>{3, 2}));

  // The actor's share in the stats goes with it, so from here the test asks only the buff, which
  // its own shared pointer keeps alive.
  engine::GameObject::destroy(&actor->gameObject());
  secondsPass(5);  // the countdown ends with its owner; nothing is reached
  EXPECT_FALSE(burn->countingDown());
}

// Gains of zero are skipped, and each printed line ends in a newline. Positive numbers get a plus
// sign, negative ones keep their own minus, and age is left out even when it is set.
TEST(MinorBuff, PrintsNonZeroGains) {
  minorBuff m;
  EXPECT_EQ(m.print(), "");
  m.hp = -5;
  m.ki = 20;
  EXPECT_EQ(m.print(), "<color=#2EFF00>Hp -5</color>\n<color=#00FFF9>Ki +20</color>\n");
  m = minorBuff();
  m.exp = 12;
  m.age = 3;
  EXPECT_EQ(m.print(), "<color=#00FFFF>Exp +12</color>\n");
}

}  // namespace
