/*
 * Turns the innate-trait list into templates and gives up the whole list at its first fault. load
 * runs readAll inside readOrEmpty, which turns a contentError into a report and an empty result.
 * readAll checks each entry as it reads it and then the list as a whole: order, length and the
 * ranks among the offered traits.
 */
#include "model/InnateContent.h"

#include <map>
#include <set>

#include "model/ContentReader.h"

namespace innateContent {
namespace {

innateTrait readTrait(const contentEntry& e, const std::set<std::string>& statKeys) {
  innateTrait t;
  t.index = e.getInt("index");
  t.traitName = e.getString("traitName");
  if (!statKeys.count(t.traitName))
    e.fail("traitName", "\"" + t.traitName + "\" has no entry in " + contentFiles::englishTableFile("stat"));
  t.rank = e.getInt("rank");
  if (t.rank < 0 || t.rank > highestRank) e.fail("rank", "must be 0 to 4, found " + std::to_string(t.rank));
  const nlohmann::json& list = e.member("traits");
  if (!list.is_array() || list.empty()) e.fail("traits", "expected a list of at least one modifier");
  for (int n = 0; n < static_cast<int>(list.size()); ++n) {
    // Each modifier is read as a nested entry, so a fault names its place in the list, such as
    // traits[2].
    const contentEntry m = e.nested("traits", n, list[static_cast<size_t>(n)]);
    t.traits.push_back(makeModifier(m.getFloat("value"), m.getCategory("cType"), m.getModifierType("mtype")));
  }
  return t;
}

std::vector<innateTrait> readAll(const std::filesystem::path& folder) {
  const nlohmann::json list = contentFiles::readList(folder, innateFile);
  const std::set<std::string> statKeys = contentFiles::englishKeys(folder, "stat");
  std::vector<innateTrait> traits;
  std::map<int, int> seen;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    const contentEntry e(innateFile, p, list[static_cast<size_t>(p)]);
    innateTrait t = readTrait(e, statKeys);
    // Checked before the order, so a repeated index is reported with the entry that already has it
    // rather than as out of order.
    if (const auto it = seen.find(t.index); it != seen.end())
      e.fail("index", "duplicate index " + std::to_string(t.index) + " (entry " + std::to_string(it->second) + " has it too)");
    seen[t.index] = p;
    traits.push_back(std::move(t));
  }
  // From here on the position in the list and the index are the same number.
  for (int p = 0; p < static_cast<int>(traits.size()); ++p)
    if (traits[static_cast<size_t>(p)].index != p)
      throw contentError(innateFile, "entry " + std::to_string(p),
                         "index " + std::to_string(traits[static_cast<size_t>(p)].index) +
                             " is out of order: the list must run in index order (expected " + std::to_string(p) + ")");
  // Must come before the rank check, which reads the first offeredCount traits without testing the
  // length.
  if (static_cast<int>(traits.size()) < offeredCount)
    throw contentError(innateFile, "", "expected at least " + std::to_string(offeredCount) + " traits, found " +
                                           std::to_string(traits.size()));
  // Only the offered traits count here; a rank that first occurs at position 30 or later is still
  // reported as absent.
  std::set<int> offeredRanks;
  for (int p = 0; p < offeredCount; ++p) offeredRanks.insert(traits[static_cast<size_t>(p)].rank);
  for (int rank = 0; rank <= highestRank; ++rank)
    if (!offeredRanks.count(rank))
      throw contentError(innateFile, "", "no trait of rank " + std::to_string(rank) + " among the first " +
                                             std::to_string(offeredCount) + " (new characters draw every rank from them)");
  return traits;
}

}  // namespace

std::vector<innateTrait> load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  return contentFiles::readOrEmpty(faults, [&] { return readAll(contentFolder); });
}

}  // namespace innateContent
