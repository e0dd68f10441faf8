#pragma once
// Diagnostics as plain lines. The game writes through one Log; front ends send it
// to standard error, tests read what was written.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  // Where lines go besides the kept history; none by default.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  static Sink StderrSink();

  // The last lines written (at most kKept), oldest first.
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void ClearLines() { lines_.clear(); }

  static constexpr size_t kKept = 1000;

 private:
  Sink sink_;
  std::vector<std::string> lines_;
};

}  // namespace engine
