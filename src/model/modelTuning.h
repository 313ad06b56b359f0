/*
 * Gathers the model's numeric limits, factors and lookup tables, two source names, and the
 * fallback value for an attribute that a set does not hold. The numbers are compile-time
 * constants, and inline gives all including files one shared definition. The tables differ in
 * length, and indexing a std::array with [] checks no bounds, so an index must fit the table it is
 * used on.
 */
#pragma once
// The tuning values the character model reads. They stand here until the
// toolbox's built-in constants take their place.

#include <array>
#include <string>

#include "model/attributeCate.h"

namespace modelTuning {

inline constexpr float spdLimit = 750, critLimit = 250, critRLimit = 200, hitLimit = 200, dodgeLimit = 140,
                       atkcoolLimit = 90;

// Taken entry by entry, these two tables form ranges that do not overlap: 20 to 50, then 60 to
// 200, and so on. Changing one bound should keep it below its partner and clear of the
// neighbouring range.
inline constexpr std::array<float, 5> petMinBaseAt = {20, 60, 220, 700, 1400};
inline constexpr std::array<float, 5> petMaxBaseAt = {50, 200, 500, 1200, 2500};

inline constexpr float strToAtk = 3, strToCritDmg = 0.005f, agToAtkspd = 0.1f, agToSpd = 0.0012f, agTodod = 0.001f,
                       enToHp = 10, enToDef = 1, enToHpRec = 0.2f, enToResist = 0.2f, hitToCultivateSpd = 2,
                       hitToCritRate = 0.001f, hitToCritDmg = 0.002f, hitToAtk = 1, acToHitRate = 0.001f,
                       acToCritresit = 0.001f, acToReact = 1, spiToKi = 10, spiToKiRec = 0.2f, spiToCoolDown = 0.002f;

inline constexpr std::array<float, 5> InnateRatio = {1, 1.2f, 1.5f, 1.8f, 2.2f};
inline constexpr std::array<float, 10> ArateLevel = {1, 2, 4.5f, 9, 22, 55, 80, 130, 250, 520};
inline constexpr std::array<float, 10> HrateLevel = {2, 2.8f, 7, 15, 40, 60, 80, 120, 300, 500};
inline constexpr std::array<float, 10> DrateLevel = {2, 4, 9, 14, 22, 34, 50, 70, 95, 120};
inline constexpr std::array<float, 10> KrateLevel = {2, 3, 9, 20, 45, 120, 180, 250, 800, 2000};
inline constexpr std::array<float, 10> ArateEnemyLevel = {1.3f, 2.5f, 4.5f, 12, 25, 40, 65, 90, 180, 320};
inline constexpr std::array<float, 10> HrateEnemyLevel = {2, 20, 85, 300, 1500, 1850, 2450, 3550, 5000, 6500};
inline constexpr std::array<float, 10> DrateEnemyLevel = {2, 10, 15, 30, 300, 800, 2000, 5500, 10000, 200000};
inline constexpr std::array<float, 8> innateRatioEnemy = {0.75f, 1.3f, 1.7f, 2.2f, 2.7f, 3.3f, 3.7f, 4.5f};
inline constexpr std::array<float, 8> innateRatioObelisk = {4, 5, 6, 7, 7.6f, 8, 8.6f, 9.2f};
// These tables have nine entries, so index 9, the last one of the ten-entry tables above, is
// already past their end.
inline constexpr std::array<float, 9> toBossHp = {5, 5.2f, 5.5f, 5.7f, 6, 7.2f, 7.5f, 8, 9};
inline constexpr std::array<float, 9> toBossAtk = {1.4f, 1.5f, 1.65f, 1.9f, 2.3f, 2.8f, 3.1f, 3.3f, 3.7f};
inline constexpr std::array<float, 9> toBossDef = {10, 20, 30, 50, 100, 120, 300, 800, 2000};

// The value a set reports for a category it does not hold.
inline float defaultAttribute(attributeCate c) {
  switch (c) {
    case attributeCate::atkcooldown:
    case attributeCate::critresist:
    case attributeCate::critdmgresist:
    case attributeCate::drain:
    case attributeCate::bratio:
    case attributeCate::bduration:
      return 0;
    // A category newly added to the enumeration lands here and reports 3 until it is listed above.
    default:
      return 3;
  }
}

inline const std::string innateSourceName = "innateInnate";
inline const std::string rebornKiSourceName = "rebornKi";

}  // namespace modelTuning
