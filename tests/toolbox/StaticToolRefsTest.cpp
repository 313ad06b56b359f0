/*
 * Stores records as files under a temporary data folder, reads them back, and checks both the
 * loaded values and the file names on disk. The fixture redirects the data folder for the length
 * of a test, so files can also be listed, copied or damaged by hand. A list load that fails leaves
 * the caller's list empty, while a single-object load that fails leaves the caller's object as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "toolbox/StaticTool.h"

namespace {

namespace fs = std::filesystem;

struct lotRecord {
  int price = 100;
  std::string item = "pill";
  // Lets EXPECT_EQ compare whole records, price and item together.
  bool operator==(const lotRecord&) const = default;
};
RECORD_JSON(lotRecord, price, item)

struct bidRecord {
  int price = 0;
};
RECORD_JSON(bidRecord, price)

class RefFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old path must be read before it is replaced, because the folder setting outlives the
    // test and TearDown puts it back.
    previous_ = engine::DataFolder::path();
    engine::DataFolder::set(folder.path());
  }
  void TearDown() override { engine::DataFolder::set(previous_); }
  // The iterator throws if the folder does not exist. Directory order is unspecified, hence the
  // sort, which goes by text: "10" comes before "2".
  std::vector<std::string> filesIn(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path() / name)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder folder;

 private:
  fs::path previous_;
};

TEST_F(RefFileTest, AListIsStoredAsNumberedFilesAndReadBackInOrder) {
  std::vector<lotRecord> lots;
  // Twelve entries reach two-digit file names. Reading in text order would give 0, 1, 10, 11, 2,
  // so the comparison below holds only for numeric order.
  for (int n = 0; n < 12; ++n) lots.push_back({n * 10, "lot" + std::to_string(n)});
  ASSERT_TRUE(StaticTool::saveAllRef(lots, "auction"));
  EXPECT_EQ(filesIn("auction").size(), 12u);
  // The stale entry shows that a load replaces the list and does not append to it.
  std::vector<lotRecord> loaded{{1, "stale"}};
  ASSERT_TRUE(StaticTool::loadAllRef(loaded, "auction"));
  EXPECT_EQ(loaded, lots);

  // A shorter list leaves no files of the longer one behind.
  const std::vector<lotRecord> three(lots.begin(), lots.begin() + 3);
  ASSERT_TRUE(StaticTool::saveAllRef(three, "auction"));
  EXPECT_EQ(filesIn("auction"), (std::vector<std::string>{"0", "1", "2"}));
  ASSERT_TRUE(StaticTool::loadAllRef(loaded, "auction"));
  EXPECT_EQ(loaded, three);
}

TEST_F(RefFileTest, MissingFolderOrNoFileGivesFalseAndAnEmptyList) {
  std::vector<lotRecord> loaded{{1, "stale"}};
  EXPECT_FALSE(StaticTool::loadAllRef(loaded, "nothing"));
  EXPECT_TRUE(loaded.empty());
  fs::create_directories(folder.path() / "empty");
  loaded = {{1, "stale"}};
  EXPECT_FALSE(StaticTool::loadAllRef(loaded, "empty"));
  EXPECT_TRUE(loaded.empty());
}

TEST_F(RefFileTest, OneObjectPerFolder) {
  ASSERT_TRUE(StaticTool::saveRef(lotRecord{5, "sword"}, "chest", "old"));
  // Saving under a second name drops the first file, so the folder holds one object at a time.
  ASSERT_TRUE(StaticTool::saveRef(lotRecord{7, "bow"}, "chest", "new"));
  EXPECT_EQ(filesIn("chest"), (std::vector<std::string>{"new"}));
  lotRecord loaded;
  ASSERT_TRUE(StaticTool::loadRef(loaded, "chest", "new"));
  EXPECT_EQ(loaded, (lotRecord{7, "bow"}));
  lotRecord untouched{1, "kept"};
  EXPECT_FALSE(StaticTool::loadRef(untouched, "chest", "old"));
  EXPECT_EQ(untouched, (lotRecord{1, "kept"}));
}

TEST_F(RefFileTest, AnotherTypeOrADamagedFileIsRefused) {
  ASSERT_TRUE(StaticTool::saveRef(bidRecord{9}, "chest", "bid"));
  engine::LogCapture log;
  lotRecord untouched{1, "kept"};
  EXPECT_FALSE(StaticTool::loadRef(untouched, "chest", "bid"));
  EXPECT_TRUE(log.contains("holds bidRecord, not lotRecord"));
  EXPECT_EQ(untouched, (lotRecord{1, "kept"}));

  ASSERT_TRUE(StaticTool::saveAllRef(std::vector<lotRecord>{{1, "a"}, {2, "b"}}, "mixed"));
  ASSERT_TRUE(StaticTool::saveRef(bidRecord{9}, "other", "bid"));
  // The saved list uses files 0 and 1, so the foreign file continues the numbering as 2. One bad
  // file fails the whole load, and the two good records are not kept.
  fs::copy_file(folder.path() / "other" / "bid", folder.path() / "mixed" / "2");
  std::vector<lotRecord> loaded{{1, "stale"}};
  EXPECT_FALSE(StaticTool::loadAllRef(loaded, "mixed"));
  EXPECT_TRUE(loaded.empty());

  // In order: an empty file, JSON cut off early, a price of the wrong kind, no type name, and an
  // array in place of an object.
  for (const char* damaged : {"", "{\"type\":\"lotRecord\"", "{\"type\":\"lotRecord\",\"value\":{\"price\":\"x\"}}",
                              "{\"value\":{}}", "[1]"}) {
    ASSERT_TRUE(engine::files::writeAll(folder.path() / "chest" / "lot", damaged));
    // Cleared for each case, so the count below means exactly one error line per damaged file.
    log.clear();
    EXPECT_FALSE(StaticTool::loadRef(untouched, "chest", "lot")) << damaged;
    EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 1u) << damaged;
    EXPECT_EQ(untouched, (lotRecord{1, "kept"}));
  }
}

TEST_F(RefFileTest, NamesOutsideTheFolderAreRefused) {
  engine::LogCapture log;
  EXPECT_FALSE(StaticTool::saveRef(lotRecord{}, "", "x"));
  EXPECT_FALSE(StaticTool::saveRef(lotRecord{}, "../away", "x"));
  EXPECT_FALSE(StaticTool::saveRef(lotRecord{}, "chest", "../x"));
  EXPECT_FALSE(StaticTool::saveAllRef(std::vector<lotRecord>{{}}, ".."));
  lotRecord record;
  EXPECT_FALSE(StaticTool::loadRef(record, "chest", "../x"));
  // One line for each of the five calls above, loads included.
  EXPECT_EQ(log.count("Refused"), 5);
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "away"));
}

}  // namespace
