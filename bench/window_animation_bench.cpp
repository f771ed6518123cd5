// Frame CPU time while an animated window opens and closes over the game scene, headless
// at 720x1280 with drawing: median and p99 against the 16.7 ms frame budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "scene_builders/game_scene.h"
#include "screens/settings_window.h"
#include "thread_clock.h"

int main() {
  using namespace tamrix;
  using Clock = bench::ThreadCpuClock;  // this thread's CPU time per frame
  setLogToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / "tamrix-window-bench";
  std::filesystem::remove_all(dir);
  SdlBackendOptions bo;
  bo.audio = false;
  bo.headless = true;
  bo.drawUnchanged = true;  // every frame drawn: these figures are the cost of drawing one
  std::string why;
  auto backend = SdlBackend::create(bo, &why);
  if (!backend) {
    std::fprintf(stderr, "window_animation_bench: %s\n", why.c_str());
    return 1;
  }
  EngineOptions eo;
  eo.dataDir = dir.string();
  eo.backend = std::move(backend);
  Engine engine(std::move(eo));
  registerGameScenes(engine.scenes());
  engine.scenes().loadNow(engine.scene(), kGameSceneName);
  for (int i = 0; i < 10; ++i) engine.step();

  SettingsWindow* window = engine.scene().findComponent<SettingsWindow>(true);
  if (!window) {
    std::fprintf(stderr, "window_animation_bench: no settings window in the game scene\n");
    return 1;
  }
  auto timeFrames = [&](int n) {
    std::vector<double> out;
    for (int f = 0; f < n; ++f) {
      const auto t0 = Clock::now();
      engine.step();
      out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto still = timeFrames(200);
  std::printf("main menu, nothing moving: median %.2f ms, p99 %.2f ms\n", still[still.size() / 2],
              still[still.size() * 99 / 100]);

  std::vector<double> ms;
  double first = 0;
  for (int cycle = 0; cycle < 60; ++cycle) {
    for (int f = 0; f < 20; ++f) {  // 0.12 s opening, then a few open frames
      const auto t0 = Clock::now();
      if (f == 0) window->OnOpenButtonClick();  // a tap opens it inside the first frame
      engine.step();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (cycle == 0 && f == 0) first = ms.back();
    }
    window->OnExitButtonClick();
    for (int f = 0; f < 20; ++f) {
      const auto t0 = Clock::now();
      engine.step();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  std::printf("first opening frame: %.2f ms\n", first);
  std::sort(ms.begin(), ms.end());
  std::printf("window animation frames: %zu, median %.2f ms, p99 %.2f ms, max %.2f ms (budget 16.7 ms)\n", ms.size(),
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
  return 0;
}
