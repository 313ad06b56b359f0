#pragma once
// The game's log: every line goes to stderr, to the log file in the data folder
// (there with the local time in front, "2026-03-01 18:04:05.123 [error] ...")
// and to any sinks (tests capture lines through LogCapture).

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void info(std::string_view line);
  static void warning(std::string_view line);
  static void error(std::string_view line);
  static void write(LogLevel level, std::string_view line);

  // Appends every later line to this file; an empty path closes it.
  static void setFile(const std::filesystem::path& path);
  static void setStderr(bool enabled);

  static int addSink(Sink sink);
  static void removeSink(int id);
};

// Collects the lines logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  std::vector<std::string> lines(LogLevel level) const;
  // Number of lines that contain the text.
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear();

 private:
  struct Entry {
    LogLevel level;
    std::string line;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int sinkId_ = 0;
};

}  // namespace engine
