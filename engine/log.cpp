#include "engine/log.h"

#include <cstddef>
#include <cstdio>

namespace engine {

namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // Drop the oldest first so the history never grows past kKept, however long the game runs.
  if (lines_.size() >= kKept) {
    const auto excess = static_cast<std::ptrdiff_t>(lines_.size() - kKept + 1);
    lines_.erase(lines_.begin(), lines_.begin() + excess);
  }
  lines_.emplace_back(line);
  if (sink_) sink_(level, line);
}

Log::Sink Log::StderrSink() {
  return [](LogLevel level, std::string_view line) {
    // One call per line, so lines from two sinks sharing stderr do not interleave mid-line.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
  };
}

bool Log::Contains(std::string_view fragment) const {
  for (const std::string& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
