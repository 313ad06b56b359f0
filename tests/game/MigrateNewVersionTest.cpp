// The one-time save conversions on a real data folder: the framework's
// decide-run-mark road, and the conversion of enciphered slots, made here
// with the save cipher of the setting as an older release wrote them. The
// last test kills a process at random moments of the conversion.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/MigrateNewVersion.h"
#include "game/SaveFile.h"
#include "game/SaveSlotSample.h"
#include "support/KillDuringWork.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolCipher.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFiles.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct NewVersionHost : engine::Component {};

// A conversion whose body and already-done step only count, and whose body
// can fail or leave something unconverted.
class RecordingMigration : public MigrateNewVersion {
 public:
  enum class Body { finishes, throws, leavesOne };
  RecordingMigration(const std::string& folder, Body body)
      : MigrateNewVersion("Encryption", folder, "Encid.fedi"), body_(body) {}
  engine::Routine DoTheMigrationCoroutine() override {
    ++bodies;
    co_await engine::nextFrame();
    if (body_ == Body::throws) throw std::runtime_error("the disk went away");
    if (body_ == Body::leavesOne) leftUnconverted("save1");
  }
  engine::Routine AffectOnAlreadyMigrated() override {
    ++affects;
    co_return;
  }
  int bodies = 0;
  int affects = 0;

 private:
  Body body_;
};

// The real conversion, cut by a failure before its body or after it.
class FailingEncryption : public EncryptionMigrate {
 public:
  FailingEncryption(bool afterBody) : EncryptionMigrate("Encryption", "", "Encid.fedi"), afterBody_(afterBody) {}
  engine::Routine DoTheMigrationCoroutine() override {
    if (!afterBody_) throw std::runtime_error("cut before the slots");
    engine::Routine body = EncryptionMigrate::DoTheMigrationCoroutine();
    co_await std::move(body);
    throw std::runtime_error("cut after the slots");
  }

 private:
  bool afterBody_;
};

std::string hexOf(const StaticTool::CipherBytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class MigrateNewVersionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticTool::resetRunState();
    host = scene().createObject("central")->add<NewVersionHost>();
  }
  void TearDown() override {
    StaticTool::resetRunState();
    EngineTest::TearDown();
  }

  fs::path data() const { return engine::DataFolder::path(); }
  fs::path marker() const { return data() / "Encid.fedi"; }

  // Runs the conversion to its end as the central object does.
  void run(MigrateNewVersion& migration) {
    engine::RoutineHandle handle = host->startRoutine(migration.MigrateCoroutine());
    for (int n = 0; n < 100 && handle.running(); ++n) frames(1);
    ASSERT_FALSE(handle.running()) << "the conversion ends";
  }
  void runEncryption() {
    EncryptionMigrate migration("Encryption", "", "Encid.fedi");
    run(migration);
  }

  // A slot as an older release left it: a save of the sample whose two
  // record files are enciphered with the setting's cipher. Gives the text
  // of the save, to compare with what loads later.
  std::string olderSlot(const std::string& name, int seed) {
    SaveFile sample = save_sample::fullSlot(seed, slotNpcs, slotItems);
    sample.player.charName = "Hero of " + name;
    EXPECT_TRUE(sample.Save(name, SaveFile::clock::time_point(std::chrono::hours(24 * 365 * 54))));
    EXPECT_TRUE(save_sample::encipherSlot(name));
    EXPECT_FALSE(SaveFile::readsPlain(name));
    return textOf(sample);
  }
  static std::string textOf(const SaveFile& f) {
    return StaticTool::ToUtilityJson(f.player) + StaticTool::ToUtilityJson(f);
  }
  // The slot read plain, as the game reads it, as text; empty when it does not load.
  static std::string plainTextOf(const std::string& name) {
    const auto loaded = SaveFile::Load(name);
    return loaded ? textOf(*loaded) : std::string();
  }
  std::set<std::string> filesIn(const std::string& name) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(data() / name)) names.insert(entry.path().filename().string());
    return names;
  }
  std::map<std::string, std::string> bytesIn(const std::string& name) const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::directory_iterator(data() / name))
      all[entry.path().filename().string()] = engine::files::readAll(entry.path()).value_or("<unreadable>");
    return all;
  }
  // One profile, one world and the manifest: a whole plain save.
  void expectOnePlainSave(const std::string& name) {
    const std::set<std::string> names = filesIn(name);
    int profiles = 0, worlds = 0;
    for (const std::string& file : names) {
      profiles += file.starts_with("profile.");
      worlds += file.starts_with("world.");
    }
    EXPECT_EQ(names.size(), 3u) << name;
    EXPECT_EQ(profiles, 1) << name;
    EXPECT_EQ(worlds, 1) << name;
    EXPECT_TRUE(names.contains("manifest.json")) << name;
    EXPECT_TRUE(SaveFile::readsPlain(name)) << name;
  }
  static bool inOrder(const Lines& log, const Lines& wanted) {
    auto at = log.begin();
    for (const std::string& line : wanted) {
      at = std::find_if(at, log.end(), [&line](const std::string& l) { return l.find(line) != std::string::npos; });
      if (at == log.end()) return false;
      ++at;
    }
    return true;
  }

  NewVersionHost* host = nullptr;
  // The size of an older slot: NPCs, and things each character holds.
  int slotNpcs = 4;
  int slotItems = 6;
};

// ---- The framework ---------------------------------------------------------------------

TEST_F(MigrateNewVersionTest, TheFrameworkAsATable) {
  using Body = RecordingMigration::Body;
  const std::string dataPath = data().string();
  struct Case {
    const char* name;
    std::string folder;
    std::optional<std::string> marker;
    Body body;
    Lines inOrder;
    Lines never;
    bool markedAfter;
    int bodies, affects;
  };
  const Case cases[] = {
      {"missing folder", "absent", std::nullopt, Body::finishes,
       {"Save folder does not exist: " + (data() / "absent").string()}, {"⏩", "Migrated on", "already"}, false, 0, 0},
      {"first run", "", std::nullopt, Body::finishes,
       {"⏩ Starting migration: Encryption", "Encryption Migrated on" + dataPath + " With Encid.fedi",
        "✅ Migration complete: Encryption"},
       {"❌", "already"}, true, 1, 0},
      {"first run in a sub-folder", "char", std::nullopt, Body::finishes,
       {"⏩ Starting migration: Encryption", "Encryption Migrated on" + (data() / "char").string() + " With Encid.fedi",
        "✅ Migration complete: Encryption"},
       {"❌"}, true, 1, 0},
      {"marker present", "", "migrated", Body::finishes, {"Encryption already migrated"}, {"⏩", "Migrated on", "✅"},
       true, 0, 1},
      {"empty marker", "", "", Body::finishes, {"Encryption already migrated"}, {"⏩", "Migrated on"}, true, 0, 1},
      {"throwing body", "", std::nullopt, Body::throws,
       {"⏩ Starting migration: Encryption", "❌ ❌ Encryption migration failed: the disk went away",
        "runs again at the next start"},
       {"Migrated on", "✅"}, false, 1, 0},
      {"body leaves a slot", "", std::nullopt, Body::leavesOne,
       {"⏩ Starting migration: Encryption", "❌ Encryption migration left save1 unconverted"}, {"Migrated on", "✅"},
       false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data() / "char");
    fs::remove(marker());
    const fs::path folder = c.folder.empty() ? data() : data() / c.folder;
    if (c.folder == "char") fs::create_directories(folder);
    if (c.marker) {
      ASSERT_TRUE(engine::files::writeAll(folder / "Encid.fedi", *c.marker));
    }

    engine::LogCapture log;
    RecordingMigration migration(c.folder, c.body);
    EXPECT_EQ(migration.migrateFolder, folder);
    run(migration);
    EXPECT_TRUE(inOrder(log.lines(), c.inOrder)) << testing::PrintToString(log.lines());
    for (const std::string& text : c.never) EXPECT_FALSE(log.contains(text)) << text;
    EXPECT_EQ(fs::exists(folder / "Encid.fedi"), c.markedAfter);
    EXPECT_FALSE(fs::exists(data() / "absent")) << "a missing folder is not made";
    if (c.markedAfter && !c.marker) {
      EXPECT_EQ(engine::files::readAll(folder / "Encid.fedi").value_or(""), "migrated");
    }
    EXPECT_EQ(migration.bodies, c.bodies);
    EXPECT_EQ(migration.affects, c.affects);
    EXPECT_EQ(migration.NeedsMigration(), !c.markedAfter);
  }
}

TEST_F(MigrateNewVersionTest, SlotNamesAsATable) {
  const std::pair<const char*, bool> cases[] = {
      {"save0", true},   {"save2", true},    {"SAVE1", true},   {"Save12", true}, {"save", false},
      {"save1x", false}, {"xsave1", false},  {"save-1", false}, {"sav1", false},  {"save 1", false},
      {"save1.broken-20261230", false}, {"", false},
  };
  for (const auto& [name, slot] : cases) EXPECT_EQ(EncryptionMigrate::isSlotFolder(name), slot) << name;

  // Only slot folders are read; the others say so and are left alone.
  const std::string expected = olderSlot("SAVE1", 3);
  fs::create_directories(data() / "save1x");
  ASSERT_TRUE(engine::files::writeAll(data() / "save1x" / "manifest.json", "{}"));
  engine::LogCapture log;
  runEncryption();
  EXPECT_TRUE(log.contains("save1x-> Continue"));
  EXPECT_TRUE(log.contains("✅ Successfully loaded save \"SAVE1\""));
  EXPECT_EQ(plainTextOf("SAVE1"), expected);
  EXPECT_EQ(filesIn("save1x"), (std::set<std::string>{"manifest.json"}));
}

// ---- Enciphered slots ------------------------------------------------------------------------

TEST_F(MigrateNewVersionTest, EncipheredSlotsEndAsOnePlainSaveEachEqualToBefore) {
  std::map<std::string, std::string> expected;
  for (int n = 0; n < 3; ++n) expected["save" + std::to_string(n)] = olderSlot("save" + std::to_string(n), n + 1);
  fs::create_directories(data() / "screenshots");
  ASSERT_TRUE(engine::files::writeAll(data() / "preferences.json", "{}"));
  for (const auto& [name, text] : expected) EXPECT_EQ(plainTextOf(name), "") << "enciphered: no plain read";

  engine::LogCapture log;
  runEncryption();
  for (const auto& [name, text] : expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(log.contains("✅ Successfully loaded save \"" + name + "\""));
    expectOnePlainSave(name);
    EXPECT_EQ(plainTextOf(name), text) << "read plain, the same save";
  }
  EXPECT_TRUE(log.contains("screenshots-> Continue"));
  EXPECT_TRUE(inOrder(log.lines(), {"⏩ Starting migration: Encryption", "Encryption Migrated on",
                                    "✅ Migration complete: Encryption"}));
  EXPECT_EQ(log.lines(engine::LogLevel::error), Lines{});
  EXPECT_TRUE(StaticTool::OverrideEncryption) << "plain mode is on";
  EXPECT_EQ(engine::files::readAll(marker()).value_or(""), "migrated");

  // The cipher's key and IV are in no line.
  const auto& key = StaticTool::cipherKey();
  ASSERT_TRUE(key);
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(lower(line).find(hexOf(key->randoms)), std::string::npos) << line;
    EXPECT_EQ(lower(line).find(hexOf(key->randomip)), std::string::npos) << line;
  }

  // A later start reads and writes nothing and only switches plain mode on.
  std::map<std::string, std::map<std::string, std::string>> before;
  for (const auto& [name, text] : expected) before[name] = bytesIn(name);
  StaticTool::resetRunState();
  engine::LogCapture later;
  runEncryption();
  EXPECT_TRUE(later.contains("Encryption already migrated"));
  EXPECT_FALSE(later.contains("⏩"));
  EXPECT_FALSE(later.contains("loaded save"));
  EXPECT_TRUE(StaticTool::OverrideEncryption);
  for (const auto& [name, text] : expected) EXPECT_EQ(bytesIn(name), before[name]) << name;
}

TEST_F(MigrateNewVersionTest, ADamagedSlotStaysUntouchedAndTheConversionRunsAgain) {
  const std::string first = olderSlot("save0", 1);
  olderSlot("save1", 2);
  // save1's world cut short; save2 holds records but no manifest.
  const nlohmann::json manifest = nlohmann::json::parse(engine::files::readAll(data() / "save1" / "manifest.json").value());
  const fs::path world = data() / "save1" / manifest["worldFile"].get<std::string>();
  const std::string sealed = engine::files::readAll(world).value();
  ASSERT_TRUE(engine::files::writeAll(world, sealed.substr(0, sealed.size() / 2)));
  const std::string third = olderSlot("save2", 3);
  const std::map<std::string, std::string> thirdFiles = bytesIn("save2");
  fs::remove(data() / "save2" / "manifest.json");
  const auto damaged1 = bytesIn("save1");
  const auto damaged2 = bytesIn("save2");

  engine::LogCapture log;
  runEncryption();
  EXPECT_TRUE(log.contains("❌ Failed to LOAD save \"save1\": "));
  EXPECT_TRUE(log.contains("❌ Failed to LOAD save \"save2\": "));
  EXPECT_EQ(bytesIn("save1"), damaged1) << "untouched";
  EXPECT_EQ(bytesIn("save2"), damaged2) << "untouched";
  expectOnePlainSave("save0");
  EXPECT_EQ(plainTextOf("save0"), first) << "the others convert";
  EXPECT_TRUE(log.contains("❌ Encryption migration left save1, save2 unconverted") ||
              log.contains("❌ Encryption migration left save2, save1 unconverted"));
  EXPECT_FALSE(log.contains("✅ Migration complete"));
  EXPECT_FALSE(fs::exists(marker())) << "not marked: the next start tries again";

  // The next start, with save2 whole again and save1 made anew: everything converts.
  for (const auto& [file, bytes] : thirdFiles) ASSERT_TRUE(engine::files::writeAll(data() / "save2" / file, bytes));
  fs::remove_all(data() / "save1");
  const std::string second = olderSlot("save1", 5);
  const auto converted = bytesIn("save0");
  StaticTool::resetRunState();
  engine::LogCapture next;
  runEncryption();
  EXPECT_TRUE(next.contains("✅ Save \"save0\" is plain already"));
  EXPECT_EQ(bytesIn("save0"), converted) << "a converted slot is not written again";
  EXPECT_EQ(plainTextOf("save1"), second);
  EXPECT_EQ(plainTextOf("save2"), third);
  EXPECT_TRUE(next.contains("✅ Migration complete: Encryption"));
  EXPECT_TRUE(fs::exists(marker()));
}

// Back at the title in the same run the conversion runs again: plain mode is
// on by then, and a slot the first could not read is still read through the
// cipher (not as plain text), converted, and plain mode stays on.
TEST_F(MigrateNewVersionTest, ASlotLeftByTheFirstStartConvertsAtTheNextStartOfTheSameRun) {
  const std::string first = olderSlot("save0", 1);
  olderSlot("save1", 2);
  fs::remove(data() / "save1" / "manifest.json");
  engine::LogCapture log;
  runEncryption();
  EXPECT_TRUE(log.contains("❌ Failed to LOAD save \"save1\": there is no manifest"));
  EXPECT_TRUE(StaticTool::OverrideEncryption) << "plain mode is on for the rest of the run";
  EXPECT_FALSE(fs::exists(marker()));

  // The same run, no reset: the slot is whole now.
  fs::remove_all(data() / "save1");
  const std::string second = olderSlot("save1", 5);
  engine::LogCapture again;
  runEncryption();
  EXPECT_TRUE(again.contains("✅ Successfully loaded save \"save1\""));
  EXPECT_EQ(again.lines(engine::LogLevel::error), Lines{});
  EXPECT_TRUE(StaticTool::OverrideEncryption);
  EXPECT_TRUE(again.contains("✅ Migration complete: Encryption"));
  expectOnePlainSave("save1");
  EXPECT_EQ(plainTextOf("save1"), second);
  EXPECT_EQ(plainTextOf("save0"), first);

  // Reading the older form leaves plain mode as it found it, either way.
  for (const bool plainMode : {false, true}) {
    StaticTool::OverrideEncryption = plainMode;
    fs::remove_all(data() / "save2");
    olderSlot("save2", 7);
    EXPECT_TRUE(SaveFile::Load("save2", SaveFile::RecordForm::enciphered)) << plainMode;
    EXPECT_EQ(StaticTool::OverrideEncryption, plainMode);
  }
}

TEST_F(MigrateNewVersionTest, AFailedBodyIsNotMarkedAndTheNextStartFinishesIt) {
  for (const bool afterBody : {false, true}) {
    SCOPED_TRACE(afterBody ? "cut after the slots" : "cut before the slots");
    fs::remove(marker());
    fs::remove_all(data() / "save0");
    const std::string expected = olderSlot("save0", 7);
    StaticTool::resetRunState();
    engine::LogCapture log;
    FailingEncryption failing(afterBody);
    run(failing);
    EXPECT_TRUE(log.contains(std::string("❌ ❌ Encryption migration failed: cut ") +
                             (afterBody ? "after" : "before") + " the slots"));
    EXPECT_FALSE(log.contains("✅ Migration complete"));
    EXPECT_FALSE(log.contains("Migrated on"));
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_EQ(SaveFile::readsPlain("save0"), afterBody);
    const auto left = bytesIn("save0");

    StaticTool::resetRunState();
    engine::LogCapture next;
    runEncryption();
    EXPECT_TRUE(next.contains("✅ Migration complete: Encryption"));
    EXPECT_TRUE(fs::exists(marker()));
    expectOnePlainSave("save0");
    EXPECT_EQ(plainTextOf("save0"), expected);
    if (afterBody) {
      EXPECT_EQ(bytesIn("save0"), left) << "the plain slot is unharmed";
    }
  }
}

TEST_F(MigrateNewVersionTest, AFreshInstallSavesNothingAndIsMarked) {
  engine::LogCapture log;
  runEncryption();
  EXPECT_TRUE(log.contains("✅ Migration complete: Encryption"));
  EXPECT_TRUE(StaticTool::OverrideEncryption);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(data())) names.insert(entry.path().filename().string());
  EXPECT_TRUE(names.contains("Encid.fedi"));
  for (const std::string& name : names) EXPECT_FALSE(name.starts_with("save")) << name;
  // An empty slot folder holds nothing to convert.
  fs::remove(marker());
  fs::create_directories(data() / "save1");
  engine::LogCapture again;
  runEncryption();
  EXPECT_TRUE(again.contains("✅ Migration complete: Encryption"));
  EXPECT_TRUE(fs::is_empty(data() / "save1"));
}

// ---- Killed at random moments -----------------------------------------------------------------

// A child runs the conversion over three enciphered slots and reports each
// frame; it is killed at a random moment of a random frame, once to three
// times in a row over the same folder. One clean start then finishes the conversion: every slot
// loads whole, as its own save, plain.
TEST_F(MigrateNewVersionTest, AKillAtAnyMomentLosesNoSlot) {
  // A killed process loses nothing the kernel holds, so memory-backed files
  // serve, without each save's syncs waiting for a disk.
  const fs::path memory = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path killed = memory / ("cultivation-kill-" + std::to_string(getpid()));
  fs::create_directories(killed);
  engine::DataFolder::set(killed);
  struct Restore {
    fs::path folder, previous;
    ~Restore() {
      std::error_code ec;
      fs::remove_all(folder, ec);
      engine::DataFolder::set(previous);
    }
  } restore{killed, folder.path()};
  // Sixteen folders, each killed one to three times in a row: 32 kills.
  constexpr int kRuns = 16;
  slotNpcs = 1;
  slotItems = 2;
  const Lines slots = {"save0", "save1", "save2"};
  std::mt19937 random(20261231);
  std::set<std::string> cutAt;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
    std::map<std::string, std::string> expected;
    for (std::size_t n = 0; n < slots.size(); ++n)
      expected[slots[n]] = olderSlot(slots[n], static_cast<int>(n) + run * 10);

    for (int cut = 0; cut < 1 + run % 3; ++cut) {
      StaticTool::resetRunState();
      // Zero to seven frames in (the first frame, three loads and three
      // saves), then a random moment of the next (a frame's load or save
      // takes some milliseconds).
      const int wanted = std::uniform_int_distribution<int>(1, 7)(random);
      ASSERT_TRUE(testing_support::killDuringWork(
          [&](const std::function<void()>& frameDone) {
            EncryptionMigrate migration("Encryption", "", "Encid.fedi");
            engine::RoutineHandle handle = host->startRoutine(migration.MigrateCoroutine());
            while (handle.running()) {
              engine->step(0.02f);
              frameDone();
            }
          },
          wanted, 20000, random));
      std::string state = fs::exists(marker()) ? "marked" : "";
      for (const std::string& slot : slots) state += SaveFile::readsPlain(slot) ? "p" : "e";
      cutAt.insert(state);
    }

    // The next start, as the game starts.
    StaticTool::resetRunState();
    StaticTool::removeStaleTemporaryFiles();
    runEncryption();
    EXPECT_TRUE(fs::exists(marker()));
    for (const std::string& slot : slots) {
      EXPECT_TRUE(SaveFile::readsPlain(slot)) << slot;
      EXPECT_EQ(plainTextOf(slot), expected[slot]) << slot << ": whole, its own, not lost";
    }
  }
  EXPECT_GE(cutAt.size(), 4u) << "the kills came at different moments: " << testing::PrintToString(cutAt);
}

}  // namespace
