// How skills describe themselves in the menus: the named values of their
// descriptions and the rows of the upgrade view.
#include <cmath>

#include "model/textLookup.h"
#include "skills/atk.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"

namespace {

using engine::TextArguments;

// The change to the next level: to 2 decimals, halves to even.
float change2(float next, float current) { return std::nearbyint((next - current) * 100.0f) / 100.0f; }

std::string plain(float v) { return StaticTool::formatGeneral(v); }
// The pattern "0.###".
std::string upTo3(float v) { return StaticTool::formatUpToDecimals(v, 3); }

std::string categoryName(attributeCate c) { return std::string(attributeCateName(c)); }

engine::AsyncOperation<std::string> statName(const std::string& key) { return lookupText("stat", key); }

// A final value with its gain from passives between "(+" and ")" in the
// health colour; `scale` 100 shows a ratio as a percent.
std::string withGain(attribute& a, float scale) {
  // A base of 0.5 raised to 0.75 with scale 100 reads "75" followed by "(+25)". The difference is
  // taken before scaling, and a value equal to its base gets no bracket. No percent sign is added
  // here.
  const float v = a.value();
  const float d = v - a.getBaseValue();
  std::string text = upTo3(v * scale);
  if (d != 0) text += StaticTool::coloring("(+" + upTo3(d * scale) + ")", StaticTool::hpcolor);
  return StaticTool::setSkillStatsColor(text);
}

// The negative test and the compare as int belong together: as an unsigned index, -1 would turn
// into a huge number instead of being refused.
bool hasPosition(const std::vector<attribute>& list, int position) {
  return position >= 0 && position < static_cast<int>(list.size());
}

// A position the list lacks leaves the key out of the dictionary altogether; it is not set to zero
// or to an empty text.
void setAttributeIfAny(TextArguments& dict, const char* key, std::vector<attribute>& list, int position) {
  if (hasPosition(list, position)) StaticTool::setAttribute(dict, key, list, position);
}

// "buf0", "buft0" and (when asked) "bufdmg0" of the first buff element.
void setFirstElement(TextArguments& dict, std::vector<buffElement>& elements, bool withDamage, bool general = false) {
  // Only the first element is read, however many there are, and an empty list sets none of the
  // keys.
  if (elements.empty()) return;
  buffElement& e = elements.front();
  // `general` gives bare text without the stats colour, as onhitFire asks for; otherwise the
  // number is coloured and has at most three decimals.
  const auto shown = [general](float v) { return general ? plain(v) : StaticTool::setSkillStatsColor(upTo3(v)); };
  // The ratio is a fraction, so 0.25 prints 25, while the duration below is printed unscaled.
  dict["buf0"] = shown(e.ratio.value() * 100);
  dict["buft0"] = shown(e.duration.value());
  // Modifier slots can be null, so a filled list is not enough: without a first modifier bufdmg0
  // stays unset.
  if (withDamage && !e.modifier.empty() && e.modifier.front()) dict["bufdmg0"] = shown(e.modifier.front()->value * 100);
}

// A damage ratio's row as the descriptions print it: a skill's ratio r
// deals (1 + r) times the attack ("160%"), a basic attack's the ratio itself
// ("60%"); the change is the ratio's change times 100.
std::pair<std::string, std::string> damageRow(float cur, float change, bool plusOne) {
  // A ratio of 0.5 with a change of 0.25 gives "150%" and "25%" with plusOne, "50%" and "25%"
  // without. The added 1 stays out of the change because it is the same at both levels.
  return {upTo3(((plusOne ? 1.0f : 0.0f) + cur) * 100) + "%", upTo3(change * 100) + "%"};
}

// Both getUpgradeStats loops ask this before they look at the attribute's type, so a damage ratio
// goes to damageRow whatever its type says.
bool isDamageRatio(const attribute& a) { return a.category() == attributeCate::sdmg; }

// The two rows of a damage ratio and a count: the ratio as the description
// shows it, the count's base as it is, each with its change.
upgradeRows ratioAndCountRows(atk& current, atk& next) {
  // Base values are compared, so gains from passives do not show. Ratios 0.5 and 0.75 with counts
  // 3 and 4 give "150%", "25%" and then "3", "1".
  upgradeRows rows;
  for (int p = 0; p < 2; ++p) {
    // A position missing at either level counts as 0. Two rows therefore always come out, in step
    // with the two fixed names in the headers of the skills that call this.
    const float cur = hasPosition(current.skillAttributes, p) ? current.skillAttributes[static_cast<size_t>(p)].getBaseValue() : 0;
    const float nxt = hasPosition(next.skillAttributes, p) ? next.skillAttributes[static_cast<size_t>(p)].getBaseValue() : 0;
    if (p == 0)
      rows.push_back(damageRow(cur, nxt - cur, true));
    else
      rows.emplace_back(upTo3(cur), upTo3(nxt - cur));
  }
  return rows;
}

}  // namespace

// ---- atk ----------------------------------------------------------------------------

TextArguments atk::getPrintSingleDict() { return {}; }

// The common path to a single description: a skill kind supplies its own values through
// getPrintSingleDict, and `sub` picks the text among the "skill" entries.
engine::AsyncOperation<std::string> atk::printSingle(const std::string& sub) {
  const TextArguments dict = getPrintSingleDict();
  return lookupText("skill", sub, &dict);
}

textLookups atk::printMultiple(const std::string&) { return {}; }
std::vector<std::string> atk::printMultipleValue() { return {}; }
// Names and values come back as two separate lists with no key between them, so order is their
// only link. A kind that overrides one of the pair has to keep the other in step.
textLookups atk::getUpgradeHeader(const atk*) { return {}; }
upgradeRows atk::getUpgradeStats(atk&) { return {}; }

// ---- basic attacks --------------------------------------------------------------------

TextArguments basicAtk::getPrintSingleDict() {
  TextArguments dict;
  if (hasPosition(skillAttributes, 0)) dict["dmg"] = withGain(skillAttributes[0], 100);
  return dict;
}

textLookups basicAtk::getUpgradeHeader(const atk* next) {
  textLookups rows;
  if (!next) return rows;
  // Walks the next level's attributes, the same list in the same order as getUpgradeStats, so name
  // n belongs to row n.
  for (const attribute& a : next->skillAttributes) rows.push_back(statName(categoryName(a.category())));
  return rows;
}

upgradeRows basicAtk::getUpgradeStats(atk& next) {
  upgradeRows rows;
  for (size_t n = 0; n < next.skillAttributes.size(); ++n) {
    attribute& after = next.skillAttributes[n];
    // An attribute that first appears at the next level counts up from 0. Final values are
    // compared here, gains included, where activeSkill compares base values.
    const float cur = n < skillAttributes.size() ? skillAttributes[n].value() : 0;
    const float nxt = after.value();
    // Rounding comes before the scaling to percent, so percent changes come out whole: from 0.5 to
    // 0.625 the difference 0.125 becomes 0.12 and prints "12%".
    const float d = change2(nxt, cur);
    if (isDamageRatio(after))
      rows.push_back(damageRow(cur, d, false));
    else if (after.type() != attributeType::normalAttribute)
      rows.emplace_back(upTo3(cur * 100) + "%", upTo3(d * 100) + "%");
    else
      rows.emplace_back(plain(cur), plain(d));
  }
  return rows;
}

TextArguments basicRemoteAtk::getPrintSingleDict() {
  TextArguments dict = basicAtk::getPrintSingleDict();
  if (hasPosition(skillAttributes, 1)) dict["count"] = withGain(skillAttributes[1], 1);
  // The cost goes in uncut, whereas activateSkill and sequenceBuff turn it into an int first.
  dict["ki"] = StaticTool::setSkillStatsColor(plain(kiConsume));
  return dict;
}

// The names are fixed, ratio first and count second, like positions 0 and 1 in getPrintSingleDict.
// `next` is ignored, so both come back even when it is null.
textLookups basicRemoteAtk::getUpgradeHeader(const atk*) { return {lookupText("stat", "sdmg"), lookupText("stat", "swdc")}; }

// ---- active skills --------------------------------------------------------------------

textLookups activeSkill::getUpgradeHeader(const atk* next) {
  textLookups rows;
  // The cast yields null for a null `next` as well as for a skill of another kind; either way the
  // header is empty.
  const auto* after = dynamic_cast<const activeSkill*>(next);
  if (!after) return rows;
  // Attributes come first, then modifiers without their empty slots. getUpgradeStats has to keep
  // this order and this skipping, or names shift against values.
  for (const attribute& a : after->skillAttributes) rows.push_back(statName(categoryName(a.category())));
  for (const modifierRef& m : after->sStats.modifier)
    if (m) rows.push_back(statName(categoryName(m->cType)));
  return rows;
}

upgradeRows activeSkill::getUpgradeStats(atk& next) {
  upgradeRows rows;
  auto* after = dynamic_cast<activeSkill*>(&next);
  if (!after) return rows;
  // Nothing is rounded to 2 decimals here, unlike in basicAtk: from 0.5 to 0.625 as a percent
  // gives "50%" and "12.5%".
  const auto row = [&rows](float cur, float nxt, bool percent) {
    if (percent)
      rows.emplace_back(upTo3(cur * 100) + "%", upTo3((nxt - cur) * 100) + "%");
    else
      rows.emplace_back(upTo3(cur), upTo3(nxt - cur));
  };
  for (size_t n = 0; n < after->skillAttributes.size(); ++n) {
    const attribute& a = after->skillAttributes[n];
    const float cur = n < skillAttributes.size() ? skillAttributes[n].getBaseValue() : 0;
    if (isDamageRatio(a))
      rows.push_back(damageRow(cur, a.getBaseValue() - cur, true));
    else
      row(cur, a.getBaseValue(), a.type() != attributeType::normalAttribute);
  }
  for (size_t n = 0; n < after->sStats.modifier.size(); ++n) {
    const modifierRef& m = after->sStats.modifier[n];
    if (!m) continue;
    // Slots are matched by index, not by category. One that is missing or empty at this level
    // counts as 0, so a new modifier shows its whole value as the change.
    const float cur = n < sStats.modifier.size() && sStats.modifier[n] ? sStats.modifier[n]->value : 0;
    row(cur, m->value, m->mtype == modifierType::per);
  }
  return rows;
}

TextArguments activateSkill::getPrintSingleDict() {
  TextArguments dict;
  // The cast drops a fraction: a cost of 2.5 prints 2.
  dict["ki"] = StaticTool::setSkillStatsColor(static_cast<int>(kiConsume));
  // The reduced cooldown, and by how much the owner reduces it.
  const float reduced = getCooldown();
  // A coolDown of 10 reduced to 8 reads "8.0" and then "(-2.0)"; the minus comes from the
  // subtraction. With no reduction the bracket is left out.
  std::string cooldown = StaticTool::formatFixed(reduced, 1);
  if (reduced != coolDown)
    cooldown += StaticTool::coloring("(" + StaticTool::formatFixed(reduced - coolDown, 1) + ")", StaticTool::hpcolor);
  dict["cooldown"] = StaticTool::setSkillStatsColor(cooldown);
  setAttributeIfAny(dict, "dmg", skillAttributes, 0);
  return dict;
}

TextArguments fireHand::getPrintSingleDict() {
  TextArguments dict = activateSkill::getPrintSingleDict();
  setFirstElement(dict, buffE, true);
  return dict;
}

TextArguments fallingIce::getPrintSingleDict() {
  TextArguments dict = activateSkill::getPrintSingleDict();
  // With `false`, bufdmg0 is not set even if the element has a modifier.
  setFirstElement(dict, buffE, false);
  return dict;
}

TextArguments fallingSwd::getPrintSingleDict() {
  TextArguments dict = activateSkill::getPrintSingleDict();
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  return dict;
}

// These two names stand for the two rows of ratioAndCountRows, in that order.
textLookups fallingSwd::getUpgradeHeader(const atk*) { return {lookupText("stat", "sdmg"), lookupText("stat", "swdc")}; }
upgradeRows fallingSwd::getUpgradeStats(atk& next) { return ratioAndCountRows(*this, next); }

TextArguments thunderMatrix::getPrintSingleDict() {
  TextArguments dict = activateSkill::getPrintSingleDict();
  // Here buft0 comes from attribute position 1, not from a buff element's duration as in
  // setFirstElement.
  setAttributeIfAny(dict, "buft0", skillAttributes, 1);
  return dict;
}

// ---- sequence skills ------------------------------------------------------------------

TextArguments sequenceBuff::getPrintSingleDict() {
  // The base for the sequence skills below, which add their own keys to it; unlike activateSkill
  // it sets no cooldown.
  TextArguments dict;
  dict["ki"] = StaticTool::setSkillStatsColor(static_cast<int>(kiConsume));
  setAttributeIfAny(dict, "dmg", skillAttributes, 0);
  return dict;
}

TextArguments GiantTransform::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  dict["size"] = upTo3(bodyScale * 2);
  // Position 2 is passed over, so the text depends on the order of the modifier list. A missing or
  // empty slot leaves its key out, and these values carry no colour.
  const std::pair<const char*, size_t> shown[] = {{"hp", 0}, {"def", 1}, {"atk", 3}};
  for (const auto& [key, position] : shown)
    if (position < sStats.modifier.size() && sStats.modifier[position])
      dict[key] = upTo3(sStats.modifier[position]->value * 100);
  return dict;
}

TextArguments LineIce::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  // The 1 is written here, not read from a field, so a change to the skill's pace does not reach
  // the text by itself.
  dict["atkspd"] = StaticTool::setSkillStatsColor(plain(1));
  setFirstElement(dict, buffE, false);
  return dict;
}

TextArguments LineThunder::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  dict["atkspd"] = StaticTool::setSkillStatsColor(plain(1));
  setFirstElement(dict, buffE, true);
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  return dict;
}

TextArguments ThoudsandSword::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  dict["atkspd"] = StaticTool::setSkillStatsColor(plain(0.3f));
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  return dict;
}

textLookups ThoudsandSword::getUpgradeHeader(const atk*) { return {lookupText("stat", "sdmg"), lookupText("stat", "swdc")}; }
upgradeRows ThoudsandSword::getUpgradeStats(atk& next) { return ratioAndCountRows(*this, next); }

TextArguments swordKi::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  // This subscript does not go through setAttributeIfAny, so it needs its own position test.
  if (hasPosition(skillAttributes, 2)) dict["range"] = StaticTool::setSkillStatsColor(plain(skillAttributes[2].value()));
  return dict;
}

textLookups swordKi::getUpgradeHeader(const atk*) { return {lookupText("stat", "sdmg"), lookupText("stat", "swdki")}; }
upgradeRows swordKi::getUpgradeStats(atk& next) { return ratioAndCountRows(*this, next); }

TextArguments onhitFire::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  setFirstElement(dict, buffE, true, true);
  return dict;
}

TextArguments spreadThunder::getPrintSingleDict() {
  TextArguments dict = sequenceBuff::getPrintSingleDict();
  setFirstElement(dict, buffE, true);
  setAttributeIfAny(dict, "count", skillAttributes, 1);
  return dict;
}

// ---- passive skills -------------------------------------------------------------------

const attributeModifier* passiveSkill::modifierOf(const printStat& p) const {
  // Null stands for missing stats, an index outside the list or an empty slot, so callers have to
  // test the result. Type 0 picks `modifier`, any other type `sModifier`. The list keeps ownership
  // of what is returned.
  if (!sStats) return nullptr;
  const modifierList& list = p.type == 0 ? sStats->modifier : sStats->sModifier;
  if (p.index < 0 || p.index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(p.index)].get();
}

namespace {

engine::AsyncOperation<std::string> nameOf(const printStat& p) { return statName(p.sub.empty() ? p.getStringKey() : p.sub); }

}  // namespace

textLookups passiveSkill::printMultiple(const std::string& sub) {
  // The skill's own text takes place 0, so the name of print stat n sits at n + 1, while its value
  // sits at n in printMultipleValue.
  textLookups texts{lookupText("skill", sub)};
  for (const printStat& p : printStats) texts.push_back(nameOf(p));
  return texts;
}

std::vector<std::string> passiveSkill::printMultipleValue() {
  std::vector<std::string> values;
  for (const printStat& p : printStats) {
    const attributeModifier* m = modifierOf(p);
    // A stat without a modifier still adds an entry, made from an empty text; skipping it would
    // move later values under the wrong names.
    values.push_back(StaticTool::setSkillStatsColor(m ? m->printSelf() : std::string()));
  }
  return values;
}

textLookups passiveSkill::getUpgradeHeader(const atk*) {
  textLookups rows;
  // The same filter as in getUpgradeStats, which keeps names and rows paired.
  for (const printStat& p : printStats)
    if (p.isUpgradable) rows.push_back(nameOf(p));
  return rows;
}

upgradeRows passiveSkill::getUpgradeStats(atk& next) {
  upgradeRows rows;
  const auto* after = dynamic_cast<const passiveSkill*>(&next);
  if (!after) return rows;
  for (const printStat& p : printStats) {
    if (!p.isUpgradable) continue;
    const attributeModifier* now = modifierOf(p);
    // This level's print stat is used to look into the next level's lists, so both levels must
    // hold a given modifier at the same index.
    const attributeModifier* then = after->modifierOf(p);
    if (!now || !then) {
      // The row is kept with an empty change so that the rows after it still match their names.
      rows.emplace_back(now ? now->printSelf() : std::string(), std::string());
      continue;
    }
    // The next level's modifier formats the change, rounded to 2 decimals first: 0.5 to 0.625
    // passes 0.12 to printValue.
    rows.emplace_back(now->printSelf(), then->printValue(change2(then->value, now->value)));
  }
  return rows;
}

engine::AsyncOperation<std::string> thundermatrixB::printSingle(const std::string& sub) {
  TextArguments dict;
  // The value is optional: without a first entry in sModifier the text is still looked up, only
  // without buft0.
  if (sStats && !sStats->sModifier.empty() && sStats->sModifier.front())
    dict["buft0"] = StaticTool::setSkillStatsColor(plain(sStats->sModifier.front()->value));
  return lookupText("skill", sub, &dict);
}

textLookups thundermatrixB::getUpgradeHeader(const atk*) { return {lookupText("stat", "thunderprisonT")}; }
