/*
 * Reads lists of entries from JSON content files and checks each field as it is fetched. readList
 * loads a file whose top level must be an array; a contentEntry then wraps one object with its
 * file name and path, and its getters return typed values. A fault is thrown as a contentError
 * that names the file, the place if known and the reason. A caller can catch it and hand it to
 * report, which logs it and can also collect it.
 */
#include "model/ContentReader.h"

#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"

namespace {

std::string shown(const nlohmann::json& value) {
  std::string text = value.dump();
  // The result has at most 40 characters: a dump of 41 is cut to 37 and three dots.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace

contentError::contentError(const std::string& file, const std::string& where, const std::string& reason)
    : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + reason) {}

contentEntry::contentEntry(const std::string& file, int position, const nlohmann::json& object)
    : contentEntry(file, "entry " + std::to_string(position), position, object) {}

contentEntry::contentEntry(std::string file, std::string path, int position, const nlohmann::json& object)
    : file_(std::move(file)), path_(std::move(path)), position_(position), object_(object) {
  // Runs after the members are set, as fail builds its message from file_ and path_.
  if (!object.is_object()) fail("", "expected an object, found " + shown(object));
}

std::string contentEntry::where(const std::string& field) const {
  return field.empty() ? path_ : path_ + ", field \"" + field + "\"";
}

// It always throws, so the getters can use a value right after its check, and getCategory may end
// without a return.
void contentEntry::fail(const std::string& field, const std::string& reason) const {
  throw contentError(file_, where(field), reason);
}

bool contentEntry::has(const char* field) const { return object_.contains(field); }

const nlohmann::json& contentEntry::member(const char* field) const {
  const auto it = object_.find(field);
  if (it == object_.end()) fail(field, "missing");
  return *it;
}

std::int32_t contentEntry::getInt(const char* field) const {
  const nlohmann::json& v = member(field);
  if (!v.is_number_integer()) fail(field, "expected a whole number, found " + shown(v));
  const auto n = v.get<std::int64_t>();
  // Read as 64 bits first, so that a value such as 3000000000 is reported instead of wrapped.
  if (n < INT32_MIN || n > INT32_MAX) fail(field, "out of range: " + shown(v));
  return static_cast<std::int32_t>(n);
}

// The fallback stands in only for an absent field; one that is present with a wrong type, null
// included, still fails. The other getters with a fallback do the same.
std::int32_t contentEntry::getInt(const char* field, std::int32_t fallback) const {
  return has(field) ? getInt(field) : fallback;
}

std::int64_t contentEntry::getLong(const char* field, std::int64_t fallback) const {
  if (!has(field)) return fallback;
  const nlohmann::json& v = member(field);
  if (!v.is_number_integer()) fail(field, "expected a whole number, found " + shown(v));
  return v.get<std::int64_t>();
}

float contentEntry::getFloat(const char* field) const {
  const nlohmann::json& v = member(field);
  if (!v.is_number()) fail(field, "expected a number, found " + shown(v));
  const float f = v.get<float>();
  // Whole numbers are accepted too. A number too large for a float, such as 1e300, turns infinite
  // and is refused here.
  if (!std::isfinite(f)) fail(field, "not a finite number: " + shown(v));
  return f;
}

float contentEntry::getFloat(const char* field, float fallback) const {
  return has(field) ? getFloat(field) : fallback;
}

std::string contentEntry::getString(const char* field) const {
  const nlohmann::json& v = member(field);
  if (!v.is_string()) fail(field, "expected a text, found " + shown(v));
  return v.get<std::string>();
}

std::string contentEntry::getString(const char* field, const std::string& fallback) const {
  return has(field) ? getString(field) : fallback;
}

bool contentEntry::getBool(const char* field, bool fallback) const {
  if (!has(field)) return fallback;
  const nlohmann::json& v = member(field);
  if (!v.is_boolean()) fail(field, "expected true or false, found " + shown(v));
  return v.get<bool>();
}

attributeCate contentEntry::getCategory(const char* field) const {
  const std::string name = getString(field);
  // Names must match exactly, case included, as the categories are tried in turn.
  for (int n = 0; n < attributeCateCount; ++n)
    if (attributeCateName(static_cast<attributeCate>(n)) == name) return static_cast<attributeCate>(n);
  fail(field, "\"" + name + "\" is no attribute category");
}

modifierType contentEntry::getModifierType(const char* field) const {
  const std::string name = getString(field);
  if (name == "flat") return modifierType::flat;
  if (name == "per") return modifierType::per;
  fail(field, "expected \"flat\" or \"per\", found \"" + name + "\"");
}

// Extends the path used in messages: field "mods" at position 1 inside "entry 3" gives "entry 3,
// mods[1]".
contentEntry contentEntry::nested(const char* field, int position, const nlohmann::json& object) const {
  return contentEntry(file_, path_ + ", " + field + "[" + std::to_string(position) + "]", position, object);
}

namespace contentFiles {

nlohmann::json readList(const std::filesystem::path& folder, const std::string& file) {
  const std::optional<std::string> text = engine::files::readAll(folder / file);
  if (!text) throw contentError(file, "", "missing or unreadable");
  nlohmann::json list;
  try {
    list = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    // Turned into a contentError so that callers have one type to catch and the message names the
    // file.
    throw contentError(file, "", std::string("not valid JSON: ") + e.what());
  }
  if (!list.is_array()) throw contentError(file, "", "expected a list of entries, found " + std::string(list.type_name()));
  return list;
}

std::set<std::string> englishKeys(const std::filesystem::path& folder, std::string_view table) {
  return engine::StringTables(folder / "loc").keysOnDisk("en", table);
}

std::string englishTableFile(std::string_view table) { return "loc/en/" + std::string(table) + ".json"; }

// faults may be null; the message is then only logged.
void report(const contentError& fault, std::vector<std::string>* faults) {
  engine::Log::error(fault.what());
  if (faults) faults->emplace_back(fault.what());
}

}  // namespace contentFiles
