// The desktop window on the dummy video driver: it reopens at the size it was left at, and
// stores a new size when the player resizes it (not when it is full screen).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/settings_store.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

SDL_Window* onlyWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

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
  // A size left by an earlier run, then the first frame, which shows the window.
  SDL_Window* showWithStoredSize(int width, int height) {
    engine->settings().set("windowWidth", width);
    engine->settings().set("windowHeight", height);
    engine->step();
    return onlyWindow();
  }
  // The player drags the window to a new size.
  void resize(SDL_Window* w, int width, int height) {
    SDL_SetWindowSize(w, width, height);
    sizeChanged();
  }
  void sizeChanged() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    backend->handleEvent(*engine, e);
  }
  std::pair<int, int> storedSize() {
    return {engine->settings().get("windowWidth", 0), engine->settings().get("windowHeight", 0)};
  }
  SdlBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
};

std::pair<int, int> sizeOf(SDL_Window* w) {
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  return {width, height};
}

TEST(SdlWindow, ReopensAtTheStoredSizeAndStoresResizes) {
  TempDir dir;
  Window win(dir.path());
  if (!win.backend) GTEST_SKIP() << "no dummy video driver";
  SDL_Window* w = win.showWithStoredSize(500, 300);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(sizeOf(w), std::make_pair(500, 300));
  EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);

  win.resize(w, 420, 380);
  EXPECT_EQ(win.storedSize(), std::make_pair(420, 380));

  // Full screen: the size to come back to stays stored.
  win.backend->setFullscreen(true);
  if (win.backend->fullscreen()) {
    win.sizeChanged();
    EXPECT_EQ(win.storedSize(), std::make_pair(420, 380));
  }
  win.engine->shutdown();
}

TEST(SdlWindow, AnAskedForSizeIsNeitherReplacedNorStored) {
  TempDir dir;
  Window win(dir.path(), /*remember=*/false);
  if (!win.backend) GTEST_SKIP() << "no dummy video driver";
  SDL_Window* w = win.showWithStoredSize(500, 300);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(sizeOf(w).first, 500);
  win.resize(w, 420, 380);
  EXPECT_EQ(win.storedSize(), std::make_pair(500, 300));
}

}  // namespace
}  // namespace tamrix::test
