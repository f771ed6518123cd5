#include "platform/settings/settings_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_storage.h"
#endif

namespace tamrix {
namespace {

std::string failure(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

// Full write despite short writes and signals.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes a fresh file and fsyncs it; the caller renames it into place.
std::string writeSyncedFile(const std::string& path, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create " + path, errno);
  std::string error;
  if (!writeAll(fd, contents)) {
    error = failure("cannot write " + path, errno);
  } else if (::fsync(fd) != 0) {
    error = failure("cannot fsync " + path, errno);
  }
  if (::close(fd) != 0 && error.empty()) error = failure("cannot close " + path, errno);
  if (!error.empty()) ::unlink(path.c_str());
  return error;
}

bool copyFile(const std::string& from, const std::string& to) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  char buf[1 << 14];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok && writeSyncedFile(to, data).empty();
}

// Keeps the current file as .bak. The link (or copy) goes to a temp name first and is
// renamed over the old backup, so a crash never leaves the folder without a backup.
// Failing to keep a backup does not stop the save itself.
void keepBackup(const std::string& file, const std::string& backup) {
  const std::string temp = backup + kSettingsTempSuffix;
  ::unlink(temp.c_str());
  if (::link(file.c_str(), temp.c_str()) != 0) {
    if (errno == ENOENT) return;  // first save: nothing to keep
    // Some file systems have no hard links.
    if (!copyFile(file, temp)) return;
  }
  ::rename(temp.c_str(), backup.c_str());
  // Gone after a normal rename; still there if the backup already was this very file.
  ::unlink(temp.c_str());
}

std::string fsyncFolder(const std::string& dir) {
  const std::string path = dir.empty() ? "." : dir;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("cannot open folder " + path, errno);
  std::string error;
  // Some file systems cannot fsync a folder; the rename is as durable as they allow.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    error = failure("cannot fsync folder " + path, errno);
  }
  ::close(fd);
  return error;
}

}  // namespace

std::string settingsPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return (std::filesystem::path(dir) / name).string();
}

std::string writeFileDurably(const std::string& dir, const std::string& name, std::string_view contents) {
  if (!dir.empty()) {
    std::error_code ignored;  // a folder we cannot create shows up as a failed open below
    std::filesystem::create_directories(dir, ignored);
  }
  const std::string file = settingsPath(dir, name);
  const std::string temp = file + kSettingsTempSuffix;
  if (std::string error = writeSyncedFile(temp, contents); !error.empty()) return error;
  keepBackup(file, file + kSettingsBackupSuffix);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failure("cannot rename " + temp, err);
  }
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory until copied to IndexedDB.
  if (std::string error = fsyncFolder(dir); !error.empty()) return error;
  commitPersistentData();
  return {};
#else
  return fsyncFolder(dir);
#endif
}

SettingsWriter::SettingsWriter(std::string dir, bool useThread, std::string fileName, std::string what)
    : dir_(std::move(dir)), fileName_(std::move(fileName)), what_(std::move(what)) {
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
