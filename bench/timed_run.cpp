// Runs one program and prints, in microseconds from just before exec: its first and last
// SDL_RenderPresent (through the preloaded present probe) and its exit, then its peak
// resident memory in kB. Both the game and the bare baselines are timed by this same path.
// Usage: timed_run PROBE.so PROGRAM [ARGS...]   ->  "first_us last_us exit_us maxrss_kb"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

std::uint64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

long toUs(std::uint64_t from, std::uint64_t to) { return to > from ? static_cast<long>((to - from) / 1000) : -1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: timed_run PROBE.so PROGRAM [ARGS...]\n");
    return 2;
  }
  char path[] = "/tmp/timed-run-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || ftruncate(fd, 4096) != 0) return 1;
  unlink(path);
  auto* slots = static_cast<volatile std::uint64_t*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  if (slots == MAP_FAILED) return 1;
  setenv("TAMRIX_PRESENT_PROBE_FD", std::to_string(fd).c_str(), 1);
  setenv("LD_PRELOAD", argv[1], 1);

  const std::uint64_t start = nowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  const std::uint64_t end = nowNs();
  std::printf("%ld %ld %ld %ld\n", slots[0] ? toUs(start, slots[0]) : -1, slots[1] ? toUs(start, slots[1]) : -1,
              toUs(start, end), ru.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
