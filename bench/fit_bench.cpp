// The fit test of the game-over check: three offered pieces on the authored 10 x 10 board
// at 0 %, 50 % and 90 % of the cells filled, through Tetrimo::CanFitInGrid as
// Grid::IsGameOver asks it. Target: under 1 us for all three together. Baseline: the same
// search on a bare 10 x 10 byte grid.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_templates.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "scene_builders/board_setup.h"

namespace {
using namespace tamrix;

// Offered pieces typical of the game: an L of four, a bar of three, a 2 x 2 square.
const std::vector<TetrimoTemplateData> kOffer = {
    {10, "orange", "fangkuai1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
    {10, "skyblue", "fangkuai1", {{0, 0}, {1, 0}, {2, 0}}},
    {10, "yellow", "fangkuai1", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

void BM_FitTestThreePieces(benchmark::State& state) {
  setLogToStderr(false);
  char dir[] = "/tmp/tamrix-fit-bench-XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  EngineOptions o;
  o.dataDir = dir;
  o.settingsWriterThread = false;
  Engine engine(std::move(o));
  engine.scenes().registerScene("Game", [](Scene& s) { buildBoard(s); });
  engine.scenes().loadNow(engine.scene(), "Game");
  Grid& grid = *Grid::instance;

  std::vector<Tetrimo*> pieces;
  for (std::size_t i = 0; i < kOffer.size(); ++i) {
    auto tmpl = TetrimoTemplates::build("Bench" + std::to_string(i), kOffer[i]);
    SceneObject& o2 = instantiate(*tmpl, engine.scene());
    o2.transform().setPosition({-1.5f + 1.5f * static_cast<float>(i), -4.4f, 0});
    o2.transform().setLocalScale({0.5f, 0.5f, 1});
    pieces.push_back(o2.getComponent<Tetrimo>());
  }
  const auto fillPercent = static_cast<int>(state.range(0));
  std::mt19937 rng(42);
  for (const auto& cell : grid.gridPieces) cell->SetFilled(static_cast<int>(rng() % 100) < fillPercent);

  int fitting = 0;
  for (auto _ : state) {
    fitting = 0;
    for (Tetrimo* p : pieces) fitting += p->CanFitInGrid() ? 1 : 0;
    benchmark::DoNotOptimize(fitting);
  }
  state.counters["fitting"] = fitting;
  engine.shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FitTestThreePieces)->Arg(0)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);

// The least a fit test can cost: squares as (row, column) offsets, a byte per cell.
bool plainFits(const std::array<std::uint8_t, 100>& filled, const std::vector<std::array<int, 2>>& squares) {
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      bool ok = true;
      for (const auto& s : squares) {
        const int rr = r - s[1], cc = c + s[0];
        if (rr < 0 || rr >= 10 || cc < 0 || cc >= 10 || filled[static_cast<std::size_t>(rr * 10 + cc)]) {
          ok = false;
          break;
        }
      }
      if (ok) return true;
    }
  return false;
}

void BM_PlainByteGridThreePieces(benchmark::State& state) {
  const auto fillPercent = static_cast<int>(state.range(0));
  std::mt19937 rng(42);
  std::array<std::uint8_t, 100> filled{};
  for (auto& f : filled) f = static_cast<int>(rng() % 100) < fillPercent;
  int fitting = 0;
  for (auto _ : state) {
    fitting = 0;
    for (const auto& piece : kOffer) fitting += plainFits(filled, piece.squares) ? 1 : 0;
    benchmark::DoNotOptimize(fitting);
  }
  state.counters["fitting"] = fitting;
}
BENCHMARK(BM_PlainByteGridThreePieces)->Arg(0)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
