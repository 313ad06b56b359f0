/*
 * Rolls, parses, copies and compares equipment. A piece gets its modifiers in one of two ways, by
 * random roll or from text, and both build a fresh list through modifierFrom and hand it to
 * keepSortedByCategory, which replaces statsModifier in one step. Both read attributeRange, and
 * the random roll also reads rank, so a template must have them set first.
 * CreateEquipmentFromString takes a piece from the current ItemDatabase and lets
 * setAttributesFromString fill it. The subclasses add their own clone, and Armor and Pants also an
 * order by gender.
 */
#include "model/Equipment.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/ItemDatabase.h"
#include "model/textLookup.h"
#include "toolbox/NumberFormat.h"

namespace {

// Empty lines are dropped, so "\r\n" counts as one break and blank lines never shift the
// numbering: "a\r\n\nb" gives "a" and "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!current.empty()) lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Line breaks are not in the set, since splitLines has already removed them.
std::string trim(const std::string& s) {
  const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  size_t b = 0, e = s.size();
  while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Parts between single spaces; two spaces in a row give an empty part.
std::vector<std::string> splitAtSpaces(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(' ', start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    // The part is stored before this test, so the text after the last space is kept and an empty
    // string still gives one empty part.
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// The whole text must be a number: "12x" and an overflowing value both fail. std::from_chars takes
// no leading plus sign, so it is removed first.
bool readInt(std::string_view s, int& out) {
  s = std::string_view(s.data(), s.size());
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool readFloat(std::string_view s, float& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A flat value above 1 is a whole number.
float roundedForType(float v, modifierType t) {
  // Small flat values keep their fraction, which rounding would distort: 0.4 stays 0.4, while 12.6
  // becomes 13.
  if (t == modifierType::flat && v > 1) return StaticTool::roundThroughFormat(v, "F0");
  return v;
}

float within(float v, float low, float high) { return std::max(std::min(v, high), low); }

struct rankRule {
  int most;
  // Indexed directly by the count, so entry 0 is unused by a roll and the count must not pass 8.
  // At rank 1, five attributes give category 2.
  int categories[9];  // rank category by attribute count
};

// Attributes a rank can roll and the rank category of each count.
const rankRule* ruleOf(int rank) {
  static const rankRule rules[] = {
      {4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {6, {0, 0, 0, 1, 1, 2, 3, 0, 0}},
      {7, {0, 0, 0, 1, 1, 2, 2, 3, 0}},
      {8, {0, 0, 0, 1, 1, 2, 2, 3, 3}},
  };
  if (rank < 0 || rank > 3) return nullptr;
  return &rules[rank];
}

}  // namespace

// The modifiers are rebuilt rather than shared because source() names the object it is called on;
// shared ones would still name the original. Empty references are dropped.
Equipment::Equipment(const Equipment& other)
    : Things(other), attributeRange(other.attributeRange), rankCate(other.rankCate), identity(other.identity) {
  for (const modifierRef& m : other.statsModifier)
    if (m) statsModifier.push_back(makeModifier(m->value, m->cType, m->mtype, source()));
}

std::shared_ptr<Things> Equipment::cloneObject() const { return std::make_shared<Equipment>(*this); }
// The pointer leads into this piece's own optional, so it must not be kept past a setIdentity call
// or the life of the piece.
const thingIdentity* Equipment::getIdentity() const { return identity ? &*identity : nullptr; }

void Equipment::setIdentity(const thingIdentity& i) {
  // An identity of another class clears the stored one instead of being forced into an equipment
  // type.
  if (i.classOf() == thingIdentity::identityClass::equipment) {
    identity = equipmentIdentity(i.tType, i.index, static_cast<equipmentType>(i.subType()));
  } else {
    identity.reset();
  }
}

modifierRef Equipment::modifierFrom(const EquipmentAttributeRange& range, float v) const {
  return makeModifier(roundedForType(v, range.mtype), range.atype, range.mtype, source());
}

// Replaces the whole list. The sort is stable, so modifiers of one category keep the order in
// which they were made; the comparison dereferences each entry, so none may be null.
void Equipment::keepSortedByCategory(modifierList modifiers) {
  std::stable_sort(modifiers.begin(), modifiers.end(), [](const modifierRef& a, const modifierRef& b) {
    return static_cast<int>(a->cType) < static_cast<int>(b->cType);
  });
  statsModifier = std::move(modifiers);
}

void Equipment::setRandomAttributes(float) {
  const rankRule* rule = ruleOf(rank);
  // Without a rule or a range there is nothing to draw from, and the index draw below needs at
  // least one range. The piece ends with no modifiers, so isNotSetUp() is true, and rankCate keeps
  // its value.
  if (!rule || attributeRange.empty()) {
    statsModifier.clear();
    return;
  }
  engine::Random& random = engine::Random::shared();
  // The same count sets the rank category and the number of draws. A rank-2 piece that draws 7
  // gets category 3.
  const int n = random.rangeInclusive(1, rule->most);
  rankCate = rule->categories[n];
  modifierList rolled;
  for (int k = 0; k < n; ++k) {
    // Each draw is independent, so one range can be picked several times and give several
    // modifiers of the same category.
    const auto& range = attributeRange[static_cast<size_t>(random.rangeInclusive(0, static_cast<int>(attributeRange.size()) - 1))];
    const float drawn = StaticTool::roundThroughFormat(random.range(range.minValue, range.maxValue), "F4");
    rolled.push_back(modifierFrom(range, drawn));
  }
  keepSortedByCategory(std::move(rolled));
}

bool Equipment::setAttributesFromString(const std::string& text) {
  const std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) {
    engine::Log::warning("Input is empty.");
    return false;
  }
  int count = 0;
  if (!readInt(trim(lines[0]), count)) {
    engine::Log::warning("Invalid attribute count \"" + lines[0] + "\".");
    return false;
  }
  // Results gather in a local list, so a malformed number further down returns false with
  // statsModifier and rankCate untouched.
  modifierList made;
  // The count is an upper limit: surplus lines are ignored, and a count above the lines present
  // just ends early.
  for (int line = 1; line <= count && line < static_cast<int>(lines.size()); ++line) {
    const std::vector<std::string> parts = splitAtSpaces(trim(lines[static_cast<size_t>(line)]));
    // A line without exactly two parts is passed over but still uses up one of the counted lines;
    // a double space is enough for that.
    if (parts.size() != 2) continue;
    int position = 0;
    float percent = 0;
    if (!readInt(parts[0], position) || !readFloat(parts[1], percent)) {
      engine::Log::warning("Invalid attribute line \"" + lines[static_cast<size_t>(line)] + "\".");
      return false;
    }
    if (position < 0 || position >= static_cast<int>(attributeRange.size())) {
      engine::Log::warning("Invalid index " + std::to_string(position) + " in attributeRange.");
      continue;
    }
    const auto& range = attributeRange[static_cast<size_t>(position)];
    // The percentage is taken of maxValue, not of the span, and then held inside the range. For 10
    // to 40, 50 gives 20, while 10 gives 4 and is raised to 10.
    made.push_back(modifierFrom(range, within(percent * range.maxValue / 100.0f, range.minValue, range.maxValue)));
  }
  keepSortedByCategory(std::move(made));
  rankCate = 3;
  return true;
}

// The text "0 3", "2", "0 50", "1 100" on four lines asks for template 3 of type 0 with two
// attributes, at positions 0 and 1 of its attributeRange.
std::shared_ptr<Equipment> Equipment::CreateEquipmentFromString(const std::string& text) {
  const std::vector<std::string> lines = splitLines(text);
  if (lines.size() < 2) {
    engine::Log::warning("Input too short.");
    return nullptr;
  }
  const std::vector<std::string> head = splitAtSpaces(trim(lines[0]));
  int type = 0, index = 0;
  if (head.size() < 2 || !readInt(head[0], type) || !readInt(head[1], index) || type < 0 || type > 5) {
    engine::Log::warning("Invalid equipment type index or format.");
    return nullptr;
  }
  const equipmentIdentity id(ThingType::equipment, index, static_cast<equipmentType>(type));
  ItemDatabase* database = ItemDatabase::current();
  std::shared_ptr<Equipment> piece;
  // The text comes from outside: an index past the list is refused, not clamped.
  if (database && database->hasTemplate(id)) piece = std::dynamic_pointer_cast<Equipment>(database->getItem(id));
  if (!piece) {
    engine::Log::warning("Failed to create equipment.");
    return nullptr;
  }
  std::string rest;
  // Everything after the head line is joined again, since setAttributesFromString splits for
  // itself and expects the count on its first line.
  for (size_t n = 1; n < lines.size(); ++n) rest += (n > 1 ? "\n" : "") + lines[n];
  if (!piece->setAttributesFromString(rest)) return nullptr;
  return piece;
}

// The first range with the same category and modifier type wins. The pointer leads into
// attributeRange and is valid only until that list changes.
const EquipmentAttributeRange* Equipment::rangeOf(const attributeModifier& m) const {
  for (const auto& range : attributeRange)
    if (range.atype == m.cType && range.mtype == m.mtype) return &range;
  return nullptr;
}

int Equipment::getModifierRank(const attributeModifier& m) const {
  const EquipmentAttributeRange* range = rangeOf(m);
  // 0 stands both for the lowest quarter and for a modifier that fits no range.
  return range ? range->getRank(m.value) : 0;
}

float Equipment::getMaxModifierValueOf(const attributeModifier& m) const {
  const EquipmentAttributeRange* range = rangeOf(m);
  return range ? range->maxValue : 0;
}

std::string Equipment::getCompareCateNumToMax() const {
  const rankRule* rule = ruleOf(rank);
  // Three modifiers on a rank-1 piece give "(3/6 "; a rank without a rule shows 0 as the most.
  return "(" + std::to_string(statsModifier.size()) + "/" + std::to_string(rule ? rule->most : 0) + " ";
}

std::vector<engine::AsyncOperation<std::string>> Equipment::printRange() const {
  std::vector<engine::AsyncOperation<std::string>> lookups;
  for (const auto& range : attributeRange) lookups.push_back(lookupStatText(attributeCateName(range.atype)));
  return lookups;
}

std::shared_ptr<Things> Weapon::cloneObject() const { return std::make_shared<Weapon>(*this); }

// The rank is taken off the index to reach the first piece of the band, so index 10 at rank 2
// looks up index 8. Without a database, an identity or that template, the weapon's own picture is
// used.
engine::SpritePtr Weapon::getCombatSprite() const {
  ItemDatabase* database = ItemDatabase::current();
  if (!database || !identity) return itemSprite;
  equipmentIdentity base = *identity;
  base.index -= rank;
  const std::shared_ptr<Things> plain = database->getItemRef(base);
  return plain ? plain->getSprite() : itemSprite;
}

namespace {

template <class T>
int compareByGender(const T& self, const Things* other) {
  // The cast gives null for another type and for a null argument, and both go straight to the base
  // order. Between two of the same type, gender 0 comes before 1.
  if (const auto* same = dynamic_cast<const T*>(other)) {
    if (self.gender != same->gender) return self.gender < same->gender ? -1 : 1;
  }
  // The qualified call bypasses virtual dispatch; a plain CompareTo would come back to the
  // override that called this function.
  return self.Things::CompareTo(other);
}

}  // namespace

std::shared_ptr<Things> Armor::cloneObject() const { return std::make_shared<Armor>(*this); }
int Armor::CompareTo(const Things* other) const { return compareByGender(*this, other); }
std::shared_ptr<Things> Pants::cloneObject() const { return std::make_shared<Pants>(*this); }
int Pants::CompareTo(const Things* other) const { return compareByGender(*this, other); }
std::shared_ptr<Things> Glove::cloneObject() const { return std::make_shared<Glove>(*this); }
std::shared_ptr<Things> Boot::cloneObject() const { return std::make_shared<Boot>(*this); }
std::shared_ptr<Things> Ring::cloneObject() const { return std::make_shared<Ring>(*this); }
