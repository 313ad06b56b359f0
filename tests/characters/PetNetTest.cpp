// The pet net on real physics: the catch chance, the net's flight to its
// target, the hold and the roll, and what a catch or a miss leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/GearFixture.h"
#include "characters/PetNetController.h"
#include "characters/PetStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "model/PetNet.h"

namespace {

using testing_support::GearTest;
using testing_support::TestCharacter;

// ---- the chance --------------------------------------------------------------------

TEST(PetNetChanceTest, TheChanceAsATable) {
  struct Case {
    std::string name;
    float rate, interval, hpRatio;
    int throwerLv, enemyLv;
    float chance;
  };
  // Each row follows from rate + interval * missing health, the share rounded up, less the levels
  // the thrower is below the enemy. A quarter of health gives 30 + 40 * 0.75 = 60; at 0.95 health
  // 10 * 0.05 = 0.5 becomes 1, so 31; level 5 against 10 gives 30 - 5 = 25.
  const Case cases[] = {
      {"full health", 30, 40, 1.0f, 10, 10, 30},
      {"a quarter of its health", 30, 40, 0.25f, 10, 10, 60},
      {"no health left adds the whole interval", 30, 40, 0.0f, 10, 10, 70},
      {"a missing share is rounded up", 30, 10, 0.95f, 10, 10, 31},
      {"five levels below the enemy", 30, 40, 1.0f, 5, 10, 25},
      {"above the enemy gains nothing", 30, 40, 1.0f, 50, 10, 30},
  };
  for (const Case& k : cases)
    EXPECT_FLOAT_EQ(PetNetController::catchChance(k.rate, k.interval, k.hpRatio, k.throwerLv, k.enemyLv), k.chance)
        << k.name;
}

TEST(PetNetChanceTest, ARollBelowTheChanceCatches) {
  struct Case {
    float chance;
    int roll;
    bool caught;
  };
  // The roll must be strictly below the chance: 29 beats 30 and 30 does not. A chance of 101 is
  // needed to win on the top roll of 100, and a chance of zero or less loses even on a roll of 0.
  const Case cases[] = {{30, 29, true}, {30, 30, false}, {30, 0, true},    {60, 59, true},  {60, 60, false},
                        {101, 100, true}, {101, 0, true}, {0, 0, false},   {0, 100, false}, {-5, 0, false}};
  for (const Case& k : cases) EXPECT_EQ(PetNetController::isCaught(k.chance, k.roll), k.caught) << k.chance << " " << k.roll;
  // Of the 101 rolls, a chance of 30 catches 30.
  int caught = 0;
  // The bound is inclusive because kMaxRoll itself can be rolled; the winning rolls are 0 to 29.
  for (int roll = 0; roll <= PetNetController::kMaxRoll; ++roll) caught += PetNetController::isCaught(30, roll) ? 1 : 0;
  EXPECT_EQ(caught, 30);
}

// ---- the flight and the catch -------------------------------------------------------------

class PetNetTest : public GearTest {
 protected:
  // The base fixture is set up first because the lines below already use central, items and
  // enemies. A failed ASSERT here makes gtest skip the test body, and faults.front() is evaluated
  // only on failure, when the list is not empty.
  void SetUp() override {
    GearTest::SetUp();
    const auto faults = central->loadContent(*items, engine::ContentFolder::path());
    ASSERT_TRUE(faults.empty()) << faults.front();
    engine::Random::shared().seed(86);
    c = humanoid({0, 0}, "thrower");
    stats = &statsOf(c);
    stats->lv = 20;
    // This points into the enemy table itself, so the table must stay in place while a test runs;
    // standing() copies the entry before changing it.
    wolf = &enemies->database[2];
  }
  std::shared_ptr<PetNet> net(float rate = 30, float interval = 40) {
    auto n = std::make_shared<PetNet>();
    n->identity = consumableIdentity(ThingType::consumable, 0, consumableType::petnet);
    n->reqlv = 20;
    n->catchRate = rate;
    n->maxInterval = interval;
    n->amount = 3;
    return n;
  }
  // A net thrown by hand at the enemy, its roll fixed.
  PetNetController* throwAt(EnemyControllerv3& e, std::shared_ptr<PetNet> n, int roll) {
    // The template has to be registered before the registry can build a net from it. A failed
    // build returns null to the caller.
    PetNetController::registerTemplate();
    engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(PetNetController::kTemplate);
    PetNetController* thrown = made ? made->get<PetNetController>() : nullptr;
    if (!thrown) return nullptr;
    // The fixed roll is captured by value because the lambda outlives this call: the net asks for
    // its roll only after the flight and the hold.
    thrown->roll = [roll] { return roll; };
    thrown->setTarget(*c, e, std::move(n));
    return thrown;
  }
  // A monster of the wolf's kind standing where it is put.
  EnemyControllerv3* standing(float x, int lv = 15) {
    enemyData kind = *wolf;
    kind.lv = lv;
    EnemyControllerv3* e = monster(kind, x);
    // The level goes into the spawned enemy's own stats as well as into the copied kind, so the
    // monster has the requested level whatever the spawn did with it.
    e->getEnemyStats()->lv = lv;
    // Without gravity or leftover velocity the enemy stays at the distance it was given, which the
    // step counts of the flight depend on.
    if (e->rb) {
      e->rb->setGravityScale(0.0f);
      e->rb->setVelocity({0, 0});
    }
    return e;
  }
  // Only root objects of the scene are counted, so a net parented to another object would not show
  // up here.
  int netsOut() {
    int n = 0;
    for (const auto& o : scene().roots())
      if (o->get<PetNetController>()) ++n;
    return n;
  }

  TestCharacter* c = nullptr;
  CharacterStats* stats = nullptr;
  const enemyData* wolf = nullptr;
};

TEST_F(PetNetTest, TheNetFliesAtThirtyAndArrivesWithinHalfAUnit) {
  EnemyControllerv3* e = standing(9.0f);
  PetNetController* thrown = throwAt(*e, net(), 100);
  ASSERT_NE(thrown, nullptr);
  // The handle reads as null once the net is destroyed, so it is checked after stepping, before
  // the net is touched again.
  const engine::Handle<PetNetController> alive(thrown);
  const float dt = engine::Time::fixedDeltaTime();
  const engine::Vec3 start = thrown->transform().position();
  steps(1);
  ASSERT_TRUE(alive.get());
  const engine::Vec3 after = thrown->transform().position();
  const float moved = std::hypot(after.x - start.x, after.y - start.y);
  EXPECT_NEAR(moved, PetNetController::kFlightSpeed * dt, 1e-3f) << "one step of flight";
  int guard = 0;
  while (alive.get() && !alive->found && guard++ < 200) steps(1);
  ASSERT_TRUE(alive.get());
  EXPECT_TRUE(alive->found);
  const engine::Vec3 at = alive->transform().position();
  const engine::Vec3 goal = e->transform().position();
  EXPECT_LT(std::abs(at.x - goal.x), PetNetController::kArrival);
  EXPECT_LT(std::abs(at.y - goal.y), PetNetController::kArrival);
  EXPECT_TRUE(e->beingCaught) << "the net holds the enemy";
  // This is the number of steps for the whole distance plus two spare. With a step of 0.02 s the
  // net covers 0.6 a step, so 9 units take 15 steps and the budget is 17. The first step, taken
  // before the loop, is not in guard.
  const int budget = static_cast<int>(std::ceil(9.0f / (PetNetController::kFlightSpeed * dt))) + 2;
  EXPECT_LE(guard, budget);
}

TEST_F(PetNetTest, TheNetHoldsForASecondThenAMissFreesTheEnemy) {
  EnemyControllerv3* e = standing(3.0f);
  // The enemy has full health and the thrower is above its level, so the chance stays at 30 and a
  // roll of 30 is the lowest one that misses.
  const engine::Handle<PetNetController> thrown(throwAt(*e, net(30, 40), 30));
  int guard = 0;
  while (thrown.get() && !thrown->found && guard++ < 200) steps(1);
  ASSERT_TRUE(e->beingCaught);
  frames(40);  // 0.8 s of the hold
  EXPECT_TRUE(thrown.get()) << "the net still holds";
  EXPECT_TRUE(e->beingCaught);
  // Together with the 40 frames before, this makes 1.2 s and passes the end of the one-second
  // hold; the two further frames leave room for the net to be removed.
  frames(20);
  frames(2);
  EXPECT_FALSE(thrown.get()) << "the net is gone after the roll";
  EXPECT_FALSE(e->beingCaught) << "a roll of 30 against a chance of 30 misses: the enemy is free";
  EXPECT_TRUE(e->gameObject().activeSelf());
  EXPECT_EQ(stats->petInv.size(), 0u);
  const auto shown = lines();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "It broke free of the net"), shown.end());
}

TEST_F(PetNetTest, ACatchAddsThePetAndBooksTheKill) {
  EnemyControllerv3* e = standing(3.0f, 12);
  // 29 is the highest roll that still wins against 30. The loop below covers flight, hold and roll
  // in one go, and its limit of 300 steps keeps a stuck net from hanging the test.
  const engine::Handle<PetNetController> thrown(throwAt(*e, net(30, 40), 29));
  int guard = 0;
  while (thrown.get() && guard++ < 300) steps(1);
  EXPECT_FALSE(thrown.get());
  ASSERT_EQ(stats->petInv.size(), 1u);
  const PetStats& pet = *stats->petInv.elements().front();
  EXPECT_EQ(pet.index, wolf->index);
  EXPECT_EQ(pet.lv, 12);
  EXPECT_LE(pet.innate, 1) << "a net of rank 0 gives grades 0 and 1";
  EXPECT_TRUE(c->IsInvalidTarget(&e->transform())) << "a caught enemy leaves the map";
}

TEST_F(PetNetTest, ATargetThatDiesOnTheWayEndsTheNetUnrolled) {
  EnemyControllerv3* e = standing(12.0f);
  bool rolled = false;
  PetNetController* thrown = throwAt(*e, net(), 0);
  // Replacing the roll after the throw still works because it is not asked for until the hold
  // ends. A 0 would win, so a roll made by mistake would also show up as a pet in the bag.
  thrown->roll = [&rolled] {
    rolled = true;
    return 0;
  };
  const engine::Handle<PetNetController> alive(thrown);
  steps(3);
  ASSERT_TRUE(alive.get());
  // The second child is the part whose active state decides whether the enemy counts as a target.
  // Switching it off makes the target invalid while the enemy object itself still exists.
  engine::GameObject* marker = e->gameObject().child(1);
  ASSERT_NE(marker, nullptr);
  marker->setActive(false);  // no longer a valid target
  steps(3);
  EXPECT_FALSE(alive.get());
  // 80 frames are 1.6 s, longer than the hold, so a roll that was merely delayed would be noticed.
  frames(80);
  EXPECT_FALSE(rolled);
  EXPECT_FALSE(e->beingCaught);
  EXPECT_EQ(stats->petInv.size(), 0u);
}

TEST_F(PetNetTest, AWonRollWithAFullPetBagFreesTheEnemy) {
  EnemyControllerv3* e = standing(3.0f);
  const engine::Handle<PetNetController> thrown(throwAt(*e, net(), 0));
  int guard = 0;
  while (thrown.get() && !thrown->found && guard++ < 200) steps(1);
  // The bag fills while the net holds the enemy.
  while (!stats->isPetInvFull()) stats->Add(std::make_shared<PetStats>(), false);
  // The bag is filled only after the throw, so the full bag is met at the roll and not at the
  // throw. The size is noted here to show that the won roll adds nothing.
  const size_t held = stats->petInv.size();
  frames(60);
  EXPECT_FALSE(thrown.get());
  EXPECT_EQ(stats->petInv.size(), held);
  EXPECT_FALSE(e->beingCaught);
  EXPECT_TRUE(e->gameObject().activeSelf()) << "the enemy goes free rather than being lost";
}

TEST_F(PetNetTest, ANetIsNotThrownIntoAFullPetBag) {
  EnemyControllerv3* e = standing(3.0f);
  // With a target set and in reach, the full bag is what is left to refuse the throw.
  c->target = &e->gameObject();
  while (!stats->isPetInvFull()) stats->Add(std::make_shared<PetStats>(), false);
  auto n = net();
  stats->Add(n, false);
  EXPECT_EQ(c->useItem(n, 1, -1), "invfull");
  EXPECT_EQ(n->amount, 3) << "no net is used";
  EXPECT_EQ(netsOut(), 0);
}

}  // namespace
