#include "engine/core/Log.h"

#include <cstdio>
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

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::info, line); }
void Log::warning(std::string_view line) { write(LogLevel::warning, line); }
void Log::error(std::string_view line) { write(LogLevel::error, line); }

void Log::write(LogLevel level, std::string_view line) {
  const std::string text(line);
  std::map<int, Sink> sinks;
  {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    if (s.file.is_open()) s.file << prefix(level) << text << '\n' << std::flush;
    sinks = s.sinks;
  }
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::setFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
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
