/*
 * Builds the attribute sets of characters, pets, enemies and obelisks and keeps derived values in
 * step with the six base attributes. Constructors that take a level add the attributes and then
 * set growth-based base values; character and pet sets finally hang a flat modifier on the target
 * of each ratio table entry, with the base attribute object itself as source. Later changes
 * through addModifier, removeModifier or updateBaseStats find those modifiers by that source and
 * rewrite their values. Attributes live behind unique pointers, so the addresses that serve as
 * sources survive a move of the set.
 */
#include "model/allAttributes.h"

#include <cmath>
#include <string>

#include "model/petData.h"
#include "model/playerInitData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolTables.h"
#include "model/textLookup.h"
#include "model/statsData.h"

namespace {

using C = attributeCate;
using T = attributeType;

// The target gains the base's final value, modifiers included, times the ratio. A target listed
// under two bases, as atk is under strength and hitpoint, receives two separate modifiers.
struct dependency {
  C base;
  C target;
  float ratio;
};

// Within one base in this order; bases are walked strength, speed, hitpoint,
// endurance, accurate, spirit.
constexpr dependency kDependencies[] = {
    {C::strength, C::atk, StaticTool::strToAtk},
    {C::strength, C::critdmg, StaticTool::strToCritDmg},
    {C::speed, C::atkspd, StaticTool::agToAtkspd},
    {C::speed, C::spd, StaticTool::agToSpd},
    {C::speed, C::dodgerate, StaticTool::agTodod},
    {C::endurance, C::hp, StaticTool::enToHp},
    {C::endurance, C::def, StaticTool::enToDef},
    {C::endurance, C::hprecover, StaticTool::enToHpRec},
    {C::endurance, C::dmgresist, StaticTool::enToResist},
    {C::hitpoint, C::cultivateSpd, StaticTool::hitToCultivateSpd},
    {C::hitpoint, C::critrate, StaticTool::hitToCritRate},
    {C::hitpoint, C::critdmg, StaticTool::hitToCritDmg},
    {C::hitpoint, C::atk, StaticTool::hitToAtk},
    {C::accurate, C::hitrate, StaticTool::acToHitRate},
    {C::accurate, C::critresist, StaticTool::acToCritresit},
    {C::accurate, C::react, StaticTool::acToReact},
    {C::spirit, C::ki, StaticTool::spiToKi},
    {C::spirit, C::kirecover, StaticTool::spiToKiRec},
    {C::spirit, C::atkcooldown, StaticTool::spiToCoolDown},
};

// Has to match the order of the `saved` arrays in the character and pet constructors, which are
// read with the same index as this one.
constexpr C kBaseOrder[] = {C::strength, C::speed, C::endurance, C::hitpoint, C::accurate, C::spirit};
constexpr C kDependencyOrder[] = {C::strength, C::speed, C::hitpoint, C::endurance, C::accurate, C::spirit};

attribute baseAttribute(float v) { return attribute(v, "F0", T::baseAttribute, -1); }
attribute normal(float v, const char* format, float limit = -1) { return attribute(v, format, T::normalAttribute, limit); }

float wholeDraw() { return static_cast<float>(engine::Random::shared().rangeInclusive(5, 19)); }

void fixNegative(float& v) {
  if (v < 0) v = 1;
}

}  // namespace

allAttributes::allAttributes() = default;

// An existing attribute is overwritten in place, so its address stays valid for dependency
// modifiers that name it as their source, and its position in the order is kept. Its old modifier
// list is dropped.
attribute& allAttributes::add(attributeCate key, attribute a) {
  std::unique_ptr<attribute>& entry = all[slot(key)];
  if (entry) {
    *entry = std::move(a);
  } else {
    entry = std::make_unique<attribute>(std::move(a));
    order.push_back(key);
  }
  return *entry;
}

void allAttributes::setBase(attributeCate key, float v) { add(key, baseAttribute(v)); }

// Has to run before the growth and dependency steps, since both skip categories the set does not
// hold yet. Dependency shares come on top of these starting values: a speed share of 20 brings spd
// to 520, if spdLimit allows it.
void allAttributes::addDerivedCharacterAttributes() {
  using namespace StaticTool;
  add(C::cultivateSpd, normal(0, "F2"));
  add(C::hp, normal(0, "F0"));
  add(C::ki, normal(0, "F0"));
  add(C::atk, normal(0, "F0"));
  add(C::def, normal(0, "F0"));
  add(C::hprecover, normal(3, "F2"));
  add(C::kirecover, normal(4, "F2"));
  add(C::dmgresist, normal(2, "F2"));
  add(C::react, normal(0, "F2"));
  add(C::spd, normal(500, "F15", spdLimit));
  add(C::atkspd, normal(500, "F15"));
  add(C::critrate, normal(0, "F2", critLimit));
  add(C::critdmg, normal(120, "F2"));
  add(C::hitrate, normal(90, "F2", hitLimit));
  add(C::dodgerate, normal(5, "F10", dodgeLimit));
  add(C::critresist, normal(0, "F2", critRLimit));
  add(C::atkcooldown, normal(0, "F2", atkcoolLimit));
  add(C::drain, normal(0, "F2"));
}

allAttributes::allAttributes(int lv, int innate, statsData* bstat, const playerInitData* initData) {
  if (bstat) {
    for (float* v : {&bstat->str, &bstat->speed, &bstat->en, &bstat->hit, &bstat->accurate, &bstat->spirit})
      fixNegative(*v);
  }
  // Read after the correction above, so a strength of -4 enters the set as 1.
  const float saved[6] = {bstat ? bstat->str : 0,      bstat ? bstat->speed : 0,    bstat ? bstat->en : 0,
                          bstat ? bstat->hit : 0,      bstat ? bstat->accurate : 0, bstat ? bstat->spirit : 0};
  for (int n = 0; n < 6; ++n) {
    const C key = kBaseOrder[n];
    float v = 0;
    if (bstat) {
      // A saved record wins over the initial data, and a draw happens only for those of the six
      // that neither supplies.
      v = saved[n];
    } else if (initData && initData->attri.has(key)) {
      v = initData->attri.getAttributeBaseValue(key);
    } else {
      v = wholeDraw();
    }
    setBase(key, v);
  }
  addDerivedCharacterAttributes();
  setStatsByLvInnate(lv, innate, 1, updateBaseValueType::character);
  initAllDependency();
}

allAttributes::allAttributes(int lv, int innate, const petData* petSaveData) {
  using namespace StaticTool;
  // The tier matters only for the draw. A pet's growth ratio is picked by level, so with a saved
  // record an unknown tier is not reported.
  const bool tierKnown = innate >= 0 && static_cast<size_t>(innate) < petMinBaseAt.size();
  if (!petSaveData && !tierKnown)
    engine::Log::error("pet innate tier " + std::to_string(innate) + " has no base range; drawing from tier 0");
  const size_t tier = tierKnown ? static_cast<size_t>(innate) : 0;
  const float saved[6] = {petSaveData ? petSaveData->str : 0,   petSaveData ? petSaveData->speed : 0,
                          petSaveData ? petSaveData->en : 0,    petSaveData ? petSaveData->hit : 0,
                          petSaveData ? petSaveData->accurate : 0, petSaveData ? petSaveData->spirit : 0};
  for (int n = 0; n < 6; ++n) {
    const float v = petSaveData ? saved[n] : engine::Random::shared().range(petMinBaseAt[tier], petMaxBaseAt[tier]);
    setBase(kBaseOrder[n], v);
  }
  addDerivedCharacterAttributes();
  setStatsByLvInnate(lv, innate, 1.1f, updateBaseValueType::pet);
  initAllDependency();
}

// Enemies hold no base attributes and so get no dependency modifiers; the level drives everything
// directly. At level 8 critrate starts at 3 * 2 = 6 and hitrate at 90 + 28 = 118, before their
// limits apply.
allAttributes::allAttributes(int lv, int innate, bool isBoss) {
  using namespace StaticTool;
  const float level = static_cast<float>(lv);
  add(C::hp, normal(0, "F2"));
  add(C::atk, normal(0, "F2"));
  add(C::def, normal(0, "F2"));
  add(C::critrate, normal(3.0f * std::pow(level, 1.0f / 3.0f), "F2", critLimit));
  add(C::critdmg, normal(1.5f, "F2"));
  add(C::hitrate, normal(90.0f + 3.5f * level, "F2", hitLimit));
  add(C::critresist, normal(0.5f * level, "F2", critRLimit));
  add(C::dodgerate, normal(0.2f * level, "F2", dodgeLimit));
  const updateBaseValueType kind = isBoss ? updateBaseValueType::boss : updateBaseValueType::mob;
  for (C key : {C::hp, C::atk, C::def}) all[slot(key)]->updateBaseValueOnLvInnate(key, lv, innate, kind, 1);
}

allAttributes::allAttributes(int lv) {
  const float level = static_cast<float>(lv);
  add(C::hp, normal(0, "F2"));
  add(C::atk, normal(0, "F2"));
  add(C::def, normal(0, "F2"));
  add(C::critrate, normal(1000, "F2"));
  add(C::critdmg, normal(1.2f, "F2"));
  add(C::hitrate, normal(1000, "F2"));
  add(C::critresist, normal(0.5f * level, "F2"));
  add(C::dodgerate, normal(0, "F2"));
  for (C key : {C::hp, C::atk, C::def})
    all[slot(key)]->updateBaseValueOnLvInnate(key, lv, 0, updateBaseValueType::obelisk, 1);
}

bool allAttributes::has(attributeCate key) const {
  return isValidAttributeCate(static_cast<std::int32_t>(key)) && all[slot(key)] != nullptr;
}

float allAttributes::getAttribute(attributeCate key) {
  if (!has(key)) return StaticTool::defaultAttribute(key);
  return all[slot(key)]->value();
}

attribute* allAttributes::getAttributeLit(attributeCate key) {
  if (!has(key)) {
    engine::Log::error("the attribute set holds no " + std::string(attributeCateName(key)));
    return nullptr;
  }
  return all[slot(key)].get();
}

float allAttributes::getAttributeBaseValue(attributeCate key) const {
  if (!has(key)) {
    engine::Log::error("the attribute set holds no " + std::string(attributeCateName(key)));
    return 0;
  }
  return all[slot(key)]->getBaseValue();
}

// Relies on the six base categories being numbered 0 to 5; one outside that range would get no
// dependency modifiers.
bool allAttributes::isBaseStats(attributeCate c) {
  const auto n = static_cast<std::int32_t>(c);
  return n >= 0 && n <= 5;
}

// A modifier on a base attribute changes its final value, so its shares are recomputed at once:
// when strength goes from 10 to 15, its modifier on atk goes from 10 * strToAtk to 15 * strToAtk.
// Null modifiers and categories the set lacks are ignored.
void allAttributes::addModifier(const modifierRef& m) {
  if (!m || !has(m->cType)) return;
  attribute& a = *all[slot(m->cType)];
  a.addModifier(m);
  if (a.type() == attributeType::baseAttribute) resetAttributeDependency(m->cType);
}

bool allAttributes::removeModifier(const modifierRef& m) {
  if (!m || !has(m->cType)) return false;
  attribute& a = *all[slot(m->cType)];
  const bool removed = a.removeModifier(m);
  if (a.type() == attributeType::baseAttribute) resetAttributeDependency(m->cType);
  return removed;
}

void allAttributes::addListModifier(const modifierList& m) {
  for (const modifierRef& each : m) addModifier(each);
}

bool allAttributes::removeListModifier(const modifierList& m) {
  bool any = false;
  // The call stands to the left of ||, so a removal is still carried out after an earlier one has
  // succeeded.
  for (const modifierRef& each : m) any = removeModifier(each) || any;
  return any;
}

bool allAttributes::removeAllFromSource(const modifierSource& s) {
  if (s.isNull()) return false;
  bool any = false;
  for (C key : order) any = all[slot(key)]->removeFromSource(s) || any;
  return any;
}

void allAttributes::updateBaseStats(attributeCate key, float newVal) {
  if (!has(key)) return;
  if (all[slot(key)]->updateBaseValueBaseAttribute(newVal)) resetAttributeDependency(key);
}

void allAttributes::setStatsByLvInnate(int lv, int innate, float ratio, updateBaseValueType type) {
  for (C key : {C::hp, C::atk, C::def, C::ki}) {
    if (has(key)) all[slot(key)]->updateBaseValueOnLvInnate(key, lv, innate, type, ratio);
  }
}

void allAttributes::lvUp(int lv, int innate) { setStatsByLvInnate(lv, innate, 1, updateBaseValueType::character); }

void allAttributes::initAllDependency() {
  for (C key : kDependencyOrder) initAttributeDependency(key);
}

// Has to run only once per base attribute: it appends without looking for earlier modifiers, so a
// second run would count each share twice. Later changes go through resetAttributeDependency.
void allAttributes::initAttributeDependency(attributeCate type) {
  if (!isBaseStats(type) || !has(type)) return;
  attribute& base = *all[slot(type)];
  for (const dependency& d : kDependencies) {
    if (d.base != type || !has(d.target)) continue;
    const float v = base.value();
    // The base attribute's address is the source, the mark by which a reset finds this modifier
    // again.
    all[slot(d.target)]->addModifier(makeModifier(v * d.ratio, d.target, modifierType::flat, modifierSource::of(&base)));
  }
}

void allAttributes::resetAllDependency() {
  for (C key : kDependencyOrder) resetAttributeDependency(key);
}

void allAttributes::resetAttributeDependency(attributeCate type) {
  // atkspd belongs to the character and pet sets but not to the enemy and obelisk ones, so its
  // absence marks a set without dependency modifiers.
  if (!has(C::atkspd) || !isBaseStats(type) || !has(type)) return;
  attribute& base = *all[slot(type)];
  for (const dependency& d : kDependencies) {
    if (d.base != type || !has(d.target)) continue;
    const float v = base.value();
    all[slot(d.target)]->modifyFirstModifierFromSource(modifierSource::of(&base), v * d.ratio);
  }
}

// Applies the same ratios as kDependencies to loose modifiers instead of a set, so a change in
// that table has to be repeated here. The first modifier of each category is used and later ones
// are left alone; nothing is written unless all 23 categories are present.
void allAttributes::getReviewAttribute(const modifierList& m) {
  std::array<attributeModifier*, 23> first{};
  for (const modifierRef& each : m) {
    if (!each) continue;
    const auto n = static_cast<std::int32_t>(each->cType);
    if (n >= 0 && n < 23 && !first[static_cast<size_t>(n)]) first[static_cast<size_t>(n)] = each.get();
  }
  for (size_t n = 0; n < first.size(); ++n) {
    if (!first[n]) {
      engine::Log::error("free-point preview lacks " +
                         std::string(attributeCateName(static_cast<attributeCate>(n))));
      return;
    }
  }
  using namespace StaticTool;
  // Yields a reference into the caller's own modifier. The index is not checked, so categories
  // used here must be below 23.
  auto at = [&](C c) -> float& { return first[slot(c)]->value; };
  const float s = at(C::strength), g = at(C::speed), e = at(C::endurance), h = at(C::hitpoint), a = at(C::accurate),
              p = at(C::spirit);
  at(C::atk) = s * strToAtk;
  at(C::critdmg) = s * strToCritDmg;
  at(C::atkspd) = g * agToAtkspd;
  at(C::spd) = g * agToSpd;
  at(C::dodgerate) = g * agTodod;
  at(C::hp) = e * enToHp;
  at(C::def) = e * enToDef;
  at(C::hprecover) = e * enToHpRec;
  at(C::dmgresist) = e * enToResist;
  at(C::cultivateSpd) = h * hitToCultivateSpd;
  at(C::critrate) = h * hitToCritRate;
  // critdmg and atk have two shares: the first is assigned above and the second added here, so the
  // order matters and a repeated call does not pile up.
  at(C::critdmg) += h * hitToCritDmg;
  at(C::atk) += h * hitToAtk;
  at(C::hitrate) = a * acToHitRate;
  at(C::critresist) = a * acToCritresit;
  at(C::react) = a * acToReact;
  at(C::ki) = p * spiToKi;
  at(C::kirecover) = p * spiToKiRec;
  at(C::atkcooldown) = p * spiToCoolDown;
}

allAttributes::lookupList allAttributes::print(int type) const {
  lookupList list;
  for (C key : order) {
    if (key == C::endStats) break;
    const attributeType t = all[slot(key)]->type();
    if (type == 1 && t != attributeType::baseAttribute) continue;
    if (type == 0 && t != attributeType::normalAttribute) continue;
    list.emplace_back(key, lookupStatText(attributeCateName(key)));
  }
  return list;
}

allAttributes::lookupList allAttributes::printLvupGap(int) const {
  lookupList list;
  for (C key : {C::atk, C::hp, C::def, C::ki}) list.emplace_back(key, lookupStatText(attributeCateName(key)));
  return list;
}

std::unique_ptr<allAttributes> allAttributes::accept(allAttrVisitor& v) { return v.visit(*this); }

std::unique_ptr<allAttributes> allAttrVisitor::visit(allAttributes&) { return nullptr; }

std::unique_ptr<allAttributes> breakthroughBackupAllAttrVisitor::visit(allAttributes& a) {
  auto backup = std::make_unique<allAttributes>();
  for (C key : {C::hp, C::atk, C::def, C::ki}) {
    // has() is asked first because getAttributeLit logs an error for a missing category. The
    // backup attribute starts dirty, so its final value is computed from the shared list at its
    // first read, not at the visit.
    if (attribute* source = a.has(key) ? a.getAttributeLit(key) : nullptr) backup->add(key, attribute::sharing(*source));
  }
  return backup;
}
