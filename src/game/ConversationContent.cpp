/*
 * Turns the small talk file into two lists of talks, one for each kind, and checks every line key
 * against the English table on the way. The reading gives up at the first fault, so a talk is kept
 * only with all its lines known. The public entry point wraps that reading and hands back empty
 * lists in place of a half-filled result.
 */
#include "game/ConversationContent.h"

#include <set>

#include "model/ContentReader.h"

namespace conversationContent {
namespace {

npcConversation readTalk(const contentEntry& e, const std::set<std::string>& lineKeys) {
  const nlohmann::json& lines = e.member("conversation");
  // The type is tested before the size, since size() also answers for a value that is no list (1
  // for a text).
  if (!lines.is_array() || static_cast<int>(lines.size()) < leastLines)
    e.fail("conversation", "expected a list of at least " + std::to_string(leastLines) + " line keys");
  npcConversation talk;
  for (const nlohmann::json& line : lines) {
    if (!line.is_string()) e.fail("conversation", "expected line keys (texts), found " + line.dump());
    const std::string key = line.get<std::string>();
    if (!lineKeys.count(key))
      e.fail("conversation", "\"" + key + "\" has no entry in " + contentFiles::englishTableFile(lineTable));
    talk.conversation.push_back(key);
  }
  return talk;
}

talks readAll(const std::filesystem::path& folder) {
  const nlohmann::json list = contentFiles::readList(folder, conversationFile);
  // Read once here and shared by all entries, so the table is not opened again for each talk.
  const std::set<std::string> lineKeys = contentFiles::englishKeys(folder, lineTable);
  talks all;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    const contentEntry e(conversationFile, p, list[static_cast<size_t>(p)]);
    const std::string kind = e.getString("kind");
    if (kind == "positive")
      all.positive.push_back(readTalk(e, lineKeys));
    else if (kind == "negative")
      all.negative.push_back(readTalk(e, lineKeys));
    else
      e.fail("kind", "expected \"positive\" or \"negative\", found \"" + kind + "\"");
  }
  // Counted after the whole list is read: two positive and five negative talks fail here, as 2 is
  // below leastPerKind (3).
  for (const auto& [name, count] : {std::pair{"positive", all.positive.size()}, std::pair{"negative", all.negative.size()}})
    if (static_cast<int>(count) < leastPerKind)
      throw contentError(conversationFile, "", "expected at least " + std::to_string(leastPerKind) + " " + name +
                                                   " talks, found " + std::to_string(count));
  return all;
}

}  // namespace

talks load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  return contentFiles::readOrEmpty(faults, [&] { return readAll(contentFolder); });
}

}  // namespace conversationContent
