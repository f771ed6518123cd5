// The frame in which the music starts, against the game's other frames: the headless game
// (720x1280, drawn) with the mixer open on SDL's dummy driver, the track held back as the
// browser holds it until its later file arrives, then handed over between two frames. The
// arrival and the frame after it are timed together, since both run on the frame loop's
// thread. Each run opens the mixer afresh, so no run finds the track decoded by the last.
// Usage: music_start_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/background_music.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_backend.h"
#include "scene_builders/game_scene.h"

namespace {

using namespace tamrix;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Run {
  double start = 0;           // the arrival and the frame after it
  std::vector<double> other;  // the frames before and after
};

Run once(const std::string& dir) {
  EngineOptions eo;
  eo.dataDir = dir;
  SdlBackendOptions so;
  so.audio = false;  // opened below, at once, so every run has its device from the first frame
  so.headless = true;
  std::string why;
  eo.backend = SdlBackend::create(so, &why);
  if (!eo.backend) {
    std::fprintf(stderr, "music_start_bench: %s\n", why.c_str());
    std::exit(1);
  }
  Run r;
  {
    Engine engine(std::move(eo));
    if (!installSdlAudio()) {
      std::fprintf(stderr, "music_start_bench: no audio device (SDL_AUDIODRIVER=dummy)\n");
      std::exit(1);
    }
    BackgroundMusic::awaitTrack();
    registerGameScenes(engine.scenes());
    engine.scenes().loadNow(engine.scene(), kGameSceneName);
    for (int i = 0; i < 60; ++i) {
      const auto t0 = Clock::now();
      engine.step();
      if (i >= 10) r.other.push_back(msSince(t0));
    }
    const auto t0 = Clock::now();
    BackgroundMusic::trackArrived();
    engine.step();
    r.start = msSince(t0);
    for (int i = 0; i < 30; ++i) {
      const auto t1 = Clock::now();
      engine.step();
      r.other.push_back(msSince(t1));
    }
    engine.shutdown();
  }
  setAudioDevice(nullptr);
  return r;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setLogToStderr(false);
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("tamrix-music-start-" + std::to_string(getpid()))).string();
  std::vector<double> starts, others;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(dir);
    Run r = once(dir);
    starts.push_back(r.start);
    others.insert(others.end(), r.other.begin(), r.other.end());
  }
  std::filesystem::remove_all(dir);
  std::printf("music start frame: runs %d, median %.2f ms, max %.2f ms\n", runs, quantile(starts, 0.5),
              *std::max_element(starts.begin(), starts.end()));
  std::printf("other frames: %zu, median %.2f ms, p99 %.2f ms, max %.2f ms\n", others.size(), quantile(others, 0.5),
              quantile(others, 0.99), *std::max_element(others.begin(), others.end()));
  return 0;
}
