/*
 * Sends each line to one process-wide sink and, unless quiet, to standard error. A capture
 * installs itself as that sink, replacing the one before, and its destructor clears whichever sink
 * is set.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
Log::Sink g_sink;
bool g_quiet = false;

void Write(LogLevel level, std::string_view message) {
  if (g_sink) g_sink(level, message);
  if (g_quiet) return;
  // A string_view need not end in a zero byte, so the precision bounds the read.
  std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
               static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}
void Log::SetSink(Sink sink, bool quiet) {
  g_sink = std::move(sink);
  g_quiet = quiet;
}
void Log::ClearSink() {
  g_sink = nullptr;
  g_quiet = false;
}

LogCapture::LogCapture() {
  // The sink holds `this`, so it must be cleared before text_ is gone.
  Log::SetSink(
      [this](LogLevel level, std::string_view message) {
        text_ += level == LogLevel::Error ? "[error] " : "[info] ";
        text_.append(message);
        text_ += '\n';
      },
      true);
}
LogCapture::~LogCapture() {
  Log::ClearSink();
}

bool LogCapture::Contains(std::string_view needle) const {
  return text_.find(needle) != std::string::npos;
}
int LogCapture::Count(std::string_view needle) const {
  // An empty needle would match without moving `at` forward, and the loop would not end.
  if (needle.empty()) return 0;
  int n = 0;
  for (size_t at = text_.find(needle); at != std::string::npos;
       at = text_.find(needle, at + needle.size()))
    ++n;
  return n;
}

}  // namespace platform
