/*
 * Answers text lookups from JSON tables that are read the first time they are needed. When the
 * tables are loaded, a lookup completes at once; otherwise it leaves a callback with its table and
 * schedules one load, which runs from the completion queue, or immediately if there is no queue. A
 * load reads the asked locale's table together with the English one, then runs the callbacks
 * waiting for it. A table counts as loaded even if its file was missing or invalid, so each file
 * is tried once per instance and lookups still complete.
 */
#include "engine/core/StringTables.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

StringTables* g_current = nullptr;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

StringTables::StringTables(std::filesystem::path root) : root_(std::move(root)) {
  readLocaleList();
}

// Turns the shared flag off first: a load still queued holds only a weak pointer to it, and does
// nothing once it is false or gone.
StringTables::~StringTables() {
  *alive_ = false;
  // Another instance may have become current in the meantime, and its registration must stay.
  if (g_current == this) g_current = nullptr;
}

StringTables* StringTables::current() { return g_current; }

void StringTables::makeCurrent() { g_current = this; }

// Whatever the file holds, the list ends up with at least one entry; `selectLocale(int)` relies on
// that when it calls `front()`.
void StringTables::readLocaleList() {
  const std::filesystem::path file = root_ / "locales.json";
  locales_.clear();
  const std::optional<std::string> text = files::readAll(file);
  if (!text) {
    Log::error("Locale list " + file.string() + " is missing; only English is available");
  } else {
    try {
      const nlohmann::json list = nlohmann::json::parse(*text);
      if (!list.is_array()) throw std::runtime_error("the list must be a JSON array");
      for (size_t n = 0; n < list.size(); ++n) {
        const nlohmann::json& entry = list[n];
        const std::string field = "[" + std::to_string(n) + "].code";
        // The code becomes a folder name under the root, so it must pass the same check as a table
        // name. One bad entry costs only itself, and later entries move up a position.
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
            !isPlainName(entry["code"].get<std::string>())) {
          Log::error("Locale list " + file.string() + ": " + field + " must be a plain locale code; entry skipped");
          continue;
        }
        LocaleInfo info;
        info.code = entry["code"].get<std::string>();
        info.name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : info.code;
        locales_.push_back(std::move(info));
      }
    } catch (const std::exception& e) {
      Log::error("Locale list " + file.string() + " is not valid: " + e.what());
      locales_.clear();
    }
  }
  const bool hasFallback = std::any_of(locales_.begin(), locales_.end(),
                                       [](const LocaleInfo& l) { return l.code == kFallbackLocale; });
  // Goes in at the front and shifts the others: a file listing only "de" gives "en" at 0 and "de"
  // at 1.
  if (!hasFallback) locales_.insert(locales_.begin(), LocaleInfo{kFallbackLocale, "English"});
}

bool StringTables::selectLocale(std::string_view code) {
  const bool known = std::any_of(locales_.begin(), locales_.end(), [&](const LocaleInfo& l) { return l.code == code; });
  if (!known) Log::warning("Unknown locale " + inQuotes(code) + "; using " + kFallbackLocale);
  locale_ = known ? std::string(code) : std::string(kFallbackLocale);
  // Raised on every call, even if the locale is the same as before. Listeners that look up texts
  // here already get the new locale.
  localeChanged.raise();
  return known;
}

bool StringTables::selectLocale(int index) {
  if (index == -1) index = 0;
  // Other negative values, such as -2, are handled like a position past the end.
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    Log::warning("No locale at position " + std::to_string(index) + "; using " + locales_.front().code);
    selectLocale(std::string_view(locales_.front().code));
    // False tells the caller its position was refused, although a listed locale is now selected.
    return false;
  }
  return selectLocale(std::string_view(locales_[static_cast<size_t>(index)].code));
}

int StringTables::localeIndex() const {
  for (size_t n = 0; n < locales_.size(); ++n)
    if (locales_[n].code == locale_) return static_cast<int>(n);
  return 0;
}

AsyncOperation<std::string> StringTables::getLocalizedString(std::string_view table, std::string_view key,
                                                             const TextArguments* arguments) {
  AsyncOperation<std::string> op;
  // The name becomes part of a file path, so a bad one is turned away before a table entry or a
  // load exists for it.
  if (!isPlainName(table)) {
    // `insert` gives true in `second` only for a new pair, which limits the log to one line per
    // table and key.
    if (reported_.insert({std::string(table), std::string(key)}).second)
      Log::error("Not a string table name: " + inQuotes(table) + " (key " + inQuotes(key) + ")");
    op.complete(missingText(table, key));
    return op;
  }
  const std::string locale = locale_;
  const std::string name(table);
  if (ready(locale, name)) {
    op.complete(resolve(locale, name, key, arguments ? *arguments : TextArguments{}));
    return op;
  }
  // The callback may run after this call has returned, so it owns copies of the key and arguments
  // instead of the caller's view and pointer. The captured `op` completes the operation handed
  // back below.
  whenLoaded(locale, name,
             [this, op, locale, name, k = std::string(key), args = arguments ? *arguments : TextArguments{}] {
               op.complete(resolve(locale, name, k, args));
             });
  return op;
}

// The result is false only for a malformed name. True means that loading was attempted: a missing
// or invalid file also completes with true, and its texts then come from the fallback or the key.
AsyncOperation<bool> StringTables::preloadTable(std::string_view table) {
  AsyncOperation<bool> op;
  if (!isPlainName(table)) {
    Log::error("Not a string table name: " + inQuotes(table));
    op.complete(false);
  } else if (ready(locale_, table)) {
    op.complete(true);
  } else {
    whenLoaded(locale_, std::string(table), [op] { op.complete(true); });
  }
  return op;
}

bool StringTables::isLoaded(std::string_view table) const { return ready(locale_, table); }

// Also completes the lookups waiting for this table. A load of it still in the queue then finds
// both tables loaded and an empty waiting list.
void StringTables::loadNow(std::string_view table) {
  if (isPlainName(table)) load(locale_, std::string(table));
}

// Starts no load, fills no placeholders and reports nothing, so an empty result can also mean that
// the tables are not loaded yet.
std::optional<std::string> StringTables::findEntry(std::string_view table, std::string_view key) const {
  for (const std::string_view locale : {std::string_view(locale_), std::string_view(kFallbackLocale)}) {
    if (const Table* t = findTable(locale, table); t && t->loaded) {
      if (auto it = t->entries.find(key); it != t->entries.end()) return it->second;
    }
  }
  return std::nullopt;
}

std::set<std::string> StringTables::keysOnDisk(std::string_view locale, std::string_view table) const {
  std::set<std::string> keys;
  if (!isPlainName(locale) || !isPlainName(table)) return keys;
  const std::optional<std::string> text = files::readAll(root_ / std::string(locale) / (std::string(table) + ".json"));
  if (!text) return keys;
  // With exceptions turned off, invalid JSON gives a discarded value, which the object check below
  // rejects.
  const nlohmann::json object = nlohmann::json::parse(*text, nullptr, false);
  if (!object.is_object()) return keys;
  for (const auto& [key, value] : object.items())
    if (value.is_string()) keys.insert(key);
  return keys;
}

// Works in one pass from left to right, so braces inside an inserted argument are not expanded
// again. With target = "Slime", "{{{target}}}" becomes "{Slime}": the first pair gives "{", the
// placeholder gives the name, and the last pair gives "}".
std::string StringTables::fillPlaceholders(std::string_view pattern, const TextArguments& arguments) {
  std::string out;
  out.reserve(pattern.size());
  size_t n = 0;
  while (n < pattern.size()) {
    const char c = pattern[n];
    // Pairs must be tested before placeholders, or "{{" would be taken for the start of a name.
    if ((c == '{' || c == '}') && n + 1 < pattern.size() && pattern[n + 1] == c) {
      out += c;
      n += 2;
      continue;
    }
    if (c == '{') {
      const size_t close = pattern.find('}', n + 1);
      // Without a closing brace the rest is copied as it stands, including any "{{" in it.
      if (close == std::string_view::npos) {
        out.append(pattern.substr(n));
        break;
      }
      const std::string_view name = pattern.substr(n + 1, close - n - 1);
      if (auto it = arguments.find(name); it != arguments.end()) {
        out += it->second;
      } else {
        out.append(pattern.substr(n, close - n + 1));
      }
      n = close + 1;
      continue;
    }
    // A single "}" outside a placeholder also ends up here and is kept.
    out += c;
    ++n;
  }
  return out;
}

// An empty key would show nothing, so the table name stands in: table "UI" gives "[UI]".
std::string StringTables::missingText(std::string_view table, std::string_view key) {
  if (!key.empty()) return std::string(key);
  return "[" + std::string(table) + "]";
}

std::string StringTables::reportMissing(std::string_view table, std::string_view key) const {
  if (reported_.insert({std::string(table), std::string(key)}).second)
    Log::warning("Missing text " + inQuotes(key) + " in string table " + inQuotes(table));
  return missingText(table, key);
}

bool StringTables::isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  // The cast is needed because `isalnum` is undefined for negative values, which bytes of
  // non-ASCII text can have where `char` is signed.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Creates the entry when it is absent. Map nodes do not move, so the reference stays valid while
// other tables are added.
StringTables::Table& StringTables::table(std::string_view locale, std::string_view name) {
  return tables_[TableId(std::string(locale), std::string(name))];
}

const StringTables::Table* StringTables::findTable(std::string_view locale, std::string_view name) const {
  auto it = tables_.find(TableId(std::string(locale), std::string(name)));
  return it == tables_.end() ? nullptr : &it->second;
}

// Both tables are required because a key missing from the first is looked up in the second;
// answering earlier could report a text as missing that English has. For "en" both pointers lead
// to the same table.
bool StringTables::ready(std::string_view locale, std::string_view name) const {
  const Table* own = findTable(locale, name);
  const Table* fallback = findTable(kFallbackLocale, name);
  return own && own->loaded && fallback && fallback->loaded;
}

void StringTables::whenLoaded(const std::string& locale, const std::string& name, std::function<void()> then) {
  // Must come before `schedule`: without a queue the load happens inside that call, and a callback
  // added afterwards would be left waiting.
  table(locale, name).waiting.push_back(std::move(then));
  schedule(locale, name);
}

void StringTables::schedule(const std::string& locale, const std::string& name) {
  Table& t = table(locale, name);
  if (t.scheduled) return;
  // Stays set for good, so ten lookups before the next drain share one load.
  t.scheduled = true;
  CompletionQueue* queue = CompletionQueue::current();
  if (!queue) {
    load(locale, name);
    return;
  }
  queue->post([this, alive = std::weak_ptr<bool>(alive_), locale, name] {
    if (const auto token = alive.lock(); token && *token) load(locale, name);
  });
}

void StringTables::load(const std::string& locale, const std::string& name) {
  for (const std::string& l : {locale, std::string(kFallbackLocale)}) {
    Table& t = table(l, name);
    if (t.loaded) continue;
    // Set before reading, so a missing or invalid file is not read and logged again on every
    // lookup.
    t.loaded = true;
    const std::filesystem::path file = root_ / l / (name + ".json");
    const std::optional<std::string> text = files::readAll(file);
    if (!text) {
      if (l == kFallbackLocale) {
        Log::error("String table " + file.string() + " is missing");
      } else {
        Log::warning("String table " + file.string() + " is missing; its texts come from " + kFallbackLocale);
      }
      continue;
    }
    try {
      const nlohmann::json object = nlohmann::json::parse(*text);
      if (!object.is_object()) throw std::runtime_error("the table must be a JSON object of key to text");
      for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) {
          Log::error("String table " + file.string() + ": entry " + inQuotes(key) + " is not text; skipped");
          continue;
        }
        t.entries[key] = value.get<std::string>();
      }
    } catch (const std::exception& e) {
      Log::error("String table " + file.string() + " is not valid: " + e.what());
      // Drops entries stored before the error, so an invalid file leaves an empty table and not
      // half of one.
      t.entries.clear();
    }
  }
  std::vector<std::function<void()>> waiting;
  // The list is emptied before the callbacks run, since a callback may start new lookups. Only
  // waiters of the asked locale run here; those of "en" wait for their own scheduled load.
  waiting.swap(table(locale, name).waiting);
  for (auto& then : waiting) then();
}

// Callers come here only after the load, so the `loaded` flag is not checked. An English entry is
// filled with the same arguments.
std::string StringTables::resolve(std::string_view locale, std::string_view table, std::string_view key,
                                  const TextArguments& arguments) const {
  for (const std::string_view l : {locale, std::string_view(kFallbackLocale)}) {
    if (const Table* t = findTable(l, table)) {
      if (auto it = t->entries.find(key); it != t->entries.end()) return fillPlaceholders(it->second, arguments);
    }
  }
  return reportMissing(table, key);
}

}  // namespace engine
