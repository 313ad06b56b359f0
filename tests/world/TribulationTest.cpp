// The tribulation, on a humanoid on real physics with the scene-wide pools
// and the central object, by the engine's clock stepped by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "model/CharacterStats.h"
#include "model/innateTrait.h"
#include "skills/decoration.h"
#include "skills/projectile.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"
#include "world/MapManager.h"
#include "world/SKYLAW.h"
#include "world/weatherState.h"
#include "actors/controlState.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

// One strike as seen at the end of the frame in which it first appeared; the time is in seconds
// after the start.
struct Strike {
  double at = 0.0;
  float damage = 0.0f;
  float x = 0.0f;
  float width = 0.0f;
  std::string sound;
};

// Drives a tribulation with a hand-stepped clock and records what it does. A test makes a
// candidate, calls start, then moves forward with runTo, which adds strikes, weather changes and
// sounds to the lists below. The records carry over from one runTo to the next, so a test can
// stop, check and go on.
class TribulationTest : public HumanoidTest {
 protected:
  // Events are noticed only at the end of a frame, so the time checks allow one frame plus a
  // little rounding.
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    HumanoidTest::SetUp();
    floorAndPlatform();
    maps = central->gameObject().add<MapManager>();
    // The map manager is hooked up before SKYLAW is added, since a running test has to end on that
    // manager's startMapChange.
    central->map = engine::Handle<MapManager>(maps);
    skylaw = central->gameObject().add<SKYLAW>();
    steps(2);
  }

  // A character of the level and innate sum, too tough to fall to the strikes.
  TestCharacter* candidate(int level, int innate, std::vector<int> traitRanks = {}, float x = 2.0f) {
    // The name is built from x, so two candidates need different positions to have different
    // names. The health of 1e9 outlasts nine strikes of up to nine million, and the deadly 2e9
    // used later exceeds it.
    TestCharacter* c = humanoid({x, 0.0f}, "candidate" + std::to_string(x), true, {{attributeCate::hp, 1e9f}});
    CharacterStats& stats = statsOf(c);
    stats.lv = level;
    stats.innate = innate;
    for (int rank : traitRanks) {
      auto trait = std::make_shared<innateTrait>("trait");
      trait->rank = rank;
      stats.innateTraits.Add(trait);
    }
    return c;
  }

  void start(TestCharacter* c) {
    // The success step only notes when it ran and for whom. No frame passes before startedAt is
    // read, so both use the same start.
    skylaw->RegisterForThunders(c, c->getFeet(), [this, c] { successes.push_back({engine::Time::time(), c}); });
    startedAt = engine::Time::time();
  }

  double since() const { return engine::Time::time() - startedAt; }

  // Runs frames until `seconds` after the start, noting every strike that
  // falls, the weather after each frame and the sounds played.
  void runTo(double seconds) {
    // The small margin keeps rounding in the summed frame times from adding one frame too many.
    while (since() < seconds - 1e-6) {
      frames(1, kFrame);
      std::set<projectilev2*> now;
      for (const auto& [index, handle] : objectPool::sharedI->pro2Pool->pool) {
        projectilev2* p = handle.get();
        if (!p || p->currentState != projectileType::loikiep) continue;
        now.insert(p);
        // A strike stays out for more than one frame, so it is recorded only if it was not already
        // there in the frame before.
        if (!striking.count(p))
          strikes.push_back({since(), p->dmg, p->origin.x, p->transform().localScale().x, p->eventSfx});
      }
      // Replaced rather than added to, so a pooled projectile that went back and is used again
      // counts as a new strike.
      striking = now;
      if (central->currentWeather != lastWeather) weatherChanges.push_back({since(), central->currentWeather});
      lastWeather = central->currentWeather;
      // The pool tells only how many sounds are out, so a rise in that number is taken as the
      // moment one started.
      const int sounds = objectPool::sharedI->auPool->OutForDuty;
      if (sounds > soundsOut) soundAt.push_back(since());
      soundsOut = sounds;
    }
  }

  // The decoration of that animation out now, or null.
  decoration* shownEffect(const std::string& name) const {
    for (const auto& [index, d] : objectPool::sharedI->decoPool->pool)
      if (d && !d->isInPool() && d->anim && d->anim->currentStateName(0) == name) return d.get();
    return nullptr;
  }

  MapManager* maps = nullptr;
  SKYLAW* skylaw = nullptr;
  double startedAt = 0.0;
  std::vector<Strike> strikes;
  std::set<projectilev2*> striking;
  std::vector<std::pair<double, int>> weatherChanges;
  // No weather has this value here, so the first frame run is recorded as a change too.
  int lastWeather = -1;
  int soundsOut = 0;
  std::vector<double> soundAt;
  std::vector<std::pair<double, TestCharacter*>> successes;
};

TEST(TribulationNumbers, RealmIndexHeldWithinTheTableForAnyLevel) {
  // The index is the level divided by ten, held between 0 and 13: 29 gives 2, 139 gives 13, and
  // 149 would give 14 but stays at 13. Negative levels give 0.
  const std::pair<int, int> cases[] = {{-20, 0}, {0, 0}, {8, 0}, {9, 0}, {19, 1}, {29, 2}, {139, 13},
                                       {140, 13}, {149, 13}, {500, 13}};
  for (const auto& [level, realm] : cases) EXPECT_EQ(SKYLAW::realmIndex(level), realm) << "level " << level;
}

TEST(TribulationNumbers, TheInnateFactorIsAFifthOfTheSumUpToFifteenAndAFifthBelowOne) {
  // A sum of 2 gives 2 / 5 = 0.4. Below 1 the factor stays at 0.2, and from 15 on it stays at 3.
  const std::pair<int, float> cases[] = {{-3, 0.2f}, {0, 0.2f}, {1, 0.2f}, {2, 0.4f}, {5, 1.0f},
                                         {15, 3.0f}, {16, 3.0f}, {20, 3.0f}};
  for (const auto& [sum, factor] : cases) EXPECT_FLOAT_EQ(SKYLAW::innateFactor(sum), factor) << "s = " << sum;
  // Damage is the realm's base times the innate factor times a growth for the strike, counted from
  // 0. Here that is 1200000 * 3 * 2.5 = 9000000.
  EXPECT_FLOAT_EQ(SKYLAW::strikeDamage(139, 3.0f, 8), 9000000.0f);
  EXPECT_FLOAT_EQ(SKYLAW::strikeDamage(29, 1.0f, 4), 2800.0f * 1.5f);
  EXPECT_FLOAT_EQ(SKYLAW::strikeDamage(9, 0.2f, 0), 120.0f);
}

TEST_F(TribulationTest, LevelNineTakesNineGrowingStrikesAboutItsFeetThenSunSuccessAndTheSuccessStep) {
  TestCharacter* c = candidate(9, 0);
  const float feetX = c->getFeet()->position().x;
  start(c);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain)) << "the sky turns to rain at once";
  EXPECT_EQ(central->weatherForce, 1) << "and is locked";
  // The second argument 0 makes this an ordinary change without force, which must not get past the
  // lock held by the running test.
  central->changeWeather(static_cast<int>(weatherState::sun), 0);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain)) << "an unforced change waits for the lock";

  // The ninth strike falls at 36 s and the sky clears at 37 s, so this stop sees all the strikes
  // under rain.
  runTo(36.9);
  // The base of 600 times the lowest factor 0.2 gives 120, and the strikes grow from there to 2.5
  // times as much, or 300.
  const float expected[] = {120, 132, 144, 156, 180, 216, 252, 276, 300};
  ASSERT_EQ(strikes.size(), 9u);
  for (size_t i = 0; i < strikes.size(); ++i) {
    SCOPED_TRACE("strike " + std::to_string(i));
    // Strikes come four seconds apart, and the first also waits four: i = 0 falls at 4 s and i = 8
    // at 36 s.
    EXPECT_NEAR(strikes[i].at, 4.0 * static_cast<double>(i + 1), kFrame + 1e-3);
    EXPECT_NEAR(strikes[i].damage, expected[i], 1e-3f);
    EXPECT_LE(std::fabs(strikes[i].x - feetX), 1.0f + 1e-4f);
    EXPECT_FLOAT_EQ(strikes[i].width, 1.0f + 0.2f * static_cast<float>(i));
    EXPECT_EQ(strikes[i].sound, SKYLAW::kStrikeSound);
  }
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain));

  runTo(37.1);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::sun)) << "the sky clears at 37 s";
  EXPECT_EQ(central->weatherForce, 0) << "and is unlocked";
  ASSERT_FALSE(weatherChanges.empty());
  EXPECT_NEAR(weatherChanges.back().first, 37.0, kFrame + 1e-3);

  // At 37.1 s the sky is clear but the glow is still due a second later, so the two steps are told
  // apart.
  EXPECT_EQ(shownEffect(SKYLAW::kSuccessEffect), nullptr);
  runTo(38.1);
  decoration* glow = shownEffect(SKYLAW::kSuccessEffect);
  ASSERT_NE(glow, nullptr) << "the success glow at 38 s";
  EXPECT_EQ(glow->offset, engine::Vec3(0.0f, 0.8f, 0.0f));
  EXPECT_EQ(glow->layer, SKYLAW::kEffectOrder);

  runTo(42.9);
  EXPECT_EQ(shownEffect(SKYLAW::kLevelUpEffect), nullptr);
  // The strikes may have left sounds in the list, so only the latest is looked at, and it must not
  // fall just before the breakthrough.
  EXPECT_TRUE(soundAt.empty() || soundAt.back() < 42.0);
  runTo(43.1);
  EXPECT_NE(shownEffect(SKYLAW::kLevelUpEffect), nullptr) << "the level-up glow at 43 s";
  ASSERT_FALSE(soundAt.empty()) << "the breakthrough sound";
  EXPECT_NEAR(soundAt.back(), 43.0, kFrame + 1e-3);

  // Success comes two seconds after the level-up glow, nine after the last strike; the stops on
  // either side of 45 s pin it down.
  runTo(44.9);
  EXPECT_TRUE(successes.empty());
  runTo(45.1);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_NEAR(successes[0].first - startedAt, 45.0, kFrame + 1e-3);
  EXPECT_EQ(successes[0].second, c);
  EXPECT_EQ(skylaw->runningTests(), 0);
  EXPECT_EQ(strikes.size(), 9u);
}

TEST_F(TribulationTest, TheNinthStrikeOfLevelOneThirtyNineWithTwentyInnateDealsNineMillion) {
  // The two traits of rank 4 count towards the sum: 12 + 4 + 4 = 20, held at factor 3. Without
  // them 12 would give 2.4 and both amounts would be lower.
  TestCharacter* c = candidate(139, 12, {4, 4});
  start(c);
  runTo(36.5);
  ASSERT_EQ(strikes.size(), 9u);
  EXPECT_FLOAT_EQ(strikes[8].damage, 9000000.0f);
  EXPECT_FLOAT_EQ(strikes[0].damage, 1200000.0f * 3.0f);
}

TEST_F(TribulationTest, DeathOnTheFifthStrikeEndsTheStrikesClearsTheSkyASecondLaterAndNeverSucceeds) {
  TestCharacter* c = candidate(9, 0);
  start(c);
  runTo(20.1);
  ASSERT_EQ(strikes.size(), 5u);
  c->takeDmgLoiKiep(2e9f);  // the fifth strike kills
  ASSERT_TRUE(c->isDied);
  // From here the sky goes by the time of death and not by the usual 37 s, so the next two stops
  // are set around one second later.
  const double diedAt = since();
  runTo(20.9);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain));
  runTo(diedAt + 1.1);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::sun)) << "a second after the death";
  EXPECT_EQ(central->weatherForce, 0);
  // Runs well past 45 s, when success would have come, to show that nothing of the ended test is
  // still waiting.
  runTo(60.0);
  EXPECT_EQ(strikes.size(), 5u) << "no strike after the death";
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(shownEffect(SKYLAW::kSuccessEffect), nullptr);
  EXPECT_EQ(skylaw->runningTests(), 0);
}

TEST_F(TribulationTest, AMapChangeMidTestEndsItWithNoStrikeNoSuccessAndNoLockLeft) {
  TestCharacter* c = candidate(9, 0);
  start(c);
  runTo(10.0);
  ASSERT_EQ(strikes.size(), 2u);
  ASSERT_EQ(central->weatherForce, 1);
  // The checks below follow with no frame in between, so the lock has to be given back within the
  // raise itself.
  maps->startMapChange.raise();
  EXPECT_EQ(central->weatherForce, 0) << "the test's lock goes with it";
  EXPECT_EQ(skylaw->heldLocks(), 0);
  // An unforced change is used on purpose: it goes through only if no lock is left.
  central->changeWeather(static_cast<int>(weatherState::night), 0);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::night)) << "the next map picks its own sky";
  runTo(60.0);
  EXPECT_EQ(strikes.size(), 2u);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::night)) << "no late sun either";
}

TEST_F(TribulationTest, OverlappingTestsEachHoldTheirOwnLockSoTheFirstToEndDoesNotClearTheOther) {
  TestCharacter* first = candidate(9, 0, {}, 2.0f);
  TestCharacter* second = candidate(19, 0, {}, 8.0f);
  start(first);
  runTo(10.0);
  skylaw->RegisterForThunders(second, second->getFeet(), [this, second] { successes.push_back({0.0, second}); });
  // The force is a count of holders, not a flag, so two running tests make it 2.
  EXPECT_EQ(central->weatherForce, 2);
  runTo(37.5);
  EXPECT_EQ(central->weatherForce, 1) << "the first test gave back its lock";
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain)) << "the second still holds the rain";
  // The second test began ten seconds after the first, so its sky clears at 47 s and its success
  // comes at 55 s.
  runTo(47.5);
  EXPECT_EQ(central->weatherForce, 0);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::sun));
  runTo(55.5);
  ASSERT_EQ(successes.size(), 2u);
  EXPECT_EQ(successes[0].second, first);
  EXPECT_EQ(successes[1].second, second);
  // Nine strikes from each test: the overlap neither drops nor doubles one.
  EXPECT_EQ(strikes.size(), 18u);
}

TEST_F(TribulationTest, ACharacterFallingOutOfItsBreakthroughGivesBackOnlyItsOwnHoldOnTheRain) {
  TestCharacter* first = candidate(9, 0, {}, 2.0f);
  TestCharacter* second = candidate(9, 0, {}, 9.0f);
  settle(first);
  settle(second);
  // Here the tests begin through the character's own breakthrough state instead of a direct
  // registration, so leaving that state is what must give the lock back.
  for (TestCharacter* c : {first, second}) c->changeState(controlState::breakthrough);
  ASSERT_EQ(skylaw->runningTests(), 2);
  EXPECT_EQ(central->weatherForce, 2);
  // start was not called, so the clock that runTo measures from is set by hand.
  startedAt = engine::Time::time();
  runTo(5.0);
  first->takeDmgLoiKiep(2e9f);  // the first dies under the strikes
  ASSERT_EQ(first->currentState, controlState::died);
  // The count drops as soon as the character dies, with no frame run in between, and by one only.
  EXPECT_EQ(central->weatherForce, 1);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain)) << "the second still holds the rain";
  // More than a second after the death, when the first test's own ending would clear the sky. That
  // ending must not release the second test's lock as well.
  runTo(8.5);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::rain)) << "the first test's end leaves it so";
  EXPECT_EQ(skylaw->runningTests(), 1);
  runTo(37.5);
  EXPECT_EQ(central->currentWeather, static_cast<int>(weatherState::sun));
  EXPECT_EQ(central->weatherForce, 0);
}

}  // namespace
