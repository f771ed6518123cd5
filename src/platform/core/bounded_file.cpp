#include "platform/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tamrix {
namespace {

std::string tooLarge(std::uint64_t size, std::size_t maxBytes) {
  return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}

}  // namespace

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& reason) {
  out.clear();
  // Non-blocking, so that a FIFO or a device in the file's place cannot hold the open up;
  // only a regular file is read, and reading one never blocks anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR: the folder is a file, so there is no file in it either.
    if (errno == ENOENT || errno == ENOTDIR) return BoundedRead::missing;
    reason = std::string("unreadable: ") + std::strerror(errno);
    return BoundedRead::unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "not a regular file";
    return BoundedRead::unreadable;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > maxBytes) {
    ::close(fd);
    reason = tooLarge(size, maxBytes);
    return BoundedRead::tooLarge;
  }
  out.reserve(static_cast<std::size_t>(size));
  char buf[1 << 14];
  BoundedRead result = BoundedRead::ok;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::string("unreadable: ") + std::strerror(errno);
      result = BoundedRead::unreadable;
      break;
    }
    if (n == 0) break;
    // The size found is not trusted; the bound holds however much arrives.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      reason = tooLarge(out.size() + static_cast<std::size_t>(n), maxBytes);
      result = BoundedRead::tooLarge;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (result != BoundedRead::ok) out.clear();
  return result;
}

}  // namespace tamrix
