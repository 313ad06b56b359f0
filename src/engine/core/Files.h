#pragma once
// The data folder and durable file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace files
}  // namespace engine
