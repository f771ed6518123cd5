#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#if defined(__linux__) || defined(__FreeBSD__)
#define TAMRIX_XDG_OPEN 1
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/services/url_opener.h"

namespace tamrix {
namespace {

bool haveDisplay() {
  // Once video runs, the driver in use decides, whatever the environment says.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  }
  // Not started yet: go by what it would be started with.
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (env && (!std::strcmp(env, "dummy") || !std::strcmp(env, "offscreen"))) return false;
  // Short of those two drivers, an X11 or Wayland session counts as a display.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

void fail(const std::string& why, const std::function<void()>& failed) {
  logLine("cannot open the address: " + why);
  if (failed) failed();
}

#ifdef TAMRIX_XDG_OPEN
// SDL_OpenURL reports success even when xdg-open is missing or finds no program for the
// address, so the game starts xdg-open itself and reads how it ended. An end with an error
// within the first seconds (of the wall clock: it runs beside the game) is a failure; one
// still running by then opened something, and is only waited for (so it leaves no zombie).
constexpr double kPollSeconds = 0.25;
constexpr auto kVerdictTime = std::chrono::seconds(10);
constexpr double kReapSeconds = 1;

void watch(pid_t pid, std::function<void()> failed, std::chrono::steady_clock::time_point verdictBy) {
  int status = 0;
  const pid_t r = ::waitpid(pid, &status, WNOHANG);
  if (r == 0) {
    const bool verdictDue = std::chrono::steady_clock::now() < verdictBy;
    ServiceLoop::post([pid, failed = verdictDue ? std::move(failed) : std::function<void()>(),
                       verdictBy] { watch(pid, failed, verdictBy); },
                      verdictDue ? kPollSeconds : kReapSeconds);
    return;
  }
  if (r != pid || !failed) return;  // reaped elsewhere, or past the verdict: nothing to say
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  fail("xdg-open found no program for it (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
           ")",
       failed);
}

void openWithXdg(const std::string& url, std::function<void()> failed) {
  if (!failed) failed = [] {};  // a failure is still logged
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Its complaints (one line per browser it tried) would go to the game's stderr.
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
  char program[] = "xdg-open";
  std::string address = url;
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program, &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (err != 0) {
    ServiceLoop::post([why = std::string("cannot start xdg-open: ") + std::strerror(err), failed = std::move(failed)] {
      fail(why, failed);
    });
    return;
  }
  const auto verdictBy = std::chrono::steady_clock::now() + kVerdictTime;
  ServiceLoop::post([pid, failed = std::move(failed), verdictBy] { watch(pid, failed, verdictBy); }, kPollSeconds);
}
#endif

class SdlUrlOpener final : public UrlOpener {
 public:
  void launch(const std::string& url, std::function<void()> failed) override {
    if (!haveDisplay()) {
      recorded_.launch(url, std::move(failed));
      return;
    }
#ifdef TAMRIX_XDG_OPEN
    openWithXdg(url, std::move(failed));
#else
    if (SDL_OpenURL(url.c_str()) != 0)
      ServiceLoop::post([why = std::string(SDL_GetError()), failed = std::move(failed)] { fail(why, failed); });
#endif
  }

 private:
  RecordingUrlOpener recorded_;
};

}  // namespace

void installSdlUrlOpener() { setUrlOpener(std::make_unique<SdlUrlOpener>()); }

}  // namespace tamrix
