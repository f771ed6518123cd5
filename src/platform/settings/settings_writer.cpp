#include "platform/settings/settings_writer.h"

#include <exception>
#include <system_error>

#include "platform/log/log.h"

namespace tamrix {

SettingsWriter::SettingsWriter(std::string dir, bool useThread, std::string fileName, std::string what,
                               DataCommit commit)
    : dir_(std::move(dir)), fileName_(std::move(fileName)), what_(std::move(what)), commit_(commit) {
  if (!useThread) return;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: saving inline is slower on the frame but still correct.
  }
}

SettingsWriter::~SettingsWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SettingsWriter::submit(Render render) {
  if (!thread_.joinable()) {
    writeNow(render);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(render);
    ++submitted_;
  }
  wake_.notify_one();
}

void SettingsWriter::waitIdle() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return attempted_ == submitted_; });
}

bool SettingsWriter::lastWriteFailed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void SettingsWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_.has_value() || stop_; });
    if (!pending_) return;  // stopping with nothing left to write
    const std::uint64_t seq = submitted_;
    {
      Render render = std::move(*pending_);
      pending_.reset();
      lock.unlock();
      writeNow(render);
    }  // the snapshot is freed outside the lock
    lock.lock();
    attempted_ = seq;
    idle_.notify_all();
  }
}

void SettingsWriter::writeNow(const Render& render) {
  std::string error;
  try {
    error = writeFileDurably(dir_, fileName_, render());
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty() && commit_) commit_();
  {
    std::lock_guard lock(mutex_);
    failed_ = !error.empty();
  }
  // One line per run of failures, so a game that saves every frame cannot flood the log.
  if (!error.empty() && !failing_) {
    logLine(what_ + ": could not save to " + settingsPath(dir_, fileName_) + " (" + error + "); " + what_ +
            " are kept in memory");
  } else if (error.empty() && failing_) {
    logLine(what_ + ": saving to " + settingsPath(dir_, fileName_) + " works again");
  }
  failing_ = !error.empty();
}

}  // namespace tamrix
