#pragma once
// Localized string tables. A table ("UI", "stat", "Item"...) maps keys to the
// texts of one locale; each table of each locale is one JSON object file,
// <root>/<locale>/<table>.json, and <root>/locales.json lists the locales in
// the order the language setting numbers them:
//
//   [ { "code": "en", "name": "English" } ]
//
// Lookups are asynchronous: a table already loaded answers at once; a table not
// yet loaded is read at the next drain of the completion queue (main thread),
// and its lookups complete then. A lookup keeps the locale that was selected
// when it started. An entry missing from the selected locale is taken from the
// English tables; one missing from both gives its key as the text and logs one
// line per table and key.
//
// Entries fill named placeholders ("{target}", "{pronounce}") from the lookup's
// arguments; "{{" and "}}" stand for single braces, and a placeholder without an
// argument stays as it is.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Event.h"

namespace engine {

using TextArguments = std::map<std::string, std::string, std::less<>>;

struct LocaleInfo {
  std::string code;
  std::string name;
};

class StringTables {
 public:
  static constexpr const char* kFallbackLocale = "en";

  // Reads the locale list of the root folder; the fallback locale is selected.
  explicit StringTables(std::filesystem::path root);
  ~StringTables();
  StringTables(const StringTables&) = delete;
  StringTables& operator=(const StringTables&) = delete;

  // The service the game uses; the engine makes one over the content folder.
  static StringTables* current();
  void makeCurrent();

  const std::filesystem::path& root() const { return root_; }
  const std::vector<LocaleInfo>& locales() const { return locales_; }
  const std::string& locale() const { return locale_; }
  // Selects a locale by code; an unknown or malformed code is logged and
  // selects the fallback. Returns whether the code was known.
  bool selectLocale(std::string_view code);
  // Selects the locale at a position of the locale list; -1 means 0, and a
  // position past the end is logged and selects the first locale.
  bool selectLocale(int index);
  // Position of the selected locale in the list, 0 when it is not listed.
  int localeIndex() const;
  // Raised after the selected locale changed.
  Event<> localeChanged;

  // The entry's text with its placeholders filled; `arguments` may be null.
  AsyncOperation<std::string> getLocalizedString(std::string_view table, std::string_view key,
                                                 const TextArguments* arguments = nullptr);
  // Completes once the table of the selected locale (and its fallback) is loaded.
  AsyncOperation<bool> preloadTable(std::string_view table);
  bool isLoaded(std::string_view table) const;
  // Loads the table of the selected locale and its fallback now.
  void loadNow(std::string_view table);
  // The raw entry from loaded tables only (selected locale, then fallback).
  std::optional<std::string> findEntry(std::string_view table, std::string_view key) const;
  // Every key of a table file of a locale, read from disk (tools and tests).
  std::set<std::string> keysOnDisk(std::string_view locale, std::string_view table) const;

  static std::string fillPlaceholders(std::string_view pattern, const TextArguments& arguments);
  // The text shown for an entry that no table has.
  static std::string missingText(std::string_view table, std::string_view key);
  // Logs the missing entry once per table and key, and gives its text.
  std::string reportMissing(std::string_view table, std::string_view key) const;
  // Table names and locale codes are plain names: letters, digits, '_' and '-'.
  static bool isPlainName(std::string_view name);

 private:
  struct Table {
    bool loaded = false;
    bool scheduled = false;
    std::map<std::string, std::string, std::less<>> entries;
    std::vector<std::function<void()>> waiting;
  };
  using TableId = std::pair<std::string, std::string>;  // locale, table

  void readLocaleList();
  Table& table(std::string_view locale, std::string_view name);
  const Table* findTable(std::string_view locale, std::string_view name) const;
  bool ready(std::string_view locale, std::string_view name) const;
  // Runs `then` once the locale's table and the fallback's are loaded.
  void whenLoaded(const std::string& locale, const std::string& name, std::function<void()> then);
  void schedule(const std::string& locale, const std::string& name);
  void load(const std::string& locale, const std::string& name);
  std::string resolve(std::string_view locale, std::string_view table, std::string_view key,
                      const TextArguments& arguments) const;

  std::filesystem::path root_;
  std::vector<LocaleInfo> locales_;
  std::string locale_ = kFallbackLocale;
  std::map<TableId, Table> tables_;
  mutable std::set<TableId> reported_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
