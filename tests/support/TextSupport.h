#pragma once
// What the text lookup tests share: English string tables written to a temp
// folder, and a stand-in for a text widget.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StringTables.h"

namespace testing_support {

// String tables with English only under `folder`/loc, one file per table
// (name, JSON object), made current; no table is loaded yet.
inline std::unique_ptr<engine::StringTables> englishStringTables(
    const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& tables) {
  const auto en = folder / "loc" / "en";
  std::filesystem::create_directories(en);
  std::ofstream(folder / "loc" / "locales.json") << R"([{"code": "en"}])";
  for (const auto& [name, json] : tables) std::ofstream(en / (name + ".json")) << json;
  auto strings = std::make_unique<engine::StringTables>(folder / "loc");
  strings->makeCurrent();
  return strings;
}

// A stand-in for a text widget: shows what the lookups write.
class ShownText : public engine::Component {
 public:
  void setText(const std::string& value) {
    text = value;
    ++writes;
  }
  std::string text;
  int writes = 0;
};

}  // namespace testing_support
