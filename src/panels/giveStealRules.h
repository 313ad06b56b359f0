#pragma once
// The rules of gifts, theft and teaching: what a gift is worth to an NPC,
// whether a theft succeeds and what a teacher asks. Plain functions over
// numbers, so the tables can be checked without a scene.

#include <cstdint>
#include <string>

namespace giveStealRules {

// The emotion points a gift of that required level and rank is worth to an
// NPC of that level: nothing more than a band below the NPC's, else the
// item's band, twice its rank, and 2 at or above the NPC's band (1 below).
int giftPoints(int npcLevel, int reqLevel, int rank);

// Items from this required level on are never stolen.
inline constexpr int kUnstealableLevel = 80;
// What a theft costs in the victim's feelings.
inline constexpr int kStealEmotion = -20;

struct fighter {
  float maxHp = 0.0f;
  int level = 0;
  float atk = 0.0f;
};

// The thief overpowers the victim: the victim is not stronger in health,
// level or attack.
bool canOverpower(const fighter& thief, const fighter& victim);

enum class stealResult { success, successRelative, caughtFight, caughtRelative };
// A theft of an item (worn or not, of that required level) from a victim
// whose relationship points for the thief are `points`.
stealResult steal(bool overpowers, bool equipped, int reqLevel, int points);
// The answer's key of the result.
std::string stealKey(stealResult r);

// The relationship points a teacher asks for a skill of that required level.
int learnPointsNeeded(int lvReq);
// Skills of this required level are never taught.
inline constexpr int kUnteachableLevel = 40;

}  // namespace giveStealRules
