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

// The names a source gives at file scope or in an anonymous namespace, each
// with what it stands for: types, functions, variables and constants written
// from the line's start (the layout every source follows) and macros stand
// for something of their own (the source's path); a using-declaration, type
// alias or namespace alias stands for the name it takes ("using a::b;" and
// "using b = a::b;" alike), since two sources may repeat the same one
// ("using testing_support::en;") but not name two things alike.
std::map<std::string, std::string> ownNames(const std::string& text, const std::string& path) {
  static const std::regex type(R"(^(?:struct|class|union|enum(?: class)?)\s+(\w+)\s*(?:final\s*)?[:{])");
  static const std::regex entity(R"(^[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*[({=\[])");
  static const std::regex macro(R"(^#define\s+(\w+))");
  static const std::regex alias(R"(^(?:using|namespace)\s+(\w+)\s*=\s*([^;]+);)");
  static const std::regex declaration(R"(^using\s+(?:typename\s+)?([\w:]*::(\w+))\s*;)");
  static const std::regex opens(R"(^(?:inline\s+)?namespace(\s+[\w:]+)?\s*\{)");
  static const std::regex skipped(R"(^(?:TEST|TEST_F|TEST_P|TYPED_TEST|INSTANTIATE_|MATCHER|using|namespace)\b)"
                                  R"(|^(?:template|static_assert|return|extern)\b)");
  std::map<std::string, std::string> names;
  std::vector<bool> named;  // each open namespace: true for a named one
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, macro)) {
      names[m[1]] = path;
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
    if (!named.empty() && named.back()) continue;
    if (std::regex_search(line, m, alias)) {
      names[m[1]] = "= " + m[2].str();
    } else if (std::regex_search(line, m, declaration)) {
      names[m[2]] = "= " + m[1].str();
    } else if (std::regex_search(line, skipped)) {
      continue;
    } else if (std::regex_search(line, m, type) || std::regex_search(line, m, entity)) {
      if (m[1] != "operator") names[m[1]] = path;
    }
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
      R"(using C = attributeCate;)",
      R"(namespace fs = std::filesystem;)",
      R"(using namespace testing_support;)",
      R"(}  // namespace)",
      R"(namespace testing_support {)",
      R"(int shared(int);)",
      R"(}  // namespace testing_support)",
      R"(static int fileScope(int n) { return n; })",
  };
  std::string source;
  for (const std::string& line : lines) source += line + "\n";
  const std::string self = "a.cpp";
  const std::map<std::string, std::string> expected = {
      {"SHOT_DIR", self}, {"kWidth", self}, {"kCases", self},   {"Foe", self},
      {"Listener", self}, {"Step", self},   {"en", self},       {"pixelsOf", self},
      {"walker", self},   {"fileScope", self}, {"Color", "= engine::Color"}, {"C", "= attributeCate"},
      {"fs", "= std::filesystem"},
  };
  EXPECT_EQ(ownNames(source, self), expected);
}

TEST(TestSourcesTest, NoTwoTestSourcesDefineAHelperOfTheSameName) {
  // name -> what it stands for -> the sources that give it so
  std::map<std::string, std::map<std::string, std::vector<std::string>>> definedIn;
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "tests")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), kSourceRoot).generic_string();
    if (relative == "tests/support/InstallArt.cpp") continue;  // a program of its own
    ++sources;
    for (const auto& [name, meaning] : ownNames(engine::files::readAll(entry.path()).value_or(""), relative))
      definedIn[name][meaning].push_back(relative);
  }
  EXPECT_GT(sources, 100);
  for (const auto& [name, meanings] : definedIn) {
    std::vector<std::string> files;
    for (const auto& [meaning, in] : meanings) files.insert(files.end(), in.begin(), in.end());
    EXPECT_EQ(meanings.size(), 1u) << "\"" << name << "\" is given by " << testing::PrintToString(files)
                                   << ": give each its own name, or share one in tests/support";
  }
}

}  // namespace
