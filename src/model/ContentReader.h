#pragma once
// Reading content files (JSON lists of templates under data/) with checks that
// name the file, the entry and the field of every fault, such as
//   items/equipment/weapon.json: entry 3, field "reqlv": expected a whole number, found "20"

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/attributeCate.h"

// One fault of a content file; `what()` is the whole message.
class contentError : public std::runtime_error {
 public:
  contentError(const std::string& file, const std::string& where, const std::string& reason);
};

// The fields of one entry of one file.
class contentEntry {
 public:
  contentEntry(const std::string& file, int position, const nlohmann::json& object);

  bool has(const char* field) const;
  std::int32_t getInt(const char* field) const;
  std::int32_t getInt(const char* field, std::int32_t fallback) const;
  std::int64_t getLong(const char* field, std::int64_t fallback) const;
  float getFloat(const char* field) const;
  float getFloat(const char* field, float fallback) const;
  std::string getString(const char* field) const;
  std::string getString(const char* field, const std::string& fallback) const;
  bool getBool(const char* field, bool fallback) const;
  // The member itself; fails when it is missing.
  const nlohmann::json& member(const char* field) const;
  // A category by its name ("atk"), a modifier type by "flat" or "per".
  attributeCate getCategory(const char* field) const;
  modifierType getModifierType(const char* field) const;
  // A nested object of this entry, as an entry of its own ("attributeRange[2]").
  contentEntry nested(const char* field, int position, const nlohmann::json& object) const;

  // Fails with this entry's place in the message.
  [[noreturn]] void fail(const std::string& field, const std::string& reason) const;
  const std::string& file() const { return file_; }
  int position() const { return position_; }

 private:
  contentEntry(std::string file, std::string path, int position, const nlohmann::json& object);
  std::string where(const std::string& field) const;

  std::string file_;
  std::string path_;
  int position_;
  const nlohmann::json& object_;
};

namespace contentFiles {

// The JSON array in `folder`/`file`; fails when it is missing, is not JSON or
// is not an array.
nlohmann::json readList(const std::filesystem::path& folder, const std::string& file);
// The keys of an English string table of the content folder.
std::set<std::string> englishKeys(const std::filesystem::path& folder, std::string_view table);
// "loc/en/<table>.json", as messages name it.
std::string englishTableFile(std::string_view table);

// A fault of a whole list: its error line, and its message added to
// `faults` when there are any.
void report(const contentError& fault, std::vector<std::string>* faults);

// Runs a list's reader; on a fault (reported as above) the list is empty.
template <class Read>
auto readOrEmpty(std::vector<std::string>* faults, const Read& read) -> decltype(read()) {
  try {
    return read();
  } catch (const contentError& e) {
    report(e, faults);
  }
  return {};
}

}  // namespace contentFiles
