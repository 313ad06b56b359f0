// The test sources compile in batches, several in one translation unit (see
// cmake/TestBatches.cmake), and which sources share a batch changes whenever a
// test source is added. So no two test sources may give a helper of their own
// (file scope or anonymous namespace) the same name, nor define the same
// macro: in one batch they would meet, and the build would stop on a
// redefinition that depends on nothing but the list of files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = CULTIVATION_SOURCE_DIR;

// The names a source defines for itself at file scope or in an anonymous
// namespace: types, functions, variables and constants written from the
// line's start (the layout every source follows), and its macros.
std::set<std::string> ownNames(const std::string& text) {
  static const std::regex type(R"(^(?:struct|class|union|enum(?: class)?)\s+(\w+)\s*(?:final\s*)?[:{])");
  static const std::regex entity(R"(^[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*[({=\[])");
  static const std::regex macro(R"(^#define\s+(\w+))");
  static const std::regex opens(R"(^(?:inline\s+)?namespace(\s+[\w:]+)?\s*\{)");
  static const std::regex skipped(
      R"(^(?:TEST|TEST_F|TEST_P|TYPED_TEST|INSTANTIATE_|MATCHER|using|namespace|template|static_assert|return|extern)\b)");
  std::set<std::string> names;
  std::vector<bool> named;  // each open namespace: true for a named one
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, macro)) {
      names.insert(m[1]);
      continue;
    }
    if (std::regex_search(line, m, opens)) {
      named.push_back(m[1].matched);
      continue;
    }
    if (line.starts_with("}  // namespace")) {
      if (!named.empty()) named.pop_back();
      continue;
    }
    const bool ownScope = named.empty() || !named.back();
    if (!ownScope || std::regex_search(line, skipped)) continue;
    if (std::regex_search(line, m, type) || std::regex_search(line, m, entity))
      if (m[1] != "operator") names.insert(m[1]);
  }
  return names;
}

TEST(TestSourcesTest, TheRuleSeesEachShapeOfAHelper) {
  // (Written as one string per line, so that this source itself defines none of them.)
  const std::vector<std::string> lines = {
      R"(#include "x.h")",
      R"(#define SHOT_DIR "shots")",
      R"(namespace {)",
      R"(constexpr int kWidth = 640;)",
      R"(const Case kCases[] = {)",
      R"(struct Foe : Walker {)",
      R"(class Listener {)",
      R"(enum class Step { one };)",
      R"(std::string en(const std::string& key) {)",
      R"(std::vector<std::uint32_t>* pixelsOf(Engine& e);)",
      R"(template <typename T>)",
      R"(T* walker(float x) {)",
      R"(TEST(Suite, Name) {)",
      R"(  int indented = 1;)",
      R"(using engine::Color;)",
      R"(}  // namespace)",
      R"(namespace testing_support {)",
      R"(int shared(int);)",
      R"(}  // namespace testing_support)",
      R"(static int fileScope(int n) { return n; })",
  };
  std::string source;
  for (const std::string& line : lines) source += line + "\n";
  EXPECT_EQ(ownNames(source), (std::set<std::string>{"SHOT_DIR", "kWidth", "kCases", "Foe", "Listener", "Step", "en",
                                                     "pixelsOf", "walker", "fileScope"}));
}

TEST(TestSourcesTest, NoTwoTestSourcesDefineAHelperOfTheSameName) {
  std::map<std::string, std::vector<std::string>> definedIn;
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "tests")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), kSourceRoot).generic_string();
    if (relative == "tests/support/InstallArt.cpp") continue;  // a program of its own
    ++sources;
    for (const std::string& name : ownNames(engine::files::readAll(entry.path()).value_or("")))
      definedIn[name].push_back(relative);
  }
  EXPECT_GT(sources, 100);
  for (const auto& [name, files] : definedIn)
    EXPECT_EQ(files.size(), 1u) << "\"" << name << "\" is defined by " << testing::PrintToString(files)
                                << ": give each its own name, or share one in tests/support";
}

}  // namespace
