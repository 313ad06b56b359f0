/*
 * Exercises StaticTool's saving, loading, enciphering and folder deletion against real files in a
 * temporary data folder. A sample record is turned into JSON, optionally compressed, optionally
 * enciphered and written below the data folder, then either inspected as raw bytes or loaded back
 * and compared. Failure cases check three things together: a false result, an untouched record or
 * old file, and the expected log lines. The data folder, the encryption override and the cipher
 * settings are global state, so whatever a test changes has to be put back before the next one
 * runs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Codecs.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "toolbox/StaticTool.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::files::readAll;
using engine::files::writeAll;

// The initial values double as the fallback for fields that a loaded file lacks, so tests rely on
// 7, {1, 2} and 0.5 as written here.
struct heroRecord {
  int level = 7;
  std::string name = "Azure";
  std::vector<int> slots{1, 2};
  float ratio = 0.5f;
  long long gold = 0;

  // Declaring the constructor below suppresses the implicit default one, which the loading tests
  // need.
  heroRecord() = default;
  explicit heroRecord(std::string given) : name(std::move(given)) {}
  // Compares all five fields, including the float, so a record whose ratio is NaN is not equal
  // even to itself.
  bool operator==(const heroRecord&) const = default;
};
// The listing order here does not decide the order in the text: the expected JSON further down
// runs gold, level, name, ratio, slots.
RECORD_JSON(heroRecord, level, name, slots, ratio, gold)

heroRecord storedHero() {
  // Each field differs from its default, so a field that was skipped on saving or loading shows up
  // in the comparison. The name holds a three-byte UTF-8 character, 0.25 is exact in binary and
  // prints without rounding digits, and the gold value does not fit in 32 bits.
  heroRecord hero;
  hero.level = 42;
  hero.name = "Mei Ling 梅";
  hero.slots = {3, 1, 4, 1, 5};
  hero.ratio = 0.25f;
  hero.gold = 21042536230LL;
  return hero;
}

// The settings test spells these same bytes, and those of the IV, as hexadecimal text; change both
// places together or its decryption with testCipher fails.
constexpr std::array<std::uint8_t, 16> testKey{0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                               0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
constexpr std::array<std::uint8_t, 16> testIv{0xa0, 0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,
                                              0xa8, 0xa9, 0xaa, 0xab, 0xac, 0xad, 0xae, 0xaf};
const StaticTool::SaveCipher testCipher{testKey, testIv};

// Points the global data folder at a "data" directory inside a private temporary folder. The level
// in between leaves room for files that lie outside the data folder but still belong to the test.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before the next call replaces it, since TearDown restores from this copy.
    previousFolder_ = engine::DataFolder::path();
    engine::DataFolder::set(folder.path() / "data");
    fs::create_directories(data());
    StaticTool::OverrideEncryption = false;
  }
  void TearDown() override {
    // Reset here as well as in SetUp, because a test that stops at a failed ASSERT may leave the
    // override on.
    StaticTool::OverrideEncryption = false;
    engine::DataFolder::set(previousFolder_);
  }
  fs::path data() const { return folder.path() / "data"; }
  std::string bytesOf(const std::string& slot, const std::string& file) const {
    // The marker keeps a file that could not be read apart from one that is empty, and makes a
    // comparison fail with a readable value instead of throwing.
    return readAll(data() / slot / file).value_or("<missing>");
  }

  testing_support::TempFolder folder;

 private:
  fs::path previousFolder_;
};

TEST_F(RecordFileTest, PlainFileIsExactlyTheCompactJson) {
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save0", "manifest.json", false, false));
  const std::string expected =
      "{\"gold\":21042536230,\"level\":42,\"name\":\"Mei Ling 梅\",\"ratio\":0.25,\"slots\":[3,1,4,1,5]}";
  EXPECT_EQ(bytesOf("save0", "manifest.json"), expected);
  EXPECT_EQ(StaticTool::ToUtilityJson(storedHero()), expected);
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "manifest.json", false, false));
  EXPECT_EQ(loaded, storedHero());
}

TEST_F(RecordFileTest, CompressedFileIsBase64OfAGzipStreamThatGunzipReads) {
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save0", "profile.json", true, false));
  const std::string text = bytesOf("save0", "profile.json");
  ASSERT_FALSE(text.empty());
  // Any line break or other character outside the Base64 alphabet would be found here.
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  // Padded Base64 comes in groups of four characters.
  EXPECT_EQ(text.size() % 4, 0u);
  const auto gzip = engine::codecs::base64Decode(text);
  ASSERT_TRUE(gzip.ok());
  const fs::path gz = folder.path() / "profile.gz";
  ASSERT_TRUE(writeAll(gz, gzip.bytes));
  // An independent program unpacks the stream, so matching mistakes in the compressor and
  // decompressor cannot hide each other. gunzip drops the .gz suffix, which is why the result is
  // read from "profile", and it has to be available on the machine running the test.
  ASSERT_EQ(std::system(("gunzip -f '" + gz.string() + "'").c_str()), 0);
  EXPECT_EQ(readAll(folder.path() / "profile").value(), StaticTool::ToUtilityJson(storedHero()));
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "profile.json", true, false));
  EXPECT_EQ(loaded, storedHero());
}

TEST_F(RecordFileTest, EverySwitchSettingRoundTrips) {
  const std::string json = StaticTool::ToUtilityJson(storedHero());
  // The last field is the expected outcome: the bytes are enciphered when encryption is asked for
  // and the override is off. For example {true, true, true} leaves only the compressed text.
  struct Case {
    bool compression, encryption, override;
    bool enciphered;
  };
  for (const Case c : {Case{false, false, false, false}, Case{true, false, false, false}, Case{false, true, false, true},
                       Case{true, true, false, true}, Case{true, true, true, false}, Case{false, true, true, false}}) {
    StaticTool::OverrideEncryption = c.override;
    SCOPED_TRACE(testing::Message() << c.compression << c.encryption << c.override);
    ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save1", "world.json", c.compression, c.encryption, testCipher));
    const std::string bytes = bytesOf("save1", "world.json");
    std::string text = bytes;
    // Undoes the stages by hand in the reverse of the saving order: deciphering first, then
    // decompression. Checking the intermediate bytes catches a switch that is ignored by both
    // SaveJson and LoadJson, which a round trip alone would miss.
    if (c.enciphered) {
      // AES works in blocks of 16 bytes. The plain JSON is 86 bytes long, so with padding it
      // becomes 96.
      EXPECT_EQ(bytes.size() % 16, 0u);
      text = engine::codecs::aesDecrypt(bytes, testKey, testIv).bytes;
    }
    if (c.compression) text = StaticTool::DecompressJson(text).bytes;
    EXPECT_EQ(text, json);
    heroRecord loaded;
    ASSERT_TRUE(StaticTool::LoadJson(loaded, "save1", "world.json", c.compression, c.encryption, testCipher));
    EXPECT_EQ(loaded, storedHero());
  }
}

TEST_F(RecordFileTest, CipherLengthsAndArgumentChecks) {
  // Padding adds between 1 and 16 bytes, so input that already fills its blocks grows by a whole
  // one: 32 + 16 = 48, while 31 + 1 = 32.
  EXPECT_EQ(StaticTool::Holey(std::string(32, 'a'), testCipher).bytes.size(), 48u);
  EXPECT_EQ(StaticTool::Holey(std::string(31, 'a'), testCipher).bytes.size(), 32u);
  EXPECT_EQ(StaticTool::Moley(StaticTool::Holey("plain text", testCipher).bytes, testCipher).bytes, "plain text");
  // Each call spoils one argument and keeps the others valid, so the name found in the error tells
  // which check refused it. The calls run while this array is being built; the loop only looks at
  // their results.
  const std::pair<engine::codecs::Result, const char*> refusals[] = {
      {StaticTool::Holey("", testCipher), "plainText"},
      {StaticTool::Holey("x", {{}, testIv}), "randoms"},
      {StaticTool::Holey("x", {testKey, {}}), "randomip"},
      {StaticTool::Moley("", testCipher), "cipherText"},
      {StaticTool::Moley(std::string(16, 'x'), {{}, testIv}), "randoms"},
      {StaticTool::Moley(std::string(16, 'x'), {testKey, {}}), "randomip"},
  };
  for (const auto& [result, name] : refusals) {
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
  }
}

TEST_F(RecordFileTest, OverrideWritesPlainBase64AndAFileMustBeReadWithItsOwnSwitches) {
  StaticTool::OverrideEncryption = true;
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save0", "profile.json", true, true, testCipher));
  // Decompression works on the file's bytes directly, which shows that the override skipped the
  // cipher although encryption was requested.
  EXPECT_TRUE(StaticTool::DecompressJson(bytesOf("save0", "profile.json")).ok());
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "profile.json", true, true, testCipher));
  EXPECT_EQ(loaded, storedHero());

  // The override counts at reading time too: with it off, the same arguments now try to decipher a
  // file that was never enciphered.
  StaticTool::OverrideEncryption = false;
  LogCapture log;
  heroRecord untouched("Untouched");
  EXPECT_FALSE(StaticTool::LoadJson(untouched, "save0", "profile.json", true, true, testCipher));
  EXPECT_EQ(untouched, heroRecord("Untouched"));
  EXPECT_EQ(log.lines(LogLevel::error).size(), 1u);
}

TEST_F(RecordFileTest, ReadingWithTheWrongSwitchesFailsCleanly) {
  struct Case {
    bool writeCompression, writeEncryption, readCompression, readEncryption;
  };
  // In each case the reader's switches differ from the writer's. Reading compressed text as JSON
  // fails at once, since a gzip stream in Base64 starts with "H4sI". Reading the plain JSON as a
  // cipher fails because 86 bytes are not a whole number of 16-byte blocks.
  for (const Case c : {Case{true, true, true, false}, Case{true, true, false, false}, Case{false, true, false, false},
                       Case{false, true, true, false}, Case{true, false, true, true}, Case{false, false, true, false},
                       Case{false, false, false, true}, Case{true, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.writeCompression << c.writeEncryption << c.readCompression << c.readEncryption);
    ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save2", "profile.json", c.writeCompression, c.writeEncryption,
                                     testCipher));
    // Created anew in each round and after the save, so the count below covers just this load.
    LogCapture log;
    heroRecord untouched("Untouched");
    EXPECT_FALSE(StaticTool::LoadJson(untouched, "save2", "profile.json", c.readCompression, c.readEncryption,
                                      testCipher));
    EXPECT_EQ(untouched, heroRecord("Untouched"));
    // One failed load gives one error line, however many stages were involved.
    ASSERT_EQ(log.lines(LogLevel::error).size(), 1u);
    EXPECT_TRUE(log.contains("Failed to load JSON from " + (data() / "save2" / "profile.json").string()));
  }
}

TEST_F(RecordFileTest, SavingOverAFileLeavesNoTemporaryAndMakesMissingFolders) {
  // Saves a different record first, so the load below proves that the second save replaced it.
  ASSERT_TRUE(StaticTool::SaveJson(heroRecord(), "save0", "profile.json", true, false));
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save0", "profile.json", true, false));
  EXPECT_FALSE(fs::exists(data() / "save0" / "profile.json.tmp"));
  // Counts the entries of the slot folder, which catches a leftover under any name, not just the
  // one checked above.
  EXPECT_EQ(std::distance(fs::directory_iterator(data() / "save0"), fs::directory_iterator()), 1);
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "profile.json", true, false));
  EXPECT_EQ(loaded, storedHero());

  // Removes the data folder itself, so the next save has to create three levels: data, char and
  // save1.
  fs::remove_all(data());
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "char/save1", "0", false, false));
  EXPECT_TRUE(fs::is_regular_file(data() / "char" / "save1" / "0"));
}

TEST_F(RecordFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const std::string old = "{\"level\":3}";
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*block)(const fs::path& slot);
  };
  // The cases stop a save at different steps. A non-empty folder at the temporary name prevents
  // that file from being opened, one at the record's name prevents it from being replaced, and a
  // folder without write permission accepts no new entry. The inner "x" matters: an empty folder
  // could be removed or replaced more easily.
  const Case cases[] = {
      {"temporary name taken by a folder", [](const fs::path& slot) { fs::create_directories(slot / "profile.json.tmp" / "x"); }},
      {"record name taken by a full folder", [](const fs::path& slot) {
         fs::remove(slot / "profile.json");
         fs::create_directories(slot / "profile.json" / "x");
       }},
      {"read-only folder", [](const fs::path& slot) { fs::permissions(slot, fs::perms::owner_read | fs::perms::owner_exec); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path slot = data() / "blocked";
    // Clears what the previous case left behind, including the folders it put in the way.
    fs::remove_all(slot);
    fs::create_directories(slot);
    ASSERT_TRUE(writeAll(slot / "profile.json", old));
    c.block(slot);
    if (std::string(c.name) == "read-only folder" && ::access(slot.c_str(), W_OK) == 0) {
      fs::permissions(slot, fs::perms::owner_all);
      continue;  // root writes anyway; the other cases block it for root too
    }
    LogCapture log;
    EXPECT_FALSE(StaticTool::SaveJson(storedHero(), "blocked", "profile.json", false, false));
    // Write permission comes back before the checks, so the next round's remove_all can empty the
    // folder.
    fs::permissions(slot, fs::perms::owner_all);
    EXPECT_TRUE(log.contains("Failed to save JSON to " + (slot / "profile.json").string() + ": "));
    // The second case has itself replaced the record by a folder, so there is no old content to
    // compare there.
    if (fs::is_regular_file(slot / "profile.json")) {
      EXPECT_EQ(readAll(slot / "profile.json").value(), old);
      // Tests for a regular file rather than for existence, because the first case put a folder at
      // this name on purpose.
      EXPECT_FALSE(fs::is_regular_file(slot / "profile.json.tmp"));
    }
  }

  // The folder's name taken by a plain file.
  ASSERT_TRUE(writeAll(data() / "save9", "not a folder"));
  LogCapture log;
  EXPECT_FALSE(StaticTool::SaveJson(storedHero(), "save9", "profile.json", false, false));
  EXPECT_TRUE(log.contains("Failed to save JSON to "));
  EXPECT_EQ(readAll(data() / "save9").value(), "not a folder");
}

TEST_F(RecordFileTest, EncipheringWithoutACipherIsAFailedSave) {
  ASSERT_TRUE(writeAll(data() / "profile.json", "old"));
  LogCapture log;
  // An empty slot name means the data folder itself. The refusal comes from the cipher step,
  // before the record is touched, and its text names the argument just as Holey's error does.
  EXPECT_FALSE(StaticTool::SaveJson(storedHero(), "", "profile.json", false, true, StaticTool::SaveCipher{}));
  EXPECT_TRUE(log.contains("randoms"));
  EXPECT_EQ(readAll(data() / "profile.json").value(), "old");
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("\x10\x32\x54"), std::string::npos);
}

// Without a cipher argument the files use the key and IV of the setting.
TEST_F(RecordFileTest, TheSettingsCipherIsUsedWhenNoneIsGiven) {
  // The optional tells a variable that was unset from one set to an empty text, so the end of the
  // test can restore either state.
  struct Variable {
    const char* name;
    std::optional<std::string> saved;
  };
  Variable variables[] = {{StaticTool::cipherKeyVariable, {}}, {StaticTool::cipherIvVariable, {}}};
  for (Variable& v : variables)
    if (const char* value = std::getenv(v.name)) v.saved = value;
  ::setenv(StaticTool::cipherKeyVariable, "1032547698badcfe0123456789abcdef", 1);
  ::setenv(StaticTool::cipherIvVariable, "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf", 1);
  // Follows each change of the variables in this test, so that the saves and loads after it work
  // with the new values.
  StaticTool::resetCipherKey();

  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "save0", "profile.json", false, true));
  const std::string bytes = bytesOf("save0", "profile.json");
  // Deciphering with testCipher shows that the hexadecimal settings were turned into exactly those
  // bytes; a round trip alone would pass with any consistent key.
  EXPECT_EQ(StaticTool::Moley(bytes, testCipher).bytes, StaticTool::ToUtilityJson(storedHero()));
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "profile.json", false, true));
  EXPECT_EQ(loaded, storedHero());

  // A malformed setting: the save fails, the old file stays, the value is not shown.
  ::setenv(StaticTool::cipherKeyVariable, "not-a-key-0123456789", 1);
  StaticTool::resetCipherKey();
  LogCapture log;
  // Saves a default record, which differs from the stored one, so an overwritten file could not
  // pass the byte comparison below.
  EXPECT_FALSE(StaticTool::SaveJson(heroRecord(), "save0", "profile.json", false, true));
  EXPECT_FALSE(StaticTool::LoadJson(loaded, "save0", "profile.json", false, true));
  EXPECT_EQ(bytesOf("save0", "profile.json"), bytes);
  EXPECT_EQ(loaded, storedHero());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("not-a-key"), std::string::npos) << line;

  for (const Variable& v : variables) {
    if (v.saved) ::setenv(v.name, v.saved->c_str(), 1);
    else ::unsetenv(v.name);
  }
  // Without this, a later test could still meet the malformed key after the variables are
  // restored.
  StaticTool::resetCipherKey();
}

TEST_F(RecordFileTest, MissingOrEmptyFileGivesFalseAndAnUntouchedRecord) {
  LogCapture log;
  heroRecord record("Constructed");
  EXPECT_FALSE(StaticTool::LoadJson(record, "save0", "profile.json", true, true, testCipher));
  ASSERT_TRUE(writeAll(data() / "empty.json", ""));
  // An empty file is turned away under all four switch settings, even where deciphering or
  // decompression would have followed.
  for (const bool compression : {false, true})
    for (const bool encryption : {false, true})
      EXPECT_FALSE(StaticTool::LoadJson(record, "", "empty.json", compression, encryption, testCipher));
  EXPECT_EQ(record, heroRecord("Constructed"));
  // Missing and empty files count as "nothing saved yet": five loads returned false without an
  // error line, unlike damaged files.
  EXPECT_TRUE(log.lines(LogLevel::error).empty());
  // An empty text is written as an empty file.
  ASSERT_TRUE(StaticTool::SaveJson(std::string(), "", "text.json", false, false));
  // The JSON form of an empty string is a pair of quotes, so two bytes reach the disk.
  EXPECT_EQ(readAll(data() / "text.json").value(), "\"\"");
}

TEST_F(RecordFileTest, MissingFieldsKeepTheConstructorsValues) {
  // Lacks three of the record's fields and carries one that the record does not know, which the
  // load has to ignore.
  ASSERT_TRUE(writeAll(data() / "old.json", "{\"level\":3,\"gold\":9,\"retired\":true}"));
  heroRecord record("Constructed");
  ASSERT_TRUE(StaticTool::LoadJson(record, "", "old.json", false, false));
  EXPECT_EQ(record.level, 3);
  EXPECT_EQ(record.gold, 9);
  // The kept value is the one the record held before the load, not the "Azure" of the default
  // constructor.
  EXPECT_EQ(record.name, "Constructed");
  EXPECT_EQ(record.slots, (std::vector<int>{1, 2}));
  // A byte-order mark in front is read past.
  ASSERT_TRUE(writeAll(data() / "bom.json", "\xEF\xBB\xBF{\"level\":5}"));
  ASSERT_TRUE(StaticTool::LoadJson(record, "", "bom.json", false, false));
  EXPECT_EQ(record.level, 5);
}

TEST_F(RecordFileTest, ANumberThatIsNotFiniteDoesNotSpoilTheFile) {
  heroRecord hero = storedHero();
  // JSON has no notation for NaN. The save must still succeed, and on loading the ratio falls back
  // to the 0.5 of a fresh record while the other fields arrive intact.
  hero.ratio = std::nanf("");
  ASSERT_TRUE(StaticTool::SaveJson(hero, "save0", "profile.json", false, false));
  heroRecord loaded;
  ASSERT_TRUE(StaticTool::LoadJson(loaded, "save0", "profile.json", false, false));
  EXPECT_EQ(loaded.level, 42);
  EXPECT_EQ(loaded.ratio, 0.5f);
}

TEST_F(RecordFileTest, DamagedFilesGiveFalseAnErrorLineAndAnUntouchedRecord) {
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "", "good.b64", true, false));
  ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "", "good.aes", true, true, testCipher));
  const std::string base64 = readAll(data() / "good.b64").value();
  const std::string cipher = readAll(data() / "good.aes").value();
  std::string flippedBase64 = base64;
  // Picks a replacement that surely differs from the old character: 'A' becomes 'B', anything else
  // becomes 'A'. Both are valid Base64, so decoding alone may not notice.
  flippedBase64[base64.size() / 2] = flippedBase64[base64.size() / 2] == 'A' ? 'B' : 'A';
  std::string flippedCipher = cipher;
  // The last byte lies in the block that carries the padding, and the length stays a multiple of
  // 16.
  flippedCipher[cipher.size() - 1] ^= 0x04;
  struct Case {
    const char* name;
    std::string bytes;
    bool compression, encryption;
  };
  // The damage is aimed at different stages. Cutting 9 characters leaves a Base64 length of 3
  // modulo 4, whereas the truncated gzip is encoded again, so it decodes properly and fails only
  // on unpacking. Cutting 5 bytes breaks the 16-byte block length, while the garbage cipher has 32
  // bytes and passes that check. White space alone is an error here, although an empty file is
  // not.
  const Case cases[] = {
      {"truncated Base64", base64.substr(0, base64.size() - 9), true, false},
      {"truncated gzip", engine::codecs::base64Encode(engine::codecs::base64Decode(base64).bytes.substr(0, 30)), true, false},
      {"flipped Base64", flippedBase64, true, false},
      {"garbage as Base64", "\x01\x02garbage!!", true, false},
      {"truncated cipher", cipher.substr(0, cipher.size() - 5), true, true},
      {"flipped padding", flippedCipher, true, true},
      {"garbage as cipher", std::string(32, '\x7f'), false, true},
      {"broken JSON", "{\"level\":", false, false},
      {"wrong field type", "{\"level\":\"high\"}", false, false},
      {"not an object", "[1,2,3]", false, false},
      {"white space only", "  \n", false, false},
      {"invalid UTF-8 in a string", "{\"name\":\"\xff\xfe\"}", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeAll(data() / "damaged", c.bytes));
    LogCapture log;
    heroRecord record("Constructed");
    EXPECT_FALSE(StaticTool::LoadJson(record, "", "damaged", c.compression, c.encryption, testCipher));
    // Holds for a wrong field type too, so values must not reach the caller's record before the
    // whole text has been accepted.
    EXPECT_EQ(record, heroRecord("Constructed"));
    EXPECT_EQ(log.lines(LogLevel::error).size(), 1u);
  }
}

// Thousands of damaged copies of real files: every load either fills the
// record or leaves it untouched with an error line, and nothing crashes.
TEST_F(RecordFileTest, LoaderSurvivesMutatedFiles) {
  struct Source {
    const char* file;
    bool compression, encryption;
  };
  // Covers the four combinations of switches, so mutations reach the JSON parser, the decompressor
  // and the cipher.
  const Source sources[] = {{"plain", false, false}, {"packed", true, false}, {"sealed", true, true}, {"sealedplain", false, true}};
  // A fixed seed gives the same mutations in each run, so the round number in a failure message is
  // enough to reproduce it.
  std::mt19937 random(20261230);
  int failures = 0;
  // Keeps thousands of expected error lines off the console; it is switched on again after the
  // loops.
  engine::Log::setStderr(false);
  for (const Source& source : sources) {
    ASSERT_TRUE(StaticTool::SaveJson(storedHero(), "fuzz", source.file, source.compression, source.encryption, testCipher));
    const std::string good = readAll(data() / "fuzz" / source.file).value();
    for (int round = 0; round < 1000; ++round) {
      std::string bytes = good;
      const int edits = 1 + static_cast<int>(random() % 4);
      // An edit can empty the text, for instance by truncating at position 0. The loop then has to
      // stop, because the modulo below would divide by zero.
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        // One of five edits: flip a single bit, cut off the rest, insert a random byte, erase up
        // to 8 bytes, or repeat up to 15 bytes in place.
        switch (random() % 5) {
          case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
          case 1: bytes.resize(at); break;
          case 2: bytes.insert(at, 1, static_cast<char>(random() & 0xff)); break;
          case 3: bytes.erase(at, 1 + random() % 8); break;
          default: bytes.insert(at, bytes.substr(at, random() % 16)); break;
        }
      }
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the load opens the file.
      std::ofstream(data() / "fuzz" / "mutant", std::ios::binary | std::ios::trunc) << bytes;
      LogCapture log;
      heroRecord record("Constructed");
      // Success is allowed, since a changed digit in plain JSON still makes a valid record. The
      // content is not compared in that case.
      if (StaticTool::LoadJson(record, "fuzz", "mutant", source.compression, source.encryption, testCipher)) continue;
      ++failures;
      EXPECT_EQ(record, heroRecord("Constructed")) << source.file << " round " << round;
      // Empty files fail without an error line, so they are left out of the count.
      if (!bytes.empty()) {
        EXPECT_EQ(log.lines(LogLevel::error).size(), 1u) << source.file << " round " << round;
      }
    }
  }
  engine::Log::setStderr(true);
  // Out of 4000 rounds more than half must fail; otherwise the edits would no longer be doing real
  // damage and the test would prove little.
  EXPECT_GT(failures, 2000);
}

TEST_F(RecordFileTest, InMemoryJson) {
  heroRecord record("Constructed");
  LogCapture log;
  // The text functions follow the same rule as the files: empty input is a silent false, broken
  // input is a false with one error line.
  EXPECT_FALSE(StaticTool::FromUtilityJson("", record));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(StaticTool::FromUtilityJson("{\"level\":", record));
  EXPECT_EQ(log.lines(LogLevel::error).size(), 1u);
  EXPECT_EQ(record, heroRecord("Constructed"));
  ASSERT_TRUE(StaticTool::FromUtilityJson(StaticTool::ToUtilityJson(storedHero()), record));
  EXPECT_EQ(record, storedHero());
}

// Adds a helper for building folder trees and inherits the temporary data folder, so deletions
// stay within the test's own directory.
class FolderTest : public RecordFileTest {
 protected:
  void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // A failed ASSERT returns from this helper only, which must therefore be void; the calling
    // test carries on.
    ASSERT_TRUE(writeAll(file, "x"));
  }
};

TEST_F(FolderTest, KeptFilesStayAtEveryDepthAndTheirFoldersAreLogged) {
  const fs::path slot = data() / "save0";
  for (const char* file : {"a.json", "b.json", "sub/a.json", "sub/c.json", "sub/deeper/a.json", "gone/d.json"})
    touch(slot / file);
  LogCapture log;
  // The second argument lists bare file names, which are matched in each subfolder as well as at
  // the top.
  StaticTool::deleteOnlyFolderContent("save0", {"a.json"});
  const std::string path = engine::DataFolder::path().string() + "/save0";
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(slot))
    if (entry.is_regular_file()) left.push_back(fs::relative(entry.path(), slot).string());
  // Directory iteration has no defined order, so the list is sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.json", "sub/a.json", "sub/deeper/a.json"}));
  EXPECT_FALSE(fs::exists(slot / "gone"));
  // sub and sub/deeper still hold a kept a.json and cannot be removed, which makes two lines. gone
  // held only d.json and disappears without one.
  EXPECT_EQ(log.count("❌ Failed to delete subdirectory: "), 2);
  EXPECT_TRUE(log.contains("❌ Failed to delete subdirectory: " + (fs::path(path) / "sub").string() + " - "));
  EXPECT_TRUE(log.contains("🧹 Folder contents deleted, folder kept: " + path));
}

TEST_F(FolderTest, DeleteWholeFolderAndReportAMissingOne) {
  touch(data() / "save1" / "profile.json");
  touch(data() / "save1" / "inner" / "world.json");
  LogCapture log;
  EXPECT_TRUE(StaticTool::isThereFolder("save1"));
  EXPECT_TRUE(StaticTool::deleteFolderContent("save1"));
  EXPECT_FALSE(fs::exists(data() / "save1"));
  EXPECT_TRUE(log.contains("📁 Folder and all its contents deleted: " + engine::DataFolder::path().string() + "/save1"));
  EXPECT_FALSE(StaticTool::isThereFolder("save1"));
  EXPECT_FALSE(StaticTool::deleteFolderContent("save1"));
  StaticTool::deleteOnlyFolderContent("save1");
  // Three calls follow the deletion, but only the two deleting ones report the missing folder;
  // isThereFolder just answers false.
  EXPECT_EQ(log.count("⚠️ Folder not found: " + engine::DataFolder::path().string() + "/save1"), 2);
}

TEST_F(FolderTest, APlainFileIsNoFolder) {
  touch(data() / "save2");
  EXPECT_FALSE(StaticTool::isThereFolder("save2"));
  LogCapture log;
  EXPECT_FALSE(StaticTool::deleteFolderContent("save2"));
  EXPECT_TRUE(fs::exists(data() / "save2"));
}

TEST_F(FolderTest, NamesOutsideTheDataFolderAreRefused) {
  touch(folder.path() / "outside" / "keep.json");
  touch(data() / "inside.json");
  // Some of these names resolve to the data folder itself, others climb out of it: "save0/../.."
  // ends at the parent of data. Accepting either kind would endanger one of the two files created
  // above.
  for (const char* name : {"", ".", "..", "../outside", "save0/../..", "/..", "./"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(StaticTool::isThereFolder(name));
    EXPECT_FALSE(StaticTool::deleteFolderContent(name));
    StaticTool::deleteOnlyFolderContent(name);
    // One line from each of the three calls. Even the query logs a refused name, although it stays
    // silent about a folder that is merely missing.
    EXPECT_EQ(log.count("Refused folder name"), 3);
  }
  LogCapture log;
  // Takes a full path instead of a name, and has to apply the same limit by itself.
  StaticTool::DeleteContentsRecursively(folder.path() / "outside");
  EXPECT_TRUE(log.contains("Refused"));
  EXPECT_TRUE(fs::exists(folder.path() / "outside" / "keep.json"));
  EXPECT_TRUE(fs::exists(data() / "inside.json"));
}

TEST_F(FolderTest, ALinkToAnotherFolderIsRemovedNotFollowed) {
  touch(folder.path() / "outside" / "keep.json");
  touch(data() / "save0" / "profile.json");
  // The link points outside the data folder. Deletion has to remove the link as an entry;
  // descending through it would erase keep.json.
  fs::create_directory_symlink(folder.path() / "outside", data() / "save0" / "link");
  EXPECT_TRUE(StaticTool::deleteFolderContent("save0"));
  EXPECT_FALSE(fs::exists(data() / "save0"));
  EXPECT_TRUE(fs::exists(folder.path() / "outside" / "keep.json"));
}

}  // namespace
