/*
 * Resolves the content directory anew on each call, without checking that it exists.
 */
#include "engine/core/ContentFolder.h"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path g_contentFolder;
}

std::filesystem::path ContentFolder::defaultPath() {
  if (const char* dir = std::getenv("CULTIVATION_CONTENT_DIR"); dir && *dir) return dir;
  return std::filesystem::path(CULTIVATION_SOURCE_DIR) / "data";
}

std::filesystem::path ContentFolder::path() {
  // Empty means unset, so passing an empty path to set restores the default.
  if (g_contentFolder.empty()) return defaultPath();
  return g_contentFolder;
}

void ContentFolder::set(const std::filesystem::path& folder) { g_contentFolder = folder; }

}  // namespace engine
