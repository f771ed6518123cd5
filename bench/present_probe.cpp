// Preloaded into a timed program (see timed_run.cpp): notes when SDL_RenderPresent is first
// and last called, on the monotonic clock, into memory the parent shares. No file I/O in the
// frame and nothing at exit, so a fast or unusual exit loses nothing.
#include <dlfcn.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {

using PresentFn = void (*)(SDL_Renderer*);

std::uint64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

// [0] first present, [1] last present, [2] presents; each noted after the real call returned.
volatile std::uint64_t* sharedSlots() {
  static volatile std::uint64_t* slots = [] {
    const char* fd = std::getenv("TAMRIX_PRESENT_PROBE_FD");
    if (!fd) return static_cast<volatile std::uint64_t*>(nullptr);
    void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, std::atoi(fd), 0);
    return p == MAP_FAILED ? nullptr : static_cast<volatile std::uint64_t*>(p);
  }();
  return slots;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  real(renderer);
  volatile std::uint64_t* s = sharedSlots();
  if (!s) return;
  const std::uint64_t t = nowNs();
  if (!s[0]) s[0] = t;
  s[1] = t;
  s[2] = s[2] + 1;
}
