#pragma once
// Announcer: short spoken lines for a screen reader (a move's points, the offer, the
// result). Every provider keeps the latest lines, so tests and the harness can read what
// was said; the browser build also writes each line into the page's live region.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace tamrix {

class Announcer {
 public:
  static constexpr std::size_t kKeptLines = 32;

  virtual ~Announcer() = default;
  // Empty text says nothing.
  void announce(const std::string& text);
  // The latest lines, oldest first (at most kKeptLines).
  const std::deque<std::string>& recent() const { return recent_; }
  std::string last() const { return recent_.empty() ? std::string() : recent_.back(); }
  void clear() { recent_.clear(); }

 protected:
  // Where the line goes besides the kept list (nowhere in the local provider).
  virtual void speak(const std::string& /*text*/) {}

 private:
  std::deque<std::string> recent_;
};

void setAnnouncer(std::unique_ptr<Announcer> announcer);

}  // namespace tamrix
