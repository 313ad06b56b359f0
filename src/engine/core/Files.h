#pragma once
// The data folder and durable file writes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  // $XDG_DATA_HOME/cultivation, else ~/.local/share/cultivation, unless set.
  static std::filesystem::path path();
  static void set(const std::filesystem::path& folder);
  static std::filesystem::path defaultPath();
  // Makes the folder when it is missing and checks that files can be made in
  // it. False, with `error` one line saying why (a file in its place, no
  // permission), when nothing could be saved there.
  static bool prepare(const std::filesystem::path& folder, std::string& error);
};

namespace files {

// The most a plain `readAll` reads: far above any content or settings file.
inline constexpr std::size_t defaultReadLimit = 256u * 1024 * 1024;

// Reads a regular file whole (a link to one is followed). Anything else at the
// path (a folder, a pipe, a device), a file of more than `maxBytes` bytes or a
// read error gives nothing, with the reason in `error`. Never blocks on a pipe
// and never throws.
std::optional<std::string> readAll(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);
std::optional<std::string> readAll(const std::filesystem::path& file);
// Writes through "<file>.tmp": write, flush, fsync, rename over the old file,
// fsync the folder. False (and the old file untouched) when any step fails.
bool writeAtomically(const std::filesystem::path& file, std::string_view bytes);
// The same without logging: on failure `error` says what went wrong, the old
// file is untouched and no temporary file is left.
bool writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);
// Writes the bytes (create or truncate), flushed to disk. False on failure.
bool writeAll(const std::filesystem::path& file, std::string_view bytes);
bool writeAll(const std::filesystem::path& file, std::string_view bytes, std::string& error);
bool syncFolder(const std::filesystem::path& folder);

// Whether the name matches the pattern, where "*" stands for any run of characters.
bool matchesName(std::string_view pattern, std::string_view name);
// Removes "<name>.tmp" under the folder for each of the names that
// `writeAtomically` writes there, left by a write that was cut short. A name
// is a relative path whose parts may hold "*" ("save*/profile.*.json"); only
// plain files are removed, never folders, links or anything else. Gives the
// removed files.
std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names);

}  // namespace files
}  // namespace engine
