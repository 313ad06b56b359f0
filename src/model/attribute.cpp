/*
 * Turns a base value and a list of modifiers into a rounded, optionally bounded final value and
 * caches it. Methods that change the list or the base value mark the attribute dirty, and value()
 * recomputes only then, so a modifier object altered from outside goes unnoticed until something
 * sets the mark. The last part derives the base values of hp, ki, atk and def from growth tables.
 * A moved-from attribute has no modifier list and must be assigned again before use.
 */
#include "model/attribute.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/NumberFormat.h"

attribute::attribute() : modifiers(std::make_shared<modifierList>()) {}

attribute::attribute(float initValue, std::string r, attributeType t, float lim)
    : baseValue(initValue), modifiers(std::make_shared<modifierList>()), atype(t), rType(std::move(r)), limit(lim) {}

attribute::attribute(std::string r, attributeType t)
    : modifiers(std::make_shared<modifierList>()), atype(t), rType(std::move(r)) {}

attribute::attribute(float initValue, attributeCate s, std::string r, attributeType)
    : baseValue(initValue), modifiers(std::make_shared<modifierList>()), rType(std::move(r)), ctype(s) {}

// The category and limit keep their defaults. Both attributes see a change to the common list, but
// only the one it was made through is marked dirty; the other returns its cached value until it is
// marked too.
attribute attribute::sharing(const attribute& r) {
  attribute a;
  a.modifiers = r.modifiers;
  a.baseValue = r.baseValue;
  a.rType = r.rType;
  a.atype = r.atype;
  return a;
}

namespace {

// A list of copies of the modifiers: a change to one list's modifier never
// reaches the other list's attribute behind its cache.
std::shared_ptr<modifierList> copiesOf(const modifierList& list) {
  auto copied = std::make_shared<modifierList>();
  copied->reserve(list.size());
  for (const modifierRef& m : list) copied->push_back(m ? std::make_shared<attributeModifier>(*m) : nullptr);
  return copied;
}

}  // namespace

attribute::attribute(const attribute& other)
    : baseValue(other.baseValue),
      modifiers(copiesOf(*other.modifiers)),
      atype(other.atype),
      rType(other.rType),
      ctype(other.ctype),
      isDirty(other.isDirty),
      _value(other._value),
      limit(other.limit) {}

attribute& attribute::operator=(const attribute& other) {
  // The temporary selects the move assignment, so this does not call itself, and a copy that
  // throws leaves the target unchanged.
  if (this != &other) *this = attribute(other);
  return *this;
}

attribute attribute::skillPercent(float initValue, attributeCate s, std::string r) {
  attribute a(initValue, s, std::move(r), attributeType::normalAttribute);
  a.atype = attributeType::percentAttribute;
  return a;
}

float attribute::value() {
  if (isDirty) {
    isDirty = false;
    _value = calculateFinalValue();
  }
  return _value;
}

// Flat modifiers are summed into the base before the percentages apply, so their order in the list
// does not matter. With base 100, a flat 20 and two `per` modifiers of 0.25, the result is (0.5 +
// 1) * 120 = 180 before rounding.
float attribute::calculateFinalValue() const {
  float b = baseValue;
  float p = 0.0f;
  for (const modifierRef& m : *modifiers) {
    if (!m) continue;
    if (m->mtype == modifierType::flat) {
      b += m->value;
    } else if (m->mtype == modifierType::per) {
      p += m->value;
    }
  }
  const float x = (p + 1.0f) * b;
  const float rounded = StaticTool::roundThroughFormat(x, rType);
  // Exactly -1 means no bound, not even at zero. Otherwise the rounded value is held between 0 and
  // the limit: with limit 75, 80 becomes 75 and -3 becomes 0. The inner max keeps the upper bound
  // from falling below the lower, which std::clamp does not allow.
  if (limit == -1.0f) return rounded;
  return std::clamp(rounded, 0.0f, std::max(limit, 0.0f));
}

void attribute::addModifier(const modifierRef& modifier) {
  modifiers->push_back(modifier);
  isDirty = true;
}

bool attribute::removeModifier(const modifierRef& modifier) {
  const auto found = std::find(modifiers->begin(), modifiers->end(), modifier);
  if (found == modifiers->end()) return false;
  modifiers->erase(found);
  isDirty = true;
  return true;
}

bool attribute::removeFromSource(const modifierSource& s) {
  bool removed = false;
  // Walks backwards so that an erase does not shift entries still to be visited.
  for (size_t i = modifiers->size(); i-- > 0;) {
    const modifierRef& m = (*modifiers)[i];
    if (m && EqualsStringOrReference(m->source, s)) {
      modifiers->erase(modifiers->begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (removed) isDirty = true;
  return removed;
}

bool attribute::removeAllModifier() {
  const bool had = !modifiers->empty();
  modifiers->clear();
  isDirty = true;
  return had;
}

// Changes every match, not just the first, and matches by object identity only, whereas
// removeFromSource also accepts equal text. Dependency resets rely on this to reach the modifier
// tied to one base attribute.
bool attribute::modifyFirstModifierFromSource(const modifierSource& s, float newVal) {
  if (s.isNull()) engine::Log::info("A modifier value was to change for no source; only sourceless modifiers can match");
  bool matched = false;
  for (size_t i = modifiers->size(); i-- > 0;) {
    const modifierRef& m = (*modifiers)[i];
    if (m && m->source.sameObject(s)) {
      m->value = newVal;
      matched = true;
    }
  }
  if (!matched) {
    engine::Log::info("No modifier of that source on the attribute: nothing changed");
    return false;
  }
  isDirty = true;
  return true;
}

bool attribute::updateBaseValueBaseAttribute(float newVal) {
  if (newVal == baseValue) return false;
  baseValue = newVal;
  isDirty = true;
  return true;
}

namespace {

template <size_t N>
bool entryAt(const std::array<float, N>& table, int index, float& out) {
  if (index < 0 || static_cast<size_t>(index) >= N) return false;
  out = table[static_cast<size_t>(index)];
  return true;
}

}  // namespace

bool attribute::updateBaseValueOnLvInnate(attributeCate key, int lv, int innate, updateBaseValueType objType,
                                          float ratio) {
  using namespace StaticTool;
  if (key != attributeCate::hp && key != attributeCate::ki && key != attributeCate::atk && key != attributeCate::def)
    return false;
  // Tables have one entry per 20 levels: level 19 reads entry 0, level 20 entry 1.
  const int band = lv / 20;

  float i = 0.0f;
  bool known = false;
  switch (objType) {
    // Only characters use the innate value as an index; for the other kinds the level band picks
    // the ratio, and `innate` appears just in the error text.
    case updateBaseValueType::character: known = entryAt(InnateRatio, innate, i); break;
    case updateBaseValueType::mob:
    case updateBaseValueType::boss: known = entryAt(innateRatioEnemy, band, i); break;
    case updateBaseValueType::obelisk:
    case updateBaseValueType::pet: known = entryAt(innateRatioObelisk, band, i); break;
  }
  if (!known) {
    engine::Log::error("level " + std::to_string(lv) + " or innate value " + std::to_string(innate) +
                       " lies outside the growth tables; base value unchanged");
    return false;
  }

  const bool enemy = objType == updateBaseValueType::mob || objType == updateBaseValueType::boss;
  const bool boss = objType == updateBaseValueType::boss;
  float s = 0.0f;
  float level = 0.0f;
  bool ok = true;
  float bossFactor = 1.0f;
  switch (key) {
    case attributeCate::hp:
      ok = entryAt(enemy ? HrateEnemyLevel : HrateLevel, band, level);
      if (boss) ok = ok && entryAt(toBossHp, band, bossFactor);
      // The ratio `i` is multiplied in again below. For an obelisk it therefore cancels out of hp,
      // leaving about 920 * level * lv * ratio, while in atk, where `s` also contains it, it
      // counts squared.
      s = objType == updateBaseValueType::character ? 300.0f
          : enemy                                   ? bossFactor * 400.0f
          : objType == updateBaseValueType::obelisk ? 9.2f / i * 100.0f
                                                    : 3000.0f;
      break;
    case attributeCate::ki:
      ok = entryAt(KrateLevel, band, level);
      s = objType == updateBaseValueType::character ? 10.0f : boss ? 2000000000.0f : 20.0f;
      break;
    case attributeCate::atk:
      ok = entryAt(enemy ? ArateEnemyLevel : ArateLevel, band, level);
      if (boss) ok = ok && entryAt(toBossAtk, band, bossFactor);
      s = objType == updateBaseValueType::character ? 100.0f
          : enemy                                   ? bossFactor * 130.0f
          : objType == updateBaseValueType::obelisk ? i * 1000.0f / 6.0f
                                                    : 300.0f;
      break;
    default:  // def
      ok = entryAt(enemy ? DrateEnemyLevel : DrateLevel, band, level);
      if (boss) ok = ok && entryAt(toBossDef, band, bossFactor);
      s = objType == updateBaseValueType::character ? 5.0f
          : enemy                                   ? bossFactor * 15.0f
          : objType == updateBaseValueType::obelisk ? 5.0f
                                                    : 50.0f;
      break;
  }
  if (!ok) {
    engine::Log::error("level " + std::to_string(lv) + " lies outside the growth tables; base value unchanged");
    return false;
  }
  const float lvf = static_cast<float>(lv);
  // The grouping fixes the order of the float multiplications; regrouping can change the last
  // digits of the base value.
  const float product = ((level * lvf) * i) * ratio;
  baseValue = s * product;
  isDirty = true;
  return true;
}
