/*
 * Computes experience, gold, merit, lifespan and similar game amounts from levels, ranks and
 * counts. The power-based formulas work in single precision and return to whole numbers through
 * roundToLong or a ceiling; integer factors such as the boss multiplier are applied after that
 * rounding, so moving them changes results. The functions depend on their arguments and shared
 * constants or tables, except getPvpControllerType, which advances a shared counter.
 */
#include "toolbox/StaticToolFormulas.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace StaticTool {
namespace {

// A power in single precision: the exact power rounded once to float.
float power(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Nearest 64-bit integer, halves to even. Not-a-number gives 0 and values
// past the 64-bit range give its ends, instead of an undefined conversion.
std::int64_t roundToLong(float value) {
  if (std::isnan(value)) return 0;
  const float rounded = std::nearbyint(value);
  constexpr float limit = 9.2233720368547758e18f;  // 2^63
  // 2^63 itself does not fit the integer type, hence "or equal" here; -2^63 does fit, so the lower
  // test is strict.
  if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
  if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

// Level 0 gives a = 1 and 5 * 1 * (1 + 5) = 30; level 1 gives a = 5 and 5 * 5 * (5 + 10) = 375.
std::int64_t getLvUpExpBasedOnLevel(std::int64_t lv) {
  const std::int64_t a = roundToLong(power(static_cast<float>(lv + 1), 2.4f));
  return 5 * a * (a + 5 * (lv + 1));
}

// The value is constant within a decade of levels: 6 for 0-9, 10 for 10-19, 20 for 20-29.
int getFreePointBasedOnNextLevel(int lv) {
  return 2 * static_cast<int>(std::ceil(power(2.15f, static_cast<float>(lv / 10 + 1))));
}

int getFreePointUpToThisLevel(int lv) {
  const int decades = lv / 10;
  int points = 0;
  // Any level of the decade would serve as argument. For level 25 the full decades give 60 + 100,
  // and the five remaining levels add 5 * 20, making 260.
  for (int k = 0; k < decades; ++k) points += 10 * getFreePointBasedOnNextLevel(10 * k + 1);
  return points + (lv - 10 * decades) * getFreePointBasedOnNextLevel(lv);
}

std::int64_t getEnemyRewardExp(std::int64_t lv, bool isBoss) {
  const float next = static_cast<float>(lv + 1);
  return roundToLong(next * next) * (isBoss ? 25 : 5);
}

// Level 20 has p = 2: 1.69 * 2 + 2 = 5.38, times 20 is 107.6, rounded to 108. A boss gives 1080,
// not 1076, because rounding comes first.
std::int64_t getEnemyRewardGold(std::int64_t lv, bool isBoss) {
  const std::int64_t q = lv / 20;
  const std::int64_t p = q + 1;
  float v = power(1.3f, static_cast<float>(p)) * static_cast<float>(p);
  v = v + 2.0f;
  v = v + static_cast<float>(lv - 20 * q) * 0.2f;
  v = v * static_cast<float>(lv);
  return roundToLong(v) * (isBoss ? 10 : 1);
}

std::int64_t getReviveGold(int lv, int innate) {
  // Widened before multiplying so that the whole product is computed in 64 bits.
  const std::int64_t level = lv;
  return level * innate * (2 * (level / 20) + 1) * getEnemyRewardGold(level, true);
}

std::int64_t getAgeLimit(int lv) {
  constexpr std::int64_t baseAge = 80;
  if (lv < 10) return baseAge;
  int decades = lv / 10;
  if (decades > static_cast<int>(ageLimit.size())) {
    engine::Log::warning("getAgeLimit: level " + std::to_string(lv) + " is past the lifespan table; using its last row");
    decades = static_cast<int>(ageLimit.size());
  }
  std::int64_t age = baseAge;
  for (int n = 0; n < decades; ++n) age += ageLimit[static_cast<std::size_t>(n)];
  return age;
}

std::int64_t getDieAgePelnaty(int lv) { return getAgeLimit(lv) / 10; }

std::int64_t getDieExpPelnaty(std::int64_t exp) { return roundToLong(static_cast<float>(exp) * 0.2f); }

// Prices are whole multiples of 10000: rank 0 gives about 20814, which becomes 20000.
std::int64_t meritPrice(int rank) {
  const float exponent = static_cast<float>(rank) * 0.25f + 1.6f;
  return roundToLong(power(500.0f, exponent) / 10000.0f) * 10000;
}

// Finds the first price above the merit, relying on meritPrice rising with rank. Merit below
// meritPrice(4) is rank -1; merit equal to a price already counts as the higher rank.
int getMeritStateRank(std::int64_t merit) {
  for (int rank = -1; rank <= 4; ++rank) {
    if (merit < meritPrice(rank + 5)) return rank;
  }
  return 5;
}

std::string getLocalizedMeritRank(int rank) { return "meritstate" + std::to_string(rank); }

std::int64_t getMeritKill(int lv, int amount) {
  return roundToLong(power(static_cast<float>(lv / 20 + 2), 4.0f) * static_cast<float>(amount));
}

std::int64_t getMeritProtect(int stage) { return roundToLong(power(static_cast<float>(stage), 2.5f)); }

bool isEventTime(int current, int inverval, bool thisYearDone) {
  if (thisYearDone) return false;
  // An interval of 0 would divide by zero below, so it matches time 0 alone.
  if (inverval == 0) return current == 0;
  if (inverval == -1) return true;  // also keeps INT_MIN % -1 from being evaluated
  return current % inverval == 0;
}

// Hands out consecutive numbers and moves the counter past both, so a counter at 10 gives 10 and
// 11, and the next call 12 and 13.
ControllerTypePair getPvpControllerType() {
  const int n = pvpControllerTyp;
  pvpControllerTyp = n + 2;
  return {n, n + 1};
}

float GetRebornBuffFromInKi(std::int64_t x) { return std::sqrt(static_cast<float>(x <= 1 ? 1 : x)); }

float getMaxAtkRange() { return camBounds.y; }

// The upper limits are exclusive: progress equal to jumpM2 does not yet give 6.
int getJumpCountByMission(int progress) {
  if (progress > jumpM2) return 6;
  if (progress > jumpM1) return 4;
  if (progress < jumpM0) return 1;
  return 2;
}

std::int64_t getGenderSurgeryPrice() {
  std::int64_t total = 0;
  for (const std::int64_t price : surgeryPrice) total += price;
  return total;
}

int getDefRootIndex(float def) {
  // Halves go to the even number: 30 / 20 = 1.5 gives 2, and 50 / 20 = 2.5 also gives 2.
  const float k = std::nearbyint(def / 20.0f);
  // Written as a negation so that not-a-number also gives 0; the cap below is tested before the
  // cast, so huge values are never converted.
  if (!(k > 0.0f)) return 0;
  return k >= 5.0f ? 5 : static_cast<int>(k);
}

}  // namespace StaticTool
