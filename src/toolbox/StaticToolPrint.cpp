/*
 * Builds rich-text strings for items, attributes and characters. The item printers first copy what
 * they need from the item, then chain localization lookups, the inner one started from the outer
 * one's callback, and hand over the finished text in the last. Skill books and equipment branch
 * off to shared printers before the general layout is tried. Attribute texts are returned
 * directly, with printAttribute as the common number formatter. printACharInto keeps its progress
 * in the caller's buffer between characters.
 */
#include "toolbox/StaticToolPrint.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "model/attribute.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/NumberFormat.h"

namespace StaticTool {
namespace {

std::string levelText(const Things& item) { return "Lv " + std::to_string(item.reqlv); }
// Converts to unsigned before negating, so even the smallest 64-bit value, which has no positive
// counterpart, prints correctly; -5 gives "5".
std::string magnitude(std::int64_t amount) { return std::to_string(amount < 0 ? -static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount)); }
std::string rankText(const std::string& word, int rank) { return "(" + coloring(word, getStringRankColor(rank)) + ")"; }

// The name key of the skill a book teaches.
std::string bookSkillName(const SkillBook& book) {
  // The first entry of skillOnLevel names the skill whatever the book's level. A missing skill, an
  // empty list or a null first entry gives an empty key.
  if (!book.skill || book.skill->skillOnLevel.empty() || !book.skill->skillOnLevel.front()) return {};
  return book.skill->skillOnLevel.front()->skillName;
}

// The lambdas hold copies and no reference to the book, so the text can still be built if a lookup
// answers after the item is gone. The optional then runs once the text has been delivered.
void printSkillBook(const SkillBook& book, const TextCallback& callback, const std::function<void()>& then) {
  const std::string level = levelText(book);
  const int reqlv = book.reqlv;
  setLocalOnText("skill", "book+", [callback, then, level, reqlv, skill = bookSkillName(book)](const std::string& b) {
    setLocalOnText("skill", skill, [callback, then, level, reqlv, b](const std::string& s) {
      callback(coloring(level + " " + b + " " + s, getStringLvColor(reqlv)) + "\n");
      if (then) then();
    });
  });
}

// The caller chooses what the rank word stands for through rankKey and rankColour: the plain rank
// or the rank category. The word keeps its own colour, outside the span coloured by level.
void printEquipment(const Things& item, const std::string& rankKey, int rankColour, const TextCallback& callback,
                    const std::function<void()>& then) {
  const std::string level = levelText(item);
  const int reqlv = item.reqlv;
  setLocalOnText("stat", rankKey, [=, name = item.itemName](const std::string& word) {
    setLocalOnText("Item", name, [=](const std::string& n) {
      callback(coloring(level + " " + n, getStringLvColor(reqlv)) + rankText(word, rankColour));
      if (then) then();
    });
  });
}

}  // namespace

void printThingsName(const Things& item, TextCallback callback, std::int64_t amount) {
  if (!callback) return;
  const bool showAmount = amount != noAmount;
  // Resolves the amount codes now, so a later change to the item does not show. With an own amount
  // of 7, ownAmount prints "x7", 3 prints "x3" and noAmount leaves the suffix out. Books and
  // equipment ignore the amount.
  const std::int64_t shown = amount == ownAmount ? item.amount : amount;
  if (const auto* book = dynamic_cast<const SkillBook*>(&item)) return printSkillBook(*book, callback, nullptr);
  if (dynamic_cast<const Equipment*>(&item))
    return printEquipment(item, std::to_string(item.rank), item.rank, callback, nullptr);
  const std::string level = levelText(item);
  const int reqlv = item.reqlv;
  const int rank = item.rank;
  setLocalOnText("stat", std::to_string(rank), [=, name = item.itemName](const std::string& word) {
    setLocalOnText("Item", name, [=](const std::string& n) {
      // Here the rank word sits inside the level-coloured span, unlike in printEquipment.
      std::string text = coloring(level + " " + n + rankText(word, rank), getStringLvColor(reqlv));
      if (showAmount) text += "x" + magnitude(shown);
      callback(text);
    });
  });
}

void printThingsName(const thingIdentity& identity, TextCallback callback, std::int64_t amount) {
  const ItemDatabase* database = ItemDatabase::current();
  const std::shared_ptr<Things> item = database ? database->getItemRef(identity) : nullptr;
  if (!item) {
    engine::Log::error("no item template to print for the identity " + identity.describe());
    return;
  }
  // With ownAmount the number shown is the template's own amount.
  printThingsName(*item, std::move(callback), amount);
}

void printThingsName(const Things& item, TextCallback callback, std::shared_ptr<refBool> done, std::int64_t amount) {
  // Holding the shared pointer keeps the flag alive until the last lookup answers.
  const std::function<void()> finish = [done] {
    if (done) done->b = true;
  };
  // An empty callback is accepted here and done is still set, so a caller waiting on the flag is
  // released; the overloads without done deliver nothing in that case.
  const TextCallback deliver = [callback](const std::string& text) {
    if (callback) callback(text);
  };
  if (const auto* book = dynamic_cast<const SkillBook*>(&item)) return printSkillBook(*book, deliver, finish);
  if (const auto* piece = dynamic_cast<const Equipment*>(&item))
    return printEquipment(item, piece->getRankCateString(), piece->getRankCate(), deliver, finish);
  const std::string level = levelText(item);
  const int reqlv = item.reqlv;
  setLocalOnText("Item", item.itemName, [=](const std::string& n) {
    deliver(coloring(level + " " + n, getStringLvColor(reqlv)) + "x" + magnitude(amount));
    finish();
  });
}

std::string printAttribute(attributeCate category, float value, Stats* stats) {
  // Without stats the raw cultivation value is printed.
  if (category == attributeCate::cultivateSpd && stats) value = static_cast<float>(stats->getCulSpd(value));
  return numBeautify(value, 4);
}

std::string getAttributeSign(attributeCate category) {
  const auto n = static_cast<int>(category);
  // Relies on the declaration order of attributeCate: a category inserted between critrate and
  // critresist becomes a percent category.
  const bool percent = (n >= static_cast<int>(attributeCate::critrate) && n <= static_cast<int>(attributeCate::critresist)) ||
                       category == attributeCate::drain;
  return percent ? "%" : "";
}

// A per value is a fraction: 0.25 prints as 25 with "%". A flat value gets "%" only when its
// category is itself a percentage. No stats are passed, so cultivation speed appears unconverted.
std::string printAttributeModifier(const attributeModifier& m) {
  switch (m.mtype) {
    case modifierType::flat: return printAttribute(m.cType, m.value) + getAttributeSign(m.cType);
    case modifierType::per: return printAttribute(m.cType, m.value * 100) + "%";
  }
  return {};
}

std::string printAttributeRange(float value, attributeCate category, modifierType type, Stats* stats) {
  if (type == modifierType::per) return printAttribute(category, value * 100, stats) + "%";
  return printAttribute(category, value, stats) + getAttributeSign(category);
}

std::vector<engine::AsyncOperation<std::string>> print(const modifierList& modifiers) {
  std::vector<engine::AsyncOperation<std::string>> lookups;
  // Null entries are skipped, so the result can be shorter than the list and its indexes need not
  // match.
  for (const modifierRef& m : modifiers)
    if (m) lookups.push_back(getLocalAsync("stat", attributeCateName(m->cType)));
  return lookups;
}

void setAttribute(TextArguments& arguments, const std::string& key, std::vector<attribute>& attributes, int index) {
  // A bad index leaves the arguments unchanged.
  if (index < 0 || index >= static_cast<int>(attributes.size())) {
    engine::Log::error("no attribute " + std::to_string(index) + " to show under \"" + key + "\"");
    return;
  }
  attribute& a = attributes[static_cast<size_t>(index)];
  const float v = a.value();
  const float d = v - a.getBaseValue();
  // For "dmg" a value of 2.5 over a base of 2 shows 350 with a gain of 50. The 1 is added to the
  // main figure only, since it cancels out in the difference.
  const bool isDmg = key == "dmg";
  // A damage ratio as a percent, worked out in double so that a ratio such
  // as 3.3 reads 430 rather than 430.00003.
  const auto percent = [](float ratio, double plus) { return static_cast<float>((ratio + plus) * 100.0); };
  const std::string main = formatGeneral(isDmg ? percent(v, 1.0) : v);
  const std::string extra = formatGeneral(isDmg ? percent(d, 0.0) : d);
  arguments[key] = d == 0 ? setSkillStatsColor(main) : setSkillStatsColor(main + coloring("(+" + extra + ")", hpcolor));
}

void setModifier(TextArguments& arguments, const std::string& key, const attributeModifier& m) {
  // No percent sign is appended, even for a scaled value.
  arguments[key] = setSkillStatsColor(formatGeneral(m.mtype == modifierType::flat ? m.value : m.value * 100));
}

std::string charLvToString(const Stats& stats) { return "LV: " + std::to_string(stats.lv); }

std::string charNameText(const Stats& stats) {
  return coloring("Lv " + std::to_string(stats.lv) + " " + stats.characterName, getStringLvColor(stats.lv));
}

std::string relationLine(std::string_view word, int points) {
  // Zero points count as positive.
  return coloring(std::string(word) + ": " + std::to_string(points), points < 0 ? atkColor : hpcolor);
}

std::string thingToString(const Things& item, std::int64_t) {
  // The sign is written in front and magnitude drops it from the number, so -3 of an item named
  // herb reads "-herbx3". The name is the raw itemName, not a localized one.
  return (item.amount > 0 ? "+" : "-") + item.itemName + "x" + magnitude(item.amount);
}

// The caller passes the same buffer for the whole text, empty at the start. For
// "<color=red>hi</color>" the first 20 calls return false and the last delivers all 21 characters
// at once, so the element does not show a half-open tag.
bool printACharInto(char c, std::string& buffer, std::string& appended, refBool& nextLine) {
  static constexpr std::string_view kQuoteClose = "\">";
  static constexpr std::string_view kColorClose = "</color>";
  const auto endsWith = [&](std::string_view tail) {
    return buffer.size() >= tail.size() && buffer.compare(buffer.size() - tail.size(), tail.size(), tail) == 0;
  };
  switch (c) {
    case '<': buffer += c; return false;
    // The flag is only ever raised here; the caller has to clear it.
    case '*': nextLine.b = true; return false;
    case '>':
      buffer += c;
      // An opening tag that does not end in a quote and bracket, such as "<color=red>", stays in
      // the buffer, and the text after it collects there until "</color>".
      if (!endsWith(kQuoteClose) && !endsWith(kColorClose)) return false;
      appended = buffer;
      buffer.clear();
      return true;
    default:
      // An empty buffer means that no tag is open, so the character goes straight out.
      if (buffer.empty()) {
        appended = std::string(1, c);
        return true;
      }
      buffer += c;
      return false;
  }
}

}  // namespace StaticTool
