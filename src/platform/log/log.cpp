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
};

LogRing& ring() {
  static LogRing r;
  return r;
}

}  // namespace

void logLine(std::string_view text) {
  LogRing& r = ring();
  std::lock_guard lock(r.mutex);
  if (r.toStderr) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  r.lines.emplace_back(text);
  if (r.lines.size() > kRingSize) r.lines.pop_front();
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
