// The README read against the tree: the folders and files it names exist, the
// flags it lists are the ones `--help` gives, and its layout names every game
// folder there is.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Files.h"

namespace {

const std::filesystem::path kSource = CULTIVATION_SOURCE_DIR;

std::string readme() { return engine::files::readAll(kSource / "README.md").value_or(""); }

// The text from the heading to the next heading of the same level.
std::string section(const std::string& text, const std::string& heading) {
  const size_t start = text.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const size_t end = text.find("\n## ", start + heading.size() + 2);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern, int group = 0) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert((*it)[group]);
  return found;
}

std::string helpText() {
  std::string out;
  FILE* pipe = popen((std::string(CULTIVATION_BINARY) + " --help").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  return out;
}

// Words of a comma list in the text between two markers, "and" dropped.
std::set<std::string> listBetween(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const size_t end = text.find(to, start);
  return matches(text.substr(start + from.size(), end - start - from.size()), std::regex(R"(\b(?!and\b)([a-z]+)\b)"), 1);
}

TEST(ReadmeTest, TheFlagsItListsAreTheOnesHelpGives) {
  const std::regex flag(R"(--[a-z][a-z-]+)");
  const std::set<std::string> listed = matches(section(readme(), "## Flags"), flag);
  const std::set<std::string> offered = matches(helpText(), flag);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed, offered);
}

TEST(ReadmeTest, EveryFileAndFolderItNamesExists) {
  // Paths from the project's root; placeholders ("<folder>", "*") are skipped.
  const std::regex path(R"(\b(?:src|data|tests|scripts|bench|cmake)/[A-Za-z0-9_./-]*)");
  const std::string text = readme();
  int checked = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
    std::string name = it->str();
    const size_t at = static_cast<size_t>(it->position());
    const size_t after = at + name.size();
    if (at > 0 && (text[at - 1] == '/' || text[at - 1] == '.')) continue;  // inside a longer path (build/bench/...)
    if (after < text.size() && (text[after] == '<' || text[after] == '*')) continue;
    if (name == "data/maps/x.tmj") continue;  // the made-up map of an example log line
    while (!name.empty() && (name.back() == '.' || name.back() == ',')) name.pop_back();
    EXPECT_TRUE(std::filesystem::exists(kSource / name)) << name;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST(ReadmeTest, TheLayoutNamesEveryFolderThereIsAndNoOther) {
  const std::string layout = section(readme(), "## Layout");
  // Top folders at the start of a line, engine facilities indented under src/engine/.
  for (const std::string& top : matches(layout, std::regex(R"(\n([a-z]+/(?:[a-z]+/)?) )"), 1))
    EXPECT_TRUE(std::filesystem::is_directory(kSource / top)) << top;
  std::set<std::string> facilities;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "src" / "engine"))
    if (entry.is_directory()) facilities.insert(entry.path().filename().string() + "/");
  EXPECT_EQ(matches(layout, std::regex(R"(\n  ([a-z]+/) )"), 1), facilities);

  // The game's folders, as the layout lists them, against those under src/.
  const std::set<std::string> listed = listBetween(layout, "one folder per game subsystem:", "so far");
  std::set<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "src"))
    if (entry.is_directory()) present.insert(entry.path().filename().string());
  for (const char* notSubsystem : {"engine", "art", "app"}) present.erase(notSubsystem);
  EXPECT_EQ(listed, present) << "the layout's list of game folders is out of step with src/";
  for (const std::string& later : listBetween(layout, "the build also takes", "which have no folder yet"))
    EXPECT_FALSE(std::filesystem::exists(kSource / "src" / later)) << later << " has a folder now";
}

}  // namespace
