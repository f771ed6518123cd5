// Frame cost of play, measured on the real game scene through the real touch path:
//   drag   every frame the finger moves over the board (follow, preview) and is drawn by
//          SDL's software renderer on a 720x1280 off-screen surface;
//   clear  the frame whose release places a piece that completes a row, and the frames of
//          its fling animation after it;
//   bot    moves per second with nothing drawn, a scripted player dragging each piece to
//          the first legal place in the touch rhythm of the demo bot.
// Prints median and p99 CPU time per frame against the 16.7 ms budget at 60 fps.
// Usage: frame_bench [frames]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/time/time.h"
#include "scene_builders/game_scene.h"
#include "thread_clock.h"

namespace {

using namespace tamrix;
using Clock = std::chrono::steady_clock;
using FrameClock = bench::ThreadCpuClock;  // per-frame figures: this thread's CPU time

constexpr int kFinger = 0;

constexpr double kBudgetMs = 1000.0 / 60.0;

std::unique_ptr<Engine> makeEngine(bool draw, const std::string& dataDir) {
  EngineOptions eo;
  eo.dataDir = dataDir;
  eo.clock = std::make_unique<ManualClock>();
  if (draw) {
    SdlBackendOptions so;
    so.audio = false;
    so.headless = true;
    so.drawUnchanged = true;  // every frame drawn: these figures are the cost of drawing one
    std::string why;
    eo.backend = SdlBackend::create(so, &why);
    if (!eo.backend) {
      std::fprintf(stderr, "frame_bench: %s\n", why.c_str());
      std::exit(1);
    }
  }
  auto engine = std::make_unique<Engine>(std::move(eo));
  registerGameScenes(engine->scenes());
  engine->scenes().loadNow(engine->scene(), kGameSceneName);
  engine->step();
  TamrixGameManager::instance->OnPlayFromMenu();
  for (int i = 0; i < 60; ++i) engine->step();
  return engine;
}

void push(Engine& e, InputEvent::Kind kind, Vec2 world) {
  e.input().push({kind, kFinger, Camera::main()->worldToScreen(world)});
}

double stepMs(Engine& e) {
  const auto t0 = FrameClock::now();
  e.step();
  return std::chrono::duration<double, std::milli>(FrameClock::now() - t0).count();
}

// The finger point that holds square 0 of the piece over `at`, once caught up.
Vec2 fingerFor(const Tetrimo& p, Vec3 at) {
  const Vec3 origin = at - p.referenceSquareOffset();
  return {origin.x, origin.y - p.liftAboveFinger()};
}

struct Figures {
  double median = 0, p99 = 0, max = 0;
};
Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  return {at(0.5), at(0.99), ms.back()};
}
void print(const char* what, std::size_t n, const Figures& f) {
  std::printf("%-34s n=%-5zu median %6.3f ms  p99 %6.3f ms  max %6.3f ms  (budget %.1f ms, target p99 < 4 ms: %s)\n",
              what, n, f.median, f.p99, f.max, kBudgetMs, f.p99 < 4.0 ? "met" : "MISSED");
}

void dragBench(const std::string& dir, int frames) {
  auto e = makeEngine(true, dir);
  TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  (void)spawner.SetSpawnedTetrimosByConfiguration({"Square9", "Dot1", "Dot1"});
  e->step();
  Tetrimo& piece = *spawner.spawnedTetrimos[0];
  push(*e, InputEvent::Kind::FingerDown, piece.originalSpawnPos.xy());
  e->step();
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    // A slow circle over the board: the preview runs, and the drop is legal most of the way.
    const float a = static_cast<float>(i) * 0.05f;
    push(*e, InputEvent::Kind::FingerMove, {1.6f * std::cos(a), -1.2f + 1.6f * std::sin(a)});
    ms.push_back(stepMs(*e));
  }
  print("drag, drawn 720x1280", ms.size(), figures(ms));
  // The same drag with the finger held still: no preview, so the difference is its cost.
  std::vector<double> held;
  for (int i = 0; i < frames; ++i) held.push_back(stepMs(*e));
  print("drag held still, drawn 720x1280", held.size(), figures(held));
}

void clearBench(const std::string& dir, int rounds) {
  auto e = makeEngine(true, dir);
  Grid& grid = *Grid::instance;
  TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  std::vector<double> release, after;
  for (int r = 0; r < rounds; ++r) {
    grid.ClearGrid();
    // Row 5 full but for columns 3..5; a bar of three completes it.
    for (int c = 0; c < grid.columnsCount; ++c)
      if (c < 3 || c > 5) {
        GridPiece& cell = *grid.gridPieces[static_cast<std::size_t>(5 * grid.columnsCount + c)];
        cell.SetFilled(true);
        cell.SetTetrimoThatFillsMe("Dot1");
      }
    (void)spawner.SetSpawnedTetrimosByConfiguration({"Bar3H", "Dot1", "Dot1"});
    e->step();
    Tetrimo& piece = *spawner.spawnedTetrimos[0];
    const Vec2 to =
        fingerFor(piece, grid.gridPieces[static_cast<std::size_t>(5 * grid.columnsCount + 3)]->transform().position());
    push(*e, InputEvent::Kind::FingerDown, piece.originalSpawnPos.xy());
    e->step();
    push(*e, InputEvent::Kind::FingerMove, to);
    for (int i = 0; i < 10; ++i) e->step();
    push(*e, InputEvent::Kind::FingerUp, to);
    release.push_back(stepMs(*e));
    for (int i = 0; i < 50; ++i) after.push_back(stepMs(*e));  // fling, refill glide
  }
  print("release that clears a row, drawn", release.size(), figures(release));
  print("the 50 frames after it, drawn", after.size(), figures(after));
}

// The first legal drop for any offered piece, scanning cells from a rotating start.
bool findMove(Vec2& from, Vec2& to, int start) {
  Grid& grid = *Grid::instance;
  TetrimoSpawner& spawner = *TetrimoSpawner::instance;
  const BoardModel& board = grid.model();
  const std::size_t n = board.cellCount();
  for (const auto& ref : spawner.spawnedTetrimos) {
    Tetrimo* p = ref.get();
    if (!p || !p->sceneObject().activeInHierarchy()) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = (i + static_cast<std::size_t>(start)) % n;
      if (!board.fits(p->shape, k)) continue;
      from = p->originalSpawnPos.xy();
      to = fingerFor(*p, grid.gridPieces[k]->transform().position());
      return true;
    }
  }
  return false;
}

void botBench(const std::string& dir, int moves) {
  auto e = makeEngine(false, dir);
  int done = 0, frames = 0, games = 1;
  auto step = [&] {
    e->step();
    ++frames;
  };
  const auto t0 = Clock::now();
  while (done < moves) {
    TamrixGameManager& gm = *TamrixGameManager::instance;
    if (gm.gameState == TamrixGameManager::GameState::gameover) {
      gm.OnRestart();
      ++games;
      for (int i = 0; i < 24; ++i) step();
      continue;
    }
    Vec2 from, to;
    if (!findMove(from, to, done * 7)) {
      step();  // the refill or the game-over decision is under way
      continue;
    }
    // The demo bot's rhythm: press, eight frames of travel, two held, lift, 24 to settle.
    push(*e, InputEvent::Kind::FingerDown, from);
    step();
    for (int i = 1; i <= 10; ++i) {
      const float k = std::min(1.0f, static_cast<float>(i) / 8.0f);
      push(*e, InputEvent::Kind::FingerMove, from + (to - from) * k);
      step();
    }
    push(*e, InputEvent::Kind::FingerUp, to);
    step();
    for (int i = 0; i < 24; ++i) step();
    ++done;
  }
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("%-34s %d moves in %.2f s (%d games, %d frames): %.0f moves/s, %.0f frames/s, %.3f ms/frame\n",
              "bot, nothing drawn", done, s, games, frames, done / s, frames / s, 1000.0 * s / frames);
}

}  // namespace

int main(int argc, char** argv) {
  setLogToStderr(false);
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1200;
  const std::string dir = (std::filesystem::temp_directory_path() / "tamrix-frame-bench").string();
  std::filesystem::remove_all(dir);
  dragBench(dir + "/drag", frames);
  clearBench(dir + "/clear", std::max(10, frames / 20));
  botBench(dir + "/bot", std::max(50, frames / 2));
  std::filesystem::remove_all(dir);
  return 0;
}
