#include "toolbox/StaticToolFiles.h"

#include <system_error>
#include <vector>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolCipher.h"

namespace StaticTool {
namespace {

namespace fs = std::filesystem;
using engine::codecs::Result;

using detail::folderPath;

bool acceptFolderName(const std::string& folder) {
  if (!folder.empty() && detail::insideDataFolder(folderPath(folder))) return true;
  engine::Log::error("❌ Refused folder name \"" + folder + "\": it must name a folder inside the data folder");
  return false;
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

struct FolderEntries {
  std::vector<fs::path> files;  // anything that is not a folder, links included
  std::vector<fs::path> folders;
};

FolderEntries listFolder(const fs::path& folder, std::error_code& ec) {
  FolderEntries entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (it->is_directory(statusError) && !it->is_symlink(statusError))
      entries.folders.push_back(it->path());
    else
      entries.files.push_back(it->path());
  }
  return entries;
}

// Empties the folder, keeping the named files at every depth; a folder that
// still holds one cannot be deleted and is logged.
void clearFolder(const fs::path& folder, const std::set<std::string>& keep) {
  std::error_code ec;
  const FolderEntries entries = listFolder(folder, ec);
  if (ec) return;  // the folder's own delete fails next and is logged there
  for (const fs::path& file : entries.files) {
    if (keep.contains(file.filename().string())) continue;
    if (!fs::remove(file, ec) && ec)
      engine::Log::error("❌ Failed to delete file: " + file.string() + " - " + ec.message());
  }
  for (const fs::path& sub : entries.folders) {
    clearFolder(sub, keep);
    if (!fs::remove(sub, ec) && ec)
      engine::Log::error("❌ Failed to delete subdirectory: " + sub.string() + " - " + ec.message());
  }
}

std::optional<std::size_t> g_maxRecordBytes;

// The names the game writes through "<name>.tmp" in the data folder; "*" is
// any run of characters within one part of the path.
const std::vector<std::string> kWrittenFiles = {
    "preferences.json",    "RemoteConfigCache.json", "Encid.fedi", "save*/manifest.json",
    "save*/profile.*.json", "save*/world.*.json",
};

std::size_t readMaxRecordBytes(const fs::path& file) {
  std::string why;
  const std::optional<std::string> text = engine::files::readAll(file, 64 * 1024, why);
  if (!text) return defaultMaxRecordBytes;  // no setting: the default, quietly
  const std::string fallback = "; using " + std::to_string(defaultMaxRecordBytes);
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::error("Record file setting " + file.string() + " is not a JSON object" + fallback);
    return defaultMaxRecordBytes;
  }
  const auto field = json.find("maxRecordBytes");
  if (field == json.end()) return defaultMaxRecordBytes;
  std::size_t limit = 0;
  try {
    readValue(*field, limit);
  } catch (const std::exception&) {
    limit = 0;
  }
  if (limit == 0) {
    engine::Log::error("Record file setting " + file.string() +
                       ": field \"maxRecordBytes\" must be a whole number of bytes above 0" + fallback);
    return defaultMaxRecordBytes;
  }
  return limit;
}

std::string overLimit(std::size_t bytes, const char* what) {
  return std::string(what) + " is " + std::to_string(bytes) + " bytes, more than the limit of " +
         std::to_string(maxRecordBytes());
}

// The setting's cipher; empty views when the setting is missing or malformed
// (cipherKey has logged why), which Holey and Moley then refuse.
SaveCipher settingCipher() {
  const std::optional<CipherKey>& key = cipherKey();
  if (!key) return {};
  return {key->randoms, key->randomip};
}

Result encodeText(const std::string& json, bool compression, bool useEncryption, const SaveCipher* cipher) {
  std::string text;
  if (compression) {
    Result compressed = CompressJson(json);
    if (!compressed) return compressed;
    text = std::move(compressed.bytes);
  } else {
    text = json;
  }
  if (text.empty()) return Result::success({});
  if (encipheringInForce(useEncryption)) return cipher ? Holey(text, *cipher) : Holey(text);
  return Result::success(std::move(text));
}

Result decodeBytes(const std::string& bytes, bool compression, bool useEncryption, const SaveCipher* cipher) {
  std::string text;
  if (encipheringInForce(useEncryption)) {
    Result plain = cipher ? Moley(bytes, *cipher) : Moley(bytes);
    if (!plain) return plain;
    text = std::move(plain.bytes);
  } else {
    text = std::string(engine::codecs::stripUtf8Bom(bytes));
  }
  if (compression && !text.empty()) return DecompressJson(text);
  return Result::success(std::move(text));
}

}  // namespace

bool encipheringInForce(bool useEncryption) { return useEncryption && !OverrideEncryption; }

Result CompressJson(std::string_view text) {
  Result gzip = engine::codecs::gzipCompress(text);
  if (!gzip) return gzip;
  return Result::success(engine::codecs::base64Encode(gzip.bytes));
}

Result DecompressJson(std::string_view base64Compressed) {
  Result gzip = engine::codecs::base64Decode(base64Compressed);
  if (!gzip) return gzip;
  Result text = engine::codecs::gzipDecompress(gzip.bytes, maxRecordBytes());
  if (!text) return text;
  return Result::success(std::string(engine::codecs::stripUtf8Bom(text.bytes)));
}

Result Holey(std::string_view plainText, const SaveCipher& cipher) {
  if (plainText.empty()) return Result::failure("plainText is empty");
  if (cipher.randoms.empty()) return Result::failure("randoms is empty");
  if (cipher.randomip.empty()) return Result::failure("randomip is empty");
  return engine::codecs::aesEncrypt(plainText, cipher.randoms, cipher.randomip);
}

Result Holey(std::string_view plainText) { return Holey(plainText, settingCipher()); }

Result Moley(std::string_view cipherText) { return Moley(cipherText, settingCipher()); }

Result Moley(std::string_view cipherText, const SaveCipher& cipher) {
  if (cipherText.empty()) return Result::failure("cipherText is empty");
  if (cipher.randoms.empty()) return Result::failure("randoms is empty");
  if (cipher.randomip.empty()) return Result::failure("randomip is empty");
  Result plain = engine::codecs::aesDecrypt(cipherText, cipher.randoms, cipher.randomip);
  if (!plain) return plain;
  return Result::success(std::string(engine::codecs::stripUtf8Bom(plain.bytes)));
}

void DeleteContentsRecursively(const fs::path& folder, const std::set<std::string>& keep) {
  if (folder.empty() || !detail::insideDataFolder(folder)) {
    engine::Log::error("❌ Refused to clear \"" + folder.string() + "\": it is not inside the data folder");
    return;
  }
  clearFolder(folder, keep);
}

bool deleteFolderContent(const std::string& folder) {
  if (!acceptFolderName(folder)) return false;
  const fs::path path = folderPath(folder);
  if (!isFolder(path)) {
    engine::Log::info("⚠️ Folder not found: " + path.string());
    return false;
  }
  DeleteContentsRecursively(path);
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    engine::Log::error("❌ Failed to delete folder: " + path.string() + " - " + ec.message());
    return false;
  }
  engine::Log::info("📁 Folder and all its contents deleted: " + path.string());
  return true;
}

void deleteOnlyFolderContent(const std::string& folder, const std::set<std::string>& keep) {
  if (!acceptFolderName(folder)) return;
  const fs::path path = folderPath(folder);
  if (!isFolder(path)) {
    engine::Log::info("⚠️ Folder not found: " + path.string());
    return;
  }
  DeleteContentsRecursively(path, keep);
  engine::Log::info("🧹 Folder contents deleted, folder kept: " + path.string());
}

fs::path recordSettingsFile() { return engine::ContentFolder::path() / "settings" / "records.json"; }

std::size_t maxRecordBytes() {
  if (!g_maxRecordBytes) g_maxRecordBytes = readMaxRecordBytes(recordSettingsFile());
  return *g_maxRecordBytes;
}

void resetMaxRecordBytes() { g_maxRecordBytes.reset(); }

void removeStaleTemporaryFiles() {
  for (const fs::path& file : engine::files::removeStaleTemporaries(engine::DataFolder::path(), kWrittenFiles))
    engine::Log::info("🧹 Removed a temporary file left by an interrupted save: " + file.string());
}

bool isThereFolder(const std::string& folder) {
  if (!acceptFolderName(folder)) return false;
  std::error_code ec;
  return fs::is_directory(folderPath(folder), ec);
}

namespace detail {

bool insideDataFolder(const fs::path& path) {
  const fs::path base = engine::DataFolder::path().lexically_normal();
  const fs::path relative = path.lexically_normal().lexically_relative(base);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

fs::path folderPath(const std::string& folder) { return fs::path(engine::DataFolder::path().string() + "/" + folder); }

fs::path recordPath(const std::string& folder, const std::string& file) {
  return engine::DataFolder::path() / folder / file;
}

void logError(const std::string& line) { engine::Log::error(line); }

void reportSaveFailure(const std::string& folder, const std::string& file, const std::string& why) {
  engine::Log::error("Failed to save JSON to " + recordPath(folder, file).string() + ": " + why);
}

void reportLoadFailure(const std::string& where, const std::string& why) {
  engine::Log::error("Failed to load JSON from " + where + ": " + why);
}

// A record the loader would refuse is not written: the old file stays readable.
bool saveText(const std::string& text, const std::string& folder, const std::string& file, bool compression,
              bool useEncryption, const SaveCipher* cipher) {
  if (text.size() > maxRecordBytes()) {
    reportSaveFailure(folder, file, overLimit(text.size(), "the JSON text"));
    return false;
  }
  std::string why;
  if (!nestingWithinLimit(text, why)) {
    reportSaveFailure(folder, file, why);
    return false;
  }
  try {
    const Result bytes = encodeText(text, compression, useEncryption, cipher);
    if (!bytes) {
      reportSaveFailure(folder, file, bytes.error);
      return false;
    }
    if (bytes.bytes.size() > maxRecordBytes()) {
      reportSaveFailure(folder, file, overLimit(bytes.bytes.size(), "the file"));
      return false;
    }
    if (!engine::files::writeAtomically(recordPath(folder, file), bytes.bytes, why)) {
      reportSaveFailure(folder, file, why);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    reportSaveFailure(folder, file, e.what());
    return false;
  }
}

// Walks the text once before the parser sees it: the parser would build every
// level, every element and every character first. Brackets are counted
// outside strings; each open list counts its elements; strings and number
// tokens are measured.
bool nestingWithinLimit(std::string_view text, std::string& error) {
  struct Level {
    bool list;
    std::size_t elements;
    bool empty;
  };
  std::vector<Level> open;
  std::size_t stringStart = 0, numberLength = 0;
  bool inString = false;
  const auto tooLong = [&error](const char* what, std::size_t limit) {
    error = std::string("JSON ") + what + " longer than " + std::to_string(limit);
    return false;
  };
  for (std::size_t n = 0; n < text.size(); ++n) {
    const char c = text[n];
    if (inString) {
      if (c == '\\') {
        ++n;
      } else if (c == '"') {
        inString = false;
        if (n - stringStart > maxRecordTextBytes) return tooLong("text", maxRecordTextBytes);
      }
      continue;
    }
    const bool numberChar = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    numberLength = numberChar ? numberLength + 1 : 0;
    if (numberLength > maxRecordNumberChars) return tooLong("number", maxRecordNumberChars);
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (!open.empty() && open.back().empty && c != ']' && c != '}') {
      open.back().empty = false;
      open.back().elements = 1;
    }
    if (c == '"') {
      inString = true;
      stringStart = n + 1;
    } else if (c == '[' || c == '{') {
      if (static_cast<int>(open.size()) + 1 > maxRecordDepth) {
        error = "JSON nested deeper than " + std::to_string(maxRecordDepth) + " levels";
        return false;
      }
      open.push_back({c == '[', 0, true});
    } else if (c == ']' || c == '}') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',' && !open.empty() && open.back().list) {
      if (++open.back().elements > maxRecordListLength) return tooLong("list", maxRecordListLength);
    }
  }
  return true;
}

TextRead loadText(const fs::path& path, bool compression, bool useEncryption, const SaveCipher* cipher,
                  std::string& text) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return TextRead::missing;
  std::string why;
  const std::optional<std::string> bytes = engine::files::readAll(path, maxRecordBytes(), why);
  if (!bytes) {
    reportLoadFailure(path.string(), why);
    return TextRead::failed;
  }
  if (bytes->empty()) return TextRead::empty;
  Result decoded = decodeBytes(*bytes, compression, useEncryption, cipher);
  if (!decoded) {
    reportLoadFailure(path.string(), decoded.error);
    return TextRead::failed;
  }
  text = std::move(decoded.bytes);
  return TextRead::ok;
}

}  // namespace detail
}  // namespace StaticTool
