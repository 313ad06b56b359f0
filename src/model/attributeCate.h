#pragma once
// Categories and kinds of attributes and of their modifiers.

#include <cstdint>
#include <string_view>

// The category of every attribute and modifier. The first six are the base
// attributes; `endStats` closes the actor categories, the rest belong to skills.
enum class attributeCate : std::int32_t {
  strength = 0,
  speed,
  endurance,
  hitpoint,
  accurate,
  spirit,
  cultivateSpd,
  hp,
  ki,
  hprecover,
  kirecover,
  atk,
  def,
  dmgresist,
  react,
  spd,
  atkspd,
  critrate,
  critdmg,
  hitrate,
  dodgerate,
  atkcooldown,
  critresist,
  critdmgresist,
  drain,
  endStats,
  duration,
  sdmg,
  shooter,
  kiconsume,
  range,
  bratio,
  bduration,
};

inline constexpr int attributeCateCount = 33;

enum class attributeType : std::int32_t { normalAttribute = 0, baseAttribute = 1, percentAttribute = 2 };

// `flat` adds to the base value; `per` is a fraction (0.1 is +10 %).
enum class modifierType : std::int32_t { flat = 0, per = 1 };

// The kind of actor whose level and innate value set the base values.
enum class updateBaseValueType : std::int32_t { character = 0, mob = 1, boss = 2, obelisk = 3, pet = 4 };

// The enumeration name ("strength", "critrate"): the key of the category's
// name in the "stat" table. Empty for a value outside the enumeration.
std::string_view attributeCateName(attributeCate c);
// True when the value is one of the enumeration's.
bool isValidAttributeCate(std::int32_t value);
