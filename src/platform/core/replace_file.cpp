/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. Until
 * the rename succeeds the old contents stay in place, so a failed write does not damage them.
 */
#include "platform/core/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tamrix {
namespace {

// Returns false so that callers can return it directly; reason may be null.
bool refuse(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return false;
}

}  // namespace

bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string* reason) {
  namespace fs = std::filesystem;
  if (path.empty()) return refuse(reason, "no file name given");
  struct stat st {};
  // A path with nothing there yet makes stat fail and goes on to be created.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return refuse(reason, "not a regular file, left as it is");
  const fs::path file(path);
  // A dot name: listings of the folder (templates, pictures) skip it.
  const std::string tmp = (file.parent_path() / ("." + file.filename().string() + ".tmp")).string();
  ::unlink(tmp.c_str());
  // Made new, so nothing planted under the temporary name (a FIFO, a link) is written through.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return refuse(reason, "cannot create " + tmp + ": " + std::strerror(errno));
  const char* at = static_cast<const char*>(data);
  std::size_t left = size;
  int err = 0;
  // write may take less than asked: if 4096 of 10000 bytes go, the loop continues with 5904.
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  // Closing can report a late write error, so it comes before the rename; an earlier error is
  // kept.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return refuse(reason, std::strerror(err));
  }
  return true;
}

}  // namespace tamrix
