/*
 * Checks the parts of the engine that keep data: preferences, the data folder, the log file, file
 * reads and writes, the random generator and the template registry. The file tests work in a
 * temporary folder and judge by what is on disk, often by opening a second object on the same path
 * or by deleting a file to see whether it returns. Bad input is expected to give a default or a
 * refusal together with a message, not an exception. The log, the generator and the registry are
 * shared by the whole process, so tests seed them or undo their changes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "support/TestSupport.h"

using testing_support::TempFolder;

namespace {

TEST(PreferencesTest, ValuesWrittenInOneRunAreReadInTheNext) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  {
    engine::Preferences prefs(file);
    prefs.setInt("volume", 70);
    prefs.setFloat("ratio", 0.25f);
    prefs.setString("teamName", "Azure Cloud");
  }
  // A second object on the same path shares no memory with the first, so these values can only
  // have come from the file.
  engine::Preferences again(file);
  EXPECT_EQ(again.getInt("volume", 100), 70);
  EXPECT_FLOAT_EQ(again.getFloat("ratio"), 0.25f);
  EXPECT_EQ(again.getString("teamName"), "Azure Cloud");
  EXPECT_EQ(again.getInt("missing", 7), 7);
  // Writing goes through a neighbouring file with .tmp added to its name, which must be gone once
  // the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(PreferencesTest, StoringTheValueAKeyHasWritesNothing) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  engine::Preferences prefs(file);
  prefs.setInt("volume", 70);
  prefs.setString("name", "Lin");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Removing the file turns it into a detector: if it exists again after a call, that call wrote.
  // The object keeps its values in memory and does not notice the removal.
  std::filesystem::remove(file);
  prefs.setInt("volume", 70);
  prefs.setString("name", "Lin");
  prefs.deleteKey("missing");
  EXPECT_FALSE(std::filesystem::exists(file)) << "an unchanged value was written";
  prefs.setFloat("volume", 70.0f);  // another type is a change
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  prefs.setInt("volume", 71);
  EXPECT_TRUE(std::filesystem::exists(file));
  engine::Preferences again(file);
  EXPECT_EQ(again.getInt("volume"), 71);
  // The name was stored before the file was removed, and no call since then changed it. It is back
  // because a write saves every value held in memory, not just the changed key.
  EXPECT_EQ(again.getString("name"), "Lin");
}

TEST(PreferencesTest, CorruptFileIsLoggedStartsFromDefaultsAndIsKeptUntilAWrite) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  // Cut off before the closing brace, so the text is not valid JSON and even the volume it seems
  // to hold is not used.
  const std::string garbage = "{\"volume\": 7";
  std::ofstream(file) << garbage;
  // Has to exist before the preferences do, because the complaint about a corrupt file comes while
  // they are constructed.
  engine::LogCapture log;
  engine::Preferences prefs(file);
  EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 1u);
  EXPECT_EQ(prefs.getInt("volume", 100), 100);
  EXPECT_EQ(engine::files::readAll(file).value(), garbage);
  // The first store replaces the unreadable text with a valid file, which the second object then
  // reads.
  prefs.setInt("sfx", 0);
  engine::Preferences reread(file);
  EXPECT_EQ(reread.getInt("sfx", 1), 0);
}

TEST(PreferencesTest, WrongTypesFallBack) {
  TempFolder folder;
  engine::Preferences prefs(folder.path() / "p.json");
  prefs.setString("light", "on");
  EXPECT_EQ(prefs.getInt("light", 1), 1);
  prefs.deleteKey("light");
  EXPECT_FALSE(prefs.hasKey("light"));
}

TEST(PreferencesTest, HandEditedNumbersOutOfRangeFallBack) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  // An int ends at 2147483647, so that value is still accepted while 3000000000 gives the default.
  // 2.9 is cut to 2, not rounded to 3. 1e300 is a valid double but far above the largest float, so
  // the float read falls back as well.
  std::ofstream(file) << R"({"volume": 3000000000, "sfx": -3000000000, "light": 1e300, "dmgpop": 2147483647,
                             "expon": 2.9, "ratio": 1e300, "scale": 0.5})";
  const engine::Preferences prefs(file);
  struct Case {
    const char* key;
    int expected;
  };
  for (const Case c : {Case{"volume", 7}, Case{"sfx", 7}, Case{"light", 7}, Case{"dmgpop", 2147483647}, Case{"expon", 2}})
    EXPECT_EQ(prefs.getInt(c.key, 7), c.expected) << c.key;
  EXPECT_FLOAT_EQ(prefs.getFloat("ratio", 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(prefs.getFloat("scale", 0.25f), 0.5f);
}

TEST(PreferencesTest, ABadValueIsLoggedOnceWithItsKeyAndTheDefaultUsed) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  std::ofstream(file) << R"({"volume": "loud", "sfx": 3000000000, "light": true, "ratio": "half", "teamName": 4})";
  const engine::Preferences prefs(file);
  // One bad value: the read to perform, the default it should give as text, and the message it
  // should log. Turning results into text lets int, float and string reads share a table.
  struct Case {
    const char* key;
    std::function<std::string()> read;
    std::string expected;
    const char* logged;
  };
  const Case cases[] = {
      {"volume", [&] { return std::to_string(prefs.getInt("volume", 50)); }, "50",
       "\"volume\" is not a number (\"loud\"), using the default 50"},
      {"sfx", [&] { return std::to_string(prefs.getInt("sfx", 50)); }, "50",
       "\"sfx\" is out of range (3000000000), using the default 50"},
      {"light", [&] { return std::to_string(prefs.getInt("light", 1)); }, "1",
       "\"light\" is not a number (true), using the default 1"},
      {"ratio", [&] { return std::to_string(prefs.getFloat("ratio", 0.5f)); }, std::to_string(0.5f),
       "\"ratio\" is not a number (\"half\"), using the default 0.5"},
      {"teamName", [&] { return prefs.getString("teamName", "Azure"); }, "Azure",
       "\"teamName\" is not a text (4), using the default \"Azure\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the error count to that one key.
    engine::LogCapture log;
    EXPECT_EQ(c.read(), c.expected) << c.key;
    // The same read again must still give the default but add no second error, which the count of
    // 1 below proves.
    EXPECT_EQ(c.read(), c.expected) << c.key;
    ASSERT_EQ(log.lines(engine::LogLevel::error).size(), 1u) << c.key;
    EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0];
    EXPECT_TRUE(log.contains(file.string())) << c.key;
  }
}

TEST(PreferencesTest, AValueStoredOverABadOneIsReadWithoutComplaint) {
  TempFolder folder;
  const auto file = folder.path() / "preferences.json";
  std::ofstream(file) << R"({"volume": "loud", "missing": null})";
  engine::Preferences prefs(file);
  engine::LogCapture log;
  // A key that is absent is no mistake, so it gives the default silently. The single error counted
  // at the end belongs to the first read of "volume".
  EXPECT_EQ(prefs.getInt("absent", 7), 7);
  EXPECT_EQ(prefs.getInt("volume", 50), 50);
  prefs.setInt("volume", 80);
  EXPECT_EQ(prefs.getInt("volume", 50), 80);
  EXPECT_EQ(log.lines(engine::LogLevel::error).size(), 1u);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value into a string before changing the variable, since setenv may invalidate
  // what getenv returned. The name is kept as a pointer and must outlive this object; string
  // literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  // A variable that was not set before is removed again, which differs from leaving it set but
  // empty.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultsToXdgDataHomeElseTheHomeShareFolder) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  for (const Case c : {Case{"/srv/xdg", "/srv/xdg/cultivation"}, Case{"", "/home/ada/.local/share/cultivation"}}) {
    // HOME is fixed as well, so the expected path does not depend on the account that runs the
    // tests. Both variables get their old values back at the end of each pass.
    const ScopedEnv home("HOME", "/home/ada");
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::DataFolder::defaultPath(), std::filesystem::path(c.expected)) << c.xdg;
  }
}

TEST(DataFolderTest, PrepareMakesAMissingFolderAndRefusesOneThatCannotHoldFiles) {
  TempFolder folder;
  std::ofstream(folder.path() / "a-file") << "not a folder";
  struct Case {
    std::filesystem::path path;
    bool usable;
    const char* reason;
  };
  std::vector<Case> cases = {
      {folder.path() / "new" / "nested", true, ""},
      {folder.path(), true, ""},
      {folder.path() / "a-file", false, "it is a file, not a folder"},
      {folder.path() / "a-file" / "below", false, "it cannot be made"},
      // Nobody, root included, makes files in /proc.
      {"/proc", false, "no file can be made in it"},
  };
  // Root may write to a folder whatever its permission bits say, so the locked folder would count
  // as usable there and the case is added for other users only.
  if (::geteuid() != 0) {
    std::filesystem::create_directories(folder.path() / "locked");
    std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    cases.push_back({folder.path() / "locked", false, "no file can be made in it (Permission denied)"});
  }
  for (const Case& c : cases) {
    // Starts empty for each case, so a message left from a refused folder cannot reach a usable
    // one.
    std::string error;
    EXPECT_EQ(engine::DataFolder::prepare(c.path, error), c.usable) << c.path;
    if (c.usable) {
      EXPECT_TRUE(error.empty()) << error;
      EXPECT_TRUE(std::filesystem::is_directory(c.path));
    } else {
      // A refusal has to name the folder and the reason on a single line.
      EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  // The check leaves nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "new" / "nested"));
  std::error_code ignored;
  // Gives the write permission back. The folder does not exist when the tests run as root, and the
  // error_code overload keeps that from throwing.
  std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_all, ignored);
}

TEST(LogTest, EveryLineOfTheFileStartsWithItsTime) {
  TempFolder folder;
  const auto file = folder.path() / "cultivation.log";
  engine::Log::setStderr(false);
  engine::Log::setFile(file);
  engine::LogCapture log;
  engine::Log::info("first");
  engine::Log::error("two\nlines");
  // Detaches the file and turns stderr back on before the first check, so a failing assertion
  // cannot leave the shared log redirected for later tests.
  engine::Log::setFile({});
  engine::Log::setStderr(true);
  // Sinks get the text as it was written.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"first", "two\nlines"}));
  std::istringstream text(engine::files::readAll(file).value());
  // Matches a date, a time with three decimals and a space; group 1 is the rest of the line, the
  // only part with a predictable value.
  const std::regex stamped(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} (.*)$)");
  std::vector<std::string> rest;
  for (std::string line; std::getline(text, line);) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
    rest.push_back(match[1]);
  }
  // A message with a line break becomes two lines in the file, each with its own time and level.
  // Without that, the second line would fail the pattern above.
  EXPECT_EQ(rest, (std::vector<std::string>{"first", "[error] two", "[error] lines"}));
}

TEST(FilesTest, AtomicWriteReplacesAndAFailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const auto file = folder.path() / "slot" / "manifest.json";
  // The "slot" folder does not exist yet; the write makes it.
  ASSERT_TRUE(engine::files::writeAtomically(file, "first"));
  ASSERT_TRUE(engine::files::writeAtomically(file, "second"));
  EXPECT_EQ(engine::files::readAll(file).value(), "second");
  const auto blocked = folder.path() / "blocked";
  std::filesystem::create_directories(blocked / "target.json.tmp" / "x");  // the temp name is taken by a folder
  engine::LogCapture log;
  // With a folder in the place of the temporary file, the data cannot be written there, and the
  // target must not appear at all, not even empty or partial.
  EXPECT_FALSE(engine::files::writeAtomically(blocked / "target.json", "data"));
  EXPECT_FALSE(std::filesystem::exists(blocked / "target.json"));
}

TEST(FilesTest, ReadAllTakesOnlyRegularFilesWithinTheLimit) {
  TempFolder folder;
  const auto file = folder.path() / "record";
  ASSERT_TRUE(engine::files::writeAll(file, "0123456789"));
  std::string error;
  EXPECT_EQ(engine::files::readAll(file, 10, error).value_or("<refused>"), "0123456789");
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
  EXPECT_FALSE(engine::files::readAll(file, 9, error));
  EXPECT_EQ(error, "it is larger than the limit of 9 bytes");
  // A link is judged by what it points to, so one that leads to a regular file is read.
  std::filesystem::create_symlink(file, folder.path() / "link");
  EXPECT_EQ(engine::files::readAll(folder.path() / "link").value_or("<refused>"), "0123456789");
  struct Case {
    std::filesystem::path path;
    const char* error;
  };
  // The kind of a path is reported in words of its own, while a missing file carries the system's
  // error text. The overload without a limit must refuse the same paths.
  const Case refusals[] = {{folder.path(), "it is a folder"},
                           {"/dev/null", "it is a device"},
                           {folder.path() / "missing", "cannot open it: No such file or directory"}};
  for (const Case& c : refusals) {
    EXPECT_FALSE(engine::files::readAll(c.path, 1024, error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(engine::files::readAll(c.path));
  }
}

TEST(RandomTest, IntegerDrawFollowsItsRangeRules) {
  auto& random = engine::Random::shared();
  random.seed(99);
  for (int n = 0; n < 500; ++n) {
    // The first bound can be drawn and the second cannot, in either direction: range(3, 6) gives 3
    // to 5, range(6, 3) gives 4 to 6. The float version may return both ends, and so may
    // rangeInclusive.
    const int up = random.range(3, 6);
    EXPECT_GE(up, 3);
    EXPECT_LT(up, 6);
    const int down = random.range(6, 3);
    EXPECT_GT(down, 3);
    EXPECT_LE(down, 6);
    const float f = random.range(-1.5f, 1.5f);
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 1.5f);
    const int whole = random.rangeInclusive(5, 19);
    EXPECT_GE(whole, 5);
    EXPECT_LE(whole, 19);
  }
  // Equal bounds leave nothing to draw from, and the bound itself is returned.
  EXPECT_EQ(random.range(4, 4), 4);
}

TEST(RandomTest, SameSeedSameSequence) {
  auto& random = engine::Random::shared();
  random.seed(7);
  std::vector<int> first;
  for (int n = 0; n < 20; ++n) first.push_back(random.range(0, 1000));
  // The same seed has to restart the sequence from its beginning, whatever was drawn before.
  random.seed(7);
  for (int n = 0; n < 20; ++n) EXPECT_EQ(random.range(0, 1000), first[static_cast<size_t>(n)]);
}

class TemplateTest : public testing_support::EngineTest {};

TEST_F(TemplateTest, BuildsAnObjectFromAStoredTemplateUnderAParent) {
  auto& registry = engine::TemplateRegistry::shared();
  // Registers a build function together with JSON data under one name. The builder receives the
  // parent but no position; instantiate sets that, as a local position under the parent.
  registry.add(
      "EFFECT/spark",
      [](engine::GameObject* parent) { return engine::GameObject::create("spark", parent); },
      nlohmann::json{{"frames", 4}});
  engine::GameObject* holder = engine::GameObject::create("pool");
  engine::GameObject* made = registry.instantiate("EFFECT/spark", holder, {1, 2, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), holder);
  EXPECT_EQ(made->transform().localPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(registry.data("EFFECT/spark")["frames"], 4);
  engine::LogCapture log;
  EXPECT_EQ(registry.instantiate("EFFECT/none"), nullptr);
  EXPECT_TRUE(log.contains("EFFECT/none"));
  // The registry outlives this test, so the entry is taken out again.
  registry.remove("EFFECT/spark");
}

}  // namespace
