#pragma once
// Record files under the data folder, and the clearing of save folders.
//
// A record is written as compact JSON; with `compression` the text becomes
// Base64 of a gzip stream of it; with enciphering in force (`useEncryption`
// and not `OverrideEncryption`) the bytes are AES-128-CBC enciphered. Files
// are written through "<file>.tmp", synced, then moved over the old file, so a
// failed save leaves the last good file in place. Nothing here throws: a
// failure is an error line and a false result.
//
// Reading takes only regular files of at most `maxRecordBytes`, inflates to
// at most as much, and refuses JSON nested deeper than `maxRecordDepth`; a
// record that would break either limit is not written either, so every file
// saved here can be read back.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Codecs.h"
#include "toolbox/RecordJson.h"
#include "toolbox/StaticToolConstants.h"

namespace StaticTool {

// A view of the save cipher: AES-128 key `randoms` and initialisation vector
// `randomip`, 16 bytes each. Never logged. The operations below that take no
// cipher use the one of the setting (`cipherKey`), read only when a file is
// actually enciphered or deciphered.
struct SaveCipher {
  std::span<const std::uint8_t> randoms;
  std::span<const std::uint8_t> randomip;
};

// Enciphering is in force when asked for and `OverrideEncryption` is off.
bool encipheringInForce(bool useEncryption);

// Far above the largest world file the game writes (a few MB of JSON).
inline constexpr std::size_t defaultMaxRecordBytes = 32u * 1024 * 1024;
// Records nest a handful of levels; brackets beyond this are damage.
inline constexpr int maxRecordDepth = 256;
// The longest list, text and number a record holds: a world lists some
// hundred characters, a character some hundred things; names and lines are
// short. Anything longer is damage, refused before it is parsed.
inline constexpr std::size_t maxRecordListLength = 100000;
inline constexpr std::size_t maxRecordTextBytes = 64u * 1024;
inline constexpr std::size_t maxRecordNumberChars = 64;
// "settings/records.json" of the content folder; its "maxRecordBytes" sets the limit.
std::filesystem::path recordSettingsFile();
// The largest record file, and the largest JSON text inside one, read or
// written: the setting, read once, else `defaultMaxRecordBytes`. A malformed
// setting is one error line and the default.
std::size_t maxRecordBytes();
// Forgets the kept limit, so the next `maxRecordBytes` reads the setting again.
void resetMaxRecordBytes();

// Removes the temporary files that an interrupted save left in the data
// folder: only "<name>.tmp" for the names the game writes there (preferences,
// the remote configuration cache, the slot files), only plain files. Run once
// at start, before anything is saved.
void removeStaleTemporaryFiles();

engine::codecs::Result CompressJson(std::string_view text);
engine::codecs::Result DecompressJson(std::string_view base64Compressed);
engine::codecs::Result Holey(std::string_view plainText);
engine::codecs::Result Holey(std::string_view plainText, const SaveCipher& cipher);
engine::codecs::Result Moley(std::string_view cipherText);
engine::codecs::Result Moley(std::string_view cipherText, const SaveCipher& cipher);

// Deletes the folder under the data folder with everything in it. False when
// the name is refused, the folder is missing, or it could not be removed.
bool deleteFolderContent(const std::string& folder);
// Deletes everything inside the folder except files named in `keep` (at every
// depth), and keeps the folder.
void deleteOnlyFolderContent(const std::string& folder, const std::set<std::string>& keep = {});
// The recursive worker of the two above; the path must lie inside the data folder.
void DeleteContentsRecursively(const std::filesystem::path& folderPath, const std::set<std::string>& keep = {});
bool isThereFolder(const std::string& folder);

namespace detail {

// True when the path names something strictly inside the data folder.
bool insideDataFolder(const std::filesystem::path& path);
// The folder operations' path: data folder + "/" + name.
std::filesystem::path folderPath(const std::string& folder);
// data folder / folder / file (a folder given as a full path is used as it is).
std::filesystem::path recordPath(const std::string& folder, const std::string& file);
// A null cipher stands for the setting's.
bool saveText(const std::string& text, const std::string& folder, const std::string& file, bool compression,
              bool useEncryption, const SaveCipher* cipher);
void reportSaveFailure(const std::string& folder, const std::string& file, const std::string& why);

// False (with the reason) for text nested deeper than `maxRecordDepth`, or
// holding a list, a text or a number longer than the limits above.
bool nestingWithinLimit(std::string_view text, std::string& error);

enum class TextRead { missing, empty, failed, ok };
// Reads and decodes the file; logs an error line when it is damaged.
TextRead loadText(const std::filesystem::path& path, bool compression, bool useEncryption, const SaveCipher* cipher,
                  std::string& text);
void reportLoadFailure(const std::string& where, const std::string& why);
void logError(const std::string& line);

// Compact JSON of the record, or false with the reason.
// A record that keeps its field order is built as an ordered JSON object.
template <class T>
bool toJsonText(const T& ob, std::string& text, std::string& error) {
  try {
    using Json = std::conditional_t<keepsFieldOrder<T>, nlohmann::ordered_json, nlohmann::json>;
    const Json json = ob;
    text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Fills the record from the text. The record changes only when the whole text
// was read: a type mismatch half way leaves it as it was.
template <class T>
bool fillFromText(std::string_view text, T& ob, std::string& error) {
  if (!nestingWithinLimit(text, error)) return false;
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    if constexpr (std::is_copy_assignable_v<T>) {
      T filled = ob;
      readValue(json, filled);
      ob = std::move(filled);
    } else {
      readValue(json, ob);
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace detail

// Compact JSON text of the record; empty (and an error line) if it cannot be written.
template <class T>
std::string ToUtilityJson(const T& ob) {
  std::string text;
  std::string error;
  if (!detail::toJsonText(ob, text, error)) {
    detail::logError("Failed to write JSON: " + error);
    return {};
  }
  return text;
}

// Fills the record from JSON text; an empty text leaves it untouched and gives
// false, unreadable text gives an error line and false.
template <class T>
bool FromUtilityJson(std::string_view text, T& ob) {
  if (text.empty()) return false;
  std::string error;
  if (detail::fillFromText(text, ob, error)) return true;
  detail::logError("Failed to read JSON: " + error);
  return false;
}

namespace detail {

template <class T>
bool saveRecord(const T& ob, const std::string& folder, const std::string& file, bool compression,
                bool useEncryption, const SaveCipher* cipher) {
  std::string text;
  std::string error;
  if (!toJsonText(ob, text, error)) {
    reportSaveFailure(folder, file, error);
    return false;
  }
  return saveText(text, folder, file, compression, useEncryption, cipher);
}

// Nothing escapes: running out of memory on a huge record is a failed load too.
template <class T>
bool loadRecord(T& ob, const std::string& folder, const std::string& file, bool compression, bool useEncryption,
                const SaveCipher* cipher) {
  const std::filesystem::path path = recordPath(folder, file);
  try {
    std::string text;
    if (loadText(path, compression, useEncryption, cipher, text) != TextRead::ok) return false;
    if (text.empty()) return false;
    std::string error;
    if (fillFromText(text, ob, error)) return true;
    reportLoadFailure(path.string(), error);
  } catch (const std::exception& e) {
    reportLoadFailure(path.string(), e.what());
  }
  return false;
}

}  // namespace detail

// Writes the record to data folder / folder / file. False when nothing was
// written; the previous file is then untouched.
template <class T>
bool SaveJson(const T& ob, const std::string& folder, const std::string& file, bool compression, bool useEncryption) {
  return detail::saveRecord(ob, folder, file, compression, useEncryption, nullptr);
}
template <class T>
bool SaveJson(const T& ob, const std::string& folder, const std::string& file, bool compression, bool useEncryption,
              const SaveCipher& cipher) {
  return detail::saveRecord(ob, folder, file, compression, useEncryption, &cipher);
}

// Reads data folder / folder / file into the existing record. False when the
// file is missing, empty or damaged; the record is then untouched.
template <class T>
bool LoadJson(T& ob, const std::string& folder, const std::string& file, bool compression, bool useEncryption) {
  return detail::loadRecord(ob, folder, file, compression, useEncryption, nullptr);
}
template <class T>
bool LoadJson(T& ob, const std::string& folder, const std::string& file, bool compression, bool useEncryption,
              const SaveCipher& cipher) {
  return detail::loadRecord(ob, folder, file, compression, useEncryption, &cipher);
}

}  // namespace StaticTool
