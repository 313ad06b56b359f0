/*
 * Chooses and checks the folder for saved data, reads regular files whole under a size limit, and
 * replaces files by way of a temporary one. writeAtomically builds on writeAll: the bytes go to a
 * neighbouring ".tmp" file, which is synced, then renamed over the target, and the folder is
 * synced last. removeStaleTemporaries clears up what an interrupted write left behind, so it
 * depends on that same suffix. Reasons for failure travel in an error string, which the short
 * write overloads log and the short readAll drops. The chosen data folder is the state kept
 * between calls.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Empty means no folder has been chosen yet; path() then fills it in.
std::filesystem::path g_dataFolder;
}

// A variable that is set but empty counts as missing. With neither variable usable the result
// hangs on the working directory at the time of the call.
std::filesystem::path DataFolder::defaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cultivation";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "cultivation";
  return std::filesystem::current_path() / "cultivation-data";
}

// The default is worked out on first use and kept, so later changes to the environment or working
// directory do not move the folder. Setting an empty path makes the next call work it out again.
std::filesystem::path DataFolder::path() {
  if (g_dataFolder.empty()) g_dataFolder = defaultPath();
  return g_dataFolder;
}

void DataFolder::set(const std::filesystem::path& folder) { g_dataFolder = folder; }

bool DataFolder::prepare(const std::filesystem::path& folder, std::string& error) {
  const std::string unusable = "Data folder " + folder.string() + " cannot be used, nothing could be saved: ";
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  // A path that is missing or cannot be examined passes this test and is left to
  // create_directories, which resets ec and reports its own failure.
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
  // mkstemp writes the chosen name over the X characters in place, so the probe must be a
  // modifiable string; unlink then needs that changed name.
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

namespace {

// Closes the descriptor when the read ends, however it ends.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// Called for what has already failed the regular file test, so the last line covers whatever kinds
// remain.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

std::string tooLarge(std::size_t maxBytes) {
  return "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Reads to the end, one byte past the limit at most, so a file that grows
// while it is read is still refused.
bool readUpTo(int fd, std::size_t maxBytes, std::string& bytes, std::string& error) {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal arrived before any data did; nothing was consumed, so the read is simply
      // repeated.
      if (errno == EINTR) continue;
      error = std::string("cannot read it: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    // The total never exceeds maxBytes, so the subtraction cannot wrap around. With a limit of 100
    // and 60 bytes held, a read of 50 is refused because just 40 more fit.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
      error = tooLarge(maxBytes);
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::optional<std::string> readAll(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
  // Non-blocking, so a pipe at the path is refused at once instead of waiting for a writer.
  OpenFile in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (in.fd < 0) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  // Asks the open descriptor rather than the path, so the kind and size belong to the very file
  // that is read, even if the path is replaced meanwhile.
  if (::fstat(in.fd, &status) != 0) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    error = std::string("it is ") + kindOf(status.st_mode);
    return std::nullopt;
  }
  // Refuses an oversized file before memory is reserved for it. The reported size can still be out
  // of date, which is why readUpTo counts again.
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    error = tooLarge(maxBytes);
    return std::nullopt;
  }
  // Both the reserve and the appends can run out of memory; catching it here turns that into an
  // ordinary failure, and the descriptor is closed by OpenFile.
  try {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    if (!readUpTo(in.fd, maxBytes, bytes, error)) return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    error = "out of memory while reading it";
    return std::nullopt;
  }
}

std::optional<std::string> readAll(const std::filesystem::path& file) {
  std::string error;
  return readAll(file, defaultReadLimit, error);
}

// Truncates the target before writing, so a failure part way leaves it incomplete. That is why
// writeAtomically aims this at a temporary file. Empty input gives an empty file, synced like any
// other.
bool writeAll(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "Cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    // A write may take fewer bytes than offered. If 6 of 10 are taken, the next turn offers the
    // remaining 4 from offset 6.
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
  // Saved before close, which may overwrite errno. The message below uses this value when the sync
  // failed, and the current errno when only the close did.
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

// Syncing a folder makes changes to its entries durable, such as a rename, which syncing the file
// alone does not promise. An empty path, the parent of a bare file name, stands for the working
// directory.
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
    // True only when something was made, so the sync below is skipped for a folder that was
    // already there.
    const bool created = std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "Cannot create " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
    // A new folder's own entry must reach the disk too.
    if (created) syncFolder(file.parent_path().parent_path());
  }
  std::filesystem::path temp = file;
  // Appends to the name itself: "a.json" becomes "a.json.tmp" in the same folder. Staying there
  // keeps the rename within one directory, and removeMatching must add the same suffix to find
  // leftovers.
  temp += ".tmp";
  if (!writeAll(temp, bytes, error)) {
    // Only a plain file of ours is cleared away; anything else at that name stays.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temp, ec))) std::filesystem::remove(temp, ec);
    return false;
  }
  // The temporary is complete and synced by now. Renaming any earlier could put a partly written
  // file in place of the old one after a crash.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message has to be built first, as the remove below reuses ec.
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

// The whole name must match, and "*" may stand for nothing. For "a*bc" and "abbc", the star first
// takes nothing, "b" matches, then "c" fails against the second "b"; the star takes one character
// more and "bc" matches the rest.
bool matchesName(std::string_view pattern, std::string_view name) {
  // Greedy match with one back-track point: enough for "*" alone.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // Lets the last star swallow one more character and tries the rest of the pattern from
      // there. resume only grows, so the loop ends.
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

std::vector<std::string> partsOf(const std::string& name) {
  std::vector<std::string> parts;
  for (const auto& part : std::filesystem::path(name)) parts.push_back(part.string());
  return parts;
}

// Follows the pattern's parts down real folders (never links), removing the
// plain files that match the last part with ".tmp" after it.
void removeMatching(const std::filesystem::path& folder, const std::vector<std::string>& parts, std::size_t part,
                    std::vector<std::filesystem::path>& removed) {
  const bool last = part + 1 == parts.size();
  // Folders are matched by the part as it stands; the suffix goes on the last part alone, as in
  // "profile.*.json.tmp".
  const std::string wanted = last ? parts[part] + ".tmp" : parts[part];
  std::error_code ec;
  // A folder that is missing or cannot be opened sets ec and ends the loop at once, so having
  // nothing to clean is no error.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!matchesName(wanted, it->path().filename().string())) continue;
    std::error_code statusError;
    const auto status = it->symlink_status(statusError);
    // An entry that cannot be examined, perhaps gone since it was listed, is passed over and the
    // search goes on.
    if (statusError) continue;
    if (!last) {
      if (std::filesystem::is_directory(status)) removeMatching(it->path(), parts, part + 1, removed);
    } else if (std::filesystem::is_regular_file(status)) {
      std::error_code removeError;
      if (std::filesystem::remove(it->path(), removeError)) removed.push_back(it->path());
      else Log::warning("Cannot remove " + it->path().string() + ": " + removeError.message());
    }
  }
}

}  // namespace

std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names) {
  std::vector<std::filesystem::path> removed;
  for (const std::string& name : names) {
    const std::vector<std::string> parts = partsOf(name);
    if (!parts.empty()) removeMatching(folder, parts, 0, removed);
  }
  return removed;
}

}  // namespace files
}  // namespace engine
