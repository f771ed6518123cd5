/*
 * Hands addresses to SDL_OpenURL when there is a display and to a recording opener otherwise. The
 * choice is made afresh on each launch, so it follows video being started or stopped.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/log/log.h"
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

class SdlUrlOpener final : public UrlOpener {
 public:
  void launch(const std::string& url) override {
    if (!haveDisplay()) {
      recorded_.launch(url);
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) logLine(std::string("cannot open the address: ") + SDL_GetError());
  }

 private:
  RecordingUrlOpener recorded_;
};

}  // namespace

void installSdlUrlOpener() { setUrlOpener(std::make_unique<SdlUrlOpener>()); }

}  // namespace tamrix
