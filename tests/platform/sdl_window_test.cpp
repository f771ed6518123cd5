// The desktop window on the dummy video driver: it reopens at the size it was left at, and
// stores a new size when the player resizes it (not when it is full screen).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/settings_store.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

struct Window {
  explicit Window(const std::string& dataDir, bool remember = true) {
    SdlBackendOptions o;
    o.width = 360;
    o.height = 640;
    o.rememberWindow = remember;
    std::string why;
    auto b = SdlBackend::create(o, &why);
    if (!b) return;
    backend = b.get();
    EngineOptions eo;
    eo.dataDir = dataDir;
    eo.settingsWriterThread = false;
    eo.backend = std::move(b);
    engine = std::make_unique<Engine>(std::move(eo));
    engine->scenes().registerScene("s", [](Scene&) {});
    engine->scenes().loadNow(engine->scene(), "s");
  }
  SdlBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
};

SDL_Window* onlyWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

TEST(SdlWindow, ReopensAtTheStoredSizeAndStoresResizes) {
  TempDir dir;
  {
    Window win(dir.path());
    if (!win.backend) GTEST_SKIP() << "no dummy video driver";
    win.engine->settings().set("windowWidth", 500);
    win.engine->settings().set("windowHeight", 300);
    win.engine->step();
    SDL_Window* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    EXPECT_EQ(ww, 500);
    EXPECT_EQ(wh, 300);
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);

    SDL_SetWindowSize(w, 420, 380);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    win.backend->handleEvent(*win.engine, e);
    EXPECT_EQ(win.engine->settings().get("windowWidth", 0), 420);
    EXPECT_EQ(win.engine->settings().get("windowHeight", 0), 380);

    // Full screen: the size to come back to stays stored.
    win.backend->setFullscreen(true);
    if (win.backend->fullscreen()) {
      win.backend->handleEvent(*win.engine, e);
      EXPECT_EQ(win.engine->settings().get("windowWidth", 0), 420);
    }
    win.engine->shutdown();
  }
}

TEST(SdlWindow, AnAskedForSizeIsNeitherReplacedNorStored) {
  TempDir dir;
  Window win(dir.path(), /*remember=*/false);
  if (!win.backend) GTEST_SKIP() << "no dummy video driver";
  win.engine->settings().set("windowWidth", 500);
  win.engine->settings().set("windowHeight", 300);
  win.engine->step();
  SDL_Window* w = onlyWindow();
  ASSERT_NE(w, nullptr);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  EXPECT_NE(ww, 500);
  SDL_SetWindowSize(w, 420, 380);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  win.backend->handleEvent(*win.engine, e);
  EXPECT_EQ(win.engine->settings().get("windowWidth", 0), 500);
}

}  // namespace
}  // namespace tamrix::test
