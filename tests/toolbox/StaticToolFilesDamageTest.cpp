// Record files as a damaged disk or a hand edit leaves them: numbers that do
// not fit their fields, things at the path that are no files, files too large
// to be saves, streams that inflate without bound, and the temporary files of
// interrupted saves.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "toolbox/StaticTool.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::files::writeAll;

enum class sect : std::int32_t { none = 0, sword = 1 };

struct tallyRecord {
  std::int32_t level = 7;
  std::int64_t gold = 100;
  std::uint32_t seed = 9;
  float ratio = 0.5f;
  bool retired = false;
  sect school = sect::sword;
  std::vector<std::int32_t> slots{1, 2};
  std::map<std::string, std::int32_t> flags{{"tutorial", 1}};
  bool operator==(const tallyRecord&) const = default;
};
RECORD_JSON(tallyRecord, level, gold, seed, ratio, retired, school, slots, flags)

// A data folder and a content folder of their own, with the record-size
// setting in the content folder.
class DamagedRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousData_ = engine::DataFolder::path();
    previousContent_ = engine::ContentFolder::path();
    engine::DataFolder::set(data());
    engine::ContentFolder::set(content());
    fs::create_directories(data());
    fs::create_directories(content() / "settings");
    StaticTool::resetMaxRecordBytes();
  }
  void TearDown() override {
    engine::DataFolder::set(previousData_);
    engine::ContentFolder::set(previousContent_);
    StaticTool::resetMaxRecordBytes();
  }
  fs::path data() const { return folder.path() / "data"; }
  fs::path content() const { return folder.path() / "content"; }
  void setLimit(const std::string& settingsText) {
    ASSERT_TRUE(writeAll(StaticTool::recordSettingsFile(), settingsText));
    StaticTool::resetMaxRecordBytes();
  }
  // Loads "save0/damaged" and expects a refusal: false, the record as it was,
  // one error line naming the file and holding `reason`.
  void expectRefused(bool compression, const std::string& reason) {
    LogCapture log;
    tallyRecord record;
    record.level = 3;
    const tallyRecord before = record;
    bool loaded = true;
    EXPECT_NO_THROW(loaded = StaticTool::LoadJson(record, "save0", "damaged", compression, false));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(record, before);
    const auto errors = log.lines(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Failed to load JSON from " + (data() / "save0" / "damaged").string() + ": "),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
  }
  void writeDamaged(const std::string& bytes) {
    fs::create_directories(data() / "save0");
    ASSERT_TRUE(writeAll(data() / "save0" / "damaged", bytes));
  }

  testing_support::TempFolder folder;

 private:
  fs::path previousData_;
  fs::path previousContent_;
};

TEST_F(DamagedRecordTest, NumbersThatDoNotFitTheirFieldFailTheWholeLoad) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"level":1e300})", "field \"level\": 1e+300 does not fit a 32-bit integer"},
      {R"({"level":1099511627776})", "field \"level\": 1099511627776 does not fit a 32-bit integer"},
      {R"({"level":18446744073709551616})", "does not fit a 32-bit integer"},
      {R"({"level":18446744073709551615})", "does not fit a 32-bit integer"},
      {R"({"level":2147483648})", "does not fit a 32-bit integer"},
      {R"({"level":-2147483649})", "does not fit a 32-bit integer"},
      {R"({"level":3.7})", "field \"level\": 3.7 does not fit a 32-bit integer"},
      {R"({"level":true})", "field \"level\": expected a 32-bit integer, found boolean"},
      {R"({"level":"5"})", "expected a 32-bit integer, found string"},
      {R"({"level":null})", "expected a 32-bit integer, found null"},
      {R"({"gold":1e30})", "field \"gold\": 1e+30 does not fit a 64-bit integer"},
      {R"({"gold":9223372036854775808})", "does not fit a 64-bit integer"},
      {R"({"gold":9.3e18})", "does not fit a 64-bit integer"},
      {R"({"gold":0.5})", "does not fit a 64-bit integer"},
      {R"({"seed":-1})", "field \"seed\": -1 does not fit an unsigned 32-bit integer"},
      {R"({"seed":4294967296})", "does not fit an unsigned 32-bit integer"},
      {R"({"ratio":1e39})", "field \"ratio\": 1e+39 does not fit a single-precision number"},
      {R"({"ratio":-3.5e38})", "does not fit a single-precision number"},
      {R"({"ratio":false})", "field \"ratio\": expected a number, found boolean"},
      {R"({"retired":1})", "field \"retired\": expected true or false, found number"},
      {R"({"retired":"true"})", "expected true or false, found string"},
      {R"({"school":2.5})", "field \"school\": 2.5 does not fit a 32-bit integer"},
      {R"({"school":4294967296})", "does not fit a 32-bit integer"},
      {R"({"slots":[1,1e300]})", "field \"slots\": [1]: 1e+300 does not fit a 32-bit integer"},
      {R"({"slots":[true]})", "field \"slots\": [0]: expected a 32-bit integer, found boolean"},
      {R"({"slots":{"a":1}})", "field \"slots\": expected an array, found object"},
      {R"({"flags":{"gift":4294967296}})", "field \"flags\": [\"gift\"]: 4294967296 does not fit a 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The damaged member comes last, after members that would have loaded.
    writeDamaged(std::string(R"({"level":50,"retired":true,)") + (c.json + 1));
    expectRefused(false, c.reason);
  }
}

TEST_F(DamagedRecordTest, NumbersThatFitExactlyStillLoad) {
  struct Case {
    const char* json;
    tallyRecord expected;
  };
  const auto with = [](auto change) {
    tallyRecord record;
    change(record);
    return record;
  };
  const Case cases[] = {
      {R"({"level":3.0})", with([](tallyRecord& r) { r.level = 3; })},
      {R"({"level":1e2})", with([](tallyRecord& r) { r.level = 100; })},
      {R"({"level":2147483647})", with([](tallyRecord& r) { r.level = 2147483647; })},
      {R"({"level":-2147483648})", with([](tallyRecord& r) { r.level = -2147483647 - 1; })},
      {R"({"gold":9223372036854775807})", with([](tallyRecord& r) { r.gold = 9223372036854775807LL; })},
      {R"({"gold":-9223372036854775808})", with([](tallyRecord& r) { r.gold = -9223372036854775807LL - 1; })},
      {R"({"gold":-9.2e18})", with([](tallyRecord& r) { r.gold = -9200000000000000000LL; })},
      {R"({"seed":4294967295})", with([](tallyRecord& r) { r.seed = 4294967295u; })},
      {R"({"ratio":3.4e38})", with([](tallyRecord& r) { r.ratio = 3.4e38f; })},
      {R"({"ratio":18446744073709551615})", with([](tallyRecord& r) { r.ratio = 18446744073709551615.0f; })},
      {R"({"ratio":null})", with([](tallyRecord&) {})},
      {R"({"retired":true,"school":0})", with([](tallyRecord& r) { r.retired = true, r.school = sect::none; })},
      {R"({"slots":[],"flags":{}})", with([](tallyRecord& r) { r.slots.clear(), r.flags.clear(); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    writeDamaged(c.json);
    LogCapture log;
    tallyRecord record;
    EXPECT_TRUE(StaticTool::LoadJson(record, "save0", "damaged", false, false));
    EXPECT_EQ(record, c.expected);
    EXPECT_TRUE(log.lines(LogLevel::error).empty());
  }
}

TEST_F(DamagedRecordTest, OnlyRegularFilesAreRead) {
  const fs::path path = data() / "save0" / "damaged";
  fs::create_directories(path / "inside");
  expectRefused(false, "it is a folder");

  fs::remove_all(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // A pipe is refused at once; were the loader to wait for a writer, this
  // opens one so that the test ends and reports it.
  auto load = std::async(std::launch::async, [&] { expectRefused(false, "it is a pipe"); });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the load waited on the pipe";
    const int writer = ::open(path.c_str(), O_WRONLY);
    if (writer >= 0) ::close(writer);
  }
  load.get();

  fs::remove(path);
  fs::create_symlink("/dev/zero", path);
  expectRefused(false, "it is a device");
}

TEST_F(DamagedRecordTest, FilesAboveTheSizeLimitAreRefusedUnread) {
  EXPECT_EQ(StaticTool::maxRecordBytes(), StaticTool::defaultMaxRecordBytes);
  // A sparse file just past the default limit: refused from its size alone.
  writeDamaged("{}");
  fs::resize_file(data() / "save0" / "damaged", StaticTool::defaultMaxRecordBytes + 1);
  expectRefused(false, "it is larger than the limit of " + std::to_string(StaticTool::defaultMaxRecordBytes));

  setLimit(R"({"maxRecordBytes": 4096})");
  EXPECT_EQ(StaticTool::maxRecordBytes(), 4096u);
  writeDamaged(R"({"level":5,"name":")" + std::string(5000, 'x') + "\"}");
  expectRefused(false, "it is larger than the limit of 4096 bytes");
  writeDamaged(R"({"level":5})");
  tallyRecord record;
  EXPECT_TRUE(StaticTool::LoadJson(record, "save0", "damaged", false, false));
  EXPECT_EQ(record.level, 5);
}

TEST_F(DamagedRecordTest, CompressedFilesInflateOnlyUpToTheLimit) {
  setLimit(R"({"maxRecordBytes": 65536})");
  // 40 KB of Base64 that would inflate to 4 MB of brackets.
  const auto bomb = engine::codecs::gzipCompress(std::string(4 * 1024 * 1024, '['));
  ASSERT_TRUE(bomb.ok());
  writeDamaged(engine::codecs::base64Encode(bomb.bytes));
  ASSERT_LT(fs::file_size(data() / "save0" / "damaged"), 65536u);
  expectRefused(true, "gzip stream expands to more than 65536 bytes");

  // Within the limit, but nested past any record.
  const auto deep = engine::codecs::gzipCompress(std::string(20000, '[') + std::string(20000, ']'));
  writeDamaged(engine::codecs::base64Encode(deep.bytes));
  expectRefused(true, "JSON nested deeper than 256 levels");
}

TEST_F(DamagedRecordTest, ARecordTheLoaderWouldRefuseIsNotWritten) {
  ASSERT_TRUE(StaticTool::SaveJson(tallyRecord{}, "save0", "profile.json", true, false));
  const std::string old = engine::files::readAll(data() / "save0" / "profile.json").value();
  setLimit(R"({"maxRecordBytes": 2048})");
  tallyRecord large;
  large.slots.assign(1000, 123456);
  LogCapture log;
  EXPECT_FALSE(StaticTool::SaveJson(large, "save0", "profile.json", true, false));
  EXPECT_TRUE(log.contains("Failed to save JSON to " + (data() / "save0" / "profile.json").string() +
                           ": the JSON text is "));
  EXPECT_TRUE(log.contains("more than the limit of 2048"));
  EXPECT_EQ(engine::files::readAll(data() / "save0" / "profile.json").value(), old);
}

TEST_F(DamagedRecordTest, AMalformedSizeSettingIsReportedAndTheDefaultHolds) {
  for (const char* setting : {"[1]", "{\"maxRecordBytes\": -5}", "{\"maxRecordBytes\": 0}", "{\"maxRecordBytes\": 1.5}",
                              "{\"maxRecordBytes\": \"big\"}", "not json"}) {
    SCOPED_TRACE(setting);
    setLimit(setting);
    LogCapture log;
    EXPECT_EQ(StaticTool::maxRecordBytes(), StaticTool::defaultMaxRecordBytes);
    EXPECT_EQ(log.lines(LogLevel::error).size(), 1u);
    EXPECT_TRUE(log.contains("Record file setting " + StaticTool::recordSettingsFile().string()));
  }
  setLimit("{}");
  LogCapture log;
  EXPECT_EQ(StaticTool::maxRecordBytes(), StaticTool::defaultMaxRecordBytes);
  EXPECT_TRUE(log.lines(LogLevel::error).empty());
}

TEST_F(DamagedRecordTest, StaleTemporaryFilesOfTheGamesOwnFilesAreRemoved) {
  const std::vector<std::string> stale = {"preferences.json.tmp", "RemoteConfigCache.json.tmp",
                                          "save0/manifest.json.tmp", "save1/profile.20261230114500123.json.tmp",
                                          "save2/world.20261230114500123.json.tmp"};
  const std::vector<std::string> kept = {"preferences.json",          "notes.tmp",
                                         "save0/manifest.json",       "save0/other.json.tmp",
                                         "save1/profile.json",        "char/save0/0/Cscriptable.txt.tmp",
                                         "save1/deeper/manifest.json.tmp", "elsewhere/manifest.json.tmp"};
  for (const auto& name : stale) {
    fs::create_directories((data() / name).parent_path());
    ASSERT_TRUE(writeAll(data() / name, "partial"));
  }
  for (const auto& name : kept) {
    fs::create_directories((data() / name).parent_path());
    ASSERT_TRUE(writeAll(data() / name, "keep"));
  }
  // A folder and a link under a temporary's name are not the game's files.
  fs::create_directories(data() / "save2" / "manifest.json.tmp" / "inside");
  ASSERT_TRUE(writeAll(folder.path() / "outside", "keep"));
  fs::create_symlink(folder.path() / "outside", data() / "save1" / "manifest.json.tmp");

  LogCapture log;
  StaticTool::removeStaleTemporaryFiles();
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(data() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(data() / name)) << name;
  EXPECT_TRUE(fs::is_directory(data() / "save2" / "manifest.json.tmp" / "inside"));
  EXPECT_TRUE(fs::is_symlink(data() / "save1" / "manifest.json.tmp"));
  EXPECT_TRUE(fs::exists(folder.path() / "outside"));
  EXPECT_EQ(log.count("🧹 Removed a temporary file left by an interrupted save: "), 5);
}

TEST(NameMatchTest, StarStandsForAnyRunOfCharacters) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"save*", "save", true},           {"save*", "save12", true},
      {"save*", "slot", false},          {"profile.*.json.tmp", "profile.1.json.tmp", true},
      {"profile.*.json.tmp", "profile..json.tmp", true}, {"profile.*.json.tmp", "profile.1.json", false},
      {"profile.*.json.tmp", "profile.a.json.tmp.tmp", false}, {"*.tmp", "a.tmp.tmp", true},
      {"a*b*c", "aXbYbZc", true},        {"a*b*c", "aXbYbZ", false},
      {"exact.json", "exact.json", true}, {"exact.json", "exact.jsonx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::files::matchesName(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

}  // namespace
