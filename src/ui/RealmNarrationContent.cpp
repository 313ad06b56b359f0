/*
 * Reads the narration list and turns the checked line keys of each realm into one Dialog. load
 * runs readAll through readOrEmpty, so a fault in one entry costs the whole list and callers never
 * get a partial one.
 */
#include "ui/RealmNarrationContent.h"

#include <set>

#include "model/ContentReader.h"

namespace realmNarrationContent {
namespace {

std::vector<Dialog> readAll(const std::filesystem::path& folder) {
  const nlohmann::json list = contentFiles::readList(folder, narrationFile);
  const std::set<std::string> keys = contentFiles::englishKeys(folder, lineTable);
  // The exact count and the order check below together let callers use realm - 1 as the index.
  if (static_cast<int>(list.size()) != realms)
    throw contentError(narrationFile, "", "expected " + std::to_string(realms) + " realms, found " + std::to_string(list.size()));
  std::vector<Dialog> all;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    const contentEntry e(narrationFile, p, list[static_cast<size_t>(p)]);
    // Entry 0 must name realm 1 and entry 1 realm 2, so a duplicate or swapped realm is a fault.
    if (e.getInt("realm") != p + 1) e.fail("realm", "expected realm " + std::to_string(p + 1) + " here: the realms go in order");
    const nlohmann::json& lines = e.member("lines");
    if (!lines.is_array() || lines.empty()) e.fail("lines", "expected a list of at least one line key");
    std::vector<std::string> keysOfRealm;
    for (const nlohmann::json& line : lines) {
      if (!line.is_string()) e.fail("lines", "expected line keys (texts), found " + line.dump());
      const std::string key = line.get<std::string>();
      // A mistyped key is reported while loading, not when the narration plays.
      if (!keys.count(key)) e.fail("lines", "\"" + key + "\" has no entry in " + contentFiles::englishTableFile(lineTable));
      keysOfRealm.push_back(key);
    }
    all.emplace_back(std::move(keysOfRealm));
  }
  return all;
}

}  // namespace

std::vector<Dialog> load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  return contentFiles::readOrEmpty(faults, [&] { return readAll(contentFolder); });
}

}  // namespace realmNarrationContent
