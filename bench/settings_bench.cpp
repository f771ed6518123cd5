// What saving settings costs the frame thread, against a save that waits for the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

class BenchDir {
 public:
  BenchDir()
      : path_(fs::temp_directory_path() /
              ("tamrix-settings-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

// A store the size of the game's: a few counters plus the saved board string.
void fill(tamrix::SettingsStore& store, int keys) {
  for (int i = 0; i < keys; ++i) store.set("KEY_" + std::to_string(i), i);
  store.set("LAST_GRID_STATE", std::string(400, '0'));
}

// The per-frame path: one change, then the hand-off to the writer thread.
void BM_SetAndFrameFlush(benchmark::State& state) {
  BenchDir dir;
  tamrix::SettingsStore store(dir.str());
  fill(store, static_cast<int>(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    store.set("LAST_SCORE", ++i);
    store.frameFlush();
  }
  state.SetLabel(std::to_string(state.range(0)) + " keys");
}
BENCHMARK(BM_SetAndFrameFlush)->Arg(8)->Arg(64);

// A frame with no change: the common case.
void BM_FrameFlushUnchanged(benchmark::State& state) {
  BenchDir dir;
  tamrix::SettingsStore store(dir.str());
  fill(store, 8);
  store.flushNow();
  for (auto _ : state) {
    store.set("LAST_SCORE", 1);
    store.frameFlush();
  }
}
BENCHMARK(BM_FrameFlushUnchanged);

void BM_Get(benchmark::State& state) {
  BenchDir dir;
  tamrix::SettingsStore store(dir.str());
  fill(store, 8);
  for (auto _ : state) benchmark::DoNotOptimize(store.get("KEY_5", 0));
}
BENCHMARK(BM_Get);

// For contrast: a change followed by a durable save that waits (quit, background).
void BM_SetAndFlushNow(benchmark::State& state) {
  BenchDir dir;
  tamrix::SettingsStore store(dir.str(), state.range(0) != 0);
  fill(store, 8);
  int i = 0;
  for (auto _ : state) {
    store.set("LAST_SCORE", ++i);
    store.flushNow();
  }
  state.SetLabel(state.range(0) ? "writer thread" : "synchronous");
}
BENCHMARK(BM_SetAndFlushNow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
