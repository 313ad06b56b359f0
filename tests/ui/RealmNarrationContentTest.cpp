// The realm narrations' content file read from a temp content folder: the
// shipped one loads, and each fault names the file and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "support/TestSupport.h"
#include "ui/RealmNarrationContent.h"

namespace {

// Builds the JSON text with consecutive realm numbers and one line key for each realm: realms(2,
// 3) gives realms 3 and 4, both with the line "a". The comma goes before each entry but the first,
// so a count of 0 gives a valid empty list.
std::string realms(int count, int firstRealm = 1, const std::string& key = "a") {
  std::string list = "[";
  for (int n = 0; n < count; ++n)
    list += std::string(n ? "," : "") + R"({"realm": )" + std::to_string(firstRealm + n) + R"(, "lines": [")" + key + R"("]})";
  return list + "]";
}

struct narrationCase {
  const char* name;
  std::string file;
  const char* fault;  // a part of the one fault, or empty for none
};

class RealmNarrationContentTest : public ::testing::TestWithParam<narrationCase> {};

TEST_P(RealmNarrationContentTest, ReadsSixRealmsOrNamesTheFault) {
  const narrationCase c = GetParam();
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "loc" / "en");
  std::filesystem::create_directories(folder.path() / "ui");
  // These two files let the key "a" resolve, so a fault can be put down to the narration file of
  // the case. Each stream is a temporary that closes at the end of its statement, so the text is
  // on disk before load() reads it.
  std::ofstream(folder.path() / "loc" / "locales.json") << R"([{"code": "en"}])";
  std::ofstream(folder.path() / "loc" / "en" / "timeline.json") << R"({"a": "A line."})";
  std::ofstream(folder.path() / "ui" / "realmNarration.json") << c.file;
  std::vector<std::string> faults;
  const std::vector<Dialog> read = realmNarrationContent::load(folder.path(), &faults);
  // The good case ends here, because the checks below read faults.front().
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.front());
    EXPECT_EQ(read.size(), 6u);
    return;
  }
  // Must be an ASSERT: front() on an empty vector is undefined. One fault is expected even for
  // "missingKey", where six realms use the same unknown key.
  ASSERT_EQ(faults.size(), 1u) << c.name;
  EXPECT_NE(faults.front().find("ui/realmNarration.json"), std::string::npos) << faults.front();
  EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
  EXPECT_TRUE(read.empty()) << "a faulty file gives no narration";
}

// "outOfOrder" has the right count but is numbered 2 to 7, so it fails on the numbers and not on
// the size.
INSTANTIATE_TEST_SUITE_P(
    Files, RealmNarrationContentTest,
    ::testing::Values(narrationCase{"good", realms(6), ""},
                      narrationCase{"missingKey", realms(6, 1, "nokey"), "\"nokey\" has no entry in loc/en/timeline.json"},
                      narrationCase{"fiveRealms", realms(5), "expected 6 realms"},
                      narrationCase{"outOfOrder", realms(6, 2), "realm"},
                      narrationCase{"noLines", R"([{"realm": 1, "lines": []}])" , "6 realms"},
                      narrationCase{"notJson", "[{", "not valid JSON"}),
    [](const ::testing::TestParamInfo<narrationCase>& info) { return std::string(info.param.name); });

TEST(RealmNarrationShippedTest, EveryRealmHasItsNarrationInTheShippedContent) {
  std::vector<std::string> faults;
  const std::vector<Dialog> read = realmNarrationContent::load(engine::ContentFolder::path(), &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
  ASSERT_EQ(read.size(), 6u);
  for (const Dialog& d : read) EXPECT_GE(d.getSize(), 1);
}

}  // namespace
