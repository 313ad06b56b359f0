/*
 * Runs save, load, preview and clean-up of save slots against real files in a temporary data
 * folder, then checks what is left on disk and in the log. A save yields a profile file for the
 * player, a world file for the rest and a manifest that names the two. The tests use the manifest
 * to find the current pair, damage or block a file, and load again. The data folder is shared
 * static state, so the fixture swaps it for each test and puts the old one back. The last test
 * stands apart and checks how a day count turns into a calendar date.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Codecs.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/SaveFile.h"
#include "game/SaveSlotSample.h"
#include "support/KillDuringWork.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFiles.h"
#include "world/WorldTime.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old path has to be read before set() replaces it, or TearDown would have nothing to
    // restore.
    previous_ = engine::DataFolder::path();
    engine::DataFolder::set(folder.path());
  }
  // gtest calls this before the fixture's members are destroyed, so the data folder stops pointing
  // at the temporary folder while that object still exists.
  void TearDown() override { engine::DataFolder::set(previous_); }

  fs::path slot(const std::string& name = "save0") const { return folder.path() / name; }
  // The file names directly in the slot folder.
  std::set<std::string> filesIn(const std::string& name = "save0") const {
    std::set<std::string> names;
    // Subfolders are listed by name as well, which the clean-up test relies on for "keep". The
    // iterator throws if the slot folder does not exist.
    for (const auto& entry : fs::directory_iterator(slot(name))) names.insert(entry.path().filename().string());
    return names;
  }
  // A file that cannot be read yields a marker text, so a comparison fails with a readable message
  // instead of dereferencing an empty optional.
  std::string bytesOf(const fs::path& file) const { return engine::files::readAll(file).value_or("<missing>"); }
  // Every file of a folder, at every depth, with its bytes.
  std::map<std::string, std::string> snapshot(const std::string& name) const {
    // Keyed by full path, so comparing two snapshots with == shows an added, removed or changed
    // file. Folders are not recorded.
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(slot(name)))
      if (entry.is_regular_file()) all[entry.path().string()] = bytesOf(entry.path());
    return all;
  }
  nlohmann::json manifestOf(const std::string& name = "save0") const {
    // The parse throws on a missing or malformed manifest, so call this only while the manifest is
    // still intact.
    return nlohmann::json::parse(bytesOf(slot(name) / "manifest.json"));
  }
  static SaveFile::clock::time_point at(int year, unsigned month, unsigned day, int h, int m, int s, int ms) {
    using namespace std::chrono;
    // The parts are added up as UTC, with no time zone applied. For example, 2026-12-30 17:05:09
    // and 42 ms is saved under the stamp 20261230170509042, the milliseconds padded to three
    // digits.
    return sys_days{std::chrono::year{year} / month / day} + hours{h} + minutes{m} + std::chrono::seconds{s} + milliseconds{ms};
  }
  // The JSON text of the whole slot: the player and the world.
  static std::string textOf(const SaveFile& f) {
    // The world's JSON leaves the player out, so the player's text is put in front; without it a
    // difference in the player would go unnoticed.
    return StaticTool::ToUtilityJson(f.player) + StaticTool::ToUtilityJson(f);
  }

  testing_support::TempFolder folder;

 private:
  fs::path previous_;
};

TEST_F(SaveFileTest, ASaveLeavesAPairAndTheManifest) {
  // The capture has to exist before the save for the closing message to be found in it.
  engine::LogCapture log;
  const SaveFile sample = save_sample::fullSlot(1, 3, 4);
  ASSERT_TRUE(sample.Save("save0", at(2026, 12, 30, 17, 5, 9, 42)));
  const std::string stamp = "20261230170509042";
  // Comparing the whole set also shows that no temporary file stays behind after a good save.
  EXPECT_EQ(filesIn(), (std::set<std::string>{"manifest.json", "profile." + stamp + ".json", "world." + stamp + ".json"}));
  // The manifest is compared byte for byte, so the key order and the absence of spaces are part of
  // the expected format.
  EXPECT_EQ(bytesOf(slot() / "manifest.json"),
            R"({"profileFile":"profile.)" + stamp + R"(.json","worldFile":"world.)" + stamp + R"(.json"})");
  EXPECT_TRUE(log.contains("ALL SAVED AND CLEANED"));

  // Base64 of a gzip stream of the JSON.
  const auto decoded = [&](const std::string& file) {
    // EXPECT is used here because ASSERT returns without a value and would not compile in a lambda
    // that returns a string.
    const auto gzip = engine::codecs::base64Decode(bytesOf(slot() / file));
    EXPECT_TRUE(gzip.ok()) << file;
    const auto json = engine::codecs::gzipDecompress(gzip.bytes);
    EXPECT_TRUE(json.ok()) << file;
    return json.bytes;
  };
  EXPECT_EQ(decoded("profile." + stamp + ".json"), StaticTool::ToUtilityJson(sample.player));
  const std::string world = decoded("world." + stamp + ".json");
  EXPECT_EQ(world, StaticTool::ToUtilityJson(sample)) << "the same text as the record writer's";
  // ordered_json keeps the keys in file order. Plain json would sort them by name, putting
  // eventSave first, and the order check below would fail.
  const auto worldJson = nlohmann::ordered_json::parse(world);
  EXPECT_FALSE(worldJson.contains("player"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : worldJson.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"npc", "mapAndTime", "eventSave", "teamD"}));

  const auto now = SaveFile::clock::now();
  ASSERT_TRUE(sample.Save("save0"));
  const std::string name = manifestOf()["profileFile"];
  const auto written = SaveFile::stampOfFile(name);
  ASSERT_TRUE(written);
  EXPECT_LT(std::chrono::abs(*written - now), 5s) << "the stamp is the UTC time of the save";
}

TEST_F(SaveFileTest, AFullSlotLoadsBackEqual) {
  const SaveFile sample = save_sample::fullSlot(2);
  ASSERT_EQ(sample.npc.size(), 60u);
  ASSERT_TRUE(sample.Save("save0"));
  const auto loaded = SaveFile::Load("save0");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(textOf(*loaded), textOf(sample));
  // This must stop the test on a short list, because the next line indexes element 59.
  ASSERT_EQ(loaded->npc.size(), 60u);
  // The player is "Character 0", so the characters in the list count from 1 and index 59 holds
  // number 60.
  EXPECT_EQ(loaded->npc[59].charName, "Character 60");
  EXPECT_EQ(loaded->player.charName, "Character 0");
  EXPECT_EQ(loaded->player.teamName, "Blue Cloud");
  EXPECT_EQ(loaded->mapAndTime.time, 737);
  EXPECT_EQ(loaded->eventSave.eventData.teamData.size(), 7u);

  // The player comes from the profile alone.
  SaveFile other = save_sample::fullSlot(2);
  other.player.charName = "Changed";
  const std::string profile = manifestOf()["profileFile"];
  // This overwrites the profile the manifest already names and leaves manifest and world as they
  // were, so the new name can reach the loaded player only through that file.
  ASSERT_TRUE(StaticTool::SaveJson(other.player, "save0", profile, true, false));
  EXPECT_EQ(SaveFile::Load("save0")->player.charName, "Changed");
}

TEST_F(SaveFileTest, CleanUpAsATable) {
  const SaveFile sample = save_sample::fullSlot(3, 2, 2);
  ASSERT_TRUE(sample.Save("save0", at(2026, 1, 1, 0, 0, 0, 0)));
  fs::create_directories(slot() / "keep");
  // Of these four only x.json should go. The two names ending in .tmp do not match, and old.json
  // sits one level down, where clean-up does not descend.
  for (const char* name : {"x.json", "x.tmp", "keep/old.json", "profile.20250101000000000.json.tmp"})
    ASSERT_TRUE(engine::files::writeAll(slot() / name, "left over"));
  // This save triggers the clean-up, which also removes the pair stamped 20260101000000000 because
  // the manifest no longer names it.
  ASSERT_TRUE(sample.Save("save0", at(2026, 1, 2, 0, 0, 0, 0)));
  EXPECT_EQ(filesIn(), (std::set<std::string>{"manifest.json", "profile.20260102000000000.json",
                                               "world.20260102000000000.json", "x.tmp", "keep",
                                               "profile.20250101000000000.json.tmp"}));
  EXPECT_TRUE(fs::exists(slot() / "keep" / "old.json"));

  // A file that cannot be deleted is a warning; the others go.
  for (const char* name : {"a.json", "b.json", "c.json"}) ASSERT_TRUE(engine::files::writeAll(slot() / name, "{}"));
  engine::LogCapture log;
  // The delete step is passed in, so a refusal for b.json can be produced without changing file
  // permissions; the other files are really removed.
  SaveFile::CleanupOldVersions("save0", [](const fs::path& file, std::error_code& error) {
    if (file.filename() == "b.json") {
      error = std::make_error_code(std::errc::permission_denied);
      return false;
    }
    return fs::remove(file, error);
  });
  EXPECT_TRUE(log.contains("Failed to delete old save file 'b.json': "));
  EXPECT_FALSE(fs::exists(slot() / "a.json"));
  EXPECT_TRUE(fs::exists(slot() / "b.json"));
  // Directory order is unspecified, so both neighbours of b.json are checked to show that the loop
  // carries on after a failure.
  EXPECT_FALSE(fs::exists(slot() / "c.json"));

  // No manifest, no clean-up.
  fs::remove(slot() / "manifest.json");
  // Without a manifest there is no telling which pair is current, so nothing may be deleted. The
  // b.json left from the step above serves as the witness.
  SaveFile::CleanupOldVersions("save0");
  EXPECT_TRUE(fs::exists(slot() / "b.json"));
}

TEST_F(SaveFileTest, ASaveNeverRewritesTheFilesTheManifestNames) {
  const SaveFile first = save_sample::fullSlot(4, 2, 2);
  const SaveFile second = save_sample::fullSlot(5, 2, 2);
  // The last millisecond of the year makes the bump carry through every field: 20261231235959999
  // plus one millisecond is 20270101000000000.
  const auto when = at(2026, 12, 31, 23, 59, 59, 999);
  ASSERT_TRUE(first.Save("save0", when));
  const std::set<std::string> before = filesIn();
  // The same millisecond, then a clock set back.
  ASSERT_TRUE(second.Save("save0", when));
  EXPECT_EQ(manifestOf()["profileFile"], "profile.20270101000000000.json");
  // One hour earlier lies before the stamp in the manifest, so the save takes that stamp plus one
  // millisecond, ending in 001 instead of 000.
  ASSERT_TRUE(first.Save("save0", when - 1h));
  EXPECT_EQ(manifestOf()["worldFile"], "world.20270101000000001.json");
  for (const std::string& name : before) {
    // The manifest keeps the same name across saves, so it is the one old name that must still
    // exist.
    if (name == "manifest.json") continue;
    EXPECT_FALSE(fs::exists(slot() / name)) << name;
  }
  EXPECT_EQ(textOf(*SaveFile::Load("save0")), textOf(first));
}

TEST_F(SaveFileTest, AFailedWriteKeepsThePreviousSave) {
  const SaveFile good = save_sample::fullSlot(6, 2, 2);
  const SaveFile next = save_sample::fullSlot(7, 2, 2);
  const auto later = at(2026, 6, 1, 12, 0, 0, 0);
  const std::string stamp = "20260601120000000";
  // Each round blocks one of the three files a save writes. The explicit std::string gives the
  // list a single element type, which the loop needs to deduce it.
  for (const std::string& blocked : {"profile." + stamp + ".json", "world." + stamp + ".json", std::string("manifest.json")}) {
    // A new folder per round keeps the obstacle of one round from blocking the next.
    testing_support::TempFolder data;
    engine::DataFolder::set(data.path());
    ASSERT_TRUE(good.Save("save0", later - 1h));
    // A folder in the way of the temporary file makes that write fail.
    fs::create_directories(data.path() / "save0" / (blocked + ".tmp"));
    // Created after the good save on purpose: that save logs "ALL SAVED AND CLEANED" too, and the
    // check below would then fail.
    engine::LogCapture log;
    EXPECT_FALSE(next.Save("save0", later)) << blocked;
    EXPECT_TRUE(log.contains("Failed to save JSON to ")) << blocked;
    EXPECT_FALSE(log.contains("ALL SAVED AND CLEANED")) << blocked;
    const auto loaded = SaveFile::Load("save0");
    ASSERT_TRUE(loaded) << blocked;
    EXPECT_EQ(textOf(*loaded), textOf(good)) << blocked;
  }
  // The last round's folder object is gone by now, so the data folder must point at the fixture's
  // own folder again.
  engine::DataFolder::set(folder.path());
}

TEST_F(SaveFileTest, AFailedLoadChangesNothing) {
  const SaveFile sample = save_sample::fullSlot(8, 2, 2);
  struct Case {
    const char* name;
    // The manifest is passed in as it was before the damage, since the stamped file names are
    // known only from it. Lambdas without captures convert to this plain function pointer.
    void (*damage)(const fs::path& slot, const nlohmann::json& manifest);
  };
  const Case cases[] = {
      {"no manifest", [](const fs::path& s, const nlohmann::json&) { fs::remove(s / "manifest.json"); }},
      {"unparsable manifest", [](const fs::path& s, const nlohmann::json&) { engine::files::writeAll(s / "manifest.json", "{\"profileFi"); }},
      {"manifest of another shape", [](const fs::path& s, const nlohmann::json&) { engine::files::writeAll(s / "manifest.json", "[1,2]"); }},
      {"manifest pointing outside", [](const fs::path& s, const nlohmann::json&) {
         engine::files::writeAll(s / "manifest.json", R"({"profileFile":"../save1/p.json","worldFile":"w.json"})");
       }},
      {"no profile", [](const fs::path& s, const nlohmann::json& m) { fs::remove(s / m["profileFile"].get<std::string>()); }},
      {"empty profile", [](const fs::path& s, const nlohmann::json& m) { engine::files::writeAll(s / m["profileFile"].get<std::string>(), ""); }},
      {"damaged profile", [](const fs::path& s, const nlohmann::json& m) { engine::files::writeAll(s / m["profileFile"].get<std::string>(), "AAAA"); }},
      {"damaged world", [](const fs::path& s, const nlohmann::json& m) { engine::files::writeAll(s / m["worldFile"].get<std::string>(), "@@@"); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(slot());
    ASSERT_TRUE(sample.Save("save0"));
    c.damage(slot(), manifestOf());
    // Taken after the damage, so the comparison shows only what the load itself changed.
    const auto before = snapshot("save0");
    engine::LogCapture log;
    EXPECT_FALSE(SaveFile::Load("save0")) << c.name;
    EXPECT_TRUE(log.contains("Failed to LOAD save \"save0\"")) << c.name;
    EXPECT_EQ(snapshot("save0"), before) << c.name;
  }

  // A missing world with no older one beside it: the slot does not load
  // either (it is damaged, never a new empty world).
  fs::remove_all(slot());
  ASSERT_TRUE(sample.Save("save0"));
  fs::remove(slot() / manifestOf()["worldFile"].get<std::string>());
  const auto before = snapshot("save0");
  engine::LogCapture log;
  EXPECT_FALSE(SaveFile::Load("save0"));
  EXPECT_TRUE(log.contains("is missing, empty or unreadable"));
  EXPECT_EQ(snapshot("save0"), before);
}

TEST_F(SaveFileTest, TheSlotPreview) {
  EXPECT_FALSE(SaveFile::LoadMini("save0")) << "no folder";
  fs::create_directories(slot());
  EXPECT_FALSE(SaveFile::LoadMini("save0")) << "no manifest";
  const SaveFile sample = save_sample::fullSlot(9, 2, 2);
  ASSERT_TRUE(sample.Save("save0"));
  const auto preview = SaveFile::LoadMini("save0");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->charName, "Character 0");
  // The world file is never read.
  engine::files::writeAll(slot() / manifestOf()["worldFile"].get<std::string>(), "@@@");
  EXPECT_TRUE(SaveFile::LoadMini("save0"));
  // The remaining damage piles up step by step, with the manifest broken last because a readable
  // one is needed to reach the profile checks.
  const std::string profile = manifestOf()["profileFile"];
  engine::files::writeAll(slot() / profile, "");
  EXPECT_FALSE(SaveFile::LoadMini("save0")) << "empty profile";
  fs::remove(slot() / profile);
  EXPECT_FALSE(SaveFile::LoadMini("save0")) << "no profile";
  engine::files::writeAll(slot() / "manifest.json", "not json");
  EXPECT_FALSE(SaveFile::LoadMini("save0")) << "unparsable manifest";
}

TEST_F(SaveFileTest, SlotsStayApart) {
  const SaveFile samples[] = {save_sample::fullSlot(10, 3, 3), save_sample::fullSlot(11, 3, 3), save_sample::fullSlot(12, 3, 3)};
  const char* names[] = {"save0", "save1", "save2"};
  using damage = void (*)(const fs::path&, const nlohmann::json&);
  const damage damages[] = {
      [](const fs::path& s, const nlohmann::json&) { engine::files::writeAll(s / "manifest.json", "]["); },
      [](const fs::path& s, const nlohmann::json&) { fs::remove(s / "manifest.json"); },
      [](const fs::path& s, const nlohmann::json& m) { engine::files::writeAll(s / m["profileFile"].get<std::string>(), "x"); },
      [](const fs::path& s, const nlohmann::json& m) { fs::remove(s / m["worldFile"].get<std::string>()); },
      [](const fs::path& s, const nlohmann::json& m) { engine::files::writeAll(s / m["worldFile"].get<std::string>(), "y"); },
  };
  for (const damage& d : damages) {
    for (int n = 0; n < 3; ++n) {
      // All three slots are rebuilt for every kind of damage, so no case inherits the state of an
      // earlier one.
      fs::remove_all(slot(names[n]));
      ASSERT_TRUE(samples[n].Save(names[n]));
    }
    d(slot("save1"), manifestOf("save1"));
    // Taken after the damage: save1 must stay byte for byte as broken as it is now while its
    // neighbours load and save.
    const auto save1 = snapshot("save1");
    for (int n : {0, 2}) {
      const auto loaded = SaveFile::Load(names[n]);
      ASSERT_TRUE(loaded) << names[n];
      EXPECT_EQ(textOf(*loaded), textOf(samples[n]));
      // Saving again also runs the neighbour's clean-up, which must not reach into save1.
      ASSERT_TRUE(loaded->Save(names[n]));
    }
    EXPECT_EQ(snapshot("save1"), save1);
  }
}

TEST_F(SaveFileTest, NamesOutsideOneSlotFolderAreRefused) {
  const SaveFile sample = save_sample::fullSlot(13, 1, 1);
  fs::create_directories(folder.path() / "inner");
  // The list covers empty and relative names, both kinds of separator and an absolute path.
  // "save..0" is refused as well, although it has no separator.
  for (const std::string name : {"", ".", "..", "../save0", "save0/inner", "save..0", "a\\b", "/tmp"}) {
    engine::LogCapture log;
    EXPECT_FALSE(SaveFile::isSlotName(name)) << name;
    EXPECT_FALSE(sample.Save(name)) << name;
    EXPECT_FALSE(SaveFile::Load(name)) << name;
    EXPECT_FALSE(SaveFile::LoadMini(name)) << name;
  }
  // The single entry is the "inner" folder made above; a slot folder created by a refused name
  // would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "nothing was written";
  for (const char* name : {"save0", "save", "SaveInChar"}) EXPECT_TRUE(SaveFile::isSlotName(name)) << name;
}

TEST_F(SaveFileTest, StampsAsATable) {
  // The clock may tick finer than a millisecond, so the time is floored to the precision a stamp
  // holds: four digits for the year, two each for month to second, three for milliseconds.
  EXPECT_EQ(SaveFile::stampOf(std::chrono::floor<std::chrono::milliseconds>(at(2026, 3, 4, 5, 6, 7, 8))), "20260304050607008");
  EXPECT_EQ(SaveFile::timeOfStamp("20260304050607008"), std::chrono::floor<std::chrono::milliseconds>(at(2026, 3, 4, 5, 6, 7, 8)));
  // In order: one digit short, a letter at the end, month 13, 30 February, and hour 25.
  for (const char* bad : {"2026030405060700", "2026030405060700x", "20261304050607008", "20260230050607008", "20260304250607008"})
    EXPECT_FALSE(SaveFile::timeOfStamp(bad)) << bad;
  EXPECT_TRUE(SaveFile::stampOfFile("world.20260304050607008.json"));
  EXPECT_FALSE(SaveFile::stampOfFile("other.20260304050607008.json"));
  EXPECT_FALSE(SaveFile::stampOfFile("world.20260304050607008.json.tmp"));
}

// A child process saves in a loop and is killed at random moments: the slot
// always loads whole, as one of its saves.
TEST_F(SaveFileTest, AKilledSaveLeavesOneWholeSave) {
  // Each save's player and world carry the save's number, so a mix shows.
  SaveFile sample = save_sample::fullSlot(1, 12, 30);
  // Changes the one shared sample in place and returns a reference to it, so each call replaces
  // the previous numbers. Gold goes to the profile file and time to the world file.
  const auto numbered = [&sample](std::int64_t n) -> const SaveFile& {
    sample.player.gold = n;
    sample.mapAndTime.time = n;
    return sample;
  };
  ASSERT_TRUE(numbered(0).Save("save0"));
  // The fixed seed repeats the same random sequence, though where a kill lands still depends on
  // timing.
  std::mt19937 random(20261230);
  std::set<std::int64_t> seen;
  // The slot is not reset between runs, so each child starts on whatever the last kill left behind
  // and must be able to save over it.
  for (int run = 0; run < 30; ++run) {
    // The child reports each finished save; the kill comes at a random
    // moment after one to four of them, whatever the machine's speed.
    ASSERT_TRUE(testing_support::killDuringWork(
        [&](const std::function<void()>& saved) {
          // The loop has no end of its own; the child stops only when it is killed.
          for (std::int64_t n = 1;; ++n) {
            // Numbers stay unique across runs while a run makes fewer than 100000 saves: the
            // second save of run 3 is 300002.
            numbered(run * 100000 + n).Save("save0");
            saved();
          }
        },
        1 + run % 4, 30000, random));
    const auto loaded = SaveFile::Load("save0");
    ASSERT_TRUE(loaded) << "run " << run;
    // Equal numbers mean that profile and world come from the same save; a pair mixed from two
    // saves would differ.
    EXPECT_EQ(loaded->player.gold, loaded->mapAndTime.time) << "run " << run;
    EXPECT_EQ(loaded->npc.size(), 12u);
    seen.insert(loaded->player.gold);
  }
  // If the children's saves did not reach the slot, every load would return the same old number
  // and the set would stay small.
  EXPECT_GT(seen.size(), 20u) << "the runs were cut at different saves";
}

TEST(CalendarRecordTest, DayCountsAsATable) {
  struct Case {
    std::int64_t days;
    int year, month, day;
  };
  // Months have 30 days and years 360, with year, month and day counted from 1. So 737 is two full
  // years (720) plus 17 days, giving year 3, month 1, day 18.
  const Case cases[] = {{0, 1, 1, 1}, {29, 1, 1, 30}, {30, 1, 2, 1}, {359, 1, 12, 30}, {360, 2, 1, 1}, {737, 3, 1, 18}};
  for (const Case& c : cases) {
    const WorldTime t(c.days);
    EXPECT_EQ(t.getYear(), c.year) << c.days;
    EXPECT_EQ(t.getMonth(), c.month) << c.days;
    EXPECT_EQ(t.getDay(), c.day) << c.days;
    EXPECT_FLOAT_EQ(t.currentTime, 0) << c.days;
    // Turning the date back must give the same count, so the conversion loses nothing for whole
    // days.
    EXPECT_EQ(t.toSave(), c.days) << c.days;
  }
  WorldTime partDay(40);
  // At three quarters of a day, rounding would give 41; the expected 40 shows that the fraction is
  // dropped.
  partDay.currentTime = 0.75f;
  EXPECT_EQ(partDay.toSave(), 40) << "only whole days count";
}

}  // namespace
