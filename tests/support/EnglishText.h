#pragma once
// What the window and panel tests read back of the current string tables:
// the English text of a key, and a text in a colour's markup.

#include <string>

#include "engine/core/StringTables.h"
#include "toolbox/StaticToolFormat.h"

namespace testing_support {

// The current tables' text of the key in the table (loaded first), or
// "<key>" when the table has none.
inline std::string en(const std::string& table, const std::string& key) {
  engine::StringTables* strings = engine::StringTables::current();
  strings->loadNow(table);
  return strings->findEntry(table, key).value_or("<" + key + ">");
}
// The same in the interface's table, "UI".
inline std::string en(const std::string& key) { return en("UI", key); }

// The text in the colour's markup, as the panels write it.
inline std::string c(const std::string& text, const std::string& colour) { return StaticTool::coloring(text, colour); }

}  // namespace testing_support
