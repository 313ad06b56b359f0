/*
 * Sends each logged text to stderr, an optional file and the registered sinks, all through
 * Log::write. One mutex-guarded state, shared by the static Log methods, holds the outputs.
 * LogCapture is a sink with its own mutex and entry list, registered in its constructor and
 * removed in its destructor.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

// Built on the first call, so code that logs during static initialisation finds it ready; C++
// makes that first construction thread-safe.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::warning: return "[warning] ";
    case LogLevel::error: return "[error] ";
    case LogLevel::info: break;
  }
  return "";
}

// Local time to the millisecond, as "2026-03-01 18:04:05.123 ".
std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const size_t used = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + used, sizeof text - used, ".%03d ", static_cast<int>(millis));
  return text;
}

// Every line of the text gets the time and the level, so the file reads line by line.
void writeStamped(std::ofstream& file, LogLevel level, std::string_view text) {
  // Taken once, so the lines of one text share the same time.
  const std::string stamp = timestamp() + prefix(level);
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    // On the last line end is npos, and substr cuts the oversized length at the end of the text.
    // "a\nb" gives two stamped lines, and an empty text gives one with nothing after the stamp.
    file << stamp << text.substr(start, end - start) << '\n';
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  file << std::flush;
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::info, line); }
void Log::warning(std::string_view line) { write(LogLevel::warning, line); }
void Log::error(std::string_view line) { write(LogLevel::error, line); }

void Log::write(LogLevel level, std::string_view line) {
  // A string_view need not end in a null character, which the %s below relies on.
  const std::string text(line);
  std::map<int, Sink> sinks;
  {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    if (s.file.is_open()) writeStamped(s.file, level, text);
    // Sinks are copied and called after the lock is released, so a sink may itself log or add and
    // remove sinks; std::mutex is not recursive and would otherwise block.
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::setFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::setStderr(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  const int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why LogCapture cannot be copied.
  sinkId_ = Log::addSink([this](LogLevel level, const std::string& line) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, line});
  });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.line);
  return out;
}

std::vector<std::string> LogCapture::lines(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (e.level == level) out.push_back(e.line);
  return out;
}

// Counts lines, not occurrences: "a" in the line "banana" adds 1. An empty text matches every
// line.
int LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Entry& e : entries_)
    if (e.line.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
