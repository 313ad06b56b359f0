/*
 * Turns a level and a rank into equipment ranges or consumable gains. For equipment, a reference
 * set is made at the required level and passed to the slot's function, which appends ranges to one
 * list through createAddAttributeRange. Ranks build on each other: each function returns early at
 * its rank, so a higher rank keeps what the lower ones added. Some steps then raise a percent
 * range already in the list, so they must follow the step that adds it. Pills and food skip the
 * ranges and fill a minorBuff with rounded amounts.
 */
#include "toolbox/StaticToolRolls.h"

#include <cmath>
#include <string>

#include "model/petData.h"
#include "model/allAttributes.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"

namespace StaticTool {
namespace {

constexpr int kReferenceInnateTier = 1;

float roundTo(float v, int decimals) { return roundThroughFormat(v, "F" + std::to_string(decimals)); }

// baseN[rank] × half: the strength of a slot's percent ranges. Read first of
// all, so an unknown rank fails before anything is added.
float strengthOf(int lv, int rank) {
  // A negative rank becomes the table's size, one past the last index, so at() throws for it just
  // as for a rank that is too high.
  const float base = baseN.at(static_cast<size_t>(rank < 0 ? baseN.size() : rank));
  // Integer division: levels 4 and 5 both give 7, level 6 gives 8.
  const int half = (lv + 10) / 2;
  return base * static_cast<float>(half);
}

// The cast gives the null pointer a type, so the call matches a constructor taking a petData
// pointer.
allAttributes referenceSet(int level) {
  return allAttributes(level, kReferenceInnateTier, static_cast<const petData*>(nullptr));
}

// Rounds the maximum before it is halved, so the minimum can have one decimal more: 0.125 gives
// 0.0625 to 0.125.
void addPercent(rangeList& l, attributeCate c, float value, int decimals) {
  createAddAttributeRange(l, c, modifierType::per, roundTo(value, decimals));
}

void addFlat(rangeList& l, attributeCate c, float value, int decimals) {
  createAddAttributeRange(l, c, modifierType::flat, roundTo(value, decimals));
}

// Changes the first range that matches both category and modifier type, so a slot's flat attack
// stays as it is when its percent attack is raised. Without a match nothing happens.
void raise(rangeList& l, attributeCate c, modifierType t, float factor) {
  for (EquipmentAttributeRange& r : l) {
    if (r.atype == c && r.mtype == t) {
      r.modifyMinMax(factor);
      return;
    }
  }
}

// Pill and food amounts above 100 are cut down to a multiple of 10.
float cutAmount(float amount) { return amount > 100 ? std::floor(amount / 10) * 10 : amount; }
// In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
float roundEven(float v) { return std::nearbyint(v); }

}  // namespace

// Each rank adds 4 levels, so a higher rank also measures against a stronger level: level 20 at
// rank 2 gives 20 + 8 + 6 = 34.
int getReqlv(int lv, int rank) { return lv + 4 * rank + 6; }

void createAddAttributeRange(rangeList& l, attributeCate c, modifierType t, float value) {
  // Done before halving, so the minimum may still be a fraction: 101.4 becomes 101 and the range
  // 50.5 to 101. Percent values pass unrounded.
  if (t == modifierType::flat && value > 100) value = std::nearbyint(value);
  l.emplace_back(value * 0.5f, value, c, t);
}

void addOnBaseStat(rangeList& l, attributeCate cate, allAttributes& refe, float off, bool round) {
  // Recovery is sized from the pool it refills: with 1000 health and an off of 0.03, hprecover
  // gets 15 to 30. The range is still stored under cate.
  const attributeCate read = cate == attributeCate::hprecover   ? attributeCate::hp
                             : cate == attributeCate::kirecover ? attributeCate::ki
                                                                : cate;
  float v = roundTo(refe.getAttribute(read) * off, 4);
  // Rounding to 4 decimals first keeps float noise from adding a whole point: 12.00001 is already
  // 12 here and doesn't become 13.
  if (round) v = std::ceil(v);
  createAddAttributeRange(l, cate, modifierType::flat, v);
}

void addOnFreePoint(rangeList& l, attributeCate cate, int reqlv, float off, float baseTo, std::string_view addi) {
  // With "sqr" the root covers off and baseTo too, so four times the off only doubles the result.
  // A product of 144 gives a range of 6 to 12.
  const float points = static_cast<float>(getFreePointUpToThisLevel(reqlv)) * off * baseTo;
  float v = 0;
  if (addi == "none")
    v = roundTo(points, 4);
  else if (addi == "sqr")
    v = roundTo(std::sqrt(points), 4);
  createAddAttributeRange(l, cate, modifierType::flat, v);
}

rangeList weaponStats(int lv, int rank, allAttributes& refe) {
  const float s = strengthOf(lv, rank);
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::atk, refe, 0.14f, false);
  addOnFreePoint(l, attributeCate::atkspd, reqlv, 0.9f, agToAtkspd, "none");
  if (rank < 1) return l;
  addPercent(l, attributeCate::atk, s * 0.08f, 3);
  addOnFreePoint(l, attributeCate::critrate, reqlv, 50, hitToCritRate, "sqr");
  if (rank < 2) return l;
  addOnFreePoint(l, attributeCate::critdmg, reqlv, 240, hitToCritDmg, "sqr");
  // Drain is a flat range, yet it grows with the slot's strength and not with the reference set or
  // the free points.
  addFlat(l, attributeCate::drain, s, 4);
  raise(l, attributeCate::atk, modifierType::per, 1.1f);
  if (rank < 3) return l;
  // Rank 3 adds no new range; it raises the percent attack a second time, after the 1.1 of rank 2.
  raise(l, attributeCate::atk, modifierType::per, 1.5f);
  return l;
}

rangeList armorStats(int lv, int rank, allAttributes& refe) {
  const float s = strengthOf(lv, rank);
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::hp, refe, 0.3f, false);
  // Flat defence is rounded up, so 12.3 becomes a maximum of 13 with a minimum of 6.5.
  addOnBaseStat(l, attributeCate::def, refe, 0.5f, true);
  if (rank < 1) return l;
  addOnBaseStat(l, attributeCate::hprecover, refe, 0.03f, false);
  addPercent(l, attributeCate::def, s * 0.06f, 4);
  addPercent(l, attributeCate::hp, s * 0.08f, 4);
  if (rank < 2) return l;
  addOnFreePoint(l, attributeCate::critresist, reqlv, 50, acToCritresit, "sqr");
  addOnFreePoint(l, attributeCate::dmgresist, reqlv, 0.8f, enToResist, "none");
  if (rank < 3) return l;
  // Touches the percent ranges from rank 1; the flat defence and health keep their size.
  raise(l, attributeCate::def, modifierType::per, 1.2f);
  raise(l, attributeCate::hp, modifierType::per, 1.2f);
  return l;
}

rangeList pantsStats(int lv, int rank, allAttributes& refe) {
  const float s = strengthOf(lv, rank);
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::hp, refe, 0.15f, false);
  addOnBaseStat(l, attributeCate::def, refe, 0.3f, true);
  if (rank < 1) return l;
  // Damage resistance comes one rank earlier than on armor, with a slightly smaller factor.
  addOnFreePoint(l, attributeCate::dmgresist, reqlv, 0.7f, enToResist, "none");
  addPercent(l, attributeCate::hp, s * 0.04f, 4);
  addOnFreePoint(l, attributeCate::critresist, reqlv, 50, acToCritresit, "sqr");
  if (rank < 2) return l;
  addOnBaseStat(l, attributeCate::hprecover, refe, 0.02f, false);
  addOnFreePoint(l, attributeCate::hitrate, reqlv, 100, acToHitRate, "sqr");
  if (rank < 3) return l;
  addOnBaseStat(l, attributeCate::ki, refe, 0.2f, false);
  addPercent(l, attributeCate::def, s * 0.03f, 4);
  // Raises health alone; the percent defence added just above keeps its value.
  raise(l, attributeCate::hp, modifierType::per, 1.2f);
  return l;
}

rangeList gloveStats(int lv, int rank, allAttributes& refe) {
  const float s = strengthOf(lv, rank);
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::atk, refe, 0.12f, false);
  addOnFreePoint(l, attributeCate::atkspd, reqlv, 1, agToAtkspd, "none");
  if (rank < 1) return l;
  addPercent(l, attributeCate::atk, s * 0.04f, 4);
  addFlat(l, attributeCate::drain, s * 0.6f, 4);
  if (rank < 2) return l;
  addPercent(l, attributeCate::hp, s * 0.02f, 4);
  raise(l, attributeCate::atk, modifierType::per, 1.1f);
  if (rank < 3) return l;
  // Second raise of the percent attack. The percent health from rank 2 is not raised.
  raise(l, attributeCate::atk, modifierType::per, 1.1f);
  return l;
}

rangeList bootStats(int lv, int rank, allAttributes& refe) {
  strengthOf(lv, rank);  // boots have no percent range, but an unknown rank still fails first
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::hp, refe, 0.08f, false);
  // The factor of 1000 sits under the root, so it counts about 31.6 times.
  addOnFreePoint(l, attributeCate::spd, reqlv, 1000, agToSpd, "sqr");
  if (rank < 1) return l;
  addOnBaseStat(l, attributeCate::hprecover, refe, 0.01f, false);
  addOnFreePoint(l, attributeCate::dodgerate, reqlv, 100, agTodod, "sqr");
  if (rank < 2) return l;
  addOnFreePoint(l, attributeCate::dmgresist, reqlv, 0.8f, enToResist, "none");
  if (rank < 3) return l;
  addOnBaseStat(l, attributeCate::ki, refe, 0.2f, false);
  return l;
}

rangeList ringStats(int lv, int rank, allAttributes& refe) {
  // The 0.05 is already in s, so both percent ranges below start from the same number and differ
  // in rounding: 0.0846 gives 0.08 for Ki and 0.085 for attack.
  const float s = strengthOf(lv, rank) * 0.05f;
  const int reqlv = getReqlv(lv, rank);
  rangeList l;
  addOnBaseStat(l, attributeCate::atk, refe, 0.1f, false);
  addOnBaseStat(l, attributeCate::ki, refe, 0.15f, false);
  if (rank < 1) return l;
  addPercent(l, attributeCate::ki, s, 2);
  addOnBaseStat(l, attributeCate::kirecover, refe, 0.03f, false);
  if (rank < 2) return l;
  addPercent(l, attributeCate::atk, s, 3);
  addOnFreePoint(l, attributeCate::critrate, reqlv, 50, hitToCritRate, "sqr");
  raise(l, attributeCate::ki, modifierType::per, 1.2f);
  if (rank < 3) return l;
  // Attack, added at rank 2, is raised once; Ki, added at rank 1, is raised at rank 2 and again
  // here.
  raise(l, attributeCate::atk, modifierType::per, 1.2f);
  raise(l, attributeCate::ki, modifierType::per, 1.2f);
  return l;
}

std::optional<rangeList> getEquipmentStats(int lv, int rank, equipmentType eqType) {
  // One set serves the whole roll, so all ranges of a slot that read it agree with each other.
  allAttributes refe = referenceSet(getReqlv(lv, rank));
  switch (eqType) {
    case equipmentType::Weapon: return weaponStats(lv, rank, refe);
    case equipmentType::Armor: return armorStats(lv, rank, refe);
    case equipmentType::Pants: return pantsStats(lv, rank, refe);
    case equipmentType::Glove: return gloveStats(lv, rank, refe);
    case equipmentType::Boot: return bootStats(lv, rank, refe);
    case equipmentType::Ring: return ringStats(lv, rank, refe);
  }
  return std::nullopt;
}

// Fills one field by type and leaves the others as minorBuff sets them; an unknown type fills
// none. Rank acts through the level of refe alone.
minorBuff billStats(int type, int reqExp, int rank, allAttributes& refe) {
  (void)rank;
  minorBuff m;
  switch (type) {
    case 0: m.hp = cutAmount(roundEven(refe.getAttribute(attributeCate::hp) * 0.6f)); break;
    case 1: m.ki = cutAmount(roundEven(refe.getAttribute(attributeCate::ki) * 0.45f)); break;
    case 2:
      // Experience ignores refe: it is half of what getLvUpExpBasedOnLevel gives for reqExp, which
      // getItemStats fills with the plain lv.
      m.exp = static_cast<std::int64_t>(
          cutAmount(roundEven(static_cast<float>(getLvUpExpBasedOnLevel(reqExp)) * 0.5f)));
      break;
    default: break;
  }
  return m;
}

minorBuff foodStats(int lv, int rank, allAttributes& refe) {
  (void)lv;
  (void)rank;
  minorBuff m;
  // With 1274 health, a tenth is 127.4, rounded to 127 and cut to 120. Amounts up to 100 keep
  // their ones digit.
  m.hp = cutAmount(roundEven(refe.getAttribute(attributeCate::hp) * 0.1f));
  m.ki = cutAmount(roundEven(refe.getAttribute(attributeCate::ki) * 0.12f));
  return m;
}

std::optional<minorBuff> getItemStats(consumableType t, int rank, int lv, int type) {
  if (t != consumableType::bill && t != consumableType::food) return std::nullopt;
  // This level sits 5 below getReqlv for the same input: level 20 at rank 2 gives 29, not 34. The
  // rank isn't looked up in baseN here.
  allAttributes refe = referenceSet(lv + 4 * rank + 1);
  if (t == consumableType::bill) return billStats(type, lv, rank, refe);
  return foodStats(lv, rank, refe);
}

}  // namespace StaticTool
