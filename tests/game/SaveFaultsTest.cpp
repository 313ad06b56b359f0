// Save slots under faults, with real files in a temp data folder: every way
// a slot's file can be damaged makes the slot damaged (never empty, never a
// crash), with its files left as they were and the other slots loading; a
// lost world file gives way to the older one beside it, which the next save
// keeps; a failed save leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Codecs.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/SaveFile.h"
#include "game/SaveSlotSample.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFiles.h"

namespace {

namespace fs = std::filesystem;
using State = SaveFile::SlotState;

// The record text as the game writes it: Base64 of a gzip stream.
std::string encoded(const std::string& json) {
  return engine::codecs::base64Encode(engine::codecs::gzipCompress(json).bytes);
}

class SaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::DataFolder::path();
    engine::DataFolder::set(folder.path());
  }
  void TearDown() override { engine::DataFolder::set(previous_); }

  fs::path slot(const std::string& name = "save0") const { return folder.path() / name; }
  std::string named(const std::string& key, const std::string& name = "save0") const {
    return nlohmann::json::parse(engine::files::readAll(slot(name) / "manifest.json").value())[key];
  }
  // Every entry of the folder: its kind, and the bytes of a plain file.
  std::map<std::string, std::string> snapshot(const std::string& name) const {
    std::map<std::string, std::string> all;
    std::error_code ec;
    if (!fs::is_directory(slot(name), ec)) {
      all[name] = fs::exists(slot(name)) ? "file:" + engine::files::readAll(slot(name)).value_or("") : "none";
      return all;
    }
    for (const auto& entry : fs::recursive_directory_iterator(slot(name))) {
      const fs::file_status status = entry.symlink_status();
      std::string seen = std::to_string(static_cast<int>(status.type()));
      if (fs::is_regular_file(status)) seen += ":" + std::to_string(entry.file_size()) + ":" +
                                               (entry.file_size() < (1u << 20)
                                                    ? engine::files::readAll(entry.path()).value_or("?")
                                                    : std::string("big"));
      all[entry.path().string()] = seen;
    }
    return all;
  }

  testing_support::TempFolder folder;

 private:
  fs::path previous_;
};

// The file of the slot that a case damages.
enum class RecordPart { manifest, profile, world };

struct Damage {
  const char* name;
  void (*apply)(const fs::path& file, RecordPart part);
};

void write(const fs::path& file, const std::string& bytes) { ASSERT_TRUE(engine::files::writeAll(file, bytes)); }
std::string bytesOf(const fs::path& file) { return engine::files::readAll(file).value_or(""); }
void replaceBy(const fs::path& file, const std::string& plain, RecordPart part) {
  write(file, part == RecordPart::manifest ? plain : encoded(plain));
}

const Damage kDamages[] = {
    {"truncated", [](const fs::path& f, RecordPart) { const std::string b = bytesOf(f); write(f, b.substr(0, b.size() / 2)); }},
    {"flipped",
     [](const fs::path& f, RecordPart) {
       std::string b = bytesOf(f);
       b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
       b[b.size() / 3] = static_cast<char>(b[b.size() / 3] ^ 0x04);
       write(f, b);
     }},
    {"empty", [](const fs::path& f, RecordPart) { write(f, ""); }},
    {"folder", [](const fs::path& f, RecordPart) { fs::remove(f); fs::create_directories(f / "inside"); }},
    {"fifo", [](const fs::path& f, RecordPart) { fs::remove(f); ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    {"sparse", [](const fs::path& f, RecordPart) { fs::resize_file(f, 4ull << 30); }},
    {"wrong types",
     [](const fs::path& f, RecordPart p) {
       replaceBy(f, p == RecordPart::manifest ? R"({"profileFile":5,"worldFile":[1]})"
                    : p == RecordPart::profile ? R"({"charName":7,"lv":"high","itemList":{"a":1}})"
                                         : R"({"npc":"many","mapAndTime":[],"teamD":3})",
                 p);
     }},
    {"huge numbers",
     [](const fs::path& f, RecordPart p) {
       const std::string huge(400, '9');
       replaceBy(f, p == RecordPart::manifest ? "{\"profileFile\":" + huge + "}" : "{\"lv\":" + huge + ",\"npc\":[" + huge + "]}", p);
     }},
    {"deep nesting", [](const fs::path& f, RecordPart p) { replaceBy(f, std::string(200000, '[') + std::string(200000, ']'), p); }},
    {"gzip bomb",
     [](const fs::path& f, RecordPart) {
       // Inflates to far more than any record may be.
       write(f, encoded("[" + std::string(40u << 20, ' ') + "]"));
     }},
    {"long list of zeros", [](const fs::path& f, RecordPart p) {
       std::string zeros = "[0";
       for (int n = 0; n < 400000; ++n) zeros += ",0";
       replaceBy(f, "{\"npc\":" + zeros + "],\"itemList\":" + zeros + "]}", p);
     }},
    {"bad base64", [](const fs::path& f, RecordPart) { write(f, "@@not base64 at all%%"); }},
    {"missing", [](const fs::path& f, RecordPart) { fs::remove(f); }},
};

TEST_F(SaveFaultsTest, EveryDamagedFileMakesTheSlotDamagedKeepsItsFilesAndTheOtherSlotsLoad) {
  const SaveFile sample = save_sample::fullSlot(11, 6, 4);
  for (const RecordPart part : {RecordPart::manifest, RecordPart::profile, RecordPart::world}) {
    for (const Damage& damage : kDamages) {
      const std::string what = std::string(damage.name) + " " +
                               (part == RecordPart::manifest ? "manifest" : part == RecordPart::profile ? "profile" : "world");
      fs::remove_all(slot("save0"));
      fs::remove_all(slot("save1"));
      ASSERT_TRUE(sample.Save("save0")) << what;
      ASSERT_TRUE(sample.Save("save1")) << what;
      const fs::path file = slot() / (part == RecordPart::manifest ? std::string("manifest.json")
                                                             : named(part == RecordPart::profile ? "profileFile" : "worldFile"));
      damage.apply(file, part);
      const auto before = snapshot("save0");
      engine::LogCapture log;
      EXPECT_EQ(SaveFile::slotState("save0"), State::damaged) << what;
      EXPECT_FALSE(SaveFile::Load("save0")) << what;
      EXPECT_TRUE(log.contains("Failed to LOAD save \"save0\"")) << what << " is named in the log";
      EXPECT_EQ(snapshot("save0"), before) << what << ": the files stay as they were";
      EXPECT_EQ(SaveFile::slotState("save1"), State::filled) << what;
      EXPECT_EQ(SaveFile::slotState("save2"), State::empty) << what;
    }
  }
}

TEST_F(SaveFaultsTest, TheSlotFolderItselfAsATable) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& slot);
    State state;
  };
  const Case cases[] = {
      {"no folder", [](const fs::path&) {}, State::empty},
      {"an empty folder", [](const fs::path& s) { fs::create_directories(s); }, State::empty},
      {"only a left-over temporary file",
       [](const fs::path& s) { fs::create_directories(s); write(s / "manifest.json.tmp", "{"); }, State::empty},
      {"a plain file in its place", [](const fs::path& s) { write(s, "not a folder"); }, State::damaged},
      {"a stray record without manifest",
       [](const fs::path& s) { fs::create_directories(s); write(s / "profile.20260101000000000.json", encoded("{}")); },
       State::damaged},
  };
  for (const Case& c : cases) {
    fs::remove_all(slot());
    c.make(slot());
    const auto before = snapshot("save0");
    EXPECT_EQ(SaveFile::slotState("save0"), c.state) << c.name;
    EXPECT_EQ(snapshot("save0"), before) << c.name;
  }
}

// The world file named by the manifest is lost: the older whole world beside
// it is loaded, and the save after it does not delete it; the save after a
// whole save does.
TEST_F(SaveFaultsTest, ALostWorldFileGivesWayToTheOlderOneWhichTheNextSaveKeeps) {
  using namespace std::chrono;
  const auto at = [](int day) { return SaveFile::clock::time_point{sys_days{2026y / 3 / day}}; };
  SaveFile older = save_sample::fullSlot(21, 5, 4);
  older.mapAndTime.time = 500;
  ASSERT_TRUE(older.Save("save0", at(1)));
  const std::string keptWorld = named("worldFile");
  SaveFile newer = save_sample::fullSlot(22, 5, 4);
  newer.mapAndTime.time = 600;
  ASSERT_TRUE(newer.Save("save0", at(2)));
  ASSERT_FALSE(fs::exists(slot() / keptWorld)) << "a whole save removes the pair before it";
  // The older world back beside the newer pair, whose world file is then lost.
  ASSERT_TRUE(engine::files::writeAll(slot() / keptWorld, StaticTool::CompressJson(StaticTool::ToUtilityJson(older)).bytes));
  fs::remove(slot() / named("worldFile"));

  engine::LogCapture log;
  const auto loaded = SaveFile::Load("save0");
  ASSERT_TRUE(loaded) << "the older world stands in";
  EXPECT_EQ(loaded->mapAndTime.time, 500);
  EXPECT_EQ(loaded->npc.size(), older.npc.size());
  EXPECT_EQ(loaded->player.charName, newer.player.charName) << "the player comes from the newest profile";
  EXPECT_TRUE(log.contains("the older world file \"" + keptWorld + "\" is loaded"));
  EXPECT_EQ(SaveFile::slotState("save0"), State::filled);

  // The next save: the replaced manifest's world was not there, so the older one stays.
  ASSERT_TRUE(newer.Save("save0", at(5)));
  EXPECT_TRUE(fs::exists(slot() / keptWorld)) << "never deleted while no whole save stood for it";
  // A save after a whole one clears it.
  ASSERT_TRUE(newer.Save("save0", at(6)));
  EXPECT_FALSE(fs::exists(slot() / keptWorld));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(slot())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left.size(), 3u) << "the pair and the manifest";
}

// A world newer than the manifest's belongs to a save that never finished:
// it is never taken in place of the named one.
TEST_F(SaveFaultsTest, AnUnfinishedNewerWorldIsNeverLoaded) {
  using namespace std::chrono;
  const SaveFile sample = save_sample::fullSlot(23, 3, 2);
  ASSERT_TRUE(sample.Save("save0", SaveFile::clock::time_point{sys_days{2026y / 3 / 1}}));
  const std::string world = named("worldFile");
  ASSERT_TRUE(engine::files::writeAll(slot() / "world.20270101000000000.json",
                                      StaticTool::CompressJson(StaticTool::ToUtilityJson(sample)).bytes));
  fs::remove(slot() / world);
  EXPECT_FALSE(SaveFile::Load("save0"));
  EXPECT_EQ(SaveFile::slotState("save0"), State::damaged);
}

// A save that cannot write its world or manifest leaves no file of its own.
TEST_F(SaveFaultsTest, AFailedSaveLeavesNoStrayFile) {
  using namespace std::chrono;
  const SaveFile good = save_sample::fullSlot(24, 3, 2);
  const auto first = SaveFile::clock::time_point{sys_days{2026y / 5 / 1}};
  const auto later = first + hours(1);
  const std::string stamp = SaveFile::stampOf(floor<milliseconds>(later));
  for (const std::string& blocked : {"world." + stamp + ".json", std::string("manifest.json")}) {
    fs::remove_all(slot());
    ASSERT_TRUE(good.Save("save0", first));
    std::set<std::string> before;
    for (const auto& entry : fs::directory_iterator(slot())) before.insert(entry.path().filename().string());
    fs::create_directories(slot() / (blocked + ".tmp"));
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(good.Save("save0", later + milliseconds(0))) << blocked;
    fs::remove(slot() / (blocked + ".tmp"));
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(slot())) after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before) << blocked << ": no profile or world of the failed tries is left";
    EXPECT_EQ(SaveFile::slotState("save0"), State::filled) << blocked;
  }
}

// A manifest of some megabytes of zeros is refused at its size, before it is parsed.
TEST_F(SaveFaultsTest, AHugeManifestIsRefusedWithoutReadingIt) {
  ASSERT_TRUE(save_sample::fullSlot(25, 2, 2).Save("save0"));
  write(slot() / "manifest.json", std::string(30u << 20, '0'));
  engine::LogCapture log;
  EXPECT_EQ(SaveFile::slotState("save0"), State::damaged);
  EXPECT_TRUE(log.contains("Failed to LOAD save \"save0\""));
}

}  // namespace
