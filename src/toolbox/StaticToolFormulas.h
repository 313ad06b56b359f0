#pragma once
// The progression and economy formulas. Each is fixed by its constants, its
// integer divisions (truncating toward zero) and its rounding: sums, products
// and powers run in single precision, and round() goes to the nearest 64-bit
// integer with halves to even, so the results match the game's tables to the
// unit.

#include <cstdint>
#include <string>

#include "toolbox/StaticToolConstants.h"

namespace StaticTool {

// Experience to go from level lv to lv + 1.
std::int64_t getLvUpExpBasedOnLevel(std::int64_t lv);
// Free attribute points of one level-up at level lv.
int getFreePointBasedOnNextLevel(int lv);
// Free attribute points earned from level 0 up to level lv.
int getFreePointUpToThisLevel(int lv);

// Experience and gold value of an enemy of level lv.
std::int64_t getEnemyRewardExp(std::int64_t lv, bool isBoss);
std::int64_t getEnemyRewardGold(std::int64_t lv, bool isBoss);
// Gold price of reviving with gold; innate is the innate tier plus the values
// of the innate traits.
std::int64_t getReviveGold(int lv, int innate);

// Lifespan in years at level lv, and the years and experience a death costs.
std::int64_t getAgeLimit(int lv);
std::int64_t getDieAgePelnaty(int lv);
std::int64_t getDieExpPelnaty(std::int64_t exp);

// Merit price of a rank, the merit rank (-1..5) of an amount, and the
// localization key ("UI" table) of a rank: "meritstate-1", "meritstate0"...
std::int64_t meritPrice(int rank);
int getMeritStateRank(std::int64_t merit);
std::string getLocalizedMeritRank(int rank);
// Merit for killing `amount` enemies of level lv, and for defending an
// obelisk up to round `stage`.
std::int64_t getMeritKill(int lv, int amount);
std::int64_t getMeritProtect(int stage);

// True when every bit of b is set in a (so b = 0 is in every a).
constexpr bool fContains(int a, int b) { return (b & ~a) == 0; }
// Whether an event that recurs every `inverval` years is due in year
// `current`: never when already done this year; an interval of 0 makes only
// year 0 due, an interval of -1 every year.
bool isEventTime(int current, int inverval, bool thisYearDone);

// Two side numbers that no earlier duel of the run used: (3, 4), (5, 6)...
struct ControllerTypePair {
  int x = 0;
  int y = 0;
  bool operator==(const ControllerTypePair&) const = default;
};
ControllerTypePair getPvpControllerType();

// The rebirth bonus of Ki carried into a new life: sqrt(max(x, 1)).
float GetRebornBuffFromInKi(std::int64_t x);
// The longest attack range: the height of the camera view, read afresh.
float getMaxAtkRange();

// ---- Readers of the tuning tables ---------------------------------------------

// Jumps in the air at a main-mission progress: 6 above jumpM2, else 4 above
// jumpM1, else 1 below jumpM0, else 2.
int getJumpCountByMission(int progress);
// Whether a movement ability gated at `gate` (flyMission, cultivateMission,
// walkonWaterMission, remoteMission) is open at a main-mission progress.
constexpr bool isPastMissionGate(int progress, int gate) { return progress > gate; }
// A gender change at the surgery costs every cosmetic price together.
std::int64_t getGenderSurgeryPrice();
// Whether a team of `memberCount` members refuses one more.
constexpr bool isTeamFull(int memberCount) { return memberCount + 1 >= maxTeamCount; }
// The defRoot index of a defence value: def / 20 rounded half to even, kept
// within 0..5.
int getDefRootIndex(float def);

}  // namespace StaticTool
