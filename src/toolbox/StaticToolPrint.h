#pragma once
// Display texts of items, attribute values, modifiers and characters, and the
// typewriter step that prints a dialog text one character at a time while
// keeping rich-text tags whole. Item names and rank words are localized, so
// the item printers deliver their text through a callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Object.h"
#include "engine/core/StringTables.h"
#include "model/attributeCate.h"
#include "model/attributeModifier.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/refBool.h"

class Stats;
class Things;
class thingIdentity;
class attribute;

namespace StaticTool {

// Amount codes of the item printers; any other value is printed as it is.
inline constexpr std::int64_t ownAmount = -1;  // the item's own amount
inline constexpr std::int64_t noAmount = -2;   // no amount at all

// "Lv <level> <name>" in the level's colour, with the rank word and amount
// as the kind of item asks: a skill book gives its skill and a line break,
// equipment its rank word, anything else rank word and amount.
void printThingsName(const Things& item, TextCallback callback, std::int64_t amount = ownAmount);
// The same for the template of an identity, from the central item database;
// nothing is delivered (and an error logged) when no template has it.
void printThingsName(const thingIdentity& identity, TextCallback callback, std::int64_t amount = ownAmount);
// A second layout: equipment shows its rank category, other items the amount
// given (no code is read) and no rank word. Sets done->b after the callback.
void printThingsName(const Things& item, TextCallback callback, std::shared_ptr<refBool> done, std::int64_t amount);

// The value in short form; cultivation speed by the stats' own rule when given.
std::string printAttribute(attributeCate category, float value, Stats* stats = nullptr);
// "%" for the percent categories (critrate to critresist, and drain).
std::string getAttributeSign(attributeCate category);
std::string printAttributeModifier(const attributeModifier& m);
std::string printAttributeRange(float value, attributeCate category, modifierType type, Stats* stats = nullptr);
// One pending lookup of the category name per modifier, in list order.
std::vector<engine::AsyncOperation<std::string>> print(const modifierList& modifiers);
// The text of attributes[index] under `key`: its value (for "dmg" as the
// percent (value + 1) × 100) and, when it differs from its base, the gain.
void setAttribute(TextArguments& arguments, const std::string& key, std::vector<attribute>& attributes, int index);
// The modifier's value (× 100 unless flat) in the skill-stat colour.
void setModifier(TextArguments& arguments, const std::string& key, const attributeModifier& m);

// "LV: <level>"
std::string charLvToString(const Stats& stats);
// "Lv <level> <name>" in the level's colour.
std::string charNameText(const Stats& stats);
template <class TextElement>
void charNameToString(TextElement& element, const Stats& stats) {
  element.setText(charNameText(stats));
}
// "<affinity word>: <points>" in red below 0, else green.
std::string relationLine(std::string_view word, int points);
template <LocalTextTarget T>
void charRelationShipToString(T* element, const Stats& stats, int points) {
  setLocalOnText("stat", "emopoint",
                 [handle = engine::Handle<T>(element), name = charNameText(stats), points](const std::string& word) {
                   T* target = handle.get();
                   if (!target) return;
                   target->setText(name + "\n" + relationLine(word, points));
                 });
}
// "+" or "-" by the item's own amount, its name, "x" and the amount's size.
std::string thingToString(const Things& item, std::int64_t amount);

// One character of a typed text. Tags collect in `buffer` and go out whole: a
// sprite tag when its closing bracket arrives, a coloured span when its
// closing "</color>" is complete. "*" asks for a new line instead of
// printing. True when something was appended to the element.
bool printACharInto(char c, std::string& buffer, std::string& appended, refBool& nextLine);
template <class TextElement>
bool printAChar(char c, std::string& buffer, TextElement& element, refBool& nextLine) {
  std::string appended;
  if (!printACharInto(c, buffer, appended, nextLine)) return false;
  element.setText(element.text() + appended);
  return true;
}

}  // namespace StaticTool
