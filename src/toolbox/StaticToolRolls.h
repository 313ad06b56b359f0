#pragma once
// Attribute ranges of equipment templates and the gains of pills and food,
// rolled for a slot, a level and a rank. These are authoring tools: the game
// reads ranges and gains from its item templates, which were made with them.
//
// Every roll measures itself against a reference attribute set R: a pet set
// of innate tier 1 at the roll's level, whose six base attributes are drawn
// anew on each call. Ranges built from R's health, Ki, attack and defence
// therefore vary from call to call; free-point and percent ranges do not.

#include <optional>
#include <string_view>
#include <vector>

#include "model/EquipmentAttributeRange.h"
#include "model/buffv2.h"
#include "model/thingIdentity.h"

class allAttributes;

namespace StaticTool {

using rangeList = std::vector<EquipmentAttributeRange>;

// The required level of a template rolled at base level lv: lv + 4 × rank + 6.
int getReqlv(int lv, int rank);

// The ranges of a slot; none for a slot outside Weapon..Ring. A rank outside
// 0..3 throws std::out_of_range.
std::optional<rangeList> getEquipmentStats(int lv, int rank, equipmentType eqType);
rangeList weaponStats(int lv, int rank, allAttributes& refe);
rangeList armorStats(int lv, int rank, allAttributes& refe);
rangeList pantsStats(int lv, int rank, allAttributes& refe);
rangeList gloveStats(int lv, int rank, allAttributes& refe);
rangeList bootStats(int lv, int rank, allAttributes& refe);
rangeList ringStats(int lv, int rank, allAttributes& refe);

// The gains of a pill (type 0 health, 1 Ki, 2 experience) or a food; none for
// any other consumable type.
std::optional<minorBuff> getItemStats(consumableType t, int rank, int lv, int type);
minorBuff billStats(int type, int reqExp, int rank, allAttributes& refe);
minorBuff foodStats(int lv, int rank, allAttributes& refe);

// Building blocks. A flat value above 100 is made whole (halves to even); the
// minimum of every range is half its maximum.
void createAddAttributeRange(rangeList& l, attributeCate c, modifierType t, float value);
// A flat range from R's value of the category (of health for hprecover, of Ki
// for kirecover) × off, to 4 decimals, rounded up when `round` is set.
void addOnBaseStat(rangeList& l, attributeCate cate, allAttributes& refe, float off, bool round);
// A flat range from the free points up to reqlv × off × baseTo ("none"), or
// its square root ("sqr"); any other `addi` adds a range of 0.
void addOnFreePoint(rangeList& l, attributeCate cate, int reqlv, float off, float baseTo, std::string_view addi);

}  // namespace StaticTool
