/*
 * Checks the lookup of translated texts by table and key. The fixture writes a small set of locale
 * files and opens the service on them; a lookup returns an operation that is done at once if its
 * table is loaded and otherwise completes when the queue is drained. Tests either drain the queue
 * or call loadNow first. A text missing in the chosen locale comes from English, and failing that
 * the key itself is the answer, so a completed lookup has something to show even when files are
 * broken.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "support/TestSupport.h"

using engine::AsyncOperation;
using engine::StringTables;
using engine::TextArguments;
using testing_support::TempFolder;

namespace {

// Makes the folders first, because an output stream does not create them and would fail without a
// sound.
void writeTable(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A loc folder with English and a second locale, and a completion queue that
// the test drains by hand as the frame loop would.
class StringTablesTest : public ::testing::Test {
 protected:
  // The files are written before the service is made, so it finds the locale list. The second
  // locale deliberately lacks "greet" and "onlyen", which lets tests reach the English fallback.
  void SetUp() override {
    writeTable(root() / "locales.json", R"([{"code": "en", "name": "English"}, {"code": "vi", "name": "Tieng Viet"}])");
    writeTable(root() / "en" / "UI.json",
          R"({"moneynotenough": "Not enough gold", "greet": "Hello {target}, {pronounce} is here", "onlyen": "English only"})");
    writeTable(root() / "vi" / "UI.json", R"({"moneynotenough": "Khong du vang"})");
    strings = std::make_unique<StringTables>(root());
  }
  std::filesystem::path root() const { return folder.path() / "loc"; }

  // Members are destroyed in reverse order: the service goes first, then the queue it completes
  // through, and last the folder it reads from.
  TempFolder folder;
  engine::CompletionQueue queue;
  std::unique_ptr<StringTables> strings;
};

TEST_F(StringTablesTest, ATableNotYetLoadedAnswersAtTheNextDrainALoadedOneAtOnce) {
  AsyncOperation<std::string> first = strings->getLocalizedString("UI", "moneynotenough");
  EXPECT_FALSE(first.isDone());
  // Asking for a text does not load its table on the spot; the table counts as loaded after the
  // drain.
  EXPECT_FALSE(strings->isLoaded("UI"));
  queue.drain();
  ASSERT_TRUE(first.isDone());
  EXPECT_EQ(first.result(), "Not enough gold");

  AsyncOperation<std::string> second = strings->getLocalizedString("UI", "onlyen");
  ASSERT_TRUE(second.isDone());
  EXPECT_EQ(second.result(), "English only");
}

TEST_F(StringTablesTest, NamedArgumentsFillTheirPlaceholders) {
  strings->loadNow("UI");
  struct Case {
    std::string pattern;
    TextArguments arguments;
    std::string expected;
  };
  // A placeholder without an argument stays as written, doubled braces come out as single ones and
  // are not filled, and a brace that is never closed is plain text. Names may be digits: "0" is
  // looked up like any other name.
  const Case cases[] = {
      {"Hello {target}", {{"target", "Lin"}}, "Hello Lin"},
      {"{target} and {target}", {{"target", "Mo"}}, "Mo and Mo"},
      {"{pronounce} owes {target}", {{"target", "Lin"}, {"pronounce", "he"}}, "he owes Lin"},
      {"no argument {target}", {}, "no argument {target}"},
      {"braces {{target}} stay", {{"target", "x"}}, "braces {target} stay"},
      {"open { without end", {{"target", "x"}}, "open { without end"},
      {"{0} works by name too", {{"0", "zero"}}, "zero works by name too"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringTables::fillPlaceholders(c.pattern, c.arguments), c.expected) << c.pattern;

  const TextArguments arguments{{"target", "Lin"}, {"pronounce", "she"}};
  EXPECT_EQ(strings->getLocalizedString("UI", "greet", &arguments).result(), "Hello Lin, she is here");
}

TEST_F(StringTablesTest, MissingEntriesFallBackToEnglishThenToTheKeyWithOneLogLinePerKey) {
  ASSERT_TRUE(strings->selectLocale("vi"));
  strings->loadNow("UI");
  engine::LogCapture log;
  EXPECT_EQ(strings->getLocalizedString("UI", "moneynotenough").result(), "Khong du vang");
  EXPECT_EQ(strings->getLocalizedString("UI", "onlyen").result(), "English only");
  // Falling back to English is normal and logs nothing; a line appears when English lacks the key
  // too.
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(strings->getLocalizedString("UI", "nosuchkey").result(), "nosuchkey");
  EXPECT_EQ(strings->getLocalizedString("UI", "nosuchkey").result(), "nosuchkey");
  // The second lookup of the same key gives the same answer without another line, so a text asked
  // for every frame cannot flood the log.
  EXPECT_EQ(log.count("nosuchkey"), 1);
}

TEST_F(StringTablesTest, ALookupKeepsTheLocaleSelectedWhenItStarted) {
  AsyncOperation<std::string> english = strings->getLocalizedString("UI", "moneynotenough");
  int changes = 0;
  strings->localeChanged.subscribe(this, "count", [&] { ++changes; });
  // Index 1 is "vi". Both lookups are still waiting when the queue is drained, yet each answers in
  // the locale that was current when it was requested.
  strings->selectLocale(1);
  AsyncOperation<std::string> vietnamese = strings->getLocalizedString("UI", "moneynotenough");
  queue.drain();
  EXPECT_EQ(english.result(), "Not enough gold");
  EXPECT_EQ(vietnamese.result(), "Khong du vang");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(strings->localeIndex(), 1);
}

TEST_F(StringTablesTest, BadLocaleChoicesFallBackToTheFirstLocale) {
  engine::LogCapture log;
  EXPECT_FALSE(strings->selectLocale(7));
  EXPECT_EQ(strings->locale(), "en");
  // -1 selects the first locale and counts as a success without a warning. The two warnings
  // counted below come from the index 7 and the unknown code "../vi".
  EXPECT_TRUE(strings->selectLocale(-1));
  EXPECT_EQ(strings->locale(), "en");
  EXPECT_FALSE(strings->selectLocale("../vi"));
  EXPECT_EQ(strings->locale(), "en");
  EXPECT_EQ(log.lines(engine::LogLevel::warning).size(), 2u);
}

TEST_F(StringTablesTest, BrokenTableFilesAreLoggedWithTheFileAndNeverCrash) {
  // The closing brace is missing, so the whole table is lost and even the well-formed "city" gives
  // its key. In the next file just the entry that is not text is dropped, and "wolf" still works.
  writeTable(root() / "en" / "map.json", R"({"city": "Stone City", "bad": 12)");
  writeTable(root() / "en" / "enemy.json", R"({"wolf": "Grey Wolf", "boar": 3})");
  engine::LogCapture log;
  strings->loadNow("map");
  strings->loadNow("enemy");
  strings->loadNow("Time");
  EXPECT_EQ(strings->getLocalizedString("map", "city").result(), "city");
  EXPECT_EQ(strings->getLocalizedString("enemy", "wolf").result(), "Grey Wolf");
  EXPECT_EQ(strings->getLocalizedString("enemy", "boar").result(), "boar");
  EXPECT_EQ(strings->getLocalizedString("Time", "year").result(), "year");
  EXPECT_EQ(log.count("map.json is not valid"), 1);
  EXPECT_EQ(log.count("enemy.json: entry \"boar\" is not text"), 1);
  EXPECT_EQ(log.count("Time.json is missing"), 1);
}

TEST_F(StringTablesTest, TableNamesThatAreNotPlainNamesReadNoFile) {
  // Lies where the name below would lead: from loc/en, "../../secret" is secret.json in the
  // temporary folder. If the name were used as a path, the answer would be "leaked".
  writeTable(folder.path() / "secret.json", R"({"key": "leaked"})");
  engine::LogCapture log;
  AsyncOperation<std::string> op = strings->getLocalizedString("../../secret", "key");
  // A refused name has nothing to load, so the answer is ready without a drain.
  ASSERT_TRUE(op.isDone());
  EXPECT_EQ(op.result(), "key");
  EXPECT_EQ(log.count("Not a string table name: \"../../secret\""), 1);
}

TEST_F(StringTablesTest, LookupsPendingWhenTheServiceGoesAwayNeverComplete) {
  AsyncOperation<std::string> op = strings->getLocalizedString("UI", "moneynotenough");
  // The service goes away while its lookup is still queued. Draining afterwards must not touch it,
  // and the operation stays open for good, so callers cannot count on every lookup completing.
  strings.reset();
  queue.drain();
  EXPECT_FALSE(op.isDone());
}

TEST(StringTablesListTest, AMissingLocaleListStillOffersEnglish) {
  TempFolder folder;
  // Set up before the service, so that a message logged during construction is caught.
  engine::LogCapture log;
  StringTables strings(folder.path());
  ASSERT_EQ(strings.locales().size(), 1u);
  EXPECT_EQ(strings.locales()[0].code, "en");
  EXPECT_EQ(log.count("locales.json is missing"), 1);
}

}  // namespace
