/*
 * These tests fix the results of the game's level, reward, penalty and merit formulas, mostly at
 * the edges of their brackets, where an off-by-one would show. Each table pairs an input with a
 * literal result, so a changed constant or rounding rule fails on a named level or rank. Most of
 * the functions depend on their arguments alone. The duel sides and the attack range read shared
 * state, so their tests call resetRunState before and after.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "toolbox/StaticTool.h"

namespace {

using namespace StaticTool;

// Both sides are 64 bits wide because results such as 116352780000 do not fit an int. Tests of
// functions that take an int narrow the input themselves.
struct LongCase {
  std::int64_t in;
  std::int64_t out;
};

TEST(StaticToolFormulasTest, ExperienceOfTheNextLevel) {
  const LongCase cases[] = {{0, 30},          {1, 375},          {2, 2030},        {5, 38480},
                            {10, 586180},     {20, 11882750},    {50, 801739880},  {100, 21042536230},
                            {138, 97186986930}, {139, 100583805280}};
  for (const LongCase& c : cases) EXPECT_EQ(getLvUpExpBasedOnLevel(c.in), c.out) << "level " << c.in;
}

TEST(StaticToolFormulasTest, FreePointsOfOneLevelUpByDecade) {
  // One entry per ten levels, indexed by level / 10. The first, a middle and the last level of
  // each decade are tried, so a bracket shifted by one level fails.
  const int points[] = {6, 10, 20, 44, 92, 198, 426, 914, 1964, 4222, 9076, 19512, 41950, 90194};
  for (int decade = 0; decade < 14; ++decade) {
    for (const int lv : {10 * decade, 10 * decade + 5, 10 * decade + 9})
      EXPECT_EQ(getFreePointBasedOnNextLevel(lv), points[decade]) << "level " << lv;
  }
}

TEST(StaticToolFormulasTest, FreePointsUpToALevel) {
  // The total is the sum of the single level-ups below the given level. Level 10 is 10 * 6 = 60,
  // level 11 adds the first step of the next decade, 10, and level 20 is 60 + 100 = 160.
  const LongCase cases[] = {{0, 0},    {1, 6},     {9, 54},     {10, 60},     {11, 70},
                            {20, 160}, {50, 1720}, {100, 78960}, {139, 1596086}};
  for (const LongCase& c : cases)
    EXPECT_EQ(getFreePointUpToThisLevel(static_cast<int>(c.in)), c.out) << "level " << c.in;
}

TEST(StaticToolFormulasTest, EnemyRewardExperience) {
  struct Case {
    std::int64_t lv, normal, boss;
  };
  // The normal reward is 5 * (level + 1) squared, so level 10 gives 5 * 121 = 605, and a boss
  // gives five times as much.
  const Case cases[] = {{0, 5, 25}, {1, 20, 100}, {10, 605, 3025}, {50, 13005, 65025}, {139, 98000, 490000}};
  for (const Case& c : cases) {
    EXPECT_EQ(getEnemyRewardExp(c.lv, false), c.normal) << "level " << c.lv;
    EXPECT_EQ(getEnemyRewardExp(c.lv, true), c.boss) << "level " << c.lv;
  }
}

TEST(StaticToolFormulasTest, EnemyRewardGoldDropsWhereTheLevelTermRestarts) {
  // The reward is not monotonic: level 19 gives 135 but level 20 only 108. Code that compares
  // enemies by gold can't assume that a higher level pays more.
  const LongCase cases[] = {{0, 0},     {1, 4},     {5, 22},     {10, 53},    {19, 135},
                            {20, 108},  {21, 117},  {40, 344},   {100, 3096}, {139, 6912}};
  for (const LongCase& c : cases) {
    EXPECT_EQ(getEnemyRewardGold(c.in, false), c.out) << "level " << c.in;
    EXPECT_EQ(getEnemyRewardGold(c.in, true), 10 * c.out) << "boss level " << c.in;
  }
}

TEST(StaticToolFormulasTest, ReviveGold) {
  const LongCase cases[] = {{1, 40}, {10, 5300}, {20, 64800}, {50, 1325000}, {100, 34056000}};
  for (const LongCase& c : cases) EXPECT_EQ(getReviveGold(static_cast<int>(c.in), 1), c.out) << "level " << c.in;
  // The second argument is a plain multiplier, and level 0 costs nothing whatever it is.
  EXPECT_EQ(getReviveGold(100, 3), 3 * 34056000LL);
  EXPECT_EQ(getReviveGold(0, 5), 0);
}

TEST(StaticToolFormulasTest, AgeLimitByDecadeAndDeathPenalties) {
  // Seventeen rows, one per ten levels, again indexed by level / 10. The death penalty is a tenth
  // of the row, so 760 gives 76 and 12860 gives 1286.
  const std::int64_t ages[] = {80,   100,  160,  260,  460,  760,  1260,  1860, 2660,
                               3660, 5160, 6960, 9360, 12860, 17260, 22460, 28460};
  for (int decade = 0; decade < 17; ++decade) {
    for (const int lv : {10 * decade, 10 * decade + 9}) {
      EXPECT_EQ(getAgeLimit(lv), ages[decade]) << "level " << lv;
      EXPECT_EQ(getDieAgePelnaty(lv), ages[decade] / 10) << "level " << lv;
    }
  }
  EXPECT_EQ(getAgeLimit(9), 80);
  EXPECT_EQ(getDieAgePelnaty(9), 8);
  EXPECT_EQ(getDieAgePelnaty(10), 10);
  EXPECT_EQ(getDieAgePelnaty(50), 76);
  EXPECT_EQ(getDieAgePelnaty(139), 1286);
  // A negative level reads the first row instead of indexing before the table.
  EXPECT_EQ(getAgeLimit(-5), 80);
}

TEST(StaticToolFormulasTest, ALevelPastTheLifespanTableReadsItsLastRowAndWarns) {
  // The capture has to exist before the calls whose warnings it counts. Level 170 gives index 17,
  // one past the last row, and each such call warns anew, hence two warnings.
  engine::LogCapture log;
  EXPECT_EQ(getAgeLimit(170), 28460);
  EXPECT_EQ(getAgeLimit(1000), 28460);
  EXPECT_EQ(log.count("past the lifespan table"), 2);
}

TEST(StaticToolFormulasTest, DeathCostsAFifthOfTheExperience) {
  // The fraction is dropped, so 12 costs 2 and not 2.4. Negative experience gives a negative
  // penalty.
  const LongCase cases[] = {{0, 0}, {5, 1}, {12, 2}, {1000, 200}, {586180, 117236}, {-50, -10}};
  for (const LongCase& c : cases) EXPECT_EQ(getDieExpPelnaty(c.in), c.out) << c.in;
}

TEST(StaticToolFormulasTest, MeritPriceByRank) {
  // Rank -1 is free. From rank 8 on the price no longer fits 32 bits, so callers must keep it in a
  // 64-bit value.
  const LongCase cases[] = {{-1, 0},           {0, 20000},         {1, 100000},       {2, 470000},
                            {3, 2200000},      {4, 10410000},      {5, 49210000},     {6, 232710000},
                            {7, 1100400000},   {8, 5203450000},    {9, 24605620000},  {10, 116352780000}};
  for (const LongCase& c : cases) EXPECT_EQ(meritPrice(static_cast<int>(c.in)), c.out) << "rank " << c.in;
}

TEST(StaticToolFormulasTest, MeritRankThresholds) {
  // The thresholds are the merit prices of ranks 4 to 9: rank 0 starts at meritPrice(4) = 10410000
  // and rank 5 at meritPrice(9) = 24605620000. Each is tried at its exact value and one below. The
  // rank stops at 5, even for merit above meritPrice(10), and anything under the first threshold
  // is -1.
  const LongCase cases[] = {{0, -1},          {10409999, -1},   {10410000, 0},     {49209999, 0},
                            {49210000, 1},     {232709999, 1},   {232710000, 2},    {1100399999, 2},
                            {1100400000, 3},   {5203449999, 3},  {5203450000, 4},   {24605619999, 4},
                            {24605620000, 5},  {999999999999, 5}, {-7, -1}};
  for (const LongCase& c : cases) EXPECT_EQ(getMeritStateRank(c.in), c.out) << "merit " << c.in;
}

TEST(StaticToolFormulasTest, MeritRankKeys) {
  // The number is appended as it is, so the rankless state -1 needs a string key of its own.
  EXPECT_EQ(getLocalizedMeritRank(-1), "meritstate-1");
  EXPECT_EQ(getLocalizedMeritRank(0), "meritstate0");
  EXPECT_EQ(getLocalizedMeritRank(5), "meritstate5");
}

TEST(StaticToolFormulasTest, MeritOfKillsByLevelBracket) {
  // One enemy is worth the fourth power of its bracket plus 2, where a bracket spans 20 levels.
  // Level 50 is in bracket 2 and gives 4 * 4 * 4 * 4 = 256, which is then multiplied by the number
  // of kills.
  const std::int64_t perEnemy[] = {16, 81, 256, 625, 1296, 2401, 4096};
  for (int bracket = 0; bracket < 7; ++bracket) {
    for (const int lv : {20 * bracket, 20 * bracket + 19}) {
      EXPECT_EQ(getMeritKill(lv, 1), perEnemy[bracket]) << "level " << lv;
      EXPECT_EQ(getMeritKill(lv, 3), 3 * perEnemy[bracket]) << "level " << lv;
    }
  }
  EXPECT_EQ(getMeritKill(50, 0), 0);
}

TEST(StaticToolFormulasTest, MeritOfDefendingAnObelisk) {
  // The value is the stage to the power 2.5, rounded to the nearest whole number: stage 2 gives
  // 5.66 and so 6, stage 10 gives 316.2 and so 316.
  const LongCase cases[] = {{0, 0}, {1, 1}, {2, 6}, {3, 16}, {4, 32}, {5, 56}, {10, 316}, {20, 1789}};
  for (const LongCase& c : cases) EXPECT_EQ(getMeritProtect(static_cast<int>(c.in)), c.out) << "stage " << c.in;
  EXPECT_EQ(getMeritProtect(-1), 0);  // no real power of a negative base
}

TEST(StaticToolFormulasTest, FlagContainment) {
  struct Case {
    int a, b;
    bool contained;
  };
  // The second number is contained when all its set bits are also set in the first. 5 is binary
  // 101, so it contains 4 (100) but not 2 (010). Zero is contained in any number, and -1 has every
  // bit set.
  const Case cases[] = {{5, 4, true}, {5, 2, false}, {0, 0, true}, {0, 1, false}, {7, 0, true}, {15, 15, true},
                        {8, 9, false}, {-1, 12345, true}};
  for (const Case& c : cases) EXPECT_EQ(fContains(c.a, c.b), c.contained) << c.a << " " << c.b;
}

TEST(StaticToolFormulasTest, RecurringEventIsDue) {
  struct Case {
    int current, interval;
    bool done, due;
  };
  // An event is due when it is not done yet and the current value is a multiple of the interval.
  // Interval 0 must not reach the division, so there just the value 0 is due. The smallest int
  // with interval -1 needs the same care, as that remainder overflows in C++.
  const Case cases[] = {{7, 0, false, false}, {0, 0, false, true},  {7, -1, false, true}, {6, 3, true, false},
                        {6, 3, false, true},  {7, 3, false, false}, {0, 5, false, true},  {-6, 3, false, true},
                        {-2147483647 - 1, -1, false, true},          {0, 0, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(isEventTime(c.current, c.interval, c.done), c.due) << c.current << " " << c.interval << " " << c.done;
}

TEST(StaticToolFormulasTest, DuelSidesAreFreshPairsFromThree) {
  // The reset puts the counter back to 3. Each call takes two numbers and moves the counter past
  // them, so no two sides share a type until the next reset.
  resetRunState();
  EXPECT_EQ(getPvpControllerType(), (ControllerTypePair{3, 4}));
  EXPECT_EQ(getPvpControllerType(), (ControllerTypePair{5, 6}));
  EXPECT_EQ(pvpControllerTyp, 7);
  resetRunState();
  EXPECT_EQ(getPvpControllerType(), (ControllerTypePair{3, 4}));
  resetRunState();
}

TEST(StaticToolFormulasTest, RebornBuffFromCarriedKi) {
  struct Case {
    std::int64_t ki;
    float buff;
  };
  // The buff is the square root of the carried ki but never below 1, so zero and negative ki leave
  // the multiplier neutral.
  const Case cases[] = {{-10, 1}, {0, 1}, {1, 1}, {4, 2}, {100, 10}, {10000, 100}};
  for (const Case& c : cases) EXPECT_EQ(GetRebornBuffFromInKi(c.ki), c.buff) << c.ki;
  EXPECT_FLOAT_EQ(GetRebornBuffFromInKi(2), 1.4142135f);
}

TEST(StaticToolFormulasTest, LongestAttackRangeIsTheCameraHeightReadAfresh) {
  resetRunState();
  EXPECT_EQ(getMaxAtkRange(), 0.0f);
  // The two sizes differ so that the test can tell which one is used: the result is y, not x.
  // Changing y afterwards shows that the value isn't cached between calls.
  camBounds = {17.7f, 10.0f};
  EXPECT_EQ(getMaxAtkRange(), 10.0f);
  camBounds.y = 12.5f;
  EXPECT_EQ(getMaxAtkRange(), 12.5f);
  resetRunState();
}

}  // namespace
