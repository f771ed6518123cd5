// The tamrix executable: parses the command line, picks a window or headless drawing and
// drives the frame loop.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings/settings_store.h"
#include "app/demo_bot.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/splash_scene.h"

namespace {

constexpr std::int64_t kHeadlessFrames = 120;
constexpr int kFallbackSize[2] = {360, 640};

std::string tempScreenshotPath() {
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  return ((ec ? std::filesystem::path("/tmp") : dir) / ("tamrix-frame-" + std::to_string(getpid()) + ".png")).string();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tamrix: a block-placement puzzle"};
  bool headless = false;
  std::int64_t frames = -1;
  std::uint64_t seed = 1;
  std::string screenshot;
  std::string size = "720x1280";
  bool demo = false;
  std::string sceneName = tamrix::kSplashSceneName;
  int games = 1;
  app.add_flag("--headless", headless, "Draw off-screen with the software renderer, no window");
  app.add_option("--frames", frames, "Stop after N frames (headless default: 120)")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Random seed");
  app.add_option("--screenshot", screenshot, "Write the last frame as PNG to FILE");
  app.add_option("--size", size, "Window or off-screen size in pixels, WxH")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 1 || h < 1 ||
                w > 16384 || h > 16384)
              return std::string("expected WxH, e.g. 720x1280");
            return std::string();
          },
          "WxH"));
  app.add_option("--scene", sceneName, "Start in this scene (Splash, Game, Demo)");
  std::string quitInScene;
  app.add_option("--quit-in-scene", quitInScene, "Stop after the first frame drawn in this scene (start-up timing)");
  app.add_flag("--demo", demo, "A bot plays through injected touches; headless, it exits at game over");
  app.add_option("--games", games, "Games the bot plays (with --demo)")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  // Headless runs are for tests, bots and pictures: no sound card probing (and no ALSA
  // noise on machines without one) unless a driver is asked for.
  if (headless) setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);

  tamrix::SdlBackendOptions bo;
  std::sscanf(size.c_str(), "%dx%d", &bo.width, &bo.height);
  bo.headless = headless;
  std::string why;
  auto backend = tamrix::SdlBackend::create(bo, &why);
  if (!backend && !headless) {
    // No display: say so, then let the bot play one game headless and keep its last frame.
    std::printf("tamrix: %s; run `tamrix --headless --demo` or `xvfb-run scripts/play`. "
                "Playing one demo game headless now.\n",
                why.c_str());
    bo.headless = headless = true;
    if (!app.count("--size")) {
      bo.width = kFallbackSize[0];  // a small picture keeps the software drawing quick
      bo.height = kFallbackSize[1];
    }
    demo = true;
    games = 1;
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    if (screenshot.empty()) screenshot = tempScreenshotPath();
    backend = tamrix::SdlBackend::create(bo, &why);
  }
  if (!backend) {
    std::fprintf(stderr, "tamrix: %s\n", why.c_str());
    return 1;
  }
  if (headless && frames < 0 && !demo && quitInScene.empty()) frames = kHeadlessFrames;
  if (!screenshot.empty()) backend->setCaptureFrames(true);

  tamrix::EngineOptions options;
  options.seed = seed;
  // The bot keeps its games apart from the player's saved game and scores.
  if (demo) options.dataDir = tamrix::SettingsStore::defaultDirectory(backend->prefPath() + "/demo");
  options.backend = std::move(backend);
  tamrix::Engine engine(std::move(options));
  tamrix::registerGameScenes(engine.scenes());
  tamrix::registerDemoScene(engine.scenes());
  if (!engine.scenes().loadNow(engine.scene(), sceneName)) {
    std::fprintf(stderr, "tamrix: no scene named %s\n", sceneName.c_str());
    return 2;
  }

  std::int64_t ran = 0;
  if (demo) {
    // Headless, the bot's last game over ends the run; in a window it plays on until closed.
    tamrix::DemoBot bot(games);
    while (!engine.quitRequested() && (frames < 0 || ran < frames) && !(headless && bot.finished())) {
      bot.beforeFrame(engine);
      engine.step();
      ++ran;
    }
  } else if (!quitInScene.empty()) {
    while (!engine.quitRequested() && (frames < 0 || ran < frames)) {
      const bool there = engine.scenes().activeSceneName() == quitInScene;
      engine.step();
      ++ran;
      if (there) break;  // its first frame has been drawn
    }
  } else {
    ran = engine.run(frames);
  }
  engine.shutdown();
  int rc = 0;
  if (!screenshot.empty()) {
    if (engine.backendAs<tamrix::SdlBackend>()->saveFrame(screenshot)) {
      std::printf("tamrix: wrote the last frame to %s\n", screenshot.c_str());
    } else {
      std::fprintf(stderr, "tamrix: could not write %s\n", screenshot.c_str());
      rc = 1;
    }
  }
  if (headless)
    std::printf("tamrix: ran %lld frames headless (%.2f s of game time)\n", static_cast<long long>(ran),
                engine.time().time());
  return rc;
}
