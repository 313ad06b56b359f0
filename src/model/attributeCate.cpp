/*
 * Turns category numbers into names, with one range check standing in front of the table look-up.
 */
#include "model/attributeCate.h"

#include <array>

namespace {

// Indexed by enumeration value, so the order must match attributeCate: critrate is 17 and
// "critrate" is entry 17. Leaving out a name still compiles; it shifts the later ones and ends the
// table with an empty view.
constexpr std::array<std::string_view, attributeCateCount> kNames = {
    "strength",  "speed",        "endurance", "hitpoint",   "accurate",      "spirit",   "cultivateSpd",
    "hp",        "ki",           "hprecover", "kirecover",  "atk",           "def",      "dmgresist",
    "react",     "spd",          "atkspd",    "critrate",   "critdmg",       "hitrate",  "dodgerate",
    "atkcooldown", "critresist", "critdmgresist", "drain",  "endStats",      "duration", "sdmg",
    "shooter",   "kiconsume",    "range",     "bratio",     "bduration",
};

}  // namespace

bool isValidAttributeCate(std::int32_t value) { return value >= 0 && value < attributeCateCount; }

std::string_view attributeCateName(attributeCate c) {
  const auto index = static_cast<std::int32_t>(c);
  if (!isValidAttributeCate(index)) return {};
  return kNames[static_cast<size_t>(index)];
}
