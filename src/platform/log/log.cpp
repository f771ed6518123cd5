/*
 * Keeps the latest lines in a bounded ring behind one mutex. A stored line goes through append,
 * which keeps it whatever the output settings are and uses the Print value to decide about stderr.
 * A trace is first compared with the newest line and dropped if equal.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace tamrix {
namespace {

constexpr std::size_t kRingSize = 4096;

// The settings writer thread logs too, hence the lock.
struct LogRing {
  std::mutex mutex;
  std::deque<std::string> lines;
  bool toStderr = true;
  bool verbose = false;
};

LogRing& ring() {
  // Built on first use, so a line logged while other globals are still being constructed finds a
  // ready ring.
  static LogRing r;
  return r;
}

}  // namespace

namespace {
enum class Print { always, whenVerbose, never };

void append(std::string_view text, Print print) {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  if (r.toStderr && (print == Print::always || (print == Print::whenVerbose && r.verbose))) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  r.lines.emplace_back(text);
  if (r.lines.size() > kRingSize) r.lines.pop_front();
}
}  // namespace

void logLine(std::string_view text) { append(text, Print::always); }
void logDebug(std::string_view text) { append(text, Print::whenVerbose); }

void setLogVerbose(bool enabled) {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  r.verbose = enabled;
}
void logTrace(std::string_view text) {
  {
    // A trace repeated frame after frame is kept once, so it cannot push real lines out.
    LogRing& r = ring();
    // The mutex is not recursive, so this lock must end with its block before append takes it
    // again.
    std::lock_guard lock(r.mutex);
    if (!r.lines.empty() && r.lines.back() == text) return;
  }
  append(text, Print::never);
}

std::vector<std::string> logLines() {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  return {r.lines.begin(), r.lines.end()};
}

void clearLog() {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  r.lines.clear();
}

void setLogToStderr(bool enabled) {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  r.toStderr = enabled;
}

}  // namespace tamrix
