// The README and the docs/ pages read against the tree and the code: the
// folders, files and pages they name exist, the flags they list are the ones
// `--help` gives, the keys they name are keys the game reads, the layout
// names every game folder there is, and the README's first screen says what
// to run and what to press.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Files.h"

namespace {

const std::filesystem::path kSource = CULTIVATION_SOURCE_DIR;

std::string readme() { return engine::files::readAll(kSource / "README.md").value_or(""); }
std::string page(const std::string& name) { return engine::files::readAll(kSource / "docs" / name).value_or(""); }

// The README and every page under docs/, by their paths from the project's root.
std::vector<std::pair<std::filesystem::path, std::string>> documents() {
  std::vector<std::pair<std::filesystem::path, std::string>> out{{"README.md", readme()}};
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "docs"))
    if (entry.path().extension() == ".md")
      out.emplace_back(std::filesystem::relative(entry.path(), kSource), engine::files::readAll(entry.path()).value_or(""));
  return out;
}

// Every text of the game's sources, one after the other.
const std::string& allSources() {
  static const std::string all = [] {
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "src"))
      if (entry.is_regular_file()) text += engine::files::readAll(entry.path()).value_or("");
    return text;
  }();
  return all;
}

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
  const std::set<std::string> listed = matches(section(page("flags.md"), "## Flags"), flag);
  const std::set<std::string> offered = matches(helpText(), flag);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed, offered);
}

TEST(ReadmeTest, EveryFileAndFolderItNamesExists) {
  // Paths from the project's root; placeholders ("<folder>", "*") are skipped.
  const std::regex path(R"(\b(?:src|data|tests|scripts|bench|cmake|docs)/[A-Za-z0-9_./-]*)");
  int checked = 0;
  for (const auto& [file, text] : documents()) {
    for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
      std::string name = it->str();
      const size_t at = static_cast<size_t>(it->position());
      const size_t after = at + name.size();
      if (at > 0 && (text[at - 1] == '/' || text[at - 1] == '.')) continue;  // inside a longer path (build/bench/...)
      if (after < text.size() && (text[after] == '<' || text[after] == '*')) continue;
      if (name == "data/maps/x.tmj") continue;  // the made-up map of an example log line
      while (!name.empty() && (name.back() == '.' || name.back() == ',')) name.pop_back();
      EXPECT_TRUE(std::filesystem::exists(kSource / name)) << name << " in " << file;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}

TEST(ReadmeTest, EveryPageAndPictureItLinksExists) {
  const std::regex link(R"(\]\(([^)#\s]+)\))");
  int checked = 0;
  for (const auto& [file, text] : documents())
    for (const std::string& target : matches(text, link, 1)) {
      if (target.rfind("http", 0) == 0) continue;
      EXPECT_TRUE(std::filesystem::exists(kSource / file.parent_path() / target)) << target << " linked from " << file;
      ++checked;
    }
  EXPECT_GE(checked, 6) << "the README links its picture and the docs pages";
}

// The key names of a table's first column ("A/D, ←/→", "Space (held)", "1, 2, 3 / Enter").
std::set<std::string> keysOfTable(const std::string& text) {
  std::set<std::string> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("| ", 0) != 0 || line.rfind("| key", 0) == 0) continue;
    std::string cell = line.substr(2, line.find(" |", 2) - 2);
    if (cell == "left click") {
      keys.insert("mouse");
      continue;
    }
    if (const size_t arrows = cell.find("arrow keys"); arrows != std::string::npos) {
      cell.replace(arrows, 10, "← → ↑ ↓");
    }
    for (const std::string& word : matches(cell, std::regex(R"([A-Za-z0-9]+|←|→|↑|↓)")))
      if (word != "held") keys.insert(word);
  }
  return keys;
}

// The engine's name of a key as the tables write it.
std::string engineKey(const std::string& shown) {
  static const std::map<std::string, std::string> named = {
      {"Space", "space"}, {"Enter", "enter"}, {"Escape", "escape"}, {"Tab", "tab"}, {"Delete", "deleteKey"},
      {"←", "left"}, {"→", "right"}, {"↑", "up"}, {"↓", "down"}, {"mouse", ""}};
  if (const auto it = named.find(shown); it != named.end()) return it->second;
  // The number keys are read as the first one plus an offset.
  if (shown.size() == 1 && std::isdigit(static_cast<unsigned char>(shown[0]))) return "alpha1";
  if (shown.size() == 1 && std::isalpha(static_cast<unsigned char>(shown[0])))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(shown[0]))));
  return "?" + shown;
}

TEST(ReadmeTest, TheKeysItNamesAreKeysTheGameReads) {
  const std::set<std::string> keys = keysOfTable(section(readme(), "## Keys"));
  ASSERT_GE(keys.size(), 15u) << "the README's key table";
  EXPECT_EQ(keys, keysOfTable(section(page("playing.md"), "## Keys"))) << "the README and the playing page name the same keys";
  const std::set<std::string> read = matches(allSources(), std::regex(R"(Key::([A-Za-z0-9]+)\b)"), 1);
  for (const std::string& key : keys) {
    const std::string name = engineKey(key);
    if (name.empty()) {
      EXPECT_NE(allSources().find("MouseButtonDown(0)"), std::string::npos) << "the left click";
      continue;
    }
    EXPECT_TRUE(read.count(name)) << key << " (Key::" << name << ") is read nowhere";
  }
}

TEST(ReadmeTest, ItsFirstScreenSaysWhatToRunAndWhatToPress) {
  std::istringstream lines(readme());
  std::string first;
  std::string line;
  for (int n = 0; n < 50 && std::getline(lines, line); ++n) first += line + "\n";
  EXPECT_EQ(first.rfind("# Cultivation\n", 0), 0u);
  EXPECT_NE(first.find("bash scripts/play.sh"), std::string::npos) << "the command that starts the game";
  EXPECT_NE(first.find("bash scripts/test.sh"), std::string::npos) << "the command that runs the tests";
  EXPECT_NE(first.find("!["), std::string::npos) << "a picture of the game";
  for (const char* key : {"Enter", "Space", "Tab"}) EXPECT_NE(first.find(key), std::string::npos) << key;
  EXPECT_LT(readme().size(), 8000u) << "the long reference lives in docs/";
}

TEST(ReadmeTest, TheLayoutNamesEveryFolderThereIsAndNoOther) {
  const std::string layout = section(page("development.md"), "## Layout");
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
