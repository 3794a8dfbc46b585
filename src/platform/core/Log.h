#pragma once
// The engine's log: info and error lines on standard error. Tests can capture the lines.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Error };

class Log {
 public:
  static void Info(std::string_view message);
  static void Error(std::string_view message);

  // Receives every line in addition to (or, when `quiet`, instead of) standard error.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink, bool quiet = false);
  static void ClearSink();
};

// Collects the log lines while it lives; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view needle) const;
  int Count(std::string_view needle) const;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
