#pragma once
// The folder of the game's content (data/): templates, tables, string tables,
// settings. Read-only at run time; saves live in the DataFolder instead.

#include <filesystem>

namespace engine {

class ContentFolder {
 public:
  // The folder set by `set`, else $CULTIVATION_CONTENT_DIR, else the data/
  // folder of the source tree the game was built from.
  static std::filesystem::path path();
  static void set(const std::filesystem::path& folder);
  static std::filesystem::path defaultPath();
};

}  // namespace engine
