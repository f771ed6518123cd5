// Sections: writing | recovery at start-up.
#include "platform/settings/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/bounded_file.h"
#include "platform/log/log.h"
namespace tamrix {
namespace {

DurableStepHook g_stepHook = nullptr;

void step(const char* what, const std::string& path) {
  if (g_stepHook) g_stepHook(what, path);
}

// ---- writing -----------------------------------------------------------------

std::string failure(const std::string& what, int err) { return what + ": " + std::strerror(err); }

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

// ---- recovery at start-up ----------------------------------------------------

bool pathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A free name <file>.corrupt-<unix time>[-n] beside the file.
std::string asideName(const std::string& file) {
  const std::string base = file + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  for (int n = 1; pathExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Moves a bad file out of the way; says where, or why not.
std::string setAside(const std::string& file) {
  const std::string aside = asideName(file);
  step("rename", file);
  if (::rename(file.c_str(), aside.c_str()) != 0) return std::string("could not be set aside: ") + std::strerror(errno);
  return "set aside as " + baseName(aside);
}

// Replaces a bad file (or fills its empty place) with the backup's good text. Each step leaves
// the backup as it is, so a kill anywhere still finds the good data under one of the names.
bool restoreFromBackup(const std::string& dir, const std::string& file, const std::string& backup,
                       const std::string& backupText, bool fileIsBad, std::string& asideNote) {
  const std::string temp = file + kSettingsTempSuffix;
  step("link", temp);
  if (::link(backup.c_str(), temp.c_str()) != 0) {
    // No hard links on this file system: a synced copy will do.
    step("fsync", temp);
    if (!writeSyncedFile(temp, backupText).empty()) return false;
  }
  if (fileIsBad) {
    // Kept under a name of its own first, while the bad file still holds its place.
    const std::string aside = asideName(file);
    step("link", aside);
    if (::link(file.c_str(), aside.c_str()) == 0) {
      asideNote = "set aside as " + baseName(aside);
    } else {
      asideNote = setAside(file);  // a folder or a FIFO without links: moved instead
    }
  }
  step("rename", file);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    step("unlink", temp);
    ::unlink(temp.c_str());
    return false;
  }
  step("fsync", dir);
  fsyncFolder(dir);
  return true;
}

enum class Found { good, missing, bad };

Found readCopy(const std::string& path, std::size_t maxBytes, const DurableAccept& accept, std::string& text,
               std::string& reason) {
  std::string why;
  switch (readBoundedFile(path, maxBytes, text, why)) {
    case BoundedRead::missing:
      return Found::missing;
    case BoundedRead::ok:
      if (accept(text, why)) return Found::good;
      reason = "is corrupt (" + why + ")";
      return Found::bad;
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
      break;
  }
  reason = "is " + why;
  return Found::bad;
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
  return fsyncFolder(dir);
}

void setDurableStepHook(DurableStepHook hook) { g_stepHook = hook; }

DurableFileLoad loadDurableFile(const std::string& dir, const std::string& name, std::size_t maxBytes,
                                const DurableFileNames& names, const DurableAccept& accept) {
  const std::string file = settingsPath(dir, name);
  const std::string backup = file + kSettingsBackupSuffix;
  for (const std::string& temp : {file + kSettingsTempSuffix, backup + kSettingsTempSuffix}) {
    step("unlink", temp);
    ::unlink(temp.c_str());
  }
  std::string text, reason;
  const Found main = readCopy(file, maxBytes, accept, text, reason);
  if (main == Found::good) return {true, false};

  std::string backupText, backupReason;
  // The backup is only read when the file is no good, so `accept` keeps the right copy.
  const Found copy = readCopy(backup, maxBytes, accept, backupText, backupReason);
  if (main == Found::missing && copy == Found::missing) return {};  // nothing stored yet

  std::string line = names.what + ": " + file + " " + (main == Found::missing ? std::string("is missing") : reason);
  const std::string backupName = name + kSettingsBackupSuffix;
  if (copy == Found::good) {
    std::string asideNote;
    const bool restored = restoreFromBackup(dir, file, backup, backupText, main == Found::bad, asideNote);
    if (!asideNote.empty()) line += ", " + asideNote;
    line += "; restored from " + backupName;
    if (!restored) line += " (kept in memory: it could not be put back in place)";
    logLine(line);
    return {true, true};
  }
  if (main == Found::bad) line += ", " + setAside(file);
  if (copy == Found::missing) {
    line += "; no backup, " + names.freshStart;
  } else {
    // Set aside too, or the next save would put a copy of nothing in its place.
    line += "; the backup " + backupReason + " too, " + setAside(backup) + ", " + names.freshStart;
  }
  logLine(line);
  return {};
}

}  // namespace tamrix
