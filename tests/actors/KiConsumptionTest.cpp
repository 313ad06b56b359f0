/*
 * Runs one actor through the ways it is charged ki and watches its ki, its drain and the skills
 * behind the costs. Entries made by the fixture go through the actor into its kiConsume set, which
 * keeps a separate total for per-second, on-hit and on-attack costs. The first per-second entry
 * starts a single drain that pays at once and then every second; when the ki no longer covers the
 * total, entries are dropped and their owners ended. Time moves only when a test runs frames, so
 * ki read right after an addition shows just the immediate payment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/Controller2D.h"
#include "actors/kiConsumeSource.h"
#include "skills/atk.h"

using engine::GameObject;
using testing_support::FixedStats;
using testing_support::FixedStatsObject;

namespace {

// getStats() looks the stats object up on the game object, so SetUp adds that component before it
// hands over the stats.
class KiActor : public Controller2D {
 public:
  StatsObject* getStats() override { return gameObject().get<FixedStatsObject>(); }
};

// A switched-on skill: ending it takes all its entries off its owner.
class RunningSkill : public sequenceSkill {
 public:
  Controller2D* owner = nullptr;
  int ended = 0;
  // Removing an entry ends its skill, and the skill then calls back into the removal on the same
  // actor. The expectations of exactly one ending hold only if that second call finds nothing left
  // to end.
  void endSkill() override {
    sequenceSkill::endSkill();
    ++ended;
    if (owner) owner->removeKiConsumeSource(this);
  }
};

class KiConsumptionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* object = GameObject::create("actor");
    GameObject::create("feet", object);
    object->add<FixedStatsObject>();
    actor = object->add<KiActor>();
    actor->InitComponent();
    actor->SetStats(std::make_shared<FixedStats>());
  }
  // The skill starts out already switched on, so being ended shows as activating turning false and
  // ended going up.
  std::shared_ptr<RunningSkill> skill() {
    auto s = std::make_shared<RunningSkill>();
    s->owner = actor;
    s->activating = true;
    return s;
  }
  kiConsumeRef entry(const std::shared_ptr<RunningSkill>& s, int ki, kiConsumeType kind = kiConsumeType::evs) {
    return std::make_shared<kiConsumeSource>(ki, s, kind, sourceType::external);
  }
  float ki() { return actor->getStats()->getcurrentki(); }
  void setKi(float k) { actor->getStats()->setcurrentki(k); }
  // Frames of 0.05 s.
  void seconds(float s) { frames(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }

  KiActor* actor = nullptr;
};

// The readings fall at about 0.9, 1.1 and 2.1 s, each a good 0.05 s frame or more away from a
// payment, so summed frame times cannot tip a result.
TEST_F(KiConsumptionTest, TheFirstPerSecondEntryPaysAtOnceThenEverySecond) {
  auto a = skill();
  actor->addKiConsume(entry(a, 10));
  EXPECT_FLOAT_EQ(ki(), 90);
  EXPECT_TRUE(actor->kiDrainRunning());
  seconds(0.9f);
  EXPECT_FLOAT_EQ(ki(), 90);
  seconds(0.2f);
  EXPECT_FLOAT_EQ(ki(), 80);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(ki(), 70);
}

// The new entry is kept before older ones: from 15 ki the later 10 fits, and the earlier 10 on top
// of it would not.
TEST_F(KiConsumptionTest, WhenTheTotalFailsTheLatestEntriesThatCanStillPayAreKept) {
  setKi(25);
  auto earlier = skill();
  auto later = skill();
  actor->addKiConsume(entry(earlier, 10));
  EXPECT_FLOAT_EQ(ki(), 15);
  actor->addKiConsume(entry(later, 10));  // no second drain, no payment yet
  EXPECT_FLOAT_EQ(ki(), 15);
  seconds(1.0f);  // 20 is more than 15: the later pays alone, the earlier goes
  EXPECT_FLOAT_EQ(ki(), 5);
  EXPECT_EQ(earlier->ended, 1);
  EXPECT_FALSE(earlier->activating);
  EXPECT_EQ(later->ended, 0);
  ASSERT_EQ(actor->kiConsume->allKi.size(), 1u);
  EXPECT_EQ(actor->kiConsume->evsValue(), 10);
  // With 30 ki both costs would fit again, so ending at 20 and not 10 shows that the earlier one
  // is gone for good.
  setKi(30);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(ki(), 20);
}

TEST_F(KiConsumptionTest, OnHitAndOnAttackEntriesStartNoDrainAndKeepTheirOwnTotals) {
  auto a = skill();
  // Added straight to the set to see its answer: false means that this entry calls for no drain.
  EXPECT_FALSE(actor->kiConsume->addKiConsumeSource(entry(a, 4, kiConsumeType::onhit)));
  actor->addKiConsume(entry(a, 6, kiConsumeType::onatk));
  actor->addKiConsume(entry(a, 5, kiConsumeType::onhit));
  EXPECT_FALSE(actor->kiDrainRunning());
  seconds(2.0f);
  EXPECT_FLOAT_EQ(ki(), 100);
  EXPECT_EQ(actor->kiConsume->onHitValue(), 9);
  EXPECT_EQ(actor->kiConsume->onAtkValue(), 6);
  EXPECT_EQ(actor->kiConsume->evsValue(), 0);
  // Has to come after the three reads above, since reading a total is what works it out and clears
  // its flag.
  EXPECT_FALSE(actor->kiConsume->KiEvsDirty || actor->kiConsume->kiOnHitDirty || actor->kiConsume->kionAtkDirty);
}

// One drain fits three payments into the last 3.05 s, from 80 down to 50. If the first drain had
// lived on beside the new one there would be six, down to 20.
TEST_F(KiConsumptionTest, ReAddingWithinASecondOfTheLastRemovalRunsOneDrainOnly) {
  auto a = skill();
  auto first = entry(a, 10);
  actor->addKiConsume(first);  // 90
  seconds(0.3f);
  EXPECT_TRUE(actor->removeKiConsume(first));
  EXPECT_EQ(a->ended, 1);
  EXPECT_TRUE(actor->kiConsume->shouldStop);
  seconds(0.2f);
  auto b = skill();
  actor->addKiConsume(entry(b, 10));  // pays at once: 80
  EXPECT_FLOAT_EQ(ki(), 80);
  // Over the next three seconds: one payment a second, not two.
  seconds(3.05f);
  EXPECT_FLOAT_EQ(ki(), 50);
}

// A single removal by skill takes both of its entries, per-second and on-hit, so the second call
// has nothing to find and returns false. The wait of 2.1 s spans two moments at which a drain left
// running would have paid.
TEST_F(KiConsumptionTest, AfterTheLastPerSecondEntryGoesTheDrainPaysNoMore) {
  auto a = skill();
  actor->addKiConsume(entry(a, 10));
  actor->addKiConsume(entry(a, 3, kiConsumeType::onhit));
  EXPECT_TRUE(actor->removeKiConsumeSource(a.get()));
  EXPECT_FALSE(actor->removeKiConsumeSource(a.get()));
  auto stranger = skill();
  EXPECT_FALSE(actor->removeKiConsumeSource(stranger.get()));
  EXPECT_FALSE(actor->removeKiConsume(entry(stranger, 1)));
  seconds(2.1f);
  EXPECT_FLOAT_EQ(ki(), 90);
  EXPECT_FALSE(actor->kiDrainRunning());
}

TEST_F(KiConsumptionTest, RemoveAllZeroesEveryTotalStopsTheDrainAndTheNextEntryStartsAgain) {
  auto a = skill();
  actor->addKiConsume(entry(a, 10));
  actor->addKiConsume(entry(a, 4, kiConsumeType::onhit));
  actor->addKiConsume(entry(a, 2, kiConsumeType::onatk));
  actor->removeAllKiConsume();
  EXPECT_FALSE(actor->kiDrainRunning());
  EXPECT_EQ(actor->kiConsume->evsValue(), 0);
  EXPECT_EQ(actor->kiConsume->onHitValue(), 0);
  EXPECT_EQ(actor->kiConsume->onAtkValue(), 0);
  seconds(2.0f);
  EXPECT_FLOAT_EQ(ki(), 90);
  // The set only reports that a drain is due and does not start one, so nothing is paid here. It
  // is emptied again so that the next entry counts as the first: 90 - 5 = 85.
  EXPECT_TRUE(actor->kiConsume->addKiConsumeSource(entry(a, 5)));
  actor->kiConsume->removeAll();
  actor->addKiConsume(entry(a, 5));
  EXPECT_FLOAT_EQ(ki(), 85);
  EXPECT_TRUE(actor->kiDrainRunning());
}

// Works on a bare set with no drain behind it. The stop flag stays down while b's 5 is still
// listed and rises only with the last per-second entry.
TEST_F(KiConsumptionTest, TheSetKeepsItsTotalsInStepWithItsEntries) {
  allKiConsumeSource set;
  auto a = skill();
  auto b = skill();
  EXPECT_TRUE(set.addKiConsumeSource(entry(a, 7)));
  EXPECT_FALSE(set.addKiConsumeSource(entry(b, 5)));
  EXPECT_TRUE(set.KiEvsDirty);
  EXPECT_EQ(set.evsValue(), 12);
  EXPECT_FALSE(set.KiEvsDirty);
  EXPECT_TRUE(set.checkContinuteCo());
  EXPECT_TRUE(set.removekiConsumeSource(a.get()));
  EXPECT_FALSE(set.shouldStop);
  EXPECT_EQ(set.evsValue(), 5);
  EXPECT_TRUE(set.removekiConsumeSource(b.get()));
  EXPECT_TRUE(set.shouldStop);
  EXPECT_EQ(set.evsValue(), 0);
  EXPECT_FALSE(set.checkContinuteCo());
}

// An addition starts the drain only when no other per-second cost is listed. The 10 of the first
// skill stays listed while the actor is disabled, so the 5 added later neither pays nor starts
// anything.
TEST_F(KiConsumptionTest, ADisabledActorStopsPayingUntilTheNextFirstAddition) {
  auto a = skill();
  actor->addKiConsume(entry(a, 10));  // 90
  actor->gameObject().setActive(false);
  seconds(2.0f);
  EXPECT_FLOAT_EQ(ki(), 90);
  actor->gameObject().setActive(true);  // its skill is still on
  EXPECT_FALSE(actor->kiDrainRunning()) << "enabling starts no drain";
  seconds(2.05f);
  EXPECT_FLOAT_EQ(ki(), 90);
  auto b = skill();
  actor->addKiConsume(entry(b, 5));
  EXPECT_FALSE(actor->kiDrainRunning()) << "another per-second cost is still listed";
  EXPECT_FLOAT_EQ(ki(), 90);
  // With every per-second cost gone, the next one starts the drain and pays
  // at once.
  actor->removeKiConsumeSource(a.get());
  actor->removeKiConsumeSource(b.get());
  auto c = skill();
  actor->addKiConsume(entry(c, 7));
  EXPECT_TRUE(actor->kiDrainRunning());
  EXPECT_FLOAT_EQ(ki(), 83);
  seconds(1.05f);
  EXPECT_FLOAT_EQ(ki(), 76);
}

// Here the actor itself is the source, so ending an entry lets go of the pressed move and not of a
// skill. Flight pays 3 of the 5 at once and the dash waits; a second later not even one cost of 3
// fits into 2, so both go and nothing is paid.
TEST_F(KiConsumptionTest, DashAndFlightSourcesEndTheirMoveWhenKiRunsShort) {
  setKi(5);
  actor->flyPressed = true;
  actor->dashPressed = true;
  actor->addKiConsume(std::make_shared<kiConsumeSource>(3, actor, kiConsumeType::evs, sourceType::fly));
  actor->addKiConsume(std::make_shared<kiConsumeSource>(3, actor, kiConsumeType::evs, sourceType::dash));
  EXPECT_FLOAT_EQ(ki(), 2);
  seconds(1.0f);  // 6 is more than 2
  EXPECT_FALSE(actor->dashPressed);
  EXPECT_FALSE(actor->flyPressed);
  EXPECT_TRUE(actor->kiConsume->allKi.empty());
  EXPECT_FLOAT_EQ(ki(), 2);
}

}  // namespace
