// The heavy frames of the real game scene, headless with drawing at one screen size: the
// frame that opens the shop and a still shop frame, a frame with the tutorial's shadow
// on screen, and the frame in which the screen changes shape; each beside a still frame
// of the same run (the menu, the game). Every frame is drawn, as when something moves.
// Prints one line a figure: "<what>: median X ms, p99 Y ms, max Z ms".
// Usage: heavy_frames_bench [WxH]   (default 720x1280)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "flow/tamrix_game_manager.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/screen_arrangement.h"
#include "screens/gui_manager.h"
#include "screens/in_game_gui.h"
#include "shop/shop_gui.h"
#include "thread_clock.h"

namespace {

using namespace tamrix;
using Clock = bench::ThreadCpuClock;  // this thread's CPU time per frame

double timed(const std::function<void()>& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void print(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("%s: median %.2f ms, p99 %.2f ms, max %.2f ms (n=%zu)\n", what, ms[ms.size() / 2],
              ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  int w = 720, h = 1280;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: heavy_frames_bench [WxH]\n");
    return 2;
  }
  setLogToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("tamrix-heavy-frames-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  SdlBackendOptions bo;
  bo.audio = false;
  bo.headless = true;
  bo.width = w;
  bo.height = h;
  bo.drawUnchanged = true;
  std::string why;
  auto created = SdlBackend::create(bo, &why);
  if (!created) {
    std::fprintf(stderr, "heavy_frames_bench: %s\n", why.c_str());
    return 1;
  }
  SdlBackend& backend = *created;
  EngineOptions eo;
  eo.dataDir = dir.string();
  eo.backend = std::move(created);
  Engine engine(std::move(eo));
  registerGameScenes(engine.scenes());
  engine.scenes().loadNow(engine.scene(), kGameSceneName);
  auto frames = [&](int n) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) ms.push_back(timed([&] { engine.step(); }));
    return ms;
  };
  frames(30);
  print("still menu frame", frames(120));

  // The shop, opened from the menu and closed again.
  std::vector<double> open, still;
  for (int i = 0; i < 8; ++i) {
    // A tap opens the shop inside a frame: the opening call counts with that frame.
    open.push_back(timed([&] {
      GUIManager::instance->ShowShopGUI();
      engine.step();
    }));
    frames(40);
    const auto s = frames(15);
    still.insert(still.end(), s.begin(), s.end());
    if (auto* shop = engine.scene().findComponent<ShopGUI>()) shop->OnBackButtonClick();
    frames(40);
  }
  std::printf("first shop opening frame: %.2f ms\n", open.front());
  print("shop opening frame", open);
  print("still shop frame", still);

  TamrixGameManager::instance->OnPlayFromMenu();
  frames(60);
  print("still game frame", frames(120));

  // The screen turns to the other shape and back, in a still game.
  std::vector<double> turn;
  for (int i = 0; i < 10; ++i) {
    for (const auto& [tw, th] : {std::pair{h, w}, std::pair{w, h}}) {
      turn.push_back(timed([&, tw = tw, th = th] {
        backend.resizeSurface(tw, th);
        engine.step();
      }));
      frames(10);
    }
  }
  print("shape change frame", turn);

  if (auto* display = engine.scene().findComponent<InGameGUI>(true)) {
    display->OnTutorialButtonClick();
    frames(60);  // the hand has faded in and is on its way
    print("tutorial shadow frame", frames(240));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
