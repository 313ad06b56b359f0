#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path g_dataFolder;
}

std::filesystem::path DataFolder::defaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cultivation";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "cultivation";
  return std::filesystem::current_path() / "cultivation-data";
}

std::filesystem::path DataFolder::path() {
  if (g_dataFolder.empty()) g_dataFolder = defaultPath();
  return g_dataFolder;
}

void DataFolder::set(const std::filesystem::path& folder) { g_dataFolder = folder; }

bool DataFolder::prepare(const std::filesystem::path& folder, std::string& error) {
  const std::string unusable = "Data folder " + folder.string() + " cannot be used, nothing could be saved: ";
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    error = unusable + "it is a file, not a folder";
    return false;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = unusable + "it cannot be made (" + ec.message() + ")";
    return false;
  }
  // Permissions alone do not tell (root, read-only mounts): make a file and take it away again.
  std::string probe = (folder / ".write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = unusable + "no file can be made in it (" + std::strerror(errno) + ")";
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

namespace files {

std::optional<std::string> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool writeAll(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "Cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "Cannot write " + file.string() + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    error = "Cannot flush " + file.string() + ": " + std::strerror(synced ? errno : syncErrno);
    return false;
  }
  return true;
}

bool writeAll(const std::filesystem::path& file, std::string_view bytes) {
  std::string error;
  if (writeAll(file, bytes, error)) return true;
  Log::error(error);
  return false;
}

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) {
    const bool created = std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "Cannot create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
    // A new folder's own entry must reach the disk too.
    if (created) syncFolder(file.parent_path().parent_path());
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  if (!writeAll(temp, bytes, error)) {
    // Only a plain file of ours is cleared away; anything else at that name stays.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec))) std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "Cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

bool writeAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::string error;
  if (writeAtomically(file, bytes, error)) return true;
  Log::error(error);
  return false;
}

}  // namespace files
}  // namespace engine
