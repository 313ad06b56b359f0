/*
 * Keeps each object as a small JSON document, with its type name beside its value, and hands the
 * value back when the expected type matches. The templates in the header drive the order: a name
 * check, then the folder, then a write or read. Folder listings go through one helper that skips
 * unfinished writes, so loading, sorting and clearing work on the same set of files. Failures are
 * logged here and come back as false or an empty optional.
 */
#include "toolbox/StaticToolRefs.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolFiles.h"

namespace StaticTool::detail {
namespace {

namespace fs = std::filesystem;

// The list index a file name stands for, if it is a plain decimal number.
std::optional<std::size_t> listIndex(const std::string& name) {
  // "0" passes but "07" does not, so two different names can't stand for the same index.
  if (name.empty() || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  std::size_t index = 0;
  // from_chars takes no sign or space for an unsigned number and stops at the first other
  // character, so "12a" fails the end test and a number too large for size_t gives an error.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return index;
}

// Collects the paths before anything is deleted, so callers don't remove entries under a running
// iterator. A missing folder gives an empty list.
std::vector<fs::path> plainFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    // A ".tmp" file is a write that never finished.
    if (it->is_regular_file(statusError) && it->path().extension() != ".tmp") files.push_back(it->path());
  }
  return files;
}

}  // namespace

void logRefFailure(const fs::path& file, const std::string& why) {
  engine::Log::error("Failed to read stored object " + file.string() + ": " + why);
}

bool acceptRefFileName(const std::string& file) {
  if (!file.empty() && file != "." && file != ".." && file.find('/') == std::string::npos) return true;
  engine::Log::error("❌ Refused file name \"" + file + "\": it must be a plain file name");
  return false;
}

std::optional<fs::path> refFolder(const std::string& folder) {
  const fs::path path = folderPath(folder);
  if (!folder.empty() && insideDataFolder(path)) return path;
  engine::Log::error("❌ Refused folder name \"" + folder + "\": it must name a folder inside the data folder");
  return std::nullopt;
}

bool prepareRefFolder(const fs::path& folder, bool removeFiles) {
  std::error_code ec;
  // Subfolders and ".tmp" files stay. A folder that doesn't exist yet falls through to the
  // creation below.
  if (removeFiles && fs::is_directory(folder, ec)) {
    for (const fs::path& file : plainFiles(folder)) fs::remove(file, ec);
    return true;
  }
  fs::create_directories(folder, ec);
  // An existing folder makes create_directories return false without an error, so the error code
  // decides, not the return value.
  if (ec) engine::Log::error("Failed to create " + folder.string() + ": " + ec.message());
  return !ec;
}

bool writeRefFile(const fs::path& file, const std::string& typeName, const nlohmann::json& value) {
  const nlohmann::json stored = {{"type", typeName}, {"value", value}};
  std::string why;
  // Text that isn't valid UTF-8 gets replacement characters; the default handler would throw here.
  if (engine::files::writeAtomically(file, stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), why))
    return true;
  engine::Log::error("Failed to store object " + file.string() + ": " + why);
  return false;
}

std::optional<nlohmann::json> readRefFile(const fs::path& file, const std::string& typeName) {
  std::string why;
  const std::optional<std::string> bytes = engine::files::readAll(file, maxRecordBytes(), why);
  if (!bytes) {
    logRefFailure(file, why);
    return std::nullopt;
  }
  // Depth is checked on the raw text, before the parser builds the nested value.
  if (!nestingWithinLimit(*bytes, why)) {
    logRefFailure(file, why);
    return std::nullopt;
  }
  // With exceptions off, broken JSON comes back as a discarded value, which the next test catches.
  nlohmann::json stored = nlohmann::json::parse(*bytes, nullptr, false);
  if (stored.is_discarded() || !stored.is_object() || !stored.contains("value")) {
    logRefFailure(file, "not a stored object");
    return std::nullopt;
  }
  const auto type = stored.find("type");
  if (type == stored.end() || !type->is_string() || type->get<std::string>() != typeName) {
    logRefFailure(file, "holds " + (type != stored.end() && type->is_string() ? type->get<std::string>() : "no type") +
                            ", not " + typeName);
    return std::nullopt;
  }
  return std::move(stored["value"]);
}

std::vector<fs::path> refFiles(const fs::path& folder) {
  std::vector<fs::path> files = plainFiles(folder);
  // Numbered files first, by number, so a list reads back in its own order.
  std::ranges::sort(files, [](const fs::path& a, const fs::path& b) {
    // By number "2" comes before "10", which plain text order would reverse.
    const auto indexA = listIndex(a.filename().string());
    const auto indexB = listIndex(b.filename().string());
    if (indexA && indexB) return *indexA < *indexB;
    if (indexA || indexB) return indexA.has_value();
    return a.filename() < b.filename();
  });
  return files;
}

// With a count of 3, "3" and "4" go while "2" and "notes" stay. saveAllRef calls this after all
// its writes succeeded, so a failed save doesn't cut the old tail.
void removeRefFilesFrom(const fs::path& folder, std::size_t count) {
  std::error_code ec;
  for (const fs::path& file : plainFiles(folder)) {
    const auto index = listIndex(file.filename().string());
    if (index && *index >= count) fs::remove(file, ec);
  }
}

}  // namespace StaticTool::detail
