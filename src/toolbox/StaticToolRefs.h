#pragma once
// Objects kept as one JSON file each under a folder of the data folder. A
// file holds the object's type name beside its value, and reading checks the
// type, so a file of another type is refused instead of misread.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolbox/RecordJson.h"

namespace StaticTool {
namespace detail {

// The name a record type is stored under: its declared name when it was mapped
// with RECORD_JSON, otherwise the compiler's name of the type.
template <class T>
std::string refTypeName() {
  if constexpr (requires { jsonRecordName(static_cast<const T*>(nullptr)); })
    return jsonRecordName(static_cast<const T*>(nullptr));
  else
    return typeid(T).name();
}

// The folder's path, or nothing (and an error line) for a refused name.
std::optional<std::filesystem::path> refFolder(const std::string& folder);
// A plain file name: not empty, no folder part; otherwise an error line.
bool acceptRefFileName(const std::string& file);
// Creates the folder; with `removeFiles` also deletes the files directly in it.
bool prepareRefFolder(const std::filesystem::path& folder, bool removeFiles);
bool writeRefFile(const std::filesystem::path& file, const std::string& typeName, const nlohmann::json& value);
// The stored value, or nothing (and an error line) for a damaged file or another type.
std::optional<nlohmann::json> readRefFile(const std::filesystem::path& file, const std::string& typeName);
// The files "0", "1"... of a list, in number order, then any others by name.
std::vector<std::filesystem::path> refFiles(const std::filesystem::path& folder);
// Removes the numbered files from `count` on, left by a longer list.
void removeRefFilesFrom(const std::filesystem::path& folder, std::size_t count);
void logRefFailure(const std::filesystem::path& file, const std::string& why);

template <class T>
std::optional<T> refFromJson(const nlohmann::json& value, const std::filesystem::path& file) {
  try {
    T ob{};
    readValue(value, ob);
    return ob;
  } catch (const std::exception& e) {
    logRefFailure(file, e.what());
    return std::nullopt;
  }
}

template <class T>
std::optional<nlohmann::json> refToJson(const T& ob, const std::filesystem::path& file) {
  try {
    return nlohmann::json(ob);
  } catch (const std::exception& e) {
    logRefFailure(file, e.what());
    return std::nullopt;
  }
}

}  // namespace detail

// Stores the object as the only file of the folder. False when nothing was written.
template <class T>
bool saveRef(const T& saveOb, const std::string& folder, const std::string& file) {
  if (!detail::acceptRefFileName(file)) return false;
  const auto path = detail::refFolder(folder);
  if (!path || !detail::prepareRefFolder(*path, true)) return false;
  const auto value = detail::refToJson(saveOb, *path / file);
  return value && detail::writeRefFile(*path / file, detail::refTypeName<T>(), *value);
}

// Replaces the variable by the stored object. False (variable unchanged) when
// the file is missing, damaged or holds another type.
template <class T>
bool loadRef(T& variable, const std::string& folder, const std::string& file) {
  if (!detail::acceptRefFileName(file)) return false;
  const auto path = detail::refFolder(folder);
  if (!path) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path / file, ec)) return false;
  const auto value = detail::readRefFile(*path / file, detail::refTypeName<T>());
  if (!value) return false;
  std::optional<T> ob = detail::refFromJson<T>(*value, *path / file);
  if (!ob) return false;
  variable = std::move(*ob);
  return true;
}

// Stores the elements as files "0", "1", "2"... of the folder.
template <class T>
bool saveAllRef(const std::vector<T>& saveOb, const std::string& folder) {
  const auto path = detail::refFolder(folder);
  if (!path || !detail::prepareRefFolder(*path, false)) return false;
  const std::string typeName = detail::refTypeName<T>();
  for (std::size_t i = 0; i < saveOb.size(); ++i) {
    const std::filesystem::path file = *path / std::to_string(i);
    const auto value = detail::refToJson(saveOb[i], file);
    if (!value || !detail::writeRefFile(file, typeName, *value)) return false;
  }
  detail::removeRefFilesFrom(*path, saveOb.size());
  return true;
}

// Reads every file of the folder as one element. False when there is none;
// false with an empty list when any file is damaged or of another type.
template <class T>
bool loadAllRef(std::vector<T>& list, const std::string& folder) {
  list = {};
  const auto path = detail::refFolder(folder);
  if (!path) return false;
  const std::string typeName = detail::refTypeName<T>();
  std::vector<T> loaded;
  for (const std::filesystem::path& file : detail::refFiles(*path)) {
    const auto value = detail::readRefFile(file, typeName);
    if (!value) return false;
    std::optional<T> ob = detail::refFromJson<T>(*value, file);
    if (!ob) return false;
    loaded.push_back(std::move(*ob));
  }
  if (loaded.empty()) return false;
  list = std::move(loaded);
  return true;
}

}  // namespace StaticTool
